// The register on this computer: a SQLite file of the user's own (mode 0600, WAL), written one
// whole record a transaction, so that two programs recording at once lose nothing and a process
// killed at any moment leaves no half record. A file that is not ours, is corrupt or cannot be
// written is named with its reason and never written further.
#pragma once

#include "register/record_rows.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace quorvex::register_ {

class LocalRegister {
public:
    // How long a write waits for another program's write to the same register.
    static constexpr int BusyTimeoutMs = 5000; // milliseconds
    // The write-ahead log's pages after which a commit writes it back into the file.
    static constexpr int LogPages = 16384; // 64 MiB of 4 KiB pages

    LocalRegister() = default;
    ~LocalRegister();
    LocalRegister(const LocalRegister &) = delete;
    LocalRegister &operator=(const LocalRegister &) = delete;

    // $XDG_DATA_HOME/quorvex/register.sqlite, or ~/.local/share/quorvex/register.sqlite.
    static QString defaultPath();

    // Opens the register, making it (and its folder, mode 0700) when there is none, and brings
    // an older one up to this program's schema. Why it cannot be used, in words that follow a
    // colon: "it is corrupt (database disk image is malformed)".
    std::optional<QString> open(const QString &path);
    bool isOpen() const { return m_open; }
    const QString &path() const { return m_path; }
    void close();

    // The record, whole, in one transaction, waiting for the team register. Why not; a register
    // found corrupt, full or not writable is closed and not written again.
    std::optional<QString> add(const Record &record);
    // Many records in one transaction (a register filled at once).
    std::optional<QString> add(const QList<Record> &records);

    // The records that wait for the team register, oldest first, at most limit of them.
    std::variant<QList<RecordRow>, QString> waiting(int limit);
    std::variant<qint64, QString> waitingCount();
    // The records went to the team register: they wait no more.
    std::optional<QString> markSent(const QStringList &ids);

    // For the queries of history and units.
    QSqlDatabase database() const;

private:
    std::optional<QString> openDatabase();
    std::optional<QString> addRows(const QList<RecordRow> &rows);
    // The reason for the database's last error; a fatal one closes the register.
    QString failure(const class QSqlError &error);

    QString m_path;
    QString m_connection; // Qt's connection name, unique to this object
    bool m_open = false;
};

// Why an SQLite error keeps a register from being used, in words that follow a colon; fatal
// when the register must not be written again in this process (corrupt, not a database, full,
// not writable), not when another program only held it too long.
struct SqliteFault {
    QString why;
    bool fatal = true;
};
SqliteFault sqliteFault(const class QSqlError &error);

} // namespace quorvex::register_
