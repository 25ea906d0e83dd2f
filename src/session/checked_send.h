// A checked send: Send all, stopping at the first command the unit refuses, then a read of the unit
// at its own pace and a comparison of what it holds with what the commands carried. Done means the
// unit holds it. Its outcome is data; each front end words it.
#pragma once

#include "profile/compare.h"
#include "session/send_all_run.h"
#include "session/unit_read_run.h"
#include <optional>

namespace quorvex::session {

// How a checked send goes.
struct CheckedSendOptions {
    SendAllOptions sendAll;
    // false: no read checks the commands, and only the unit's answers say what it did (quorvex
    // apply --no-check, with SendAllOptions::onlyKnownWords).
    bool check = true;
    ReadPace pace = ReadPace::Fast; // the check's read
};

// How a checked send ended.
enum class CheckedSendEnd {
    Refused,      // the unit refused a command: nothing more was sent, nothing checked
    Echoed,       // the line sends back what is sent: nothing on it is the unit's answer
    Stopped,      // the commands were stopped (the operator, a stop signal, a lost port)
    NotChecked,   // the commands went their way and no check was asked for
    CheckStopped, // the check's read was stopped: nothing was checked
    NotRead,      // the check could not read the unit's settings whole: nothing was checked
    Checked,      // the check read the unit: the differences say what it does not hold
};

struct CheckedSendOutcome {
    SendAllOutcome sendAll;
    // The settings the commands carried, as they went: what the check compares the unit with.
    profile::Profile sent;
    std::optional<ReadUnitOutcome> check; // the check's read, when one ran
    // Once checked: each setting sent that the unit holds otherwise, and each it did not report
    // whole (unitKnown false: an alarm text whose reply carried no marker, not checked).
    QList<profile::Difference> differences;

    CheckedSendEnd end() const;
    // The settings sent that the unit holds otherwise, by key; and those not checked.
    QStringList notHeld() const;
    QStringList notChecked() const;
    // The unit holds every setting sent.
    bool holdsAll() const { return end() == CheckedSendEnd::Checked && differences.isEmpty(); }
};

// Whether the check follows the commands: every one went, none refused, on a line that does not
// echo, and nobody stopped them.
bool checkFollows(const profile::SendAllResult &result);

// The outcome once the check's read has ended: compared when it read the unit's settings whole
// (an alarm text not read whole is not checked, never held).
CheckedSendOutcome checkedOutcome(CheckedSendOutcome outcome, const ReadUnitOutcome &read);

} // namespace quorvex::session
