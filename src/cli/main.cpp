// quorvex: reads, sets and checks a Quorvex unit from a shell, a script or a batch loop.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/sheet_command.h"
#include "i18n/translators.h"
#include "protocol/password_file.h"
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[]) {
    quorvex::protocol::keepPasswordsOutOfCoreDumps();
    quorvex::cli::guardStandardStreams();
    // A closed pipe ("quorvex apply ... | head -1") is a failed write that is told, with the port
    // closed and its lock file gone, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // quorvex sheet draws: its application comes from the sheet module, which alone loads QtGui.
    const std::unique_ptr<QCoreApplication> app = quorvex::cli::makeApplication(argc, argv);
    quorvex::i18n::installTranslators();
    QCoreApplication::setApplicationName(QStringLiteral("quorvex"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));

    const quorvex::cli::Invocation invocation =
        quorvex::cli::parseCommandLine(QCoreApplication::arguments());
    using Outcome = quorvex::cli::Invocation::Outcome;
    if (invocation.outcome != Outcome::Run) {
        std::fputs(qPrintable(invocation.text),
                   invocation.outcome == Outcome::Error ? stderr : stdout);
        // A script that asked for JSON gets its usage error as JSON too.
        if (invocation.outcome == Outcome::Error &&
            QCoreApplication::arguments().contains(QStringLiteral("--json"))) {
            std::fputs(quorvex::cli::errorJson(quorvex::cli::ExitStatus::Usage, invocation.problem)
                           .constData(),
                       stdout);
        }
        return invocation.exitStatus();
    }
    return quorvex::cli::runCommand(invocation);
}
