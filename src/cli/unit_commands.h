// The commands of quorvex that talk to units, each from its parsed command line to its exit
// status, and ports, which lists them.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace quorvex::cli {

int runPorts(const Invocation &invocation);
int runRead(const Invocation &invocation, const RunPacing &pacing);
int runVerify(const Invocation &invocation, const RunPacing &pacing);
int runApply(const Invocation &invocation, const RunPacing &pacing);
int runSend(const Invocation &invocation, const RunPacing &pacing);

} // namespace quorvex::cli
