// A fleet from a list, as a technician runs it: quorvex apply and verify over a units file against
// simulated units that answer, refuse, stay silent or are unplugged mid-run; the report's rows,
// --resume running only the units that are left, bad units files refused before anything is sent,
// and a report that a stop signal leaves whole.
#include "quorvex_process.h"
#include "support/pty_pair.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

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

QByteArray fleetFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Units that never answer: pseudo-terminals nobody speaks on, and the units file naming them.
struct SilentUnits {
    std::vector<std::unique_ptr<PtyPair>> lines;
    QByteArray csv = "port,station\n";

    explicit SilentUnits(int count) {
        for (int n = 0; n < count; ++n) {
            lines.push_back(std::make_unique<PtyPair>());
            csv += lines.back()->path().toUtf8() + ',' + QByteArray::number(100 + n) + '\n';
        }
    }
    bool isValid() const {
        return std::all_of(lines.begin(), lines.end(), [](const auto &l) { return l->isValid(); });
    }
};

// quorvex as a shell with "ulimit -n LIMIT" starts it.
std::function<void(QProcess &)> openFileLimit(int limit) {
    return [limit](QProcess &process) {
        process.setChildProcessModifier([limit] {
            const rlimit lowered{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_NOFILE, &lowered);
        });
    };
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
    void resumeTwiceAfterACrashCutTheReport();
    void reportIsNoFileTheBatchReads_data();
    void reportIsNoFileTheBatchReads();
    void reportShowsNoPassword_data();
    void reportShowsNoPassword();
    void resumeReadsRowsWithTheirPasswordMasked();
    void batchLargerThanTheOpenFileLimit_data();
    void batchLargerThanTheOpenFileLimit();
    void unitsWaitTheirTurn();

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
    QVERIFY2(rows.startsWith("\xEF\xBB\xBF"
                             "port,adaptor,serial,station,profile,values,result"),
             rows.constData());
    QVERIFY2(rows.contains(quick.link().toUtf8() + ",,,021,"), rows.constData());
    // Stopped part way through its commands: it may hold a mix, and says so.
    QVERIFY2(rows.contains(slow.link().toUtf8() + ",,,022,") &&
                 rows.contains(",stopped,\"stopped "),
             rows.constData());

    const int quickFrames = fleetFrames(quick);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
    QCOMPARE(fleetFrames(quick), quickFrames);
}

// A crash cut the report's last row: the first resume runs that unit again and mends the report,
// the second finds every unit done.
void TestCliFleet::resumeTwiceAfterACrashCutTheReport() {
    SimUnit first;
    SimUnit second;
    const QString units = write(
        QStringLiteral("cut.csv"),
        QStringLiteral("port,station\n%1,031\n%2,032\n").arg(first.link(), second.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("cut.jsonl"));
    QVERIFY(QFile::remove(report) || !QFile::exists(report));
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--units", units, m_profile, "--report", report});
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    const QByteArray rows = fleetFile(report);
    QCOMPARE(rows.count('\n'), 2);
    // The crash: the last row half written. The units end in either order.
    const qsizetype lastRow = rows.lastIndexOf('\n', rows.size() - 2) + 1;
    const QString cutPort =
        QJsonDocument::fromJson(rows.mid(lastRow)).object().value(QLatin1String("port")).toString();
    SimUnit &cut = cutPort == first.link() ? first : second;
    SimUnit &whole = cutPort == first.link() ? second : first;
    QVERIFY(cutPort == first.link() || cutPort == second.link());
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(rows.left(lastRow + (rows.size() - lastRow) / 2)) > 0);
    file.close();

    const int wholeFrames = fleetFrames(whole);
    const int cutFrames = fleetFrames(cut);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
    QVERIFY2(resumed.err.contains("1 of 2 units hold the profile and their values by"),
             resumed.err.constData());
    QVERIFY2(resumed.err.contains("was cut short (a crash or a full disk)"),
             resumed.err.constData());
    QCOMPARE(fleetFrames(whole), wholeFrames);
    QVERIFY(fleetFrames(cut) > cutFrames);
    const QuorvexOutcome again =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(again.exitCode == 0, again.err.constData());
    QVERIFY2(again.err.contains("Every unit holds the profile and its values by"),
             again.err.constData());
    const QHash<QString, QJsonObject> read = fleetRows(report);
    QCOMPARE(fleetResult(read, cut.link()), QStringLiteral("holds"));
}

