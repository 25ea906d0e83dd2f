// A run of commands to every unit of a run, each through its session's checked send: apply and
// send word its outcome.
#pragma once

#include "cli/unit_runner.h"

namespace quorvex::cli {

// What a run of commands says: each answer as it comes, the summary of a run the unit did not
// refuse as it ends (apply), and how the whole ended, refusals aside (a refusal the session
// reports itself, and the unit's closing line gives its words).
struct SendWords {
    std::function<void(Unit &, const QString &name, const QByteArray &reply)> answer;
    std::function<void(Unit &, const session::CheckedSendOutcome &)> end;
    bool summary = false;
    // A stop signal part way through says how many commands went and that the unit may hold a
    // mix of old and new settings (apply); else the unit was "stopped".
    bool stopsPartWay = false;
};

// The commands a unit of the run is sent, and the settings they carry: what the check compares
// the unit with.
struct UnitCommands {
    QList<profile::NamedCommand> commands;
    profile::Profile sent;
};
using CommandsOf = std::function<UnitCommands(Unit &)>;

// Sends the commands as the window's Send all does, stopping at the first the unit refuses; the
// exit status. A stop signal names what went before it.
int sendToUnits(const Invocation &invocation, const RunPacing &pacing, const CommandsOf &commandsOf,
                const session::CheckedSendOptions &options, const SendWords &words,
                Batch *batch = nullptr);

} // namespace quorvex::cli
