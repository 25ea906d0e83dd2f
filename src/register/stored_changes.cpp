// The changes of each read, kept as it is recorded and mended when a read comes between.
#include "register/stored_changes.h"

#include "register/queries.h"
#include <QSqlError>

namespace quorvex::register_ {

namespace {

// A null that still carries the text type. As previous_read it says that nothing is kept, which
// the register tells apart from the empty text for "no read before".
QVariant nullText() {
    return QVariant(QMetaType::fromType<QString>());
}

// A profile text as the register gives it: longer than any profile is none.
QVariant boundedSettings(const QVariant &value) {
    // The queries fetch LongestSettings + 1 characters, so a text that was cut still measures
    // longer than the limit here and becomes null instead of being compared as if it were whole.
    return value.isNull() || value.toString().size() > LongestSettings ? nullText()
                                                                       : QVariant(value.toString());
}

// Without a settings text there is nothing to compare, and without a station key there are no
// neighbours to look for. findChanges and keepChanges both ask this, so a row is passed over by
// both or by neither.
bool hasStationRead(const RecordRow &row) {
    return !row.settingsRead.isNull() && !row.stationKey.isEmpty();
}

// Places count from 0 in the list's order and form the table's key together with the read's id, so
// the read must hold no changes yet; replaceChanges deletes them first.
std::optional<QSqlError> insertChanges(QSqlDatabase &database, const QString &id,
                                       const QList<Change> &changes) {
    if (changes.isEmpty())
        return std::nullopt;
    QSqlQuery insert(database);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO changes (%1) VALUES (?, ?, ?, ?, ?)").arg(changeColumns())))
        return (insert.lastError());
    for (qsizetype place = 0; place < changes.size(); ++place) {
        bindChange(insert, id, int(place), changes[place]);
        if (!insert.exec())
            return (insert.lastError());
    }
    return std::nullopt;
}

// Replaces what a read kept: the read it changes from, and its changes.
std::optional<QSqlError> replaceChanges(QSqlDatabase &database, const QString &id,
                                        const QString &previous, const QList<Change> &changes) {
    QSqlQuery update(database);
    if (!update.prepare(QStringLiteral("UPDATE records SET previous_read = ? WHERE id = ?")))
        return (update.lastError());
    // Qt binds a null QString as NULL, which would say that nothing is kept, so a null id becomes
    // the empty text that stands for no read before.
    update.addBindValue(previous.isNull() ? QString(QLatin1String("")) : previous);
    update.addBindValue(id);
    if (!update.exec())
        return (update.lastError());
    // The old changes go even when the new list is empty: two equal profiles leave the read with a
    // previous_read and no rows in changes.
    QSqlQuery remove(database);
    if (!remove.prepare(QStringLiteral("DELETE FROM changes WHERE record_id = ?")))
        return (remove.lastError());
    remove.addBindValue(id);
    if (!remove.exec())
        return (remove.lastError());
    return insertChanges(database, id, changes);
}

} // namespace

StationReads::StationReads(QSqlDatabase database)
    : m_database(database), m_before(database), m_beforeId(database), m_after(database),
      m_settings(database) {
    // Forward-only has to be set before a query is prepared; each of these gives at most one row,
    // read once.
    for (QSqlQuery *query : {&m_before, &m_beforeId, &m_after, &m_settings})
        query->setForwardOnly(true);
}

// The SQL counts only at a query's first call, since the flag skips the prepare afterwards, so one
// query must be given the same text each time. The marks are filled by position: station key,
// time, id.
StationReads::Found StationReads::find(QSqlQuery &query, bool &prepared, const QString &sql,
                                       const RecordRow &row, bool withSettings) {
    if (!prepared) {
        if (!query.prepare(sql))
            return (query.lastError());
        prepared = true;
    }
    query.addBindValue(row.stationKey);
    query.addBindValue(row.atUtc);
    query.addBindValue(row.id);
    if (!query.exec())
        return (query.lastError());
    std::optional<Read> found;
    // next() returns false both at the end and on a failure; only the query's error tells "no such
    // read" from a broken one.
    if (query.next())
        found = Read{query.value(0).toString().left(LongestField),
                     withSettings ? boundedSettings(query.value(1)) : nullText()};
    else if (query.lastError().isValid())
        return (query.lastError());
    // Ends the result but keeps the statement prepared for the next call, so no read is left open
    // when the caller goes on to write.
    query.finish();
    return found;
}

StationReads::Found StationReads::before(const RecordRow &row, bool withSettings) {
    // The pair compares by time, then by id, and strictly, so the row never finds itself. With
    // reads "a" and "b" at the same millisecond, "a" is the one before "b".
    const QString sql =
        QStringLiteral("SELECT id%1 FROM records WHERE station_key = ? AND settings_read IS NOT "
                       "NULL AND (at_utc, id) < (?, ?) "
                       "ORDER BY at_utc DESC, id DESC LIMIT 1")
            .arg(withSettings
                     ? QStringLiteral(", substr(settings_read, 1, %1)").arg(LongestSettings + 1)
                     : QString());
    // The two forms select different columns, so each needs its own query and flag.
    return withSettings ? find(m_before, m_beforePrepared, sql, row, true)
                        : find(m_beforeId, m_beforeIdPrepared, sql, row, false);
}

StationReads::Found StationReads::after(const RecordRow &row) {
    return find(
        m_after, m_afterPrepared,
        QStringLiteral("SELECT id, substr(settings_read, 1, %1) FROM records WHERE "
                       "station_key = ? AND settings_read IS NOT NULL AND (at_utc, id) > (?, ?) "
                       "ORDER BY at_utc, id LIMIT 1")
            .arg(LongestSettings + 1),
        row, true);
}

// An unknown id, a record without a settings text and a text past the limit all come back as null;
// the error is only for a failure of the database.
std::variant<QVariant, QSqlError> StationReads::settingsOf(const QString &id) {
    if (!m_settingsPrepared) {
        if (!m_settings.prepare(
                QStringLiteral("SELECT substr(settings_read, 1, %1) FROM records WHERE id = ?")
                    .arg(LongestSettings + 1)))
            return (m_settings.lastError());
        m_settingsPrepared = true;
    }
    m_settings.addBindValue(id);
    if (!m_settings.exec())
        return (m_settings.lastError());
    QVariant settings = nullText();
    if (m_settings.next())
        settings = boundedSettings(m_settings.value(0));
    m_settings.finish();
    return settings;
}

std::optional<QSqlError> findChanges(StationReads &reads, RecordRow &row) {
    // Cleared first, so the row carries over nothing from earlier use and stays at "nothing kept"
    // on each early return.
    row.previousRead = nullText();
    row.changes.clear();
    if (!hasStationRead(row))
        return std::nullopt;
    const StationReads::Found found = reads.before(row, true);
    if (const QSqlError *why = std::get_if<QSqlError>(&found))
        return *why;
    const auto &previous = std::get<std::optional<StationReads::Read>>(found);
    if (!previous) {
        row.previousRead = QString(QLatin1String(""));
    } else if (!previous->settings.isNull()) {
        row.previousRead = previous->id;
        row.changes = changesBetween(previous->settings.toString(), row.settingsRead.toString());
    }
    // A read before it that cannot be read: nothing kept, history works it out when asked.
    return std::nullopt;
}

// Places a late read between its neighbours. With reads at 09:00 and 11:00 kept, one of 10:00 has
// its changes from 09:00 found by findChanges; here they are stored, and the 11:00 read is
// rewritten to change from 10:00.
std::optional<QSqlError> keepChanges(QSqlDatabase &database, StationReads &reads,
                                     const RecordRow &row) {
    if (!hasStationRead(row))
        return std::nullopt;
    if (const auto why = insertChanges(database, row.id, row.changes))
        return why;
    const StationReads::Found found = reads.after(row);
    if (const QSqlError *why = std::get_if<QSqlError>(&found))
        return *why;
    const auto &next = std::get<std::optional<StationReads::Read>>(found);
    // With no later read, as for a station's newest, nothing needs mending. A later read whose
    // text is too long cannot be compared and stays as it is.
    if (!next || next->settings.isNull())
        return std::nullopt;
    return replaceChanges(database, next->id, row.id,
                          changesBetween(row.settingsRead.toString(), next->settings.toString()));
}

std::optional<QSqlError> fillChanges(QSqlDatabase &database) {
    // The station list is read to its end and its query closed before the first write.
    QStringList stations;
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT DISTINCT station_key FROM records WHERE "
                                       "settings_read IS NOT NULL AND station_key <> ''")))
            return (query.lastError());
        while (query.next())
            stations.append(query.value(0).toString());
    }
    for (const QString &station : stations) {
        // One station's reads in their order, each changing from the one before.
        QList<std::pair<QString, QString>> previousOf; // id, the read before ("" none)
        // Runs parallel to previousOf: entry i of both belongs to the same read, so they are
        // appended to together.
        QList<QList<Change>> changes;
        {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("SELECT id, substr(settings_read, 1, %1) FROM "
                                              "records WHERE station_key = ? AND settings_read "
                                              "IS NOT NULL ORDER BY at_utc, id")
                                   .arg(LongestSettings + 1)))
                return (query.lastError());
            query.addBindValue(station);
            if (!query.exec())
                return (query.lastError());
            QString previousId = QString(QLatin1String(""));
            QVariant previousSettings = nullText();
            bool first = true;
            while (query.next()) {
                const QString id = query.value(0).toString();
                const QVariant settings = boundedSettings(query.value(1));
                // A read is kept when it and the one before it can both be compared, or when it is
                // the first. Of reads A, B (too long), C and D, A is kept with no read before and
                // D as changing from C; B and C keep NULL.
                if (!settings.isNull() && (first || !previousSettings.isNull())) {
                    previousOf.append({id, previousId});
                    changes.append(
                        first ? QList<Change>{}
                              : changesBetween(previousSettings.toString(), settings.toString()));
                }
                first = false;
                // Moves on past a read that is too long as well, so the read after it is not
                // compared with an older one as if they were neighbours.
                previousId = id;
                previousSettings = settings;
            }
            if (query.lastError().isValid())
                return (query.lastError());
        }
        // Written once the query above is gone, because replaceChanges updates the same records
        // table it was reading.
        for (qsizetype i = 0; i < previousOf.size(); ++i) {
            if (const auto why =
                    replaceChanges(database, previousOf[i].first, previousOf[i].second, changes[i]))
                return why;
        }
    }
    return std::nullopt;
}

} // namespace quorvex::register_
