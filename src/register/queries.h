// The questions asked of a register (the local one or the team's, alike): the runs of a station or
// a port since a day, newest first, with what changed since the station's read before; and each
// station's last read, with the settings in which it differs from a profile.
#pragma once

#include "register/record.h"
#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <variant>

namespace quorvex::register_ {

struct HistoryFilter {
    QString station;   // "17" finds "017"; empty: every station
    QStringList ports; // the names of one port: a run's port or its adaptor's stable name
    QDateTime since;   // invalid: from the first record
};

// What changed between two reads, by the text of their settings as writeProfile() writes them
// (a read that ended early holds only part of them), in file order.
QList<Change> changesBetween(const QString &before, const QString &after);

struct HistoryEntry {
    Record record;          // without its settings
    bool read = false;      // the run read the unit's settings
    bool firstRead = false; // ... and the register knows no read of that station before it
    QList<Change> changes;  // since the station's read before this one
};

// The runs that match, newest first. The database's words when it cannot be read.
std::variant<QList<HistoryEntry>, QString> history(QSqlDatabase database,
                                                   const HistoryFilter &filter);

struct UnitEntry {
    Record lastRead;               // with its settings
    QList<Difference> differences; // from the profile asked about, in file order
};

// Each station known, by its number, with its last read; with a wanted profile, the settings in
// which that read differs from it (a setting the read lacks is not read, never a difference).
std::variant<QList<UnitEntry>, QString> units(QSqlDatabase database,
                                              const std::optional<profile::Profile> &wanted = {});

// A record by its id (whole: its settings and differences), or nothing.
std::variant<std::optional<Record>, QString> recordById(QSqlDatabase database, const QUuid &id);

} // namespace quorvex::register_
