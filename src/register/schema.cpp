// The register's tables and their migrations, one list of steps for both databases.
#include "register/schema.h"

#include "register/record.h"
#include "register/stored_changes.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace quorvex::register_ {

namespace {

// The texts of a register's tables (the register's context).
class SchemaTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::register_::Register)
};

} // namespace

namespace {

// Version 1: what a run is, what differed, and (locally) what waits for the team register.
// Times are UTC text "2026-12-16T09:30:00.000Z", which sorts as the times do.
const QStringList FirstSchema{
    QStringLiteral("CREATE TABLE register_schema (version INTEGER NOT NULL)"),
    QStringLiteral("INSERT INTO register_schema (version) VALUES (1)"),
    QStringLiteral("CREATE TABLE records ("
                   "id TEXT PRIMARY KEY, at_utc TEXT NOT NULL, utc_offset INTEGER NOT NULL, "
                   "program TEXT NOT NULL, user_name TEXT NOT NULL, host TEXT NOT NULL, "
                   "port TEXT NOT NULL, adaptor TEXT NOT NULL, serial_number TEXT NOT NULL, "
                   "station TEXT NOT NULL, run TEXT NOT NULL, result TEXT NOT NULL, "
                   "detail TEXT NOT NULL, settings_read TEXT, settings_sent TEXT)"),
    QStringLiteral("CREATE TABLE differences ("
                   "record_id TEXT NOT NULL REFERENCES records (id), place INTEGER NOT NULL, "
                   "setting TEXT NOT NULL, unit_value TEXT NOT NULL, wanted_value TEXT NOT NULL, "
                   "unit_known INTEGER NOT NULL, PRIMARY KEY (record_id, place))"),
    QStringLiteral("CREATE INDEX records_at ON records (at_utc)"),
};
const QString WaitingTable =
    QStringLiteral("CREATE TABLE waiting (record_id TEXT PRIMARY KEY REFERENCES records (id))");

// Version 2: history looks a station up by its number ("17" finds "017") and a port by its name
// or its adaptor's.
const QStringList SecondSchema{
    QStringLiteral("ALTER TABLE records ADD COLUMN station_key TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("CREATE INDEX records_station ON records (station_key, at_utc)"),
    QStringLiteral("CREATE INDEX records_port ON records (port, at_utc)"),
    QStringLiteral("CREATE INDEX records_adaptor ON records (adaptor, at_utc)"),
};

// Version 3: each read keeps what changed since the station's read before (previous_read: that
// read's id, "" for none, NULL when nothing is kept), found by the reads of a station in order.
const QStringList ThirdSchema{
    QStringLiteral("ALTER TABLE records ADD COLUMN previous_read TEXT"),
    QStringLiteral("CREATE TABLE changes ("
                   "record_id TEXT NOT NULL REFERENCES records (id), place INTEGER NOT NULL, "
                   "setting TEXT NOT NULL, before_value TEXT, after_value TEXT, "
                   "PRIMARY KEY (record_id, place))"),
    QStringLiteral("CREATE INDEX records_reads ON records (station_key, at_utc, id) "
                   "WHERE settings_read IS NOT NULL"),
};

// Version 4 (the local register): history of a station read from one index alone, never from
// the records whose settings texts fill pages of their own. The team register keeps none: a long
// detail could pass the size an index entry may have there.
const QString HistoryIndex =
    QStringLiteral("CREATE INDEX records_history ON records (station_key, at_utc, id, "
                   "utc_offset, program, user_name, host, port, adaptor, serial_number, station, "
                   "run, result, detail, previous_read)");

std::optional<SchemaFault> failed(const QString &why) {
    return SchemaFault{SchemaFault::Kind::Failed, why};
}

// The station keys of the records an older register holds, one update a station.
std::optional<QString> fillStationKeys(QSqlDatabase &database) {
    QSqlQuery stations(database);
    if (!stations.exec(QStringLiteral("SELECT DISTINCT station FROM records")))
        return stations.lastError().databaseText();
    QStringList all;
    while (stations.next())
        all.append(stations.value(0).toString());
    QSqlQuery update(database);
    if (!update.prepare(QStringLiteral("UPDATE records SET station_key = ? WHERE station = ?")))
        return update.lastError().databaseText();
    for (const QString &station : all) {
        update.addBindValue(stationKey(station));
        update.addBindValue(station);
        if (!update.exec())
            return update.lastError().databaseText();
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> execute(QSqlDatabase &database, const QString &statement) {
    QSqlQuery query(database);
    if (query.exec(statement))
        return std::nullopt;
    const QSqlError error = query.lastError();
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

std::optional<int> schemaVersion(QSqlDatabase &database) {
    if (!database.tables().contains(QStringLiteral("register_schema")))
        return 0;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM register_schema")) || !query.next())
        return std::nullopt;
    bool ok = false;
    const int version = query.value(0).toInt(&ok);
    return ok ? std::optional<int>(version) : std::nullopt;
}

std::optional<SchemaFault> bringUpToDate(QSqlDatabase &database, Dialect dialect) {
    const std::optional<int> version = schemaVersion(database);
    if (!version)
        return failed(database.lastError().databaseText());
    if (*version > SchemaVersion)
        return SchemaFault{
            SchemaFault::Kind::Newer,
            SchemaTexts::tr("a newer program keeps it (version %1 of the register; this "
                            "program writes version %2)")
                .arg(*version)
                .arg(SchemaVersion)};
    if (*version < 1) {
        for (const QString &statement : FirstSchema) {
            if (const auto why = execute(database, statement))
                return failed(*why);
        }
        if (dialect == Dialect::Sqlite) {
            if (const auto why = execute(database, WaitingTable))
                return failed(*why);
        }
    }
    if (*version < 2) {
        for (const QString &statement : SecondSchema) {
            if (const auto why = execute(database, statement))
                return failed(*why);
        }
        if (const auto why = fillStationKeys(database))
            return failed(*why);
    }
    if (*version < 3) {
        for (const QString &statement : ThirdSchema) {
            if (const auto why = execute(database, statement))
                return failed(*why);
        }
        if (const auto error = fillChanges(database))
            return failed(error->databaseText().isEmpty() ? error->text() : error->databaseText());
    }
    if (*version < 4 && dialect == Dialect::Sqlite) {
        if (const auto why = execute(database, HistoryIndex))
            return failed(*why);
    }
    if (*version < SchemaVersion) {
        if (const auto why = execute(
                database,
                QStringLiteral("UPDATE register_schema SET version = %1").arg(SchemaVersion)))
            return failed(*why);
    }
    return std::nullopt;
}

} // namespace quorvex::register_
