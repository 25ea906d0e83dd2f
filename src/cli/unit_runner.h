// Runs a command on every unit of a run, side by side, and ends with their closing lines.
#pragma once

#include "cli/batch_plan.h"
#include "cli/unit.h"
#include <functional>

namespace quorvex::cli {

// Runs a command on every unit, at most --jobs of them at a time (by default as many as the
// open-file limit lets run, up to MaxDefaultJobs): the units of the first turn have their ports
// opened, then the access password is taken once (so a prompt never waits for a port that is not
// there), then each run is started by start(), which calls Unit::finish() when the unit is done;
// as each unit ends it is let go and the next waiting one begins. A unit that waits holds nothing
// but its plan. With several units a closing line for each follows (on the operator's terminal a
// table, after a board of what runs). A batch gives the units their own values and writes each
// unit's row to its report as the unit ends. The worst status of them all.
int runUnits(const Invocation &invocation, const RunPacing &pacing,
             const std::function<void(Unit &)> &start, Batch *batch = nullptr);

} // namespace quorvex::cli
