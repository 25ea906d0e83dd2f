// How a checked send ended, from the outcomes of its two runs.
#include "session/checked_send.h"

namespace quorvex::session {

// Boils the command run and the optional read after it down to one ending. The tests in end() go
// from the earliest cause to the latest and the first match wins, so a send both refused and
// stopped is Refused. checkedOutcome() stores the differences, which notHeld() and notChecked()
// split by unitKnown.
CheckedSendEnd CheckedSendOutcome::end() const {
    const profile::SendAllResult &result = sendAll.result;
    if (result.refused)
        return CheckedSendEnd::Refused;
    if (!result.echoed.isEmpty())
        return CheckedSendEnd::Echoed;
    if (result.stopped)
        return CheckedSendEnd::Stopped;
    if (!check)
        return CheckedSendEnd::NotChecked;
    // A stopped read that also carries a failure passes on to the settingsWhole() test.
    if (check->stopped && !check->failure)
        return CheckedSendEnd::CheckStopped;
    if (!check->settingsWhole())
        return CheckedSendEnd::NotRead;
    return CheckedSendEnd::Checked;
}

QStringList CheckedSendOutcome::notHeld() const {
    QStringList keys;
    for (const profile::Difference &difference : differences) {
        if (difference.unitKnown)
            keys << difference.key;
    }
    return keys;
}

QStringList CheckedSendOutcome::notChecked() const {
    QStringList keys;
    for (const profile::Difference &difference : differences) {
        if (!difference.unitKnown)
            keys << difference.key;
    }
    return keys;
}

bool checkFollows(const profile::SendAllResult &result) {
    return !result.refused && result.echoed.isEmpty() && !result.stopped && !result.unknown;
}

CheckedSendOutcome checkedOutcome(CheckedSendOutcome outcome, const ReadUnitOutcome &read) {
    outcome.check = read;
    // Emptied first, so a read that is not whole leaves no earlier differences behind.
    outcome.differences.clear();
    if (read.settingsWhole())
        outcome.differences = profile::compare(outcome.sent, read.profile);
    return outcome;
}

} // namespace quorvex::session
