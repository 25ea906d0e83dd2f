// quorvex's commands as its command line and its help name them: each command's name, synopsis
// and summary.
#pragma once

#include "cli/command_line.h"
#include "cli/register_command_line.h"
#include <QCoreApplication>
#include <QString>
#include <array>

namespace quorvex::cli {

inline const QString Program = QStringLiteral("quorvex");

// A command of quorvex: how the command line names it, and how its help shows it.
struct CommandInfo {
    Command command;
    const char *name;
    const char *synopsis;
    const char *summary;
};

// The commands in the order the help lists them; their summaries are texts of quorvex's context.
class CommandTable {
    Q_DECLARE_TR_FUNCTIONS(quorvex::cli)
public:
    static constexpr std::array<CommandInfo, 9> All{{
        {Command::Ports, "ports", "ports [--json]",
         QT_TR_NOOP(
             "List the serial ports of this computer, and the simulated unit's when it runs.")},
        {Command::Read, "read",
         "read --port P... [-o FILE|FOLDER] [--json] [--timed] [--jobs N]\n"
         "        [--password-file FILE]",
         QT_TR_NOOP(
             "Read the unit's settings back and write them as a profile to FILE or stdout.")},
        {Command::Apply, "apply",
         "apply --port P... FILE [--set KEY=VALUE]... [--set-clock]\n"
         "        [--no-check] [--timed] [--password-file FILE]\n"
         "  apply --units UNITS.csv FILE [--report REPORT] [--resume REPORT] ...",
         QT_TR_NOOP("Send every setting of the profile FILE to the unit, print each reply, "
                    "then read\nthe unit and name each setting sent that it does not hold.")},
        {Command::Verify, "verify",
         "verify --port P... FILE [--set KEY=VALUE]... [--json] [--timed]\n"
         "        [--password-file FILE]\n"
         "  verify --units UNITS.csv FILE [--report REPORT] [--resume REPORT] ...",
         QT_TR_NOOP("Read the unit and print the settings that differ from the profile FILE.")},
        {Command::Send, "send",
         "send --port P BODY [--hash] [--timeout MS]\n        [--password-file FILE]",
         QT_TR_NOOP("Send one command body, such as STATUS, and print the unit's reply.")},
        {Command::History, "history", "history [--station N] [--port P] [--since DATE] [--json]",
         QT_TR_NOOP("List the runs the register keeps, newest first: what ran, how it came\n"
                    "out, and what changed.")},
        {Command::Units, "units", "units [--differs-from PROFILE] [--json]",
         QT_TR_NOOP("List each station the register knows with its last read, and the\n"
                    "settings in which that read differs from PROFILE.")},
        {Command::Sync, "sync", "sync [--register URL]",
         QT_TR_NOOP("Send the records that wait in this computer's register to the team's.")},
        {Command::Sheet, "sheet", "sheet FILE -o SHEET.pdf",
         QT_TR_NOOP("Print the profile FILE as the commissioning sheet to leave at the site:\n"
                    "a PDF of its settings as the window names them, and lines to sign.")},
    }};
};
inline constexpr const std::array<CommandInfo, 9> &Commands = CommandTable::All;

inline const CommandInfo *findCommand(const QString &name) {
    for (const CommandInfo &info : Commands) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

inline const CommandInfo &infoOf(Command command) {
    for (const CommandInfo &info : Commands) {
        if (info.command == command)
            return info;
    }
    return Commands.front();
}

// Every command but ports and sheet talks to a unit on a port, with the access password.
inline bool talksToUnit(Command command) {
    return command != Command::Ports && command != Command::Sheet && !asksRegister(command);
}

} // namespace quorvex::cli
