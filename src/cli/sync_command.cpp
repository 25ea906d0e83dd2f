// quorvex sync: the records that wait in this computer's register go to the team's.
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/register_commands.h"
#include "cli/texts.h"
#include "register/sync.h"
#include <QCoreApplication>
#include <QDir>

namespace quorvex::cli {

// Finds the team register's address, opens this computer's register and then the team's, and lets
// sendWaiting move the records between them. Until both are open, each failure returns early with
// nothing sent: a missing or malformed address as Usage, a register that does not open as
// UnitProblem. After the send, its outcome alone decides the messages, the counts and the exit
// status.
int runSync(const Invocation &invocation) {
    const QString url = register_::teamRegisterUrl(invocation.registerUrl);
    if (url.isEmpty()) {
        say(Texts::tr("No team register is named: give --register URL or set "
                      "QUORVEX_REGISTER"));
        return ExitStatus::Usage;
    }
    const auto parsed = register_::parseTeamUrl(url);
    if (const QString *why = std::get_if<QString>(&parsed)) {
        say(*why);
        return ExitStatus::Usage;
    }
    // The parse result holds either the reason it failed or the address; std::get would throw on a
    // reason, so the return above must come first.
    const register_::TeamAddress address = std::get<register_::TeamAddress>(parsed);
    register_::LocalRegister local;
    const QString path = register_::LocalRegister::defaultPath();
    if (const auto why = local.open(path)) {
        say(Texts::tr("The register %1 cannot be read: %2")
                .arg(plainText(QDir::toNativeSeparators(path)), plainText(*why)));
        return ExitStatus::UnitProblem;
    }
    register_::TeamRegister team;
    // The local register is already open here, so the message can say how many records still wait.
    if (const auto why = team.open(address)) {
        const auto waiting = local.waitingCount();
        const qint64 *count = std::get_if<qint64>(&waiting);
        say(Texts::tr("The team register %1 is not used: %2. Records that "
                      "wait: %3.")
                .arg(address.shown(), plainText(*why))
                .arg(count ? *count : 0));
        return ExitStatus::UnitProblem;
    }
    const register_::SyncOutcome outcome = register_::sendWaiting(local, team);
    // Neither problem returns: both can be said, and the counts still follow, since some records
    // may have gone before the failure.
    if (outcome.teamProblem)
        say(Texts::tr("The team register %1 refused the "
                      "records: %2")
                .arg(address.shown(), plainText(*outcome.teamProblem)));
    if (outcome.localProblem)
        say(Texts::tr("The register %1 cannot be read: %2")
                .arg(plainText(QDir::toNativeSeparators(path)), plainText(*outcome.localProblem)));
    writeOut(Texts::tr("Records sent to %1: %2. Records that wait: %3.")
                 .arg(address.shown())
                 .arg(outcome.sent)
                 .arg(outcome.left)
                 .toUtf8() +
             '\n');
    // With 5 sent and 2 left the status is UnitProblem even if no problem was reported; with
    // nothing waiting and no problem it is Success.
    return outcome.left == 0 && !outcome.teamProblem && !outcome.localProblem
               ? ExitStatus::Success
               : ExitStatus::UnitProblem;
}

} // namespace quorvex::cli