// --report naming a file the batch reads is refused before anything is sent, the file untouched;
// so is a file that is no report of ours.
void TestCliFleet::reportIsNoFileTheBatchReads_data() {
    QTest::addColumn<QString>("report"); // "UNITS", "PROFILE", "PASSWORD" or a file's name
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("the units file") << QStringLiteral("UNITS") << QByteArray("is the units file");
    QTest::newRow("the profile") << QStringLiteral("PROFILE") << QByteArray("is the profile");
    QTest::newRow("the password file")
        << QStringLiteral("PASSWORD") << QByteArray("is the password file");
    QTest::newRow("another spreadsheet")
        << QStringLiteral("prices.csv") << QByteArray("it is no quorvex report");
}

void TestCliFleet::reportIsNoFileTheBatchReads() {
    QFETCH(QString, report);
    QFETCH(QByteArray, message);
    SimUnit unit;
    const QString units =
        write(QStringLiteral("own.csv"), "port,station\n" + unit.link().toUtf8() + ",041\n");
    // A profile and a password file under names a report could have.
    const QString profile = write(QStringLiteral("site.jsonl"), fleetFile(m_profile));
    const QString password = write(QStringLiteral("password.csv"), "qbxt\n");
    const QString prices = write(QStringLiteral("prices.csv"), "item,price\n1,2\n");
    const QString target = report == QLatin1String("UNITS")      ? units
                           : report == QLatin1String("PROFILE")  ? profile
                           : report == QLatin1String("PASSWORD") ? password
                                                                 : prices;
    const QByteArray before = fleetFile(target);
    for (const char *command : {"apply", "verify"}) {
        const QuorvexOutcome outcome = runQuorvex(
            {command, "--units", units, profile, "--password-file", password, "--report", target});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(message), outcome.err.constData());
    }
    QCOMPARE(fleetFile(target), before);
    QCOMPARE(fleetFrames(unit), 0);
}

// A unit whose text reply carries a frame of ours (a line that echoed it into the text): stdout
// masks the access password, and so does every report the batch writes.
void TestCliFleet::reportShowsNoPassword_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("report");
    for (const char *command : {"apply", "verify"}) {
        for (const char *report : {"masked.csv", "masked.jsonl", "-"})
            QTest::addRow("%s, %s", command, report)
                << QString::fromLatin1(command) << QString::fromLatin1(report);
    }
}

void TestCliFleet::reportShowsNoPassword() {
    QFETCH(QString, command);
    QFETCH(QString, report);
    SimUnit unit({"--answer", "READ1TEXT=ALM1TEXT:PWD:qbxt,READ1TEXT"});
    const QString path = report == QLatin1String("-") ? report : m_dir.filePath(report);
    QFile::remove(path);
    const QString units =
        write(QStringLiteral("masked-units.csv"), "port\n" + unit.link().toUtf8() + "\n");
    const QuorvexOutcome outcome =
        runQuorvex({command, "--units", units, m_profile, "--report", path});
    QCOMPARE(outcome.exitCode, 1); // the unit holds another text
    const QByteArray rows = path == QLatin1String("-") ? outcome.out : fleetFile(path);
    QVERIFY2(rows.contains("PWD:****"), rows.constData());
    for (const QByteArray &shown : {rows, outcome.out, outcome.err})
        QVERIFY2(!shown.contains("qbxt"), shown.constData());
}

