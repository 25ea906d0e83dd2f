// Records to rows and back, alike for the local and the team register.
#include "register/record_rows.h"

#include "profile/profile_file.h"
#include <QHash>
#include <QSqlError>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>

namespace quorvex::register_ {

namespace {

// Bounds the offset both when a row is made and when one is read back: 64800 either way.
constexpr int LargestOffset = 18 * 3600; // seconds; no zone is further from UTC

// The order is a contract: bindRecord() binds by it and readRecord() reads by position,
// station_key at 10 and previous_read at 16. A column added or moved here must change in both, and
// in RecordColumnCount.
const QStringList &columns() {
    static const QStringList list{QStringLiteral("id"),
                                  QStringLiteral("at_utc"),
                                  QStringLiteral("utc_offset"),
                                  QStringLiteral("program"),
                                  QStringLiteral("user_name"),
                                  QStringLiteral("host"),
                                  QStringLiteral("port"),
                                  QStringLiteral("adaptor"),
                                  QStringLiteral("serial_number"),
                                  QStringLiteral("station"),
                                  QStringLiteral("station_key"),
                                  QStringLiteral("run"),
                                  QStringLiteral("result"),
                                  QStringLiteral("detail"),
                                  QStringLiteral("settings_read"),
                                  QStringLiteral("settings_sent"),
                                  QStringLiteral("previous_read")};
    return list;
}

// Absent settings become a null that still has the text type, so the database gets NULL and not an
// empty profile.
QVariant settingsText(const std::optional<profile::Profile> &profile) {
    if (!profile)
        return QVariant(QMetaType::fromType<QString>());
    return QString::fromUtf8(profile::writeProfile(*profile));
}

// Null and unreadable text both give nothing, so a caller who must tell them apart has to look at
// the row's own value.
std::optional<profile::Profile> settingsOf(const QVariant &text) {
    if (text.isNull())
        return std::nullopt;
    const profile::ReadResult read = profile::readKeptSettings(text.toString().toUtf8());
    if (const profile::Profile *settings = std::get_if<profile::Profile>(&read))
        return *settings;
    return std::nullopt;
}

// An empty text, never a null one: Qt binds a null QString as NULL.
QString text(const QString &value) {
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// Cuts to LongestField; a NULL comes out as an empty text.
QString bounded(const QVariant &value) {
    return value.toString().left(LongestField);
}

} // namespace

// The width is fixed, with three digits of milliseconds, so for four-digit years the order of the
// texts is the order of the times. 11:30 at two hours east is written as 09:30:00.000Z.
QString utcText(const QDateTime &at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// A text that is no time gives an invalid QDateTime, which callers must expect. One with another
// offset than Z is converted to UTC.
QDateTime fromUtcText(const QString &text) {
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return {};
    return at.toUTC();
}

// Leaves previousRead null and changes empty: a Record has no such fields, so whoever stores the
// row has to fill them in.
RecordRow rowOf(const Record &record) {
    RecordRow row;
    row.id = idText(record.id);
    row.atUtc = utcText(record.at);
    row.utcOffset = std::clamp(record.utcOffset, -LargestOffset, LargestOffset);
    row.program = record.program;
    row.user = record.user;
    row.host = record.host;
    row.port = record.port;
    row.adaptor = record.adaptor;
    row.serialNumber = record.serialNumber;
    row.station = record.station;
    // The station stays as it was read, "017", and the key beside it, "17", makes both spellings
    // findable as one.
    row.stationKey = stationKey(record.station);
    row.run = record.run;
    row.result = record.result;
    row.detail = record.detail;
    row.settingsRead = settingsText(record.settingsRead);
    row.settingsSent = settingsText(record.settingsSent);
    row.differences = record.differences;
    return row;
}

// The station key, the previous read and the changes have no place in a Record and are dropped, so
// turning the result back into a row loses the last two.
Record recordOf(const RecordRow &row, bool withSettings) {
    Record record;
    // Replaces the fresh id the Record was made with. A text that is no UUID gives the null id.
    record.id = QUuid::fromString(row.id);
    record.at = fromUtcText(row.atUtc);
    record.utcOffset = row.utcOffset;
    record.program = row.program;
    record.user = row.user;
    record.host = row.host;
    record.port = row.port;
    record.adaptor = row.adaptor;
    record.serialNumber = row.serialNumber;
    record.station = row.station;
    record.run = row.run;
    record.result = row.result;
    record.detail = row.detail;
    if (withSettings) {
        record.settingsRead = settingsOf(row.settingsRead);
        record.settingsSent = settingsOf(row.settingsSent);
    }
    record.differences = row.differences;
    return record;
}

QString recordColumns() {
    return columns().join(QStringLiteral(", "));
}

QString selectColumns(const QString &table, bool withSettings) {
    // With a table the names are qualified, such as records.id, for queries that join tables with
    // columns of the same name.
    const QString prefix = table.isEmpty() ? QString() : table + u'.';
    QStringList out;
    for (const QString &column : columns()) {
        const QString name = prefix + column;
        // The offset is a number and needs no cut. Settings not wanted become NULL in their own
        // place, so the positions after them hold. Settings wanted are cut one character past the
        // limit, so readRecord() can tell a text that is too long from one that just fits.
        if (column == QLatin1String("utc_offset"))
            out.append(name);
        else if (column.startsWith(QLatin1String("settings_")) && !withSettings)
            out.append(QStringLiteral("NULL"));
        else if (column.startsWith(QLatin1String("settings_")))
            out.append(QStringLiteral("substr(%1, 1, %2)").arg(name).arg(LongestSettings + 1));
        else
            out.append(QStringLiteral("substr(%1, 1, %2)").arg(name).arg(LongestField));
    }
    return out.join(QStringLiteral(", "));
}

// Binds by position, so the statement needs its 17 placeholders in the order of recordColumns(),
// and other values must be bound wholly before or after these.
void bindRecord(QSqlQuery &query, const RecordRow &row) {
    query.addBindValue(text(row.id));
    query.addBindValue(text(row.atUtc));
    query.addBindValue(row.utcOffset);
    query.addBindValue(text(row.program));
    query.addBindValue(text(row.user));
    query.addBindValue(text(row.host));
    query.addBindValue(text(row.port));
    query.addBindValue(text(row.adaptor));
    query.addBindValue(text(row.serialNumber));
    query.addBindValue(text(row.station));
    query.addBindValue(text(row.stationKey));
    query.addBindValue(text(row.run));
    query.addBindValue(text(row.result));
    query.addBindValue(text(row.detail));
    // Bound as they are: settingsText() has already made them either a text or a typed null.
    query.addBindValue(row.settingsRead);
    query.addBindValue(row.settingsSent);
    // Three states must survive: NULL for nothing kept, an empty text for no earlier read known,
    // and an id. Through text() the empty one does not turn into NULL.
    query.addBindValue(row.previousRead.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                 : QVariant(text(row.previousRead.toString())));
}

// The columns may follow others in a result: with first = 2 the id is read at 2 and the station at
// 11.
RecordRow readRecord(const QSqlQuery &query, int first) {
    RecordRow row;
    // The texts are bounded again although selectColumns() cuts them: the database counts
    // characters and QString counts UTF-16 units, so 4096 characters outside the basic plane
    // arrive as 8192 units.
    row.id = bounded(query.value(first));
    row.atUtc = bounded(query.value(first + 1));
    // Clamped while still 64 bits wide, before the cast to int: 5000000000 becomes 64800 and does
    // not wrap round to some plausible offset.
    row.utcOffset = int(std::clamp(query.value(first + 2).toLongLong(), qlonglong(-LargestOffset),
                                   qlonglong(LargestOffset)));
    row.program = bounded(query.value(first + 3));
    row.user = bounded(query.value(first + 4));
    row.host = bounded(query.value(first + 5));
    row.port = bounded(query.value(first + 6));
    row.adaptor = bounded(query.value(first + 7));
    row.serialNumber = bounded(query.value(first + 8));
    row.station = bounded(query.value(first + 9));
    row.stationKey = bounded(query.value(first + 10));
    row.run = bounded(query.value(first + 11));
    row.result = bounded(query.value(first + 12));
    row.detail = bounded(query.value(first + 13));
    // A text longer than any profile is none.
    for (int i : {0, 1}) {
        const QVariant value = query.value(first + 14 + i);
        // Position 14 holds the settings read, 15 the settings sent.
        QVariant &settings = i == 0 ? row.settingsRead : row.settingsSent;
        // Dropped whole and not cut like the other texts, since the front part of a profile's text
        // is not the profile that was stored.
        settings = value.isNull() || value.toString().size() > LongestSettings
                       ? QVariant(QMetaType::fromType<QString>())
                       : QVariant(value.toString());
    }
    // The null is kept apart from the empty text, for readChanges() decides by it which rows to
    // ask about.
    const QVariant previous = query.value(first + 16);
    row.previousRead =
        previous.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(bounded(previous));
    return row;
}

QString differenceColumns() {
    return QStringLiteral("record_id, place, setting, unit_value, wanted_value, unit_known");
}

// The place is the difference's position in its record's list; readDifferences() sorts by it to
// restore the order.
void bindDifference(QSqlQuery &query, const QString &recordId, int place,
                    const Difference &difference) {
    query.addBindValue(text(recordId));
    query.addBindValue(place);
    query.addBindValue(text(difference.key));
    query.addBindValue(text(difference.unitValue));
    query.addBindValue(text(difference.wantedValue));
    // Stored as a number, which readDifferences() turns back by comparing with 0.
    query.addBindValue(difference.unitKnown ? 1 : 0);
}

QString changeColumns() {
    return QStringLiteral("record_id, place, setting, before_value, after_value");
}

// Five values in the order of changeColumns(). A side that one read lacked goes in as NULL, while
// a value that is merely empty goes in as an empty text, and readChanges() keeps the two apart.
void bindChange(QSqlQuery &query, const QString &recordId, int place, const Change &change) {
    const auto value = [](const std::optional<QString> &v) {
        return v ? QVariant(text(*v)) : QVariant(QMetaType::fromType<QString>());
    };
    query.addBindValue(text(recordId));
    query.addBindValue(place);
    query.addBindValue(text(change.key));
    query.addBindValue(value(change.before));
    query.addBindValue(value(change.after));
}

} // namespace quorvex::register_

namespace quorvex::register_ {

namespace {

// Runs columnsSql ("SELECT record_id, ... FROM table WHERE record_id IN (%1) ORDER BY ...") over
// the ids of the rows at places, so many ids a statement, and hands take each result row with the
// row its record_id names.
template <typename Take>
std::optional<QString> readByRecord(QSqlDatabase &database, QList<RecordRow> &rows,
                                    const QList<qsizetype> &places, const QString &columnsSql,
                                    Take take) {
    // Databases limit the parameters of one statement, so 1000 ids go as 400, 400 and 200.
    constexpr int Batch = 400; // ids a statement
    // Leads from a result's record_id to its row. Should two rows have the same id, the later
    // place wins and the earlier row gets nothing.
    QHash<QString, qsizetype> rowOfId;
    for (qsizetype place : places)
        rowOfId.insert(rows[place].id, place);
    // With no places the loop does not run: no statement is sent and the call succeeds.
    for (qsizetype start = 0; start < places.size(); start += Batch) {
        const qsizetype count = std::min<qsizetype>(Batch, places.size() - start);
        QSqlQuery query(database);
        // The results are walked once from front to back, so the driver need not keep them all in
        // memory.
        query.setForwardOnly(true);
        // Puts one question mark for each id into the IN list: three ids give ?,?,? there.
        if (!query.prepare(columnsSql.arg(QStringList(count, QStringLiteral("?")).join(u','))))
            return query.lastError().databaseText();
        for (qsizetype i = start; i < start + count; ++i)
            query.addBindValue(rows[places[i]].id);
        // A failure in a later batch leaves the rows of the earlier ones already filled, so after
        // an error the rows may be complete in part.
        if (!query.exec())
            return query.lastError().databaseText();
        while (query.next()) {
            const auto found = rowOfId.constFind(query.value(0).toString());
            if (found != rowOfId.constEnd())
                take(query, rows[*found]);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readDifferences(QSqlDatabase &database, QList<RecordRow> &rows) {
    QList<qsizetype> places;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Emptied first because the results are appended; reading the same rows twice would
        // otherwise double them.
        rows[i].differences.clear();
        places.append(i);
    }
    // The statement is filled in two steps. The first arg() puts 4096 for every %1, the second
    // turns %2 into a fresh %1, and readByRecord() fills that one with the placeholders of each
    // batch.
    return readByRecord(
        database, rows, places,
        QStringLiteral("SELECT record_id, substr(setting, 1, %1), substr(unit_value, 1, %1), "
                       "substr(wanted_value, 1, %1), unit_known FROM differences "
                       "WHERE record_id IN (%2) ORDER BY record_id, place")
            .arg(LongestField)
            .arg(QStringLiteral("%1")),
        [](const QSqlQuery &query, RecordRow &row) {
            // A record holds one difference a setting at most; a register that says more lies.
            if (row.differences.size() >= profile::SettingCount)
                return;
            row.differences.append({query.value(1).toString(), query.value(2).toString(),
                                    query.value(3).toString(), query.value(4).toInt() != 0});
        });
}

// Relies on previousRead, so the rows must have come through readRecord() first. Rows where it is
// null end with no changes and are not asked about.
std::optional<QString> readChanges(QSqlDatabase &database, QList<RecordRow> &rows) {
    QList<qsizetype> places; // only a read that follows another has changes
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].changes.clear();
        if (!rows[i].previousRead.isNull())
            places.append(i);
    }
    return readByRecord(
        database, rows, places,
        QStringLiteral("SELECT record_id, substr(setting, 1, %1), substr(before_value, 1, %1), "
                       "substr(after_value, 1, %1) FROM changes WHERE record_id IN (%2) "
                       "ORDER BY record_id, place")
            .arg(LongestField)
            .arg(QStringLiteral("%1")),
        [](const QSqlQuery &query, RecordRow &row) {
            // A read changes each setting once at most; a register that says more lies.
            if (row.changes.size() >= profile::SettingCount)
                return;
            // The counterpart of bindChange(): NULL means that read lacked the setting, an empty
            // text is a value.
            const auto value = [&](int column) {
                const QVariant v = query.value(column);
                return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
            };
            row.changes.append({query.value(1).toString(), value(2), value(3)});
        });
}

} // namespace quorvex::register_
