// quorvex as a batch uses it, against simulated units (each quorvex-sim on a pseudo-terminal of its
// own): apply ends with the unit read and compared, verify takes apply's --set, fixed-width
// numbers compare by value, each unit's closing line gives its cause, nothing the line echoes
// shows a password, the unit's bytes reach a terminal escaped, and the files and ports are the
// ones meant.
#include "profile/profile_file.h"
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

int framesOf(const QByteArray &log) {
    return int(log.count("quorvex-sim: frame"));
}

// The closing line of a unit: its port, its result, how long it took.
QRegularExpression closingLine(const QString &port, const QString &result) {
    return QRegularExpression(QStringLiteral("(^|\n)quorvex: ") +
                              QRegularExpression::escape(port + QStringLiteral(": ") + result) +
                              QStringLiteral(", [0-9.]+ s\n"));
}

} // namespace

class TestCliBatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void applyNamesWhatTheUnitDoesNotHold();
    void applyNamesTextsItCouldNotCheck();
    void applyWithoutCheckSaysSo();
    void applyWithoutCheckTrustsOnlyKnownWords_data();
    void applyWithoutCheckTrustsOnlyKnownWords();
    void verifyTakesApplysSettings_data();
    void verifyTakesApplysSettings();
    void closingLinesGiveTheCause();
    void echoingLineShowsNoPassword_data();
    void echoingLineShowsNoPassword();
    void unitsBytesReachTheTerminalEscaped();
    void portsOfOneFileNameAreRefusedBeforeReading();
    void portInTheCurrentFolderIsThatFile();
    void portOpensBeforeThePrompt();
    void unitsThatWaitTakeThePromptsPassword();
    void jsonErrorHoldsTheWholeMessage();
    void stopDuringApplyNamesWhatWasSent();

private:
    QString writeFile(const QString &name, const QByteArray &bytes) {
        return clitest::writeFile(m_dir.path(), name, bytes);
    }

    QTemporaryDir m_dir;
    QString m_fresh; // the profile of a unit fresh from the factory, as quorvex reads it
};

void TestCliBatch::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_fresh = clitest::readFreshUnit(m_dir.path(), QStringLiteral("fresh.profile"), &error);
    QVERIFY2(!m_fresh.isEmpty(), error.constData());
}

// A unit that says "SN OK" and keeps its station 001: the check names it, status 1.
void TestCliBatch::applyNamesWhatTheUnitDoesNotHold() {
    SimUnit unit({"--answer", "PARAMETER1=" + QString::fromLatin1(support::FactoryParameter1)});
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--port", unit.link(), m_fresh, "--set", "station=077"});
    QCOMPARE(applied.exitCode, 1);
    QVERIFY2(applied.out.endsWith("station: sent 077, the unit holds 001\n"),
             applied.out.constData());
    QVERIFY2(applied.err.contains("Sent, but the unit does not hold 1 of the settings sent."),
             applied.err.constData());
    QVERIFY(unit.log().contains("PARAMETER1")); // the unit was read after the commands
}

// A text whose reply carries no marker is not checked, never held. The text before it, whose
// second read it left without an end, is read again and checked.
void TestCliBatch::applyNamesTextsItCouldNotCheck() {
    SimUnit unit({"--answer", "READ2TEXT=SYSTEM NORMAL"});
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", unit.link(), m_fresh});
    QCOMPARE(applied.exitCode, 1);
    QVERIFY2(
        applied.err.contains("Not checked, the unit did not report them whole: alarmText.IN2\n"),
        applied.err.constData());
    QVERIFY2(!applied.err.contains("holds every setting"), applied.err.constData());
}

void TestCliBatch::applyWithoutCheckSaysSo() {
    SimUnit unit({"--answer", "PARAMETER1=" + QString::fromLatin1(support::FactoryParameter1)});
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--no-check", "--port", unit.link(), m_fresh, "--set", "station=077"});
    QCOMPARE(applied.exitCode, 0);
    QVERIFY2(applied.err.endsWith("Sent, not checked.\n"), applied.err.constData());
    QVERIFY(!unit.log().contains("PARAMETER1"));
}

