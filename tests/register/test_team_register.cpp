// The team register on a PostgreSQL server the test starts itself: the URL, records taken once by
// their ids, a register down then up, refusals in the server's words, a sync killed mid-batch,
// and history and units asked of it as of the local one.
#include "register/local_register.h"
#include "register/queries.h"
#include "register/recorder.h"
#include "register/sync.h"
#include "register/team_register.h"
#include "register_fixture.h"
#include "support/postgres_server.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace quorvex;
using namespace registerfixture;

namespace {

register_::TeamAddress addressOf(const QString &url) {
    const auto parsed = register_::parseTeamUrl(url);
    if (parsed.index() != 0)
        qFatal("not a team register URL: %s", qPrintable(url));
    return std::get<0>(parsed);
}

} // namespace

class TestTeamRegister : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void urls_data();
    void urls();
    void recordsAreTakenOnce();
    void downThenUp();
    void refusalsInTheServersWords_data();
    void refusalsInTheServersWords();
    void killedSyncSendsNothingTwice();
    void questionsAskedAlike();

private:
    // A database of its own for a test, and its URL.
    QString freshDatabase(const QString &name);

    support::PostgresServer m_server;
    QTemporaryDir m_dir;
};

void TestTeamRegister::initTestCase() {
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
             "Qt's PostgreSQL driver is missing (Debian: libqt6sql6-psql)");
    QVERIFY(m_dir.isValid());
    const auto why = m_server.start();
    QVERIFY2(!why, qPrintable(why.value_or(QString())));
}

QString TestTeamRegister::freshDatabase(const QString &name) {
    QString why;
    if (!m_server.psql(QStringLiteral("CREATE DATABASE %1").arg(name), &why))
        qWarning("%s", qPrintable(why));
    return m_server.url(QString::fromLatin1(support::PostgresServer::Superuser), name);
}

void TestTeamRegister::urls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown"); // or the start of why it names no register
    QTest::newRow("whole") << "postgresql://ana@office.example:5433/units"
                           << "postgresql://ana@office.example:5433/units";
    QTest::newRow("default port, postgres:") << "postgres://ana@10.0.0.5/units"
                                             << "postgresql://ana@10.0.0.5:5432/units";
    QTest::newRow("the user's database") << "postgresql://ana@db"
                                         << "postgresql://ana@db:5432/ana";
    QTest::newRow("password masked") << "postgresql://ana:s3cret@db/units"
                                     << "postgresql://ana:****@db:5432/units";
    QTest::newRow("IPv6") << "postgresql://ana@[::1]:5432/units"
                          << "postgresql://ana@[::1]:5432/units";
    QTest::newRow("sslmode kept") << "postgresql://ana@db/units?sslmode=require"
                                  << "postgresql://ana@db:5432/units";
    QTest::newRow("another scheme") << "mysql://ana@db/units"
                                    << "a team register is named";
    QTest::newRow("no host") << "postgresql:///units"
                             << "the team register's URL names no host";
    QTest::newRow("an option that steers") << "postgresql://ana@db/units?host=evil"
                                           << "the team register's URL has the option \"host\"";
    QTest::newRow("an option's value that adds more")
        << "postgresql://ana@db/units?sslmode=require%20host%3Devil"
        << "the team register's URL has the option \"sslmode\"";
}

void TestTeamRegister::urls() {
    QFETCH(QString, url);
    QFETCH(QString, shown);
    const auto parsed = register_::parseTeamUrl(url);
    const QString got = parsed.index() == 0 ? std::get<0>(parsed).shown() : std::get<1>(parsed);
    QVERIFY2(got.startsWith(shown), qPrintable(got));
}

void TestTeamRegister::recordsAreTakenOnce() {
    const QString url = freshDatabase(QStringLiteral("once"));
    register_::LocalRegister local;
    QCOMPARE(local.open(m_dir.filePath(QStringLiteral("once.sqlite"))), std::nullopt);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())),
                 std::nullopt);
    const QList<register_::RecordRow> rows = std::get<0>(local.waiting(10));
    register_::TeamRegister team;
    QCOMPARE(team.open(addressOf(url)), std::nullopt);
    const register_::SyncOutcome outcome = register_::sendWaiting(local, team);
    QCOMPARE(outcome.sent, 3);
    QCOMPARE(outcome.left, 0);
    QVERIFY(!outcome.teamProblem && !outcome.localProblem);
    // The same records again, as after a stop between the team's commit and the local mark.
    QCOMPARE(team.send(rows), std::nullopt);
    QCOMPARE(m_server.psql(QStringLiteral("SELECT COUNT(*) FROM records"), nullptr,
                           QStringLiteral("once")),
             QStringLiteral("3"));
    QCOMPARE(m_server.psql(QStringLiteral("SELECT COUNT(*) FROM differences"), nullptr,
                           QStringLiteral("once")),
             QStringLiteral("3"));
    QCOMPARE(register_::sendWaiting(local, team).sent, 0);
}

