// A fleet from a list, as a technician runs it: quorvex apply and verify over a units file against
// simulated units that answer, refuse, stay silent or are unplugged mid-run; the report's rows,
// --resume running only the units that are left, bad units files refused before anything is sent,
// and a report that a stop signal leaves whole.
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using clitest::QuorvexOutcome;
using clitest::QuorvexRun;
using clitest::runQuorvex;
using support::SimUnit;

namespace {

int fleetFrames(SimUnit &unit) {
    return int(unit.log().count("quorvex-sim: frame"));
}

// The report's rows by port, from its JSON lines.
QHash<QString, QJsonObject> fleetRows(const QString &path) {
    QHash<QString, QJsonObject> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        if (!row.isEmpty())
            rows.insert(row.value(QLatin1String("port")).toString(), row);
    }
    return rows;
}

QString fleetResult(const QHash<QString, QJsonObject> &rows, const QString &port) {
    return rows.value(port).value(QLatin1String("result")).toString();
}

} // namespace

class TestCliFleet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void batchFromAListReportsEachUnitAndResumes();
    void badUnitsFilesSendNothing_data();
    void badUnitsFilesSendNothing();
    void reportSurvivesAStop();

private:
    QString write(const QString &name, const QByteArray &bytes) {
        return clitest::writeFile(m_dir.path(), name, bytes);
    }

    QTemporaryDir m_dir;
    QString m_profile; // a fresh unit's profile, as quorvex reads it
};

void TestCliFleet::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_profile = clitest::readFreshUnit(m_dir.path(), QStringLiteral("site.profile"), &error);
    QVERIFY2(!m_profile.isEmpty(), error.constData());
}

// Four units, each its own station: one holds what it was sent, one refuses the access password,
// one never answers its read, one is unplugged after a few frames. Each gets its row as it ends;
// a resumed batch runs only the three that did not end holding their values, and verify passes
// on the ones that hold.
void TestCliFleet::batchFromAListReportsEachUnitAndResumes() {
    SimUnit good;
    SimUnit guarded({"--password", "other"});
    SimUnit silent({"--silent", "PARAMETER1"});
    SimUnit unplugged({"--hangup-after", "4", "--comeback", "300"});
    // As a spreadsheet saves it: a byte-order mark, CR LF, a port in quotes.
    const QString units = write(
        QStringLiteral("units.csv"),
        "\xEF\xBB\xBF" + QStringLiteral("port,station,alarmNumber1\r\n%1,011,13900000011\r\n"
                                        "%2,012,\r\n%3,013,\r\n\"%4\",014,13900000014\r\n")
                             .arg(good.link(), guarded.link(), silent.link(), unplugged.link())
                             .toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("report.jsonl"));
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--units", units, m_profile, "--report", report});
    QVERIFY2(applied.exitCode == 3, applied.err.constData()); // a port went away: the worst
    QHash<QString, QJsonObject> rows = fleetRows(report);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(fleetResult(rows, good.link()), QStringLiteral("holds"));
    QCOMPARE(rows.value(good.link()).value(QLatin1String("station")).toString(),
             QStringLiteral("011"));
    QCOMPARE(rows.value(good.link()).value(QLatin1String("values")).toString(),
             QStringLiteral("station=011; alarmNumber1=13900000011"));
    QCOMPARE(fleetResult(rows, guarded.link()), QStringLiteral("refused"));
    QCOMPARE(rows.value(guarded.link()).value(QLatin1String("detail")).toString(),
             QStringLiteral("PASSWORD ERROR"));
    QCOMPARE(fleetResult(rows, silent.link()), QStringLiteral("no answer"));
    QCOMPARE(fleetResult(rows, unplugged.link()), QStringLiteral("port lost"));
    // A unit whose port went away is not read for the check.
    QVERIFY2(!applied.err.contains(unplugged.link().toUtf8() + ": The unit did not answer"),
             applied.err.constData());

    // The unplugged unit is back; the batch resumes where it stopped.
    QVERIFY(!unplugged.nextLine().isEmpty());
    const int goodFrames = fleetFrames(good);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(resumed.err.contains("1 of 4 units hold the profile and their values by"),
             resumed.err.constData());
    QCOMPARE(fleetFrames(good), goodFrames); // not run again
    rows = fleetRows(report);
    QCOMPARE(fleetResult(rows, unplugged.link()), QStringLiteral("holds")); // the later row
    QCOMPARE(resumed.exitCode, 1); // still refused and silent

    // Verify the two that hold against the same list: both match.
    const QString held =
        write(QStringLiteral("held.csv"),
              QStringLiteral("port,station,alarmNumber1\n%1,011,13900000011\n%2,014,13900000014\n")
                  .arg(good.link(), unplugged.link())
                  .toUtf8());
    const QuorvexOutcome verified = runQuorvex({"verify", "--units", held, m_profile});
    QVERIFY2(verified.exitCode == 0, verified.err.constData());
    // And a unit that holds another station's values does not.
    const QString swapped =
        write(QStringLiteral("swapped.csv"),
              QStringLiteral("port,station\n%1,014\n").arg(good.link()).toUtf8());
    QCOMPARE(runQuorvex({"verify", "--units", swapped, m_profile}).exitCode, 1);
}

