// quorvex history, units and sync: their command lines, and the program over a register made in a
// folder of the test's own.
#include "cli/command_line.h"
#include "profile/profile_file.h"
#include "register/local_register.h"
#include "register/queries.h"
#include "register_fixture.h"
#include "support/postgres_server.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvex;
using namespace registerfixture;

namespace {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

Ran runQuorvex(const QString &dataHome, const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("QUORVEX_REGISTER"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVEX_PROGRAM), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCliRegister : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLines_data();
    void commandLines();
    void historyOnTheTerminalAndAsJson();
    void unitsDifferFromAProfile();
    void syncSaysWhyRecordsWait();
    void runsOfAUnitAreRecorded_data();
    void runsOfAUnitAreRecorded();

private:
    QTemporaryDir m_data;
};

void TestCliRegister::initTestCase() {
    QVERIFY(m_data.isValid());
    register_::LocalRegister local;
    QCOMPARE(local.open(m_data.filePath(QStringLiteral("quorvex/register.sqlite"))), std::nullopt);
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    register_::Record refused = verifyRecord(QStringLiteral("102"), start.addDays(2));
    refused.detail = QStringLiteral("PASSWORD ERROR \x1b[2J");
    QCOMPARE(local.add({verifyRecord(QStringLiteral("017"), start),
                        verifyRecord(QStringLiteral("017"), start.addDays(1),
                                     QStringLiteral("13900139000")),
                        refused}),
             std::nullopt);
}

void TestCliRegister::commandLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem"); // empty: it runs
    QTest::newRow("history, every option") << QStringList{"history",
                                                          "--station",
                                                          "17",
                                                          "--port",
                                                          "ttyUSB0",
                                                          "--since",
                                                          "2026-12-16T09:30+08:00",
                                                          "--json"}
                                           << QString();
    QTest::newRow("history since a day")
        << QStringList{"history", "--since", "2026-12-16"} << QString();
    QTest::newRow("history since no date")
        << QStringList{"history", "--since", "yesterday"} << "--since takes a date";
    QTest::newRow("history of a team register")
        << QStringList{"history", "--register", "postgresql://ana@db/units"} << QString();
    QTest::newRow("units --differs-from")
        << QStringList{"units", "--differs-from", "a.profile"} << QString();
    QTest::newRow("units takes no --station")
        << QStringList{"units", "--station", "17"} << "Unknown option 'station'";
    QTest::newRow("sync takes no file") << QStringList{"sync", "x"} << "unexpected argument 'x'";
    QTest::newRow("a register that is no URL")
        << QStringList{"read", "--port", "ttyUSB0", "--register", "db.example"}
        << "a team register is named";
    QTest::newRow("both register options")
        << QStringList{"read",         "--port", "ttyUSB0", "--register", "postgresql://a@b/c",
                       "--no-register"}
        << "not both";
    QTest::newRow("apply records nothing")
        << QStringList{"apply", "--port", "ttyUSB0", "site.profile", "--no-register"} << QString();
}

void TestCliRegister::commandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const cli::Invocation invocation =
        cli::parseCommandLine(QStringList{QStringLiteral("quorvex")} + arguments);
    if (problem.isEmpty()) {
        QVERIFY2(invocation.outcome == cli::Invocation::Outcome::Run, qPrintable(invocation.text));
    } else {
        QVERIFY(invocation.outcome == cli::Invocation::Outcome::Error);
        QVERIFY2(invocation.problem.contains(problem), qPrintable(invocation.problem));
    }
}