// Unchecked, an answer that is neither the unit's acceptance of the command nor a refusal says
// nothing of what the unit did: the run ends there, status 1, and says how to know.
void TestCliBatch::applyWithoutCheckTrustsOnlyKnownWords_data() {
    QTest::addColumn<QString>("answer"); // as quorvex-sim --answer takes it
    QTest::addColumn<int>("frames");     // the command the run ends at, counted from 1
    QTest::addColumn<QString>("stopped");
    QTest::newRow("a refusal in other words")
        << QStringLiteral("SN:=DENIED") << 1
        << QStringLiteral("Stopped at SN, command 1 of 32: the unit answered in other words "
                          "('DENIED').");
    QTest::newRow("junk") << QStringLiteral("CTR1:=\x7f#@!") << 2
                          << QStringLiteral("Stopped at CTR1, command 2 of 32");
    QTest::newRow("the command echoed") << QStringLiteral("CTR1:=CTR1:,00#") << 2
                                        << QStringLiteral("Stopped at CTR1, command 2 of 32");
    QTest::newRow("another command's reply")
        << QStringLiteral("ALMNU1:=CTR2 OK") << 4
        << QStringLiteral("Stopped at ALMNU1, command 4 of 32: the unit answered in other words "
                          "('CTR2 OK').");
}

void TestCliBatch::applyWithoutCheckTrustsOnlyKnownWords() {
    QFETCH(QString, answer);
    QFETCH(int, frames);
    QFETCH(QString, stopped);
    SimUnit unit({"--answer", answer});
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--no-check", "--port", unit.link(), m_fresh});
    QCOMPARE(applied.exitCode, 1);
    QVERIFY2(applied.err.contains(stopped.toUtf8()), applied.err.constData());
    QVERIFY2(applied.err.endsWith("What the unit holds is unknown: run without --no-check to "
                                  "check it.\n"),
             applied.err.constData());
    QVERIFY2(!applied.err.contains("Sent, not checked"), applied.err.constData());
    QCOMPARE(framesOf(unit.log()), frames); // nothing after it
}

// apply --set then verify --set of the same values: the unit matches. A number given shorter
// than the unit reports it is the same number.
void TestCliBatch::verifyTakesApplysSettings_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("station of the batch") << QStringList{"--set", "station=017"};
    QTest::newRow("numbers without their zeros")
        << QStringList{"--set", "station=1",      "--set", "supplyThreshold=9",
                       "--set", "relay1.delay=5", "--set", "relay3.delay=01"};
}

void TestCliBatch::verifyTakesApplysSettings() {
    QFETCH(QStringList, settings);
    SimUnit unit;
    const QuorvexOutcome applied =
        runQuorvex(QStringList{"apply", "--port", unit.link(), m_fresh} + settings);
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    QVERIFY2(applied.err.endsWith("The unit holds every setting sent.\n"), applied.err.constData());
    const QuorvexOutcome verified =
        runQuorvex(QStringList{"verify", "--port", unit.link(), m_fresh} + settings);
    QCOMPARE(verified.out, QByteArray());
    QVERIFY2(verified.exitCode == 0, verified.err.constData());
    // Without the settings the file's values differ from what the unit now holds.
    const QuorvexOutcome plain = runQuorvex({"verify", "--port", unit.link(), m_fresh});
    QCOMPARE(plain.exitCode, 1);
}

void TestCliBatch::closingLinesGiveTheCause() {
    SimUnit good;
    SimUnit guarded({"--password", "other"});
    SimUnit quiet({"--silent", "PARAMETER2"});
    // PARAMETER1's C4 marker garbled by line noise: the reply is never whole.
    QByteArray garbled = support::FactoryParameter1;
    garbled.replace("C4:NUL,0", "C$:13912345678,1");
    SimUnit noisy({"--answer", "PARAMETER1=" + QString::fromLatin1(garbled)});
    SimUnit echoing({"--echo"});
    const QuorvexOutcome verified =
        runQuorvex({"verify", "--port", good.link(), "--port", guarded.link(), "--port",
                    quiet.link(), "--port", noisy.link(), "--port", echoing.link(), m_fresh});
    QCOMPARE(verified.exitCode, 1);
    const QString err = QString::fromUtf8(verified.err);
    QVERIFY2(err.contains(closingLine(good.link(), QStringLiteral("matches"))), qPrintable(err));
    QVERIFY2(err.contains(closingLine(guarded.link(), QStringLiteral("refused: PASSWORD ERROR"))),
             qPrintable(err));
    QVERIFY2(err.contains(closingLine(quiet.link(), QStringLiteral("no answer to PARAMETER2"))),
             qPrintable(err));
    QVERIFY2(err.contains(
                 closingLine(noisy.link(), QStringLiteral("PARAMETER1 not whole: no C4 block"))),
             qPrintable(err));
    QVERIFY2(err.contains(closingLine(echoing.link(), QStringLiteral("the line echoes"))),
             qPrintable(err));

    const QuorvexOutcome applied = runQuorvex({"apply", "--port", good.link(), "--port",
                                               guarded.link(), "--port", echoing.link(), m_fresh});
    const QString applyErr = QString::fromUtf8(applied.err);
    QVERIFY2(
        applyErr.contains(closingLine(guarded.link(), QStringLiteral("refused: PASSWORD ERROR"))),
        qPrintable(applyErr));
    QVERIFY2(applyErr.contains(closingLine(good.link(), QStringLiteral("applied"))),
             qPrintable(applyErr));
    QVERIFY2(applyErr.contains(closingLine(echoing.link(), QStringLiteral("the line echoes"))),
             qPrintable(applyErr));
}

