// The local register: the file checked before SQLite opens it, one transaction a record.
#include "register/local_register.h"

#include "protocol/outside_file.h"
#include "register/schema.h"
#include "register/stored_changes.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::register_ {

namespace {

// The texts of the local register (the register's context, shared with the team register's).
class LocalRegisterTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::register_::Register)
};

} // namespace

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The first bytes of every SQLite database.
constexpr char SqliteMagic[] = "SQLite format 3";
constexpr int SqliteMagicSize = 16; // with its NUL

// Why a file at the path (the register, or its -wal or -shm beside it) is not one we may let
// SQLite open: not a regular file, another user's, or (the register alone, when it has bytes)
// no SQLite database. A file with more rights than its owner's is brought to 0600.
std::optional<QString> fileFault(const QString &path, bool isDatabase) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<QString>(systemReason(errno));
    const QString which = isDatabase ? LocalRegisterTexts::tr("it") : QFileInfo(path).fileName();
    if (!S_ISREG(status.st_mode))
        return LocalRegisterTexts::tr("%1 is %2, not a regular file")
            .arg(which, protocol::fileKindName(status.st_mode));
    if (status.st_uid != ::geteuid())
        return LocalRegisterTexts::tr("%1 belongs to another user (uid %2)")
            .arg(which)
            .arg(status.st_uid);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    std::optional<QString> why;
    if ((status.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        why = systemReason(errno);
    if (!why && isDatabase && status.st_size > 0) {
        char head[SqliteMagicSize] = {};
        const ssize_t count = ::read(fd, head, sizeof head);
        if (count != SqliteMagicSize || std::memcmp(head, SqliteMagic, SqliteMagicSize) != 0)
            why =
                LocalRegisterTexts::tr("it is no SQLite database, so no register of this program");
    }
    ::close(fd);
    return why;
}

// Makes the register's folder (mode 0700 where we make it) and an empty file of mode 0600.
std::optional<QString> makeFile(const QString &path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return LocalRegisterTexts::tr("its folder %1 cannot be made").arg(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST
                   ? std::nullopt
                   : std::optional<QString>(
                         LocalRegisterTexts::tr("it cannot be made (%1)").arg(systemReason(errno)));
    ::close(fd);
    return std::nullopt;
}

QString databaseWords(const QSqlError &error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

} // namespace

SqliteFault sqliteFault(const QSqlError &error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    const QString words = databaseWords(error);
    if (!ok)
        return {words, true};
    switch (code) {
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return {LocalRegisterTexts::tr("it is corrupt (%1)").arg(words), true};
    case 13: // SQLITE_FULL
    case 8:  // SQLITE_READONLY
    case 10: // SQLITE_IOERR
    case 3:  // SQLITE_PERM
    case 14: // SQLITE_CANTOPEN
        return {LocalRegisterTexts::tr("it cannot be written (%1)").arg(words), true};
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return {LocalRegisterTexts::tr("another program held it too long (%1)").arg(words), false};
    default:
        return {words, true};
    }
}

LocalRegister::~LocalRegister() {
    close();
}

QString LocalRegister::defaultPath() {
    // Only an absolute $XDG_DATA_HOME counts; a relative one is ignored, as the XDG rules say.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/quorvex/register.sqlite"));
}

void LocalRegister::close() {
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        // The log written back as far as no other program reads it; the last to close ends it.
        if (m_open)
            execute(database, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_open = false;
}

QSqlDatabase LocalRegister::database() const {
    return QSqlDatabase::database(m_connection, false);
}

QString LocalRegister::failure(const QSqlError &error) {
    const SqliteFault fault = sqliteFault(error);
    // Not written again; the connection goes when the register is closed, once no query uses it.
    if (fault.fatal)
        m_open = false;
    return fault.why;
}

std::optional<QString> LocalRegister::open(const QString &path) {
    close();
    m_path = path;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return LocalRegisterTexts::tr("Qt's SQLite driver is missing (Debian: libqt6sql6-sqlite)");
    if (const auto why = fileFault(path, true))
        return why;
    for (const char *beside : {"-wal", "-shm", "-journal"}) {
        if (const auto why = fileFault(path + QLatin1String(beside), false))
            return why;
    }
    if (const auto why = makeFile(path))
        return why;
    // Another program may have made it between the look and the make.
    if (const auto why = fileFault(path, true))
        return why;
    m_connection = QStringLiteral("quorvex-register-%1").arg(idText(QUuid::createUuid()));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!database.open()) {
            const QString why = sqliteFault(database.lastError()).why;
            close();
            return why;
        }
    }
    m_open = true;
    if (const auto why = openDatabase()) {
        close();
        return why;
    }
    return std::nullopt;
}

std::optional<QString> LocalRegister::openDatabase() {
    QSqlDatabase db = database();
    QSqlQuery query(db);
    // The first read of the file: a file SQLite cannot read as a database says so here.
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next())
        return sqliteFault(query.lastError()).why;
    const int applicationId = query.value(0).toInt();
    query.finish();
    if (applicationId != 0 && applicationId != ApplicationId)
        return LocalRegisterTexts::tr("it is the database of another program");
    // The table of tables read here, so that a corrupt one is named as such.
    QStringList tables;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return sqliteFault(query.lastError()).why;
    while (query.next())
        tables.append(query.value(0).toString());
    if (query.lastError().isValid())
        return sqliteFault(query.lastError()).why;
    query.finish();
    if (applicationId == 0 && !tables.isEmpty() &&
        !tables.contains(QStringLiteral("register_schema")))
        return LocalRegisterTexts::tr("it is the database of another program");

    std::optional<int> version = 0;
    if (tables.contains(QStringLiteral("register_schema"))) {
        if (!query.exec(QStringLiteral("SELECT MAX(version) FROM register_schema")) ||
            !query.next())
            return sqliteFault(query.lastError()).why;
        version = query.value(0).toInt();
        query.finish();
    }
    if (*version != SchemaVersion || applicationId == 0) {
        // Made or brought up to date by one program at a time: the others wait, then find it
        // done.
        if (const auto why = execute(db, QStringLiteral("BEGIN IMMEDIATE")))
            return sqliteFault(db.lastError()).why;
        if (const auto fault = bringUpToDate(db, Dialect::Sqlite)) {
            execute(db, QStringLiteral("ROLLBACK"));
            return fault->why;
        }
        if (const auto why =
                execute(db, QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId))) {
            execute(db, QStringLiteral("ROLLBACK"));
            return *why;
        }
        QSqlQuery commit(db);
        if (!commit.exec(QStringLiteral("COMMIT"))) {
            execute(db, QStringLiteral("ROLLBACK"));
            return sqliteFault(commit.lastError()).why;
        }
    }
    // Write-ahead: readers never wait for a writer, and a killed writer leaves the file whole.
    for (int attempt = 0;; ++attempt) {
        QSqlQuery mode(db);
        if (mode.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && mode.next() &&
            mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            break;
        const SqliteFault fault = sqliteFault(mode.lastError());
        // Another program switching it at the same moment: the busy timeout does not cover it.
        if (fault.fatal || attempt >= 50)
            return fault.why.isEmpty()
                       ? LocalRegisterTexts::tr("it does not take a write-ahead log")
                       : fault.why;
        QThread::msleep(20);
    }
    // A commit appends to the log without a sync; the log goes back into the file when the
    // register closes, not in the middle of a run (at most every LogPages pages when a program
    // records for long).
    if (const auto why = execute(db, QStringLiteral("PRAGMA synchronous = NORMAL")))
        return why;
    if (const auto why =
            execute(db, QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(LogPages)))
        return why;
    return std::nullopt;
}