void TestTeamRegister::downThenUp() {
    const QString url = freshDatabase(QStringLiteral("downup"));
    const QString path = m_dir.filePath(QStringLiteral("downup.sqlite"));
    QVERIFY(!m_server.stop());
    {
        QStringList said;
        register_::Recorder recorder({true, path, url, register_::TeamRegister::ConnectTimeout,
                                      [&](const QString &message) { said.append(message); }});
        QVERIFY(
            recorder.record(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
        QVERIFY(
            recorder.record(verifyRecord(QStringLiteral("018"), QDateTime::currentDateTimeUtc())));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("cannot be reached")) &&
                     said.first().contains(QStringLiteral("quorvex sync")),
                 qPrintable(said.first()));
    }
    const auto why = m_server.start();
    QVERIFY2(!why, qPrintable(why.value_or(QString())));
    // The next run sends what waited with its own record.
    QStringList said;
    register_::Recorder recorder({true, path, url, register_::TeamRegister::ConnectTimeout,
                                  [&](const QString &message) { said.append(message); }});
    QVERIFY(recorder.record(verifyRecord(QStringLiteral("019"), QDateTime::currentDateTimeUtc())));
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
    QCOMPARE(m_server.psql(QStringLiteral("SELECT string_agg(station, ',' ORDER BY station) FROM "
                                          "records"),
                           nullptr, QStringLiteral("downup")),
             QStringLiteral("017,018,019"));
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(std::get<qint64>(local.waitingCount()), 0);
}

void TestTeamRegister::refusalsInTheServersWords_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("words");
    QTest::newRow("wrong password")
        << QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'right'")
               .arg(QLatin1String(support::PostgresServer::PasswordRole))
        << QStringLiteral("postgresql://%1:wrong@127.0.0.1:PORT/postgres")
               .arg(QLatin1String(support::PostgresServer::PasswordRole))
        << QStringLiteral("password authentication failed for user \"%1\"")
               .arg(QLatin1String(support::PostgresServer::PasswordRole));
    QTest::newRow("no rights on the tables")
        << QStringLiteral("CREATE ROLE visitor LOGIN")
        << QStringLiteral("postgresql://visitor@127.0.0.1:PORT/rights")
        << QStringLiteral("permission denied for table");
    QTest::newRow("no such database")
        << QString() << QStringLiteral("postgresql://quorvex@127.0.0.1:PORT/nowhere")
        << QStringLiteral("database \"nowhere\" does not exist");
}

