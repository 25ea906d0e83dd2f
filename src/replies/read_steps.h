// The values of ReadStep, the read-back's position, by name. "Read  parameter" sends PARAMETER1
// and sets 13; every request sent at a Timer1 tick lowers it by one.
#pragma once

namespace quorvex::replies::ReadStep {

// While a parameter reply is awaited; Timer2 decodes the reply by these.
constexpr int AwaitingParameter1 = 13; // the tick at this step sends PARAMETER2
constexpr int AwaitingParameter2 = 12; // the tick at this step sends PARAMETER3
constexpr int AwaitingParameter3 = 11; // the tick at this step sends the first text request
// From AwaitingParameter3 down to 0 each tick sends the text request of the next alarm source:
// READ1TEXT .. READ8TEXT (sources 0..7), then RDACH0TEXT .. RDACH3TEXT (sources 8..11).
constexpr int sourceOfTextRequest(int step) {
    return AwaitingParameter3 - step;
}
// A reply that finds ReadStep here ends the read-back (normally the reply to RDACH2TEXT).
constexpr int Last = 0;

// Which parameter reply (1 to 3) a step awaits, or 0 for none.
constexpr int parameterAwaited(int step) {
    return step <= AwaitingParameter1 && step >= AwaitingParameter3 ? AwaitingParameter1 + 1 - step
                                                                    : 0;
}

static_assert(parameterAwaited(AwaitingParameter1) == 1);
static_assert(parameterAwaited(AwaitingParameter3) == 3);
static_assert(sourceOfTextRequest(Last) == 11);

} // namespace quorvex::replies::ReadStep
