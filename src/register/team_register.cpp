// The team register over Qt's PostgreSQL driver: reached within its time, then written a batch a
// transaction with rows that are taken once.
#include "register/team_register.h"

#include "register/reach.h"
#include "register/schema.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <cmath>

namespace quorvex::register_ {

namespace {

// The texts of the team register (the register's context, shared with the local register's).
class TeamRegisterTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::register_::Register)
};

} // namespace

namespace {

// The longest statement a server is given before it is stopped: a stuck server never holds a run.
constexpr int StatementTimeoutMs = 30000; // milliseconds
// Each record takes RecordColumnCount marks in its INSERT, and PostgreSQL allows 65535 parameters
// a statement, so a wider table or a larger number here must stay below that together.
constexpr int RecordsAStatement = 100;
// Used for differences (six marks a row, so up to 3000) and for changes (five, so up to 2500).
constexpr int DifferencesAStatement = 500;

// The server's own words, on one line.
QString serverWords(const QSqlError &error) {
    QString words = error.databaseText().trimmed();
    // Some errors carry no text from the database, such as those the driver raises itself; the
    // general text stands in then.
    if (words.isEmpty())
        words = error.text().trimmed();
    return words.simplified();
}

// Only listed keys pass, so a URL can say sslmode but cannot replace what open() sets itself:
// hostaddr, connect_timeout and options.
bool optionAllowed(const QString &key, const QString &value) {
    static const QStringList keys{QStringLiteral("sslmode"),
                                  QStringLiteral("sslrootcert"),
                                  QStringLiteral("sslcert"),
                                  QStringLiteral("sslkey"),
                                  QStringLiteral("sslcrl"),
                                  QStringLiteral("application_name"),
                                  QStringLiteral("target_session_attrs")};
    // QPSQL joins the options with ";", and libpq splits them at blanks.
    return keys.contains(key) && !value.isEmpty() && !value.contains(u';') &&
           !value.contains(u' ') && !value.contains(u'\'') && !value.contains(u'\\');
}

} // namespace

// For display only: the password becomes four stars whatever its length, and the options are left
// out, so the text cannot be parsed back into the same address.
QString TeamAddress::shown() const {
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty()) {
        text += user;
        if (!password.isEmpty())
            text += QStringLiteral(":****");
        text += u'@';
    }
    // QUrl gives an IPv6 host without its brackets; they are put back so that its colons are not
    // confused with the one before the port.
    text += host.contains(u':') ? u'[' + host + u']' : host;
    text += QStringLiteral(":%1/%2").arg(port).arg(database);
    return text;
}

std::variant<TeamAddress, QString> parseTeamUrl(const QString &url) {
    using Result = std::variant<TeamAddress, QString>;
    // Index 1 of the result is the reason for a refusal. The reasons name an option's key at most,
    // not its value or the URL, which may hold a password.
    const auto wrong = [](const QString &why) { return Result(std::in_place_index<1>, why); };
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || (parsed.scheme() != QLatin1String("postgresql") &&
                              parsed.scheme() != QLatin1String("postgres")))
        return wrong(
            TeamRegisterTexts::tr("a team register is named postgresql://USER@HOST:PORT/DB"));
    TeamAddress address;
    address.user = parsed.userName();
    address.password = parsed.password();
    address.host = parsed.host();
    if (address.host.isEmpty())
        return wrong(TeamRegisterTexts::tr("the team register's URL names no host"));
    // A URL without a port gets PostgreSQL's usual 5432; a port written as 0 is refused just
    // below.
    address.port = parsed.port(5432);
    if (address.port < 1 || address.port > 65535)
        return wrong(TeamRegisterTexts::tr("the team register's port is no port"));
    // The path begins with a slash: "/DB" gives "DB". Without a path the user's name is taken, as
    // libpq does, and only when both are empty is the URL refused. "/DB/x" is refused for its
    // second slash.
    address.database = parsed.path().mid(1);
    if (address.database.isEmpty())
        address.database = address.user;
    if (address.database.isEmpty() || address.database.contains(u'/'))
        return wrong(TeamRegisterTexts::tr("the team register's URL names no database (…/DB)"));
    if (parsed.hasFragment())
        return wrong(TeamRegisterTexts::tr("the team register's URL has a part after \"#\""));
    // Keys and values are checked fully decoded, so a semicolon written as %3B is refused like a
    // plain one.
    const QUrlQuery query(parsed);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!optionAllowed(key, value))
            return wrong(TeamRegisterTexts::tr(
                             "the team register's URL has the option \"%1\", which is not taken")
                             .arg(key));
        address.options.append({key, value});
    }
    return address;
}