void TestCliRegister::historyOnTheTerminalAndAsJson() {
    const Ran text = runQuorvex(m_data.path(), {QStringLiteral("history")});
    QCOMPARE(text.status, 0);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, qPrintable(text.out));
    // Newest first, at the time where it ran, the unit's words without what steers a terminal.
    QVERIFY2(lines[0].startsWith(QStringLiteral("2026-12-03 17:00 +08:00  102  verify  differs")),
             qPrintable(lines[0]));
    QVERIFY(text.out.contains(QStringLiteral("PASSWORD ERROR \\u001b[2J")));
    QVERIFY(!text.out.contains(QChar(0x1b)));
    QVERIFY(text.out.contains(
        QStringLiteral("changed: controlCentre1.number: 13800138000 -> 13900139000")));
    QVERIFY(text.out.contains(QStringLiteral("the first read of this station")));

    const Ran json =
        runQuorvex(m_data.path(), {QStringLiteral("history"), QStringLiteral("--station"),
                                   QStringLiteral("17"), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    const QStringList objects = json.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(objects.size(), 2);
    const QJsonObject newest = QJsonDocument::fromJson(objects[0].toUtf8()).object();
    QCOMPARE(newest[QStringLiteral("station")].toString(), QStringLiteral("017"));
    QCOMPARE(newest[QStringLiteral("at")].toString(), QStringLiteral("2026-12-02T09:00:00.000Z"));
    QCOMPARE(newest[QStringLiteral("utcOffset")].toInt(), 8 * 3600);
    QCOMPARE(newest[QStringLiteral("changes")]
                 .toArray()
                 .first()
                 .toObject()[QStringLiteral("after")]
                 .toString(),
             QStringLiteral("13900139000"));
}

void TestCliRegister::unitsDifferFromAProfile() {
    const QString profilePath = m_data.filePath(QStringLiteral("site.profile"));
    QFile file(profilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        profile::writeProfile(unitSettings(QStringLiteral("017"), QStringLiteral("13900139000"))));
    file.close();
    const Ran ran = runQuorvex(
        m_data.path(), {QStringLiteral("units"), QStringLiteral("--differs-from"), profilePath});
    QCOMPARE(ran.status, 0);
    QVERIFY2(ran.out.startsWith(QStringLiteral("017  last read 2026-12-02 17:00 +08:00")),
             qPrintable(ran.out));
    QVERIFY(ran.out.contains(QStringLiteral("    no setting differs\n102  last read")));
    QVERIFY(ran.out.contains(QStringLiteral("station: profile 017, unit 102")));
    QVERIFY(ran.out.contains(QStringLiteral("controlCentre1.number: profile 13900139000, unit "
                                            "13800138000")));
}

void TestCliRegister::syncSaysWhyRecordsWait() {
    const Ran none = runQuorvex(m_data.path(), {QStringLiteral("sync")});
    QCOMPARE(none.status, 2);
    QVERIFY(none.err.contains(QStringLiteral("QUORVEX_REGISTER")));
    const QString url = QStringLiteral("postgresql://ana:s3cret@127.0.0.1:%1/units")
                            .arg(support::PostgresServer::freePort());
    const Ran down =
        runQuorvex(m_data.path(), {QStringLiteral("sync"), QStringLiteral("--register"), url});
    QCOMPARE(down.status, 1);
    QVERIFY2(down.err.contains(QStringLiteral("cannot be reached")) &&
                 down.err.contains(QStringLiteral("Records that wait: 3")),
             qPrintable(down.err));
    QVERIFY(!down.err.contains(QStringLiteral("s3cret")));
}

void TestCliRegister::runsOfAUnitAreRecorded_data() {
    // The command's arguments after the port; the run and result recorded ("" for none).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("notOurs"); // the register's file is another program's
    QTest::newRow("read") << QStringList{"read"} << "read"
                          << "done" << false;
    QTest::newRow("verify against another station") << QStringList{"verify", "PROFILE"} << "verify"
                                                    << "differs" << false;
    QTest::newRow("apply unchecked")
        << QStringList{"apply", "PROFILE", "--no-check"} << "apply-unchecked"
        << "sent, not checked" << false;
    QTest::newRow("--no-register") << QStringList{"read", "--no-register"} << ""
                                   << "" << false;
    QTest::newRow("a register that is not ours") << QStringList{"read"} << ""
                                                 << "" << true;
}

void TestCliRegister::runsOfAUnitAreRecorded() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, run);
    QFETCH(QString, result);
    QFETCH(bool, notOurs);
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("quorvex/register.sqlite"));
    const QByteArray foreign("SQLite format 3\0 and then nothing of ours", 40);
    if (notOurs) {
        QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("quorvex"))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(foreign) == foreign.size());
    }
    support::SimUnit unit;
    QVERIFY(!unit.path().isEmpty());
    const QString profile = data.filePath(QStringLiteral("site.profile"));
    profile::Profile site = unitSettings("042", "13900139000");
    site.set(support::setting(QStringLiteral("supplyThreshold")), QStringLiteral("11.5"));
    QVERIFY(!profile::saveProfile(profile, site));
    arguments.replaceInStrings(QStringLiteral("PROFILE"), profile);
    arguments << QStringLiteral("--port") << unit.link();
    const Ran ran = runQuorvex(data.path(), arguments);
    QVERIFY2(ran.status == 0 || ran.status == 1, qPrintable(ran.err));
    if (notOurs) {
        // Said once, the run done all the same, the file left as it was.
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err.count(QStringLiteral("The runs go on unrecorded")), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), foreign);
        return;
    }
    QVERIFY2(!ran.err.contains(QStringLiteral("register")), qPrintable(ran.err));
    if (run.isEmpty()) {
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    const auto runs = std::get<0>(register_::history(local.database(), {}));
    QCOMPARE(runs.size(), 1);
    const register_::Record record =
        *std::get<0>(register_::recordById(local.database(), runs.first().record.id));
    QCOMPARE(record.run, run);
    QCOMPARE(record.result, result);
    QCOMPARE(record.port, unit.link());
    QVERIFY(record.program.startsWith(QStringLiteral("quorvex ")));
    QCOMPARE(record.settingsSent.has_value(), run.startsWith(QStringLiteral("apply")));
    QCOMPARE(record.settingsRead.has_value(), !run.startsWith(QStringLiteral("apply")));
    if (record.settingsRead)
        QVERIFY(!record.station.isEmpty());
    QCOMPARE(!record.differences.isEmpty(), result == QLatin1String("differs"));
}

QUORVEX_TEST_GUILESS_MAIN(TestCliRegister)
#include "test_cli_register.moc"
