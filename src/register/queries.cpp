// History and units over Qt SQL, in SQL that SQLite and PostgreSQL both take.
#include "register/queries.h"

#include "profile/compare.h"
#include "profile/profile_file.h"
#include "profile/setting_table.h"
#include "register/record_rows.h"
#include "register/stored_changes.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace quorvex::register_ {

namespace {

QString words(const QSqlError &error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

// key -> the value's text as the file writes it, quoted where it needs it.
QHash<QString, QString> rawValues(const QString &text) {
    QHash<QString, QString> values;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        if (equals > 0)
            values.insert(line.left(equals).toString(), line.mid(equals + 3).toString());
    }
    return values;
}

// The values of the lines, read as a profile reads them; a line that does not read is its text.
QHash<QString, QString> decoded(const QList<QPair<QString, QString>> &lines) {
    QHash<QString, QString> out;
    QString text = QString::fromLatin1(profile::versionLine()) + u'\n';
    for (const auto &[key, raw] : lines) {
        out.insert(key, raw);
        text += key + QStringLiteral(" = ") + raw + u'\n';
    }
    const profile::ReadResult read = profile::readKeptSettings(text.toUtf8());
    if (const profile::Profile *settings = std::get_if<profile::Profile>(&read)) {
        for (const auto &[key, raw] : lines) {
            const profile::Setting *setting = profile::settingForKey(key);
            if (const auto value = setting ? settings->value(*setting) : std::nullopt)
                out.insert(key, profile::valueText(*setting, *value));
        }
    }
    return out;
}

// Stations by their number: 2 before 17 before 100; a station that is no number after them.
bool stationBefore(const QString &a, const QString &b) {
    const auto number = [](const QString &s) {
        return !s.isEmpty() &&
               std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const bool an = number(a);
    const bool bn = number(b);
    if (an != bn)
        return an;
    if (an && a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::variant<QList<RecordRow>, QString> selectRows(QSqlDatabase &database, const QString &sql,
                                                   const QVariantList &values) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return words(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return words(query.lastError());
    QList<RecordRow> rows;
    while (query.next())
        rows.append(readRecord(query));
    if (query.lastError().isValid())
        return words(query.lastError());
    return rows;
}

// The rows whose ids the query lists read: their settings read become an empty text.
std::optional<QString> markReads(QSqlDatabase &database, const QString &sql,
                                 const QVariantList &values, QList<RecordRow> &rows) {
    QHash<QString, qsizetype> rowOfId;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOfId.insert(rows[i].id, i);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return words(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return words(query.lastError());
    while (query.next()) {
        const auto found = rowOfId.constFind(query.value(0).toString());
        if (found != rowOfId.constEnd())
            rows[*found].settingsRead = QString(QLatin1String(""));
    }
    if (query.lastError().isValid())
        return words(query.lastError());
    return std::nullopt;
}

// What changed from the read before (by its id; "" none) to the read, from their settings; none
// when the read before is none or cannot be read.
std::variant<std::optional<QList<Change>>, QString>
workedOut(StationReads &reads, const QString &id, const QString &previous) {
    if (previous.isEmpty())
        return std::optional<QList<Change>>();
    QVariant texts[2];
    const QString ids[2] = {previous, id};
    for (int i = 0; i < 2; ++i) {
        auto settings = reads.settingsOf(ids[i]);
        if (const QSqlError *why = std::get_if<QSqlError>(&settings))
            return words(*why);
        texts[i] = std::get<QVariant>(settings);
        if (texts[i].isNull())
            return std::optional<QList<Change>>();
    }
    return std::optional<QList<Change>>(changesBetween(texts[0].toString(), texts[1].toString()));
}

} // namespace

QList<Change> changesBetween(const QString &before, const QString &after) {
    const QHash<QString, QString> was = rawValues(before);
    const QHash<QString, QString> is = rawValues(after);
    QList<QPair<QString, QString>> wasLines;
    QList<QPair<QString, QString>> isLines;
    QStringList keys;
    for (const profile::Setting &setting : profile::settings()) {
        const auto a = was.constFind(setting.key);
        const auto b = is.constFind(setting.key);
        const bool inA = a != was.constEnd();
        const bool inB = b != is.constEnd();
        if (inA == inB && (!inA || *a == *b))
            continue;
        keys.append(setting.key);
        if (inA)
            wasLines.append({setting.key, *a});
        if (inB)
            isLines.append({setting.key, *b});
    }
    const QHash<QString, QString> wasValues = decoded(wasLines);
    const QHash<QString, QString> isValues = decoded(isLines);
    QList<Change> changes;
    for (const QString &key : keys) {
        Change change{key, std::nullopt, std::nullopt};
        if (const auto a = wasValues.constFind(key); a != wasValues.constEnd())
            change.before = *a;
        if (const auto b = isValues.constFind(key); b != isValues.constEnd())
            change.after = *b;
        changes.append(change);
    }
    return changes;
}

std::variant<QList<HistoryEntry>, QString> history(QSqlDatabase database,
                                                   const HistoryFilter &filter) {
    QStringList where;
    QVariantList values;
    if (!filter.station.isEmpty()) {
        where.append(QStringLiteral("station_key = ?"));
        values.append(stationKey(filter.station));
    }
    if (!filter.ports.isEmpty()) {
        const QString marks = QStringList(filter.ports.size(), QStringLiteral("?")).join(u',');
        where.append(QStringLiteral("(port IN (%1) OR adaptor IN (%1))").arg(marks));
        for (int twice = 0; twice < 2; ++twice) {
            for (const QString &port : filter.ports)
                values.append(port);
        }
    }
    if (filter.since.isValid()) {
        where.append(QStringLiteral("at_utc >= ?"));
        values.append(utcText(filter.since));
    }
    // Without the settings: what changed was kept with each read.
    const QString sql =
        QStringLiteral("SELECT %1 FROM records%2 ORDER BY at_utc DESC, id DESC")
            .arg(selectColumns(QString(), false),
                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(" AND "));
    auto selected = selectRows(database, sql, values);
    if (const QString *why = std::get_if<QString>(&selected))
        return *why;
    QList<RecordRow> &rows = std::get<QList<RecordRow>>(selected);
    // Which of them read: found by the index of the reads, not in the records' settings texts.
    where.append(QStringLiteral("settings_read IS NOT NULL"));
    if (const auto why = markReads(
            database, QStringLiteral("SELECT id FROM records WHERE ") + where.join(" AND "), values,
            rows))
        return *why;
    if (const auto why = readDifferences(database, rows))
        return *why;
    if (const auto why = readChanges(database, rows))
        return *why;

    // The read before each read: the next one in the list when every run of that station is
    // listed, else asked of the register. What a read kept counts when it changes from that one
    // (a read that came later from another computer may stand between): else it is worked out.
    StationReads reads(database);
    const bool wholeStation = !filter.station.isEmpty() && filter.ports.isEmpty();
    QList<HistoryEntry> entries;
    entries.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RecordRow &row = rows[i];
        HistoryEntry entry;
        entry.record = recordOf(row, false);
        entry.read = !row.settingsRead.isNull();
        if (entry.read && !row.stationKey.isEmpty()) {
            std::optional<QString> previous; // its id, "" for none
            if (wholeStation) {
                for (qsizetype j = i + 1; j < rows.size() && !previous; ++j) {
                    if (!rows[j].settingsRead.isNull())
                        previous = rows[j].id;
                }
                // The oldest listed read: a read before the day asked for may still be there.
                if (!previous && !filter.since.isValid())
                    previous = QString(QLatin1String(""));
            }
            if (!previous) {
                const StationReads::Found found = reads.before(row, false);
                if (const QSqlError *why = std::get_if<QSqlError>(&found))
                    return words(*why);
                const auto &read = std::get<std::optional<StationReads::Read>>(found);
                previous = read ? read->id : QString(QLatin1String(""));
            }
            if (!row.previousRead.isNull() && row.previousRead.toString() == *previous) {
                entry.changes = row.changes;
                entry.firstRead = previous->isEmpty();
            } else {
                const auto worked = workedOut(reads, row.id, *previous);
                if (const QString *why = std::get_if<QString>(&worked))
                    return *why;
                if (const auto *changes = std::get_if<std::optional<QList<Change>>>(&worked);
                    changes && *changes)
                    entry.changes = **changes;
                else
                    entry.firstRead = true;
            }
        }
        entries.append(std::move(entry));
    }
    return entries;
}

std::variant<QList<UnitEntry>, QString> units(QSqlDatabase database,
                                              const std::optional<profile::Profile> &wanted) {
    // The last reads found by their ids alone, then read whole: the ranking never carries the
    // settings of every record.
    const QString sql =
        QStringLiteral("SELECT %1 FROM records WHERE id IN (SELECT id FROM (SELECT id, "
                       "ROW_NUMBER() OVER (PARTITION BY station_key ORDER BY at_utc DESC, "
                       "id DESC) AS newest FROM records WHERE settings_read IS NOT NULL AND "
                       "station_key <> '') last WHERE newest = 1)")
            .arg(selectColumns());
    auto selected = selectRows(database, sql, {});
    if (const QString *why = std::get_if<QString>(&selected))
        return *why;
    QList<RecordRow> &rows = std::get<QList<RecordRow>>(selected);
    std::sort(rows.begin(), rows.end(), [](const RecordRow &a, const RecordRow &b) {
        return stationBefore(a.stationKey, b.stationKey);
    });
    QList<UnitEntry> entries;
    entries.reserve(rows.size());
    for (const RecordRow &row : rows) {
        UnitEntry entry;
        entry.lastRead = recordOf(row, true);
        if (wanted)
            entry.differences = differencesOf(profile::compare(
                *wanted, entry.lastRead.settingsRead.value_or(profile::Profile())));
        entries.append(std::move(entry));
    }
    return entries;
}

std::variant<std::optional<Record>, QString> recordById(QSqlDatabase database, const QUuid &id) {
    auto selected = selectRows(
        database, QStringLiteral("SELECT %1 FROM records WHERE id = ?").arg(selectColumns()),
        {idText(id)});
    if (const QString *why = std::get_if<QString>(&selected))
        return *why;
    QList<RecordRow> &rows = std::get<QList<RecordRow>>(selected);
    if (rows.isEmpty())
        return std::optional<Record>();
    if (const auto why = readDifferences(database, rows))
        return *why;
    return std::optional<Record>(recordOf(rows.first(), true));
}

} // namespace quorvex::register_
