// How a batch of simulated units (each quorvex-sim on a pseudo-terminal of its own) ends: a stop
// signal part way through a unit's commands is told as such, with the count and the settings sent
// in its report row, while a unit not begun stays not run; the closing lines list every unit of
// the batch, those a resumed report says are done among them, each unit's summary once; a run of
// one unit of a batch names its port on every line; the station of a unit run by its port comes
// from its read; --quiet prints the closing lines alone.
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <pty.h>
#include <unistd.h>

using clitest::QuorvexOutcome;
using clitest::QuorvexRun;
using clitest::runQuorvex;
using support::SimUnit;

namespace {

int framesHeard(const QByteArray &log) {
    return int(log.count("quorvex-sim: frame"));
}

QHash<QString, QJsonObject> rowsByPort(const QString &path) {
    QFile file(path);
    QHash<QString, QJsonObject> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        rows.insert(row.value(QLatin1String("port")).toString(), row);
    }
    return rows;
}

QString rowCell(const QHash<QString, QJsonObject> &rows, const QString &port, const char *column) {
    return rows.value(port).value(QLatin1String(column)).toString();
}

// The lines quorvex said on stderr, without its name.
QStringList linesSaid(const QByteArray &err) {
    QStringList lines;
    for (const QString &line : QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts))
        lines << (line.startsWith(QLatin1String("quorvex: ")) ? line.mid(9) : line);
    return lines;
}

} // namespace

class TestCliStops : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stopPartWayIsToldAndKept_data();
    void stopPartWayIsToldAndKept();
    void resumedBatchClosesWithEveryUnit();
    void summaryOncePerUnit_data();
    void summaryOncePerUnit();
    void tableOnATerminalNamesTheStationRead();

private:
    QString write(const QString &name, const QByteArray &bytes) {
        return clitest::writeFile(m_dir.path(), name, bytes);
    }

    QTemporaryDir m_dir;
    QString m_fresh; // the profile of a unit fresh from the factory, as quorvex reads it
};

void TestCliStops::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_fresh = clitest::readFreshUnit(m_dir.path(), QStringLiteral("fresh.profile"), &error);
    QVERIFY2(!m_fresh.isEmpty(), error.constData());
}

// Ctrl+C (or a desktop's SIGTERM) while the first unit takes its commands, the second waiting its
// turn: the first's row says how many of its commands went and which settings they carried, its
// closing line that it may hold a mix; the second is not run, stopped.
void TestCliStops::stopPartWayIsToldAndKept_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void TestCliStops::stopPartWayIsToldAndKept() {
    QFETCH(int, signal);
    SimUnit first({"--delay", "150"});
    SimUnit second;
    const QString units = write(
        QStringLiteral("stop.csv"),
        QStringLiteral("port,station\n%1,051\n%2,052\n").arg(first.link(), second.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("stop-%1.jsonl").arg(signal));
    QuorvexRun run({"apply", "--jobs", "1", "--units", units, m_fresh, "--report", report});
    QTRY_VERIFY_WITH_TIMEOUT(framesHeard(first.log()) >= 8, 30000);
    QCOMPARE(::kill(pid_t(run.process().processId()), signal), 0);
    const QuorvexOutcome stopped = run.finish(30000);
    QCOMPARE(stopped.exitCode, 128 + signal);

    const QHash<QString, QJsonObject> rows = rowsByPort(report);
    QCOMPARE(rowCell(rows, first.link(), "result"), QStringLiteral("stopped"));
    const QRegularExpression told(QStringLiteral(
        "^stopped after ([0-9]+) of ([0-9]+) commands: the unit may hold a mix of old and new "
        "settings; run apply again to finish it; sent: station(, .+)?$"));
    const QString detail = rowCell(rows, first.link(), "detail");
    const QRegularExpressionMatch match = told.match(detail);
    QVERIFY2(match.hasMatch(), qPrintable(detail));
    // Every command it counts reached the unit, and more were to come.
    QTRY_COMPARE_WITH_TIMEOUT(framesHeard(first.log()), match.captured(1).toInt(), 5000);
    QVERIFY2(match.captured(1).toInt() < match.captured(2).toInt(), qPrintable(detail));
    QVERIFY2(stopped.err.contains(first.link().toUtf8() + ": " +
                                  detail.section(QStringLiteral("; sent:"), 0, 0).toUtf8()),
             stopped.err.constData());
    // The unit waiting its turn was sent nothing.
    QCOMPARE(rowCell(rows, second.link(), "result"), QStringLiteral("not run"));
    QCOMPARE(rowCell(rows, second.link(), "detail"), QStringLiteral("stopped"));
    QCOMPARE(framesHeard(second.log()), 0);
}

// A resumed batch with one unit left: every line of that unit names its port, and the closing
// lines list the batch's units in the file's order, those done earlier marked so.
void TestCliStops::resumedBatchClosesWithEveryUnit() {
    SimUnit good;
    SimUnit guarded({"--password", "other"});
    SimUnit also;
    const QString units =
        write(QStringLiteral("resume.csv"), QStringLiteral("port,station\n%1,061\n%2,062\n%3,063\n")
                                                .arg(good.link(), guarded.link(), also.link())
                                                .toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("resume.jsonl"));
    QCOMPARE(runQuorvex({"apply", "--units", units, m_fresh, "--report", report}).exitCode, 1);
    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--units", units, m_fresh, "--resume", report});
    QCOMPARE(resumed.exitCode, 1);
    QStringList lines = linesSaid(resumed.err);
    // The batch's own line first, then the unit's, each naming its port.
    QVERIFY2(lines.value(0).startsWith(QLatin1String("2 of 3 units hold")),
             resumed.err.constData());
    lines.removeFirst();
    const QStringList closing = lines.mid(lines.size() - 3);
    QCOMPARE(closing.value(0), good.link() + QStringLiteral(": done earlier"));
    QVERIFY2(
        closing.value(1).startsWith(guarded.link() + QStringLiteral(": refused: PASSWORD ERROR, ")),
        resumed.err.constData());
    QCOMPARE(closing.value(2), also.link() + QStringLiteral(": done earlier"));
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(guarded.link() + u':') || line.startsWith(good.link() + u':') ||
                     line.startsWith(also.link() + u':'),
                 qPrintable(line));
    for (const QByteArray &line : resumed.out.split('\n')) {
        QVERIFY2(line.isEmpty() || line.startsWith(guarded.link().toUtf8() + ": "),
                 resumed.out.constData());
    }
}