// A URL given by the caller wins over the environment. When neither is set the result is empty,
// which RecorderOptions takes as no team register.
QString teamRegisterUrl(const QString &given) {
    if (!given.isEmpty())
        return given;
    return qEnvironmentVariable("QUORVEX_REGISTER");
}

TeamRegister::~TeamRegister() {
    close();
}

// May be called at any time, also twice: an empty connection name means there is nothing to close.
// The inner block matters, because Qt wants no QSqlDatabase handle left on a connection when
// removeDatabase takes it away.
void TeamRegister::close() {
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_open = false;
}

QSqlDatabase TeamRegister::database() const {
    // The false keeps Qt from opening the connection again by itself; opening is left to open(),
    // with its time limit and schema check.
    return QSqlDatabase::database(m_connection, false);
}

std::optional<QString> TeamRegister::open(const TeamAddress &address,
                                          std::chrono::milliseconds time) {
    // An earlier connection goes first, so an object holds one at most and a failed open leaves
    // none.
    close();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return TeamRegisterTexts::tr("Qt's PostgreSQL driver is missing (Debian: libqt6sql6-psql)");
    // The name looked up and the port tried within the time: the driver's own connect would wait
    // on the resolver for as long as it takes.
    const std::variant<QString, QString> reached = reachWithin(address.host, address.port, time);
    // Both alternatives are a QString, so they are told apart by index: 0 is the address reached,
    // 1 the reason it was not.
    if (const QString *why = std::get_if<1>(&reached))
        return TeamRegisterTexts::tr("it cannot be reached (%1)").arg(*why);
    // The time is rounded up to whole seconds, with 2 as the least: 500 ms gives 2, 2500 ms gives
    // 3. With hostaddr libpq connects to the address just reached without a second lookup, while
    // the host name set below still serves to check the server's certificate.
    QStringList options{
        QStringLiteral("connect_timeout=%1")
            .arg(std::max<long long>(2, (time.count() + 999) / 1000)),
        QStringLiteral("hostaddr=%1").arg(std::get<0>(reached)),
        QStringLiteral("options='-c statement_timeout=%1'").arg(StatementTimeoutMs)};
    // An application_name from the URL is kept; the default is added only when there is none.
    bool named = false;
    for (const auto &[key, value] : address.options) {
        options.append(key + u'=' + value);
        named = named || key == QLatin1String("application_name");
    }
    if (!named)
        options.append(QStringLiteral("application_name=quorvex"));

    // Qt keeps connections in one list by name, and adding a name again replaces the older
    // connection, so each open makes a new one.
    m_connection = QStringLiteral("quorvex-team-%1").arg(idText(QUuid::createUuid()));
    // Failures are collected here instead of returned inside the block, so that db is gone before
    // close() removes the connection.
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        db.setHostName(address.host);
        db.setPort(address.port);
        db.setUserName(address.user);
        db.setPassword(address.password);
        db.setDatabaseName(address.database);
        db.setConnectOptions(options.join(u';'));
        if (!db.open()) {
            failure = serverWords(db.lastError());
        } else {
            const std::optional<int> version = schemaVersion(db);
            // A register already at this version needs no transaction and no lock. Otherwise
            // bringUpToDate reads the version again under the lock: if two programs both saw
            // version 3, the second waits, then finds 4 and changes nothing. The lock ends with
            // the commit or rollback, and the statement timeout also bounds the wait for it.
            if (!version || *version != SchemaVersion) {
                // One program at a time makes or brings up the tables; the others find it done.
                if (!db.transaction()) {
                    failure = serverWords(db.lastError());
                } else if (const auto why =
                               execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)")
                                               .arg(ApplicationId))) {
                    failure = *why;
                    db.rollback();
                } else if (const auto fault = bringUpToDate(db, Dialect::Postgres)) {
                    failure = fault->why;
                    db.rollback();
                } else if (!db.commit()) {
                    failure = serverWords(db.lastError());
                    db.rollback();
                }
            }
        }
    }
    if (!failure.isEmpty()) {
        close();
        return failure.simplified();
    }
    m_open = true;
    return std::nullopt;
}