void TestCliFleet::badUnitsFilesSendNothing_data() {
    QTest::addColumn<QByteArray>("csv"); // PORT stands for the unit's link
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("a column that names no setting")
        << QByteArray("port,station,alarmNumbr1\nPORT,011,139\n")
        << QByteArray("column 3: no setting is called \"alarmNumbr1\"");
    QTest::newRow("a value the window refuses, on the second unit")
        << QByteArray("port,station\nPORT,011\n/dev/null,01x\n")
        << QByteArray("line 3, column \"station\"");
    QTest::newRow("one device twice") << QByteArray("port,station\nPORT,011\nPORT,012\n")
                                      << QByteArray("is the device of line 2 too");
    QTest::newRow("a unit without a port")
        << QByteArray("port,station\nPORT,011\n,012\n") << QByteArray("the unit has no port");
    QTest::newRow("a quote never closed")
        << QByteArray("port,alarmText.IN1\nPORT,\"door\n") << QByteArray("is never closed");
}

void TestCliFleet::badUnitsFilesSendNothing() {
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, message);
    SimUnit unit;
    const QString units =
        write(QStringLiteral("bad.csv"), QByteArray(csv).replace("PORT", unit.link().toUtf8()));
    for (const char *command : {"apply", "verify"}) {
        const QuorvexOutcome outcome = runQuorvex({command, "--units", units, m_profile});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(message), outcome.err.constData());
    }
    QCOMPARE(fleetFrames(unit), 0);
}

// A stop signal mid-batch: the row of the unit that ended is on the disk, the unit still running
// gets its row as stopped, and a resumed batch runs only that one.
void TestCliFleet::reportSurvivesAStop() {
    SimUnit quick;
    SimUnit slow({"--delay", "60"});
    const QString units = write(
        QStringLiteral("stop.csv"),
        QStringLiteral("port,station\n%1,021\n%2,022\n").arg(quick.link(), slow.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("stop.csv.report.csv"));
    QuorvexRun run({"apply", "--units", units, m_profile, "--report", report});
    const auto quickHolds = [&report] {
        QFile file(report);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(",holds,");
    };
    QTRY_VERIFY_WITH_TIMEOUT(quickHolds(), 60000); // written as the quick unit ended
    QCOMPARE(::kill(pid_t(run.process().processId()), SIGTERM), 0);
    const QuorvexOutcome stopped = run.finish();
    QCOMPARE(stopped.exitCode, 128 + SIGTERM);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rows = file.readAll();
    QVERIFY2(rows.startsWith("port,adaptor,serial,station,profile,values,result"),
             rows.constData());
    QVERIFY2(rows.contains(quick.link().toUtf8() + ",,,021,"), rows.constData());
    QVERIFY2(rows.contains(slow.link().toUtf8() + ",,,022,") && rows.contains(",not run,stopped,"),
             rows.constData());

    const int quickFrames = fleetFrames(quick);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
    QCOMPARE(fleetFrames(quick), quickFrames);
}

QUORVEX_TEST_GUILESS_MAIN(TestCliFleet)
#include "test_cli_fleet.moc"
