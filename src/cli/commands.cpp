// quorvex's commands: each from its parsed command line to its exit status, and what every
// command ends with (a JSON error, results stdout did not take).
#include "cli/commands.h"

#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/register_commands.h"
#include "cli/sheet_command.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include <QCoreApplication>

namespace quorvex::cli {

namespace {
int runOne(const Invocation &invocation, const RunPacing &pacing) {
    switch (invocation.command) {
    case Command::Ports:
        return runPorts(invocation);
    case Command::Read:
        return runRead(invocation, pacing);
    case Command::Apply:
        return runApply(invocation, pacing);
    case Command::Verify:
        return runVerify(invocation, pacing);
    case Command::Send:
        return runSend(invocation, pacing);
    case Command::History:
        return runHistory(invocation);
    case Command::Units:
        return runUnits(invocation);
    case Command::Sync:
        return runSync(invocation);
    case Command::Sheet:
        return runSheet(invocation);
    }
    return ExitStatus::Usage;
}

} // namespace

int runCommand(const Invocation &invocation, const RunPacing &pacing) {
    beginRun();
    setQuiet(invocation.quiet);
    const int status = runOne(invocation, pacing);
    if (invocation.json && status != ExitStatus::Success && !resultWritten()) {
        const QStringList &said = messagesSaid();
        writeOut(errorJson(status, said.isEmpty() ? Texts::tr("Stopped before the command was done")
                                                  : said.join(u'\n')));
    }
    // Results that did not reach stdout are a failure of the command, however the unit did.
    if (const std::optional<QString> lost = outputFailure()) {
        say(Texts::tr("The results could not be written to stdout: %1").arg(*lost));
        return status == ExitStatus::Success ? ExitStatus::UnitProblem : status;
    }
    return status;
}

} // namespace quorvex::cli