// A line that sends back every frame: whatever quorvex prints, on stdout, stderr or as JSON,
// holds neither the access password nor the unit's new password.
void TestCliBatch::echoingLineShowsNoPassword_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("send a new password") << QStringList{"send", "NEWPWD:9876"};
    QTest::newRow("apply") << QStringList{"apply", m_fresh};
    QTest::newRow("read --json") << QStringList{"read", "--json"};
    QTest::newRow("verify --json") << QStringList{"verify", "--json", m_fresh};
}

void TestCliBatch::echoingLineShowsNoPassword() {
    QFETCH(QStringList, arguments);
    const QString passwordFile = writeFile(QStringLiteral("echo.password"), "k7q2\n");
    SimUnit unit({"--echo", "--password-file", passwordFile});
    arguments.insert(1, QStringLiteral("--port"));
    arguments.insert(2, unit.link());
    arguments.insert(3, QStringLiteral("--password-file"));
    arguments.insert(4, passwordFile);
    const QuorvexOutcome outcome = runQuorvex(arguments);
    QVERIFY2(outcome.exitCode >= 0, outcome.err.constData());
    QVERIFY2(framesOf(unit.log()) > 0, unit.log().constData());
    for (const QByteArray &output : {outcome.out, outcome.err}) {
        QVERIFY2(!output.contains("k7q2") && !output.contains("9876"), output.constData());
    }
}

// A reply that holds a terminal's control sequence is named, never sent to the terminal; a
// verify of such a unit lists no setting it could not decode as a difference.
void TestCliBatch::unitsBytesReachTheTerminalEscaped() {
    QByteArray broken = support::FactoryParameter2;
    broken.replace("VL:11.5,R:11,", "VL:11.5,R:\x1b"
                                    "c,");
    SimUnit unit({"--answer", "PARAMETER2=" + QString::fromLatin1(broken)});
    const QuorvexOutcome read = runQuorvex({"read", "--json", "--port", unit.link()});
    QCOMPARE(read.exitCode, 1);
    QVERIFY2(!read.err.contains('\x1b') && !read.out.contains('\x1b'), read.err.constData());
    QVERIFY2(read.err.contains("\\u001b"), read.err.constData());
    // verify of that unit compares nothing: values not decoded are no differences.
    const QuorvexOutcome verified = runQuorvex({"verify", "--port", unit.link(), m_fresh});
    QCOMPARE(verified.exitCode, 1);
    QCOMPARE(verified.out, QByteArray());
    QVERIFY2(verified.err.contains("nothing was compared"), verified.err.constData());
}

// Two ports whose devices have one file name would write one profile: refused before any read.
void TestCliBatch::portsOfOneFileNameAreRefusedBeforeReading() {
    SimUnit a;
    SimUnit b;
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a")) &&
            QDir(m_dir.path()).mkpath(QStringLiteral("b")));
    const QString portA = m_dir.filePath(QStringLiteral("a/unit.tty"));
    const QString portB = m_dir.filePath(QStringLiteral("b/unit.tty"));
    QVERIFY(QFile::link(a.path(), portA) && QFile::link(b.path(), portB));
    const QString out = m_dir.filePath(QStringLiteral("profiles"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("profiles")));
    const QuorvexOutcome read = runQuorvex({"read", "--port", portA, "--port", portB, "-o", out});
    QCOMPARE(read.exitCode, 2);
    QVERIFY2(read.err.contains("would both be saved to"), read.err.constData());
    QCOMPARE(framesOf(a.log()) + framesOf(b.log()), 0);
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList());
}