// With several units each one's summary is its closing line alone; --quiet prints only the closing
// lines, a unit run alone among them.
void TestCliStops::summaryOncePerUnit_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("verify") << QStringList{"verify"} << false;
    QTest::newRow("apply") << QStringList{"apply"} << false;
    QTest::newRow("apply --plan") << QStringList{"apply", "--plan"} << false;
    QTest::newRow("verify --quiet") << QStringList{"verify", "--quiet"} << true;
    QTest::newRow("apply --quiet") << QStringList{"apply", "--quiet"} << true;
}

void TestCliStops::summaryOncePerUnit() {
    QFETCH(QStringList, options);
    QFETCH(bool, quiet);
    SimUnit first;
    SimUnit second;
    const QuorvexOutcome outcome =
        runQuorvex(options + QStringList{"--port", first.link(), "--port", second.link(), m_fresh,
                                         "--set", "station=071"});
    QVERIFY2(outcome.exitCode >= 0, outcome.err.constData());
    const QStringList lines = linesSaid(outcome.err);
    for (const SimUnit *unit : {&first, &second}) {
        const QStringList own = lines.filter(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(unit->link() + u':')));
        QVERIFY2(!own.isEmpty(), outcome.err.constData());
        // The last line is the closing line; no line before it says how the unit ended.
        QVERIFY2(own.last().contains(QRegularExpression(QStringLiteral(", [0-9.]+ s$"))),
                 outcome.err.constData());
        for (const QString &line : own.mid(0, own.size() - 1)) {
            QVERIFY2(!line.contains(QStringLiteral("settings sent.")) &&
                         !line.contains(QStringLiteral("differs.")) &&
                         !line.contains(QStringLiteral("would change")) &&
                         !line.contains(QStringLiteral("commands sent and answered")),
                     outcome.err.constData());
        }
        if (quiet)
            QCOMPARE(own.size(), 1);
    }
    if (quiet) {
        QCOMPARE(lines.size(), 2);
        QCOMPARE(outcome.out, QByteArray());
    }
    // A unit run alone with --quiet says its closing line, naming its port.
    if (quiet) {
        const QuorvexOutcome alone =
            runQuorvex(options + QStringList{"--port", first.link(), m_fresh});
        QCOMPARE(linesSaid(alone.err).size(), 1);
        QVERIFY2(linesSaid(alone.err).value(0).startsWith(first.link() + u':'),
                 alone.err.constData());
        QCOMPARE(alone.out, QByteArray());
    }
}

// On the operator's terminal units given by their ports close in a table that names the station
// each one's read brought.
void TestCliStops::tableOnATerminalNamesTheStationRead() {
    SimUnit first;
    SimUnit second;
    QCOMPARE(
        runQuorvex({"apply", "--port", second.link(), m_fresh, "--set", "station=082"}).exitCode,
        0);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString terminal = QString::fromLocal8Bit(name);
    QByteArray shown;
    QSocketNotifier reader(master, QSocketNotifier::Read);
    connect(&reader, &QSocketNotifier::activated, this, [&] {
        char bytes[4096];
        const ssize_t count = ::read(master, bytes, sizeof bytes);
        if (count > 0)
            shown.append(bytes, count);
    });
    QuorvexRun run({"verify", "--port", first.link(), "--port", second.link(), m_fresh},
                   QuorvexRun::withoutKeyring(),
                   [terminal](QProcess &process) { process.setStandardErrorFile(terminal); });
    const QuorvexOutcome outcome = run.finish();
    QTest::qWait(100); // the last lines on their way through the terminal
    ::close(slave);
    ::close(master);
    QCOMPARE(outcome.exitCode, 1);
    const QStringList lines = QString::fromUtf8(shown.mid(shown.lastIndexOf("\033[J") + 3))
                                  .remove(u'\r')
                                  .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[1].contains(QRegularExpression(QStringLiteral("  001  .*matches$"))),
             qPrintable(lines.join(u'\n')));
    QVERIFY2(lines[2].contains(QRegularExpression(QStringLiteral("  082  .*1 setting differs$"))),
             qPrintable(lines.join(u'\n')));
}

QUORVEX_TEST_GUILESS_MAIN(TestCliStops)
#include "test_cli_stops.moc"