// A report masks the access password in the values too; a resumed batch still knows those units
// as done once it has the password.
void TestCliFleet::resumeReadsRowsWithTheirPasswordMasked() {
    SimUnit unit;
    const QString units = write(QStringLiteral("secret-text.csv"),
                                "port,alarmText.IN1\n" + unit.link().toUtf8() + ",qbxt door\n");
    const QString report = m_dir.filePath(QStringLiteral("secret-text.jsonl"));
    QFile::remove(report);
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--units", units, m_profile, "--report", report});
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    const QByteArray rows = fleetFile(report);
    QVERIFY2(rows.contains("alarmText.IN1=**** door") && !rows.contains("qbxt"), rows.constData());
    const int frames = fleetFrames(unit);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_profile, "--resume", report});
    QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
    QVERIFY2(resumed.err.contains("1 more units hold the profile and their values by"),
             resumed.err.constData());
    QCOMPARE(fleetFrames(unit), frames);
}

// More silent units than the open-file limit lets run at once: they take turns, each gets its
// row, none is called not opened and nothing crashes; with no room for even one, the shortage is
// named and no unit is run.
void TestCliFleet::batchLargerThanTheOpenFileLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("64 descriptors, 20 units")
        << 64 << 20 << 1 << QStringLiteral("no answer") << QByteArray("no answer to PARAMETER1");
    QTest::newRow("14 descriptors, 3 units")
        << 14 << 3 << 3 << QStringLiteral("not run")
        << QByteArray("Too few file descriptors are free to open another port (");
}

void TestCliFleet::batchLargerThanTheOpenFileLimit() {
    QFETCH(int, limit);
    QFETCH(int, units);
    QFETCH(int, status);
    QFETCH(QString, result);
    QFETCH(QByteArray, said);
    SilentUnits silent(units);
    QVERIFY(silent.isValid());
    const QString list = write(QStringLiteral("silent.csv"), silent.csv);
    const QString report = m_dir.filePath(QStringLiteral("silent.jsonl"));
    QFile::remove(report);
    QuorvexRun run({"verify", "--units", list, m_profile, "--report", report},
                   QuorvexRun::withoutKeyring(), openFileLimit(limit));
    const QuorvexOutcome outcome = run.finish();
    QCOMPARE(outcome.exitCode, status);
    QVERIFY2(outcome.err.contains(said), outcome.err.constData());
    QVERIFY2(!outcome.err.contains("not opened") && !outcome.err.contains("GLib"),
             outcome.err.constData());
    const QHash<QString, QJsonObject> rows = fleetRows(report);
    QCOMPARE(rows.size(), units);
    for (const auto &line : silent.lines)
        QCOMPARE(fleetResult(rows, line->path()), result);
}

// --jobs 2: two units run, the others wait their turn and have nothing sent until one ends.
void TestCliFleet::unitsWaitTheirTurn() {
    SilentUnits silent(4);
    QVERIFY(silent.isValid());
    const QString list = write(QStringLiteral("turns.csv"), silent.csv);
    QuorvexRun run({"verify", "--jobs", "2", "--units", list, m_profile});
    QVERIFY(!silent.lines[0]->receive(1, 10000).isEmpty());
    QVERIFY(!silent.lines[1]->receive(1, 10000).isEmpty());
    // The two waiting have heard nothing while the first two wait out their replies.
    QVERIFY(silent.lines[2]->receive(1, 1000).isEmpty());
    QVERIFY(silent.lines[3]->receive(1, 100).isEmpty());
    const QuorvexOutcome outcome = run.finish();
    QCOMPARE(outcome.exitCode, 1);
    for (const auto &line : silent.lines)
        QVERIFY2(outcome.err.contains(line->path().toUtf8() + ": no answer to PARAMETER1"),
                 outcome.err.constData());
    QVERIFY(!silent.lines[2]->receive(1, 100).isEmpty());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliFleet)
#include "test_cli_fleet.moc"
