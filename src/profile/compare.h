// Comparing a profile with what a unit holds: which settings differ, by their item texts.
#pragma once

#include "profile/profile.h"
#include <QList>
#include <QString>

namespace quorvex::profile {

struct Difference {
    QString key;
    form::Control control; // the window's field or list; Edit5 for an alarm text
    QString wantedText;    // as valueText() writes it
    QString unitText;
    bool unitKnown = true; // false: the unit's profile lacks it (not read), unitText is empty
    bool operator==(const Difference &) const = default;
};

// Whether the unit's value is the wanted one: alike, or for a number the unit reports at a fixed
// width the same number ("1" is the unit's "001", "9" its "0009", "01" its "0001").
bool sameValue(const Setting &setting, const Value &wanted, const Value &unit);

// Every setting the wanted profile holds whose value the unit's profile does not hold alike, in
// file order; a setting the unit's profile lacks is not read (unitKnown false), never a
// difference of value.
QList<Difference> compare(const Profile &wanted, const Profile &unit);

// "No setting differs.", "1 setting differs.", "3 settings differ; 2 were not read from the unit."
QString differenceSummary(const QList<Difference> &differences);

} // namespace quorvex::profile
