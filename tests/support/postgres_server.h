// A throwaway PostgreSQL server for the tests: a cluster made by initdb in a temporary folder,
// started by pg_ctl on a free port of 127.0.0.1 and stopped at the end, every step bounded in
// time. PostgreSQL refuses to run as root, so under root (as CI runs) the server runs as the
// user the Debian package makes, "postgres".
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace support {

class PostgresServer {
public:
    // The superuser the cluster is made with, and a role the cluster's access rules ask a
    // password of (scram-sha-256), whatever the connection.
    static constexpr char Superuser[] = "quorvex";
    static constexpr char PasswordRole[] = "guarded";
    static constexpr int StepTimeoutMs = 60000; // milliseconds: initdb, start, stop, psql

    explicit PostgresServer(bool durable = false);
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // Makes the cluster (the first time) and starts the server; why not (no PostgreSQL, no user
    // to run it as, a step that failed with its output).
    std::optional<QString> start();
    std::optional<QString> stop();
    bool isRunning() const { return m_running; }

    int port() const { return m_port; }
    // postgresql://USER@127.0.0.1:PORT/DB
    QString url(const QString &user = QString::fromLatin1(Superuser),
                const QString &database = QStringLiteral("postgres")) const;
    // Runs SQL as the superuser in the database; its output (psql -At), or nothing and the
    // failure in *why.
    std::optional<QString> psql(const QString &sql, QString *why = nullptr,
                                const QString &database = QStringLiteral("postgres")) const;

    // A TCP port of 127.0.0.1 nothing listens on now.
    static int freePort();

private:
    std::optional<QString> run(const QString &program, const QStringList &arguments,
                               QString *output = nullptr) const;
    QString binary(const QString &name) const;

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_runAs; // the user the server runs as, or empty: this user
    bool m_made = false;
    bool m_running = false;
    bool m_durable = false; // fsync on: the figures of a real server, not the tests' speed
    int m_port = 0;
};

} // namespace support
