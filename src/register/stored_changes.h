// What changed since a station's read before, kept with each read when it is recorded, so that
// history lists it without reading every profile again. A read that comes late (a clock set back,
// a record of another computer) is placed by its time: the read after it changes from it then.
#pragma once

#include "register/record_rows.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <variant>

namespace quorvex::register_ {

// The reads of one station around a record, found by the station's number and the record's time
// (and id, for two at one millisecond).
class StationReads {
public:
    explicit StationReads(QSqlDatabase database);

    struct Read {
        QString id;
        QVariant settings; // the profile text; null when it was not asked for or is too long
    };
    using Found = std::variant<std::optional<Read>, QSqlError>; // a read, none, or the error

    // The station's read just before the row, or just after it.
    Found before(const RecordRow &row, bool withSettings);
    Found after(const RecordRow &row);
    // A read's settings text, null when it has none (or too long); the database's words.
    std::variant<QVariant, QSqlError> settingsOf(const QString &id);

private:
    Found find(QSqlQuery &query, bool &prepared, const QString &sql, const RecordRow &row,
               bool withSettings);

    QSqlDatabase m_database;
    QSqlQuery m_before;
    QSqlQuery m_beforeId;
    QSqlQuery m_after;
    QSqlQuery m_settings;
    bool m_beforePrepared = false;
    bool m_beforeIdPrepared = false;
    bool m_afterPrepared = false;
    bool m_settingsPrepared = false;
};

// Inside the caller's transaction, before the row goes in: the row's previousRead and changes,
// from the station's read before it. A row that read nothing, or of no station, keeps none.
std::optional<QSqlError> findChanges(StationReads &reads, RecordRow &row);

// Inside the caller's transaction, after the row went in: its changes kept, and the station's
// read after it, if any, made to change from it.
std::optional<QSqlError> keepChanges(QSqlDatabase &database, StationReads &reads,
                                     const RecordRow &row);

// A migration's step: the changes of every read a register holds, kept.
std::optional<QSqlError> fillChanges(QSqlDatabase &database);

} // namespace quorvex::register_
