// A record as both registers' rows hold it: the times as UTC text, the settings as the text of a
// profile file, the differences as rows of their own. What is read back is bounded: a register is
// outside input.
#pragma once

#include "register/record.h"
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace quorvex::register_ {

struct RecordRow {
    QString id;
    QString atUtc; // "2026-12-16T09:30:00.000Z"
    int utcOffset = 0;
    QString program;
    QString user;
    QString host;
    QString port;
    QString adaptor;
    QString serialNumber;
    QString station;
    QString stationKey;
    QString run;
    QString result;
    QString detail;
    QVariant settingsRead; // the profile text, or null
    QVariant settingsSent;
    QList<Difference> differences;
    // What changed since the station's read before, kept when the read was recorded: the id of
    // that read ("" when the register knew none), or null when nothing was kept; and the changes.
    QVariant previousRead;
    QList<Change> changes;
    bool operator==(const RecordRow &) const = default;
};

// The longest text of a field, and of a profile's text, read back from a register.
inline constexpr int LongestField = 4096;           // characters
inline constexpr int LongestSettings = 1024 * 1024; // characters; a whole profile is ~12 KiB

RecordRow rowOf(const Record &record);
// The record; its settings only when asked (reading a profile's text takes time), a profile text
// that does not read left out.
Record recordOf(const RecordRow &row, bool withSettings);

QString utcText(const QDateTime &at);
QDateTime fromUtcText(const QString &text);

// The record's columns in the order of bindRecord() and readRecord(); selectColumns() reads them
// back with every text bounded. Without the settings, both are null: the texts are never touched,
// and whether a run read is asked of its own (history's reads).
QString recordColumns();
QString selectColumns(const QString &table = QString(), bool withSettings = true);
constexpr int RecordColumnCount = 17;
void bindRecord(QSqlQuery &query, const RecordRow &row);
RecordRow readRecord(const QSqlQuery &query, int first = 0);

// The differences' columns, as bindDifference() and the reading of them take them.
QString differenceColumns();
void bindDifference(QSqlQuery &query, const QString &recordId, int place,
                    const Difference &difference);

} // namespace quorvex::register_

namespace quorvex::register_ {

// The differences of the rows, read from the database into each row, in their places. The
// database's words when they cannot be read.
std::optional<QString> readDifferences(QSqlDatabase &database, QList<RecordRow> &rows);

// The changes kept with the rows that hold them (previousRead not null), likewise.
std::optional<QString> readChanges(QSqlDatabase &database, QList<RecordRow> &rows);

// The changes' columns, as bindChange() takes them.
QString changeColumns();
void bindChange(QSqlQuery &query, const QString &recordId, int place, const Change &change);

} // namespace quorvex::register_
