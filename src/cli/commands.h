// The five commands of quorvex, each from its parsed command line to its exit status.
#pragma once

#include "cli/command_line.h"

namespace quorvex::cli {

// Runs the command on the running application's event loop; prints its results on stdout and
// its messages on stderr.
int runCommand(const Invocation &invocation);

} // namespace quorvex::cli
