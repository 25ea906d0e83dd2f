// What quorvex returns, so a script can tell a unit that differs from a port that is missing.
#pragma once

namespace quorvex::cli::ExitStatus {

constexpr int Success = 0;
// The unit's settings differ from the profile (verify), or the unit did not answer, refused the
// access password or gave a reply that could not be read whole; or the results could not be
// written to stdout.
constexpr int UnitProblem = 1;
// The command line cannot be followed: unknown command or option, missing --port, file or body,
// a profile file that is not one.
constexpr int Usage = 2;
// The port could not be opened, or it went away during the run.
constexpr int PortProblem = 3;
// Stopped by SIGINT, SIGTERM or SIGHUP: 128 + the signal's number, as a shell reports it.
constexpr int signalled(int signalNumber) {
    return 128 + signalNumber;
}

} // namespace quorvex::cli::ExitStatus
