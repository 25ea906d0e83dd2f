// The register's tables, alike in the local SQLite file and the team's PostgreSQL database: the
// schema's version and the steps that bring an older register up to it.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace quorvex::register_ {

enum class Dialect { Sqlite, Postgres };

// The version this program writes. 1: records, their differences and what waits for the team
// register; 2: the station as a number and the lookups of history; 3: what changed since the
// station's read before, kept with each read.
inline constexpr int SchemaVersion = 4;

// The mark in a local register file's header (SQLite's application_id): "QRVX".
inline constexpr int ApplicationId = 0x51525658;

// Runs one statement; the database's words when it fails.
std::optional<QString> execute(QSqlDatabase &database, const QString &statement);

// Inside the caller's transaction: makes the tables of an empty register, or brings one of an
// older version up to SchemaVersion. The reason when the database is no register this program
// may write (a newer schema), or a step failed (the database's words). The local register alone
// keeps what waits for the team register.
struct SchemaFault {
    enum class Kind { Newer, Failed };
    Kind kind = Kind::Failed;
    QString why;
};
std::optional<SchemaFault> bringUpToDate(QSqlDatabase &database, Dialect dialect);

// The register's version, 0 for a database without the register's tables; nothing when it cannot
// be read.
std::optional<int> schemaVersion(QSqlDatabase &database);

} // namespace quorvex::register_
