// A stopped program closes its port: SIGTERM, SIGINT and SIGHUP arrive on the event loop, the
// port's lock file goes, and the real program ends normally.
#include "app/termination_signals.h"
#include "serial/qt_serial_link.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using quorvex::app::TerminationSignals;

namespace {
// Where QSerialPort keeps the lock of an open device: LCK.. and the name under /dev with "/"
// written as "_", in the first lock folder the system has.
QString lockFileOf(const QString &devicePath) {
    QString name = devicePath;
    name.remove(0, qsizetype(sizeof "/dev/") - 1);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *folder : {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks",
                               "/var/spool/uucp", "/tmp", "/var/tmp"}) {
        const QString path = QString::fromLatin1(folder) + QStringLiteral("/LCK..") + name;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

// True once the process has its own handler for the signal (the SigCgt mask of its status).
bool catches(qint64 pid, int signalNumber) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}
} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void signalClosesThePort_data();
    void signalClosesThePort();
    void previousHandlingComesBack();
    void programEndsNormally_data();
    void programEndsNormally();
    void stuckProgramStillEnds_data();
    void stuckProgramStillEnds();
};

void TestTerminationSignals::signalClosesThePort_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestTerminationSignals::signalClosesThePort() {
    QFETCH(int, signalNumber);
    PtyPair pty;
    QVERIFY(pty.isValid());
    TerminationSignals termination;
    QVERIFY(termination.isInstalled());
    quorvex::serial::QtSerialLink link;
    QObject::connect(&termination, &TerminationSignals::received, &link,
                     &quorvex::serial::QtSerialLink::close);
    QSignalSpy received(&termination, &TerminationSignals::received);

    link.open(pty.path());
    QVERIFY(link.isOpen());
    const QString lockFile = lockFileOf(pty.path());
    QVERIFY2(!lockFile.isEmpty(), qPrintable(pty.path()));

    QCOMPARE(::raise(signalNumber), 0); // the test process lives on: the signal is handled
    QVERIFY(received.wait(5000));
    QCOMPARE(received.first().first().toInt(), signalNumber);
    QVERIFY(!link.isOpen());
    QVERIFY2(!QFile::exists(lockFile), qPrintable(lockFile));
}

void TestTerminationSignals::previousHandlingComesBack() {
    struct sigaction before = {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        TerminationSignals termination;
        QVERIFY(termination.isInstalled());
        TerminationSignals second; // one at a time: the first keeps the signals
        QVERIFY(!second.isInstalled());
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
    // And a new instance can take them again.
    TerminationSignals again;
    QVERIFY(again.isInstalled());
    QSignalSpy received(&again, &TerminationSignals::received);
    QCOMPARE(::raise(SIGHUP), 0);
    QVERIFY(received.wait(5000));
}

void TestTerminationSignals::programEndsNormally_data() {
    signalClosesThePort_data();
}

void TestTerminationSignals::programEndsNormally() {
    QFETCH(int, signalNumber);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUORVEX_SETUP_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));
    // The window is up and the handlers are in place before the signal is sent; sent earlier,
    // it would end the program before it has a port to close.
    QDeadlineTimer deadline(20000);
    while (!catches(program.processId(), signalNumber) && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY(catches(program.processId(), signalNumber));
    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// A program stuck where its event loop cannot take the signal (it froze in a blocking call) still
// ends: after the grace, or at once on a second signal.
void TestTerminationSignals::stuckProgramStillEnds_data() {
    QTest::addColumn<int>("stops");
    QTest::newRow("one signal: the grace runs out") << 1;
    QTest::newRow("a second signal") << 2;
}

void TestTerminationSignals::stuckProgramStillEnds() {
    QFETCH(int, stops);
    // Programs get three seconds; this one a second, the shortest grace there is.
    QCOMPARE(TerminationSignals::GraceSeconds, 3u);
    constexpr unsigned graceSeconds = 1;
    QProcess program;
    program.start(QStringLiteral(STUCK_PROGRAM), {QString::number(graceSeconds)});
    QVERIFY(program.waitForReadyRead(10000)); // "stuck": the handlers are in place
    for (int i = 0; i < stops; ++i) {
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QTest::qWait(100);
    }
    QVERIFY(program.state() == QProcess::NotRunning ||
            program.waitForFinished(graceSeconds * 1000 + 5000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit); // ended by the signal itself
}

QUORVEX_TEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals.moc"