// All rows go in or none do. sendWaiting marks them sent only after success here, so a batch may
// come again; rows whose keys are already there are skipped.
std::optional<QString> TeamRegister::send(const QList<RecordRow> &rows) {
    if (!m_open)
        return TeamRegisterTexts::tr("it is not open");
    if (rows.isEmpty())
        return std::nullopt;
    QSqlDatabase db = database();
    if (!db.transaction())
        return serverWords(db.lastError());
    // Rolls back on every failure after the transaction has begun, so the connection can start
    // another one later.
    const auto fail = [&](const QSqlError &error) {
        const QString words = serverWords(error);
        db.rollback();
        return std::optional<QString>(words);
    };
    // One group of marks for one record, repeated for each row of a statement.
    const QString recordMarks =
        u'(' + QStringList(RecordColumnCount, QStringLiteral("?")).join(u',') + u')';
    // Records go before differences and changes, which refer to them by id. 250 rows make
    // statements of 100, 100 and 50; the last may be shorter, so each is prepared anew.
    for (qsizetype start = 0; start < rows.size(); start += RecordsAStatement) {
        const qsizetype count = std::min<qsizetype>(RecordsAStatement, rows.size() - start);
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO records (%1) VALUES %2 "
                                           "ON CONFLICT (id) DO NOTHING")
                                .arg(recordColumns(), QStringList(count, recordMarks).join(u','))))
            return fail(insert.lastError());
        // Marks are filled by position across the whole statement, so bindRecord has to bind
        // exactly RecordColumnCount values in the order of recordColumns().
        for (qsizetype i = start; i < start + count; ++i)
            bindRecord(insert, rows[i]);
        if (!insert.exec())
            return fail(insert.lastError());
    }
    // Flattened over all records, so that a statement is filled across record borders instead of
    // one being sent for each record. The pointers lead into rows, which must stay unchanged until
    // the inserts are done.
    QList<std::pair<const RecordRow *, int>> differences;
    for (const RecordRow &row : rows) {
        for (int place = 0; place < int(row.differences.size()); ++place)
            differences.append({&row, place});
    }
    for (qsizetype start = 0; start < differences.size(); start += DifferencesAStatement) {
        const qsizetype count =
            std::min<qsizetype>(DifferencesAStatement, differences.size() - start);
        QSqlQuery insert(db);
        if (!insert.prepare(
                QStringLiteral("INSERT INTO differences (%1) VALUES %2 "
                               "ON CONFLICT (record_id, place) DO NOTHING")
                    .arg(differenceColumns(),
                         QStringList(count, QStringLiteral("(?,?,?,?,?,?)")).join(u','))))
            return fail(insert.lastError());
        for (qsizetype i = start; i < start + count; ++i) {
            const auto &[row, place] = differences[i];
            // The place is the index within its own record, not within the flat list: with the
            // record's id it is the key that makes a repeated send skip the row.
            bindDifference(insert, row->id, place, row->differences[place]);
        }
        if (!insert.exec())
            return fail(insert.lastError());
    }
    // Sent as the local register kept them, not worked out again from the team's reads.
    QList<std::pair<const RecordRow *, int>> changes;
    for (const RecordRow &row : rows) {
        for (int place = 0; place < int(row.changes.size()); ++place)
            changes.append({&row, place});
    }
    for (qsizetype start = 0; start < changes.size(); start += DifferencesAStatement) {
        const qsizetype count = std::min<qsizetype>(DifferencesAStatement, changes.size() - start);
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO changes (%1) VALUES %2 "
                                           "ON CONFLICT (record_id, place) DO NOTHING")
                                .arg(changeColumns(),
                                     QStringList(count, QStringLiteral("(?,?,?,?,?)")).join(u','))))
            return fail(insert.lastError());
        for (qsizetype i = start; i < start + count; ++i) {
            const auto &[row, place] = changes[i];
            bindChange(insert, row->id, place, row->changes[place]);
        }
        if (!insert.exec())
            return fail(insert.lastError());
    }
    // Only a successful commit counts as sent; a failure here leaves the batch waiting in the
    // local register.
    if (!db.commit())
        return fail(db.lastError());
    return std::nullopt;
}

} // namespace quorvex::register_
