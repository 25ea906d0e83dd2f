// The team's register: a PostgreSQL database named by a URL, with the local register's tables.
// Records go into it once each, by their own ids, so a record sent twice is kept once.
#pragma once

#include "register/record_rows.h"
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <optional>
#include <variant>

namespace quorvex::register_ {

// postgresql://USER@HOST:PORT/DB (or postgres://), with an optional password (better kept in
// ~/.pgpass, which PostgreSQL's own library reads) and libpq options after "?" (sslmode=require).
struct TeamAddress {
    QString user;
    QString password;
    QString host;
    int port = 5432;
    QString database;
    QList<QPair<QString, QString>> options;

    // The URL as a message shows it: the password as ****.
    QString shown() const;
    bool operator==(const TeamAddress &) const = default;
};

// The address, or why the URL names none.
std::variant<TeamAddress, QString> parseTeamUrl(const QString &url);

// The team register's URL: the one given (--register URL), else $QUORVEX_REGISTER, else none.
QString teamRegisterUrl(const QString &given = QString());

class TeamRegister {
public:
    // How long the server has to take the connection: an unreachable team register costs a run
    // no more.
    static constexpr std::chrono::milliseconds ConnectTimeout{2000};

    TeamRegister() = default;
    ~TeamRegister();
    TeamRegister(const TeamRegister &) = delete;
    TeamRegister &operator=(const TeamRegister &) = delete;

    // Connects within the time and makes or brings up to date the register's tables. Why not,
    // in the server's words where the server refused.
    std::optional<QString> open(const TeamAddress &address,
                                std::chrono::milliseconds time = ConnectTimeout);
    bool isOpen() const { return m_open; }
    void close();

    // The rows and their differences in one transaction; a record the register holds already
    // (by its id) stays as it is. The server's words when it refused.
    std::optional<QString> send(const QList<RecordRow> &rows);

    QSqlDatabase database() const;

private:
    QString m_connection;
    bool m_open = false;
};

} // namespace quorvex::register_