std::optional<QString> LocalRegister::add(const Record &record) {
    return addRows({rowOf(record)});
}

std::optional<QString> LocalRegister::add(const QList<Record> &records) {
    QList<RecordRow> rows;
    rows.reserve(records.size());
    for (const Record &record : records)
        rows.append(rowOf(record));
    return addRows(rows);
}

std::optional<QString> LocalRegister::addRows(const QList<RecordRow> &rows) {
    if (!m_open)
        return LocalRegisterTexts::tr("it is not open");
    QSqlDatabase db = database();
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(begin.lastError());
    const auto fail = [&](const QSqlError &error) {
        execute(db, QStringLiteral("ROLLBACK"));
        return std::optional<QString>(failure(error));
    };
    QSqlQuery insertRecord(db);
    QSqlQuery insertDifference(db);
    QSqlQuery insertWaiting(db);
    if (!insertRecord.prepare(
            QStringLiteral("INSERT INTO records (%1) VALUES (%2)")
                .arg(recordColumns(),
                     QStringList(RecordColumnCount, QStringLiteral("?")).join(u','))))
        return fail(insertRecord.lastError());
    if (!insertDifference.prepare(QStringLiteral("INSERT INTO differences (%1) VALUES "
                                                 "(?, ?, ?, ?, ?, ?)")
                                      .arg(differenceColumns())))
        return fail(insertDifference.lastError());
    if (!insertWaiting.prepare(QStringLiteral("INSERT INTO waiting (record_id) VALUES (?)")))
        return fail(insertWaiting.lastError());
    StationReads reads(db);
    for (RecordRow row : rows) {
        if (const auto why = findChanges(reads, row))
            return fail(*why);
        bindRecord(insertRecord, row);
        if (!insertRecord.exec())
            return fail(insertRecord.lastError());
        if (const auto why = keepChanges(db, reads, row))
            return fail(*why);
        for (qsizetype place = 0; place < row.differences.size(); ++place) {
            bindDifference(insertDifference, row.id, int(place), row.differences[place]);
            if (!insertDifference.exec())
                return fail(insertDifference.lastError());
        }
        insertWaiting.addBindValue(row.id);
        if (!insertWaiting.exec())
            return fail(insertWaiting.lastError());
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        return fail(commit.lastError());
    return std::nullopt;
}

std::variant<QList<RecordRow>, QString> LocalRegister::waiting(int limit) {
    if (!m_open)
        return LocalRegisterTexts::tr("it is not open");
    QSqlDatabase db = database();
    // The batch found by ids and times alone, then read whole: the sort never carries the
    // settings texts of every waiting record.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM records r WHERE r.id IN (SELECT w.record_id "
                                      "FROM waiting w JOIN records o ON o.id = w.record_id "
                                      "ORDER BY o.at_utc, o.id LIMIT ?) ORDER BY r.at_utc, r.id")
                           .arg(selectColumns(QStringLiteral("r")))))
        return failure(query.lastError());
    query.addBindValue(limit);
    if (!query.exec())
        return failure(query.lastError());
    QList<RecordRow> rows;
    while (query.next())
        rows.append(readRecord(query));
    if (query.lastError().isValid())
        return failure(query.lastError());
    query.finish();
    if (const auto why = readDifferences(db, rows))
        return *why;
    if (const auto why = readChanges(db, rows))
        return *why;
    return rows;
}

std::variant<qint64, QString> LocalRegister::waitingCount() {
    if (!m_open)
        return LocalRegisterTexts::tr("it is not open");
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM waiting")) || !query.next())
        return failure(query.lastError());
    return query.value(0).toLongLong();
}

std::optional<QString> LocalRegister::markSent(const QStringList &ids) {
    if (!m_open)
        return LocalRegisterTexts::tr("it is not open");
    QSqlDatabase db = database();
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(begin.lastError());
    QSqlQuery remove(db);
    if (!remove.prepare(QStringLiteral("DELETE FROM waiting WHERE record_id = ?"))) {
        execute(db, QStringLiteral("ROLLBACK"));
        return failure(remove.lastError());
    }
    for (const QString &id : ids) {
        remove.addBindValue(id);
        if (!remove.exec()) {
            const QSqlError error = remove.lastError();
            execute(db, QStringLiteral("ROLLBACK"));
            return failure(error);
        }
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = commit.lastError();
        execute(db, QStringLiteral("ROLLBACK"));
        return failure(error);
    }
    return std::nullopt;
}

} // namespace quorvex::register_
