// The commands of quorvex that talk to units, each from its parsed command line to its exit
// status, and ports, which lists them.
#pragma once

#include "cli/batch_plan.h"
#include "cli/command_line.h"
#include "cli/commands.h"

namespace quorvex::cli {

int runPorts(const Invocation &invocation);
int runRead(const Invocation &invocation, const RunPacing &pacing);
int runVerify(const Invocation &invocation, const RunPacing &pacing);
int runApply(const Invocation &invocation, const RunPacing &pacing);
// apply --plan: each unit read at its pace and compared with what apply would send it; nothing is
// sent. Status 0 when no unit would change, 1 when one would (or could not be read), 3 for a port
// that does not open.
int runApplyPlan(const Invocation &invocation, const RunPacing &pacing, const Wanted &wanted,
                 Batch *batch);
int runSend(const Invocation &invocation, const RunPacing &pacing);

} // namespace quorvex::cli