// "--port s0.tty" where the current folder holds s0.tty is that file, not /dev/s0.tty.
void TestCliBatch::portInTheCurrentFolderIsThatFile() {
    SimUnit unit;
    const QFileInfo link(unit.link());
    QuorvexRun run({"send", "--port", link.fileName(), "STATUS"}, QuorvexRun::withoutKeyring(),
                   [&link](QProcess &process) { process.setWorkingDirectory(link.path()); });
    const QuorvexOutcome outcome = run.finish();
    QCOMPARE(outcome.out, QByteArray("SYSTEM NORMAL\n"));
    QCOMPARE(outcome.exitCode, 0);
}

// With a terminal on stdin and no password file, a port that is not there ends the run before
// any prompt waits for a password.
void TestCliBatch::portOpensBeforeThePrompt() {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    const QString terminal = QString::fromLocal8Bit(name);
    QuorvexRun run({"read", "--json", "--port", m_dir.filePath(QStringLiteral("nope.tty"))},
                   QuorvexRun::withoutKeyring(),
                   [terminal](QProcess &process) { process.setStandardInputFile(terminal); });
    const QuorvexOutcome outcome = run.finish(10000);
    ::close(master);
    QCOMPARE(outcome.exitCode, 3);
    QVERIFY2(!outcome.err.contains("assword"), outcome.err.constData());
}

// Units that wait their turn open their ports after the prompt, and run with the password the
// operator typed once.
void TestCliBatch::unitsThatWaitTakeThePromptsPassword() {
    SimUnit first({"--password", "k7q2"});
    SimUnit second({"--password", "k7q2"});
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    const QString terminal = QString::fromLocal8Bit(name);
    QuorvexRun run(
        {"verify", "--jobs", "1", "--port", first.link(), "--port", second.link(), m_fresh},
        QuorvexRun::withoutKeyring(),
        [terminal](QProcess &process) { process.setStandardInputFile(terminal); });
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.process().readAllStandardError()).contains("password"),
                             10000);
    QCOMPARE(::write(master, "k7q2\n", 5), 5);
    const QuorvexOutcome outcome = run.finish();
    ::close(master);
    err += outcome.err;
    QVERIFY2(outcome.exitCode == 0, err.constData());
    const QString said = QString::fromUtf8(err);
    QVERIFY2(said.contains(closingLine(first.link(), QStringLiteral("matches"))), err.constData());
    QVERIFY2(said.contains(closingLine(second.link(), QStringLiteral("matches"))), err.constData());
    QVERIFY(!err.contains("k7q2"));
}

void TestCliBatch::jsonErrorHoldsTheWholeMessage() {
    const QString port = m_dir.filePath(QStringLiteral("missing.tty"));
    const QuorvexOutcome outcome = runQuorvex({"read", "--json", "--port", port});
    QCOMPARE(outcome.exitCode, 3);
    const QString message = QJsonDocument::fromJson(outcome.out)
                                .object()
                                .value("error")
                                .toObject()
                                .value("message")
                                .toString();
    QVERIFY2(message.startsWith(QLatin1String("Error opening serial port.\n")),
             qPrintable(message));
    // The cause and the fix that stderr gives follow, the device among them.
    QVERIFY2(QString::fromUtf8(outcome.err).contains(message.section(u'\n', 1)),
             qPrintable(message));
    QVERIFY2(message.section(u'\n', 1).size() > 10, qPrintable(message));
}

// Ctrl+C during apply names what the unit was sent and what finishes the unit.
void TestCliBatch::stopDuringApplyNamesWhatWasSent() {
    SimUnit unit({"--delay", "200"});
    QuorvexRun run({"apply", "--port", unit.link(), m_fresh});
    QTRY_VERIFY_WITH_TIMEOUT(framesOf(unit.log()) >= 3, 10000);
    ::kill(pid_t(run.process().processId()), SIGINT);
    const QuorvexOutcome outcome = run.finish(10000);
    QCOMPARE(outcome.exitCode, 128 + SIGINT);
    QVERIFY2(outcome.err.contains("Stopped; sent and answered: SN, CTR1"), outcome.err.constData());
    QVERIFY2(outcome.err.contains("Running apply again finishes the unit."),
             outcome.err.constData());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliBatch)
#include "test_cli_batch.moc"
