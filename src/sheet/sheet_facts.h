// What a commissioning sheet is made from: the profile, its file's name and the day. QtCore only,
// so that quorvex can hand it to the sheet module without loading QtGui itself.
#pragma once

#include "profile/profile.h"
#include <QDate>
#include <QString>

namespace quorvex::sheet {

struct SheetFacts {
    profile::Profile profile; // the settings the unit was set to, and the alarm texts known
    QString fileName;         // the profile's file ("site.profile"); empty for values in no file
    QDate date;               // the day the sheet is for
};

// "site.profile@3f2a91c0": the profile's name and the start of the SHA-256 of its settings as a
// profile file writes them, as quorvex's batch reports name the profile a unit was set from.
QString stamp(const SheetFacts &facts);
// The station the profile sets ("017"), or "" when it holds none.
QString station(const SheetFacts &facts);

} // namespace quorvex::sheet
