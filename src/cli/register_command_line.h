// The command line of the register: history, units and sync, and the options every command takes
// to name the team register or to record nothing.
#pragma once

#include "cli/command_line.h"
#include <QDateTime>
#include <functional>
#include <optional>

namespace quorvex::cli {

// One option line of a command's help: the option, then its text (translated).
using OptionLine = std::function<void(const char *option, const QString &text)>;
void registerOptionLines(Command command, const OptionLine &line);
// The paragraph of the help about the register: for the whole help (no command) or a command's.
QString registerHelp(std::optional<Command> command);

// Why the register options of a command that talks to a unit cannot be followed, or nothing.
std::optional<QString> registerOptionFault(const Invocation &invocation, bool urlGiven);

// history, units and sync from the arguments after the command's name.
Invocation parseRegisterCommand(Command command, const QStringList &arguments,
                                const QString &commandHelp);

// --since: "2026-12-16" (midnight here), "2026-12-16T09:30" or "2026-12-16 09:30" (here), or
// either with "Z" or an offset ("+08:00"); nothing for anything else.
std::optional<QDateTime> parseSince(const QString &text);

// The usage error of command_line.cpp, for the register's parser.
Invocation usageErrorOf(const QString &problem, const QString &helpCommand);

} // namespace quorvex::cli
