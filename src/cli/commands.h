// The five commands of quorvex, each from its parsed command line to its exit status.
#pragma once

#include "cli/command_line.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"

namespace quorvex::cli {

// The waits of a command's runs: the production pace and a real sleep unless a test passes a fast
// pace, and a sleep that records the waits instead of sleeping.
struct RunPacing {
    session::Pacing pacing; // --timed adds the window's waits during the runs
    // The silence that ends a chunk at --timed's pace: the window's line.
    int timedSilenceMs = serial::QtSerialLink::SilenceMs; // milliseconds
    session::UnitSession::Sleep sleep;                    // the session's own when empty
};

// Runs the command on the running application's event loop; prints its results on stdout and
// its messages on stderr.
int runCommand(const Invocation &invocation, const RunPacing &pacing = {});

} // namespace quorvex::cli