void TestTeamRegister::refusalsInTheServersWords() {
    QFETCH(QString, setup);
    QFETCH(QString, url);
    QFETCH(QString, words);
    if (!setup.isEmpty())
        m_server.psql(setup);
    // The tables there, made by their owner, so that a role without rights meets them.
    const QString owner = freshDatabase(QStringLiteral("rights"));
    {
        register_::TeamRegister team;
        team.open(addressOf(owner));
    }
    url.replace(QStringLiteral("PORT"), QString::number(m_server.port()));
    const QString path =
        m_dir.filePath(QStringLiteral("refused-%1.sqlite").arg(QTest::currentDataTag()));
    QStringList said;
    register_::Recorder recorder({true, path, url, register_::TeamRegister::ConnectTimeout,
                                  [&](const QString &message) { said.append(message); }});
    QVERIFY(recorder.record(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(words), qPrintable(said.first()));
    QVERIFY2(!said.first().contains(QStringLiteral("wrong")), qPrintable(said.first()));
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(std::get<qint64>(local.waitingCount()), 1);
}

void TestTeamRegister::killedSyncSendsNothingTwice() {
    constexpr int Records = 1000;
    const QString url = freshDatabase(QStringLiteral("killed"));
    const QString path = m_dir.filePath(QStringLiteral("killed.sqlite"));
    {
        register_::LocalRegister local;
        QCOMPARE(local.open(path), std::nullopt);
        QList<register_::Record> records;
        for (int i = 0; i < Records; ++i)
            records.append(verifyRecord(QString::number(i), QDateTime::currentDateTimeUtc()));
        QCOMPARE(local.add(records), std::nullopt);
    }
    QProcess sync;
    sync.start(QStringLiteral(REGISTER_WRITER), {QStringLiteral("sync"), path, url});
    QVERIFY(sync.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("sent 100\n") && sync.state() == QProcess::Running)
        if (sync.waitForReadyRead(20000))
            out += sync.readAllStandardOutput();
    ::kill(pid_t(sync.processId()), SIGKILL);
    QVERIFY(sync.waitForFinished(10000));
    out += sync.readAllStandardOutput();
    QVERIFY2(out.contains("sent 100\n"), (out + sync.readAllStandardError()).constData());

    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    register_::TeamRegister team;
    QCOMPARE(team.open(addressOf(url)), std::nullopt);
    const register_::SyncOutcome outcome = register_::sendWaiting(local, team, 50);
    QVERIFY(!outcome.teamProblem && !outcome.localProblem);
    QCOMPARE(outcome.left, 0);
    QVERIFY(outcome.sent <= Records - 100);
    QCOMPARE(m_server.psql(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DISTINCT id) FROM "
                                          "records"),
                           nullptr, QStringLiteral("killed")),
             QStringLiteral("%1 %1").arg(Records));
    QCOMPARE(m_server.psql(QStringLiteral("SELECT COUNT(*) FROM differences"), nullptr,
                           QStringLiteral("killed")),
             QString::number(Records));
}

void TestTeamRegister::questionsAskedAlike() {
    const QString url = freshDatabase(QStringLiteral("alike"));
    register_::LocalRegister local;
    QCOMPARE(local.open(m_dir.filePath(QStringLiteral("alike.sqlite"))), std::nullopt);
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    QCOMPARE(local.add({verifyRecord(QStringLiteral("017"), start),
                        verifyRecord(QStringLiteral("017"), start.addDays(1),
                                     QStringLiteral("13900139000")),
                        verifyRecord(QStringLiteral("102"), start.addDays(2))}),
             std::nullopt);
    register_::TeamRegister team;
    QCOMPARE(team.open(addressOf(url)), std::nullopt);
    QCOMPARE(register_::sendWaiting(local, team).sent, 3);
    register_::HistoryFilter filter;
    filter.station = QStringLiteral("17");
    filter.since = start;
    const auto here = register_::history(local.database(), filter);
    const auto there = register_::history(team.database(), filter);
    QCOMPARE(there.index(), 0u);
    QCOMPARE(std::get<0>(there).size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(std::get<0>(there)[i].record, std::get<0>(here)[i].record);
        QCOMPARE(std::get<0>(there)[i].changes, std::get<0>(here)[i].changes);
    }
    // The changes went with the records, as each computer kept them.
    QCOMPARE(count(team.database(), QStringLiteral("SELECT COUNT(*) FROM changes")), 1);
    // Another computer read the unit between the two, and its record comes later: the team
    // register's history places it by its time.
    register_::LocalRegister other;
    QCOMPARE(other.open(m_dir.filePath(QStringLiteral("alike-other.sqlite"))), std::nullopt);
    QCOMPARE(other.add(verifyRecord(QStringLiteral("017"), start.addSecs(12 * 3600),
                                    QStringLiteral("13700137000"))),
             std::nullopt);
    QCOMPARE(register_::sendWaiting(other, team).sent, 1);
    const auto between = std::get<0>(register_::history(team.database(), filter));
    QCOMPARE(between.size(), 3);
    const QString centre = QStringLiteral("controlCentre1.number");
    QCOMPARE(between[0].changes, (QList<register_::Change>{{centre, QStringLiteral("13700137000"),
                                                            QStringLiteral("13900139000")}}));
    QCOMPARE(between[1].changes, (QList<register_::Change>{{centre, QStringLiteral("13800138000"),
                                                            QStringLiteral("13700137000")}}));
    QVERIFY(between[2].firstRead);
    const auto units = register_::units(team.database(), unitSettings("017", "13900139000"));
    QCOMPARE(units.index(), 0u);
    QCOMPARE(std::get<0>(units).size(), 2);
    QCOMPARE(std::get<0>(units)[0].differences.size(), 0);
}

QUORVEX_TEST_GUILESS_MAIN(TestTeamRegister)
#include "test_team_register.moc"
