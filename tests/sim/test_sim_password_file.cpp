// quorvex-sim --password-file: the unit's access password comes from a file, so it stays out of
// the process list.
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using support::frame;
using support::SimUnit;

// Sends a frame on the simulator's serial end and returns its reply (what arrives until the line
// has been quiet for a moment).
QByteArray ask(const QString &device, const QByteArray &bytes) {
    // Non-blocking, so only the poll below ever waits. O_NOCTTY keeps the simulator's terminal
    // from becoming the controlling terminal of the test.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return "(no device)";
    // Raw mode is needed because the terminal layer would otherwise hold input back until a line
    // end, echo it and translate line ends, and the replies have no line end.
    termios settings{};
    ::tcgetattr(fd, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd, TCSANOW, &settings);
    QByteArray reply;
    // A short write counts as a failure: the reply stays empty and the caller's comparison fails.
    if (::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()) {
        int wait = 5000; // milliseconds for the first byte, then for the line to go quiet
        pollfd pfd{fd, POLLIN, 0};
        // Ends on a timeout (poll gives 0), on an error, or on a hang-up that leaves nothing to
        // read.
        while (::poll(&pfd, 1, wait) > 0 && (pfd.revents & POLLIN)) {
            char buffer[256];
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count <= 0)
                break;
            reply.append(buffer, count);
            wait = 100; // the silence at which the setup tool ends a chunk
        }
    }
    ::close(fd);
    return reply;
}

// The kernel lists the arguments here separated by NUL bytes, so a password given as an argument
// would show up whole. The result is empty when the file cannot be opened, so the process must
// still be running when this is called.
QByteArray commandLineOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSimPasswordFile : public QObject {
    Q_OBJECT
private slots:
    void unitTakesThePasswordFromTheFile_data();
    void unitTakesThePasswordFromTheFile();
    void refusesWhatItCannotUse_data();
    void refusesWhatItCannotUse();

private:
    // Shared by all rows of both tests, so each row must overwrite the files it needs.
    QTemporaryDir m_dir;
};

// What the file holds, and the password the unit must then accept. In "first line only" the second
// line is the password ask() tries first, so reading that line instead would turn the expected
// refusal into an answer.
void TestSimPasswordFile::unitTakesThePasswordFromTheFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("line end") << QByteArray("k7q2\n") << QByteArray("k7q2");
    QTest::newRow("DOS line end") << QByteArray("k7q2\r\n") << QByteArray("k7q2");
    QTest::newRow("no line end") << QByteArray("k7q2") << QByteArray("k7q2");
    QTest::newRow("first line only") << QByteArray("k7q2\nqbxt\n") << QByteArray("k7q2");
    QTest::newRow("blank inside kept") << QByteArray("k7 q2\n") << QByteArray("k7 q2");
}

void TestSimPasswordFile::unitTakesThePasswordFromTheFile() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, password);
    QVERIFY(m_dir.isValid());
    const QString file = m_dir.filePath(QStringLiteral("password"));
    {
        // The block closes the file, and so flushes it, before the simulator starts and reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    SimUnit sim({"--password-file", file});
    const QString device = sim.path();
    QVERIFY2(device.startsWith(QLatin1String("/dev/")), qPrintable(device));

    // The engine's default access password must be refused, which shows that the file's password
    // took its place and was not merely added.
    QCOMPARE(ask(device, frame("STATUS", "qbxt")), QByteArray("PASSWORD ERROR"));
    QCOMPARE(ask(device, frame("SN:017", password)), QByteArray("SN OK"));
    // Has to come before terminate(), while the process still has a command line to read.
    QVERIFY(!commandLineOf(sim.process().processId()).contains(password));
    QCOMPARE(sim.terminate(), 0);
}

// %fifo, %long and %empty stand for files in the temporary directory, and the test function puts
// their real paths in.
void TestSimPasswordFile::refusesWhatItCannotUse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("missing file") << QStringList{"--password-file", "/nonexistent/password"}
                                  << "--password-file /nonexistent/password:";
    QTest::newRow("a folder") << QStringList{"--password-file", "/"}
                              << "--password-file /: it is a folder, not a regular file";
    // The rules quorvex's --password-file has: no waiting on a FIFO, no endless read, 4 KiB.
    QTest::newRow("a FIFO without a writer")
        << QStringList{"--password-file", "%fifo"}
        << "password.fifo: it is a named pipe (FIFO), not a regular file";
    QTest::newRow("an endless device") << QStringList{"--password-file", "/dev/zero"}
                                       << "it is a character device, not a regular file";
    QTest::newRow("a line longer than a frame")
        << QStringList{"--password-file", "%long"} << "it is larger than 4096 bytes";
    QTest::newRow("an empty first line")
        << QStringList{"--password-file", "%empty"} << "the first line is empty";
    QTest::newRow("both ways at once")
        << QStringList{"--password", "k7q2", "--password-file", "/etc/hostname"} << "not both";
}

void TestSimPasswordFile::refusesWhatItCannotUse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, stderrHas);
    QVERIFY(m_dir.isValid());
    // Files the rows name: a FIFO nobody writes to, a 70,000-byte line, an empty first line.
    const QString fifo = m_dir.filePath(QStringLiteral("password.fifo"));
    // The function runs once per row and mkfifo fails on an existing name, so only the first row
    // creates the FIFO.
    if (!QFile::exists(fifo))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Returns the path of the file, which is closed on return and therefore complete before the
    // simulator is started.
    const auto written = [this](const QString &name, const QByteArray &content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        return path;
    };
    // Replaces the placeholder inside each argument; rows without one pass through unchanged.
    arguments.replaceInStrings(QStringLiteral("%fifo"), fifo);
    arguments.replaceInStrings(QStringLiteral("%long"),
                               written(QStringLiteral("long"), QByteArray(70000, 'p') + '\n'));
    arguments.replaceInStrings(QStringLiteral("%empty"),
                               written(QStringLiteral("empty"), QByteArray("\nk7q2\n")));
    // A plain process here, because the program is expected to end by itself without printing a
    // device path.
    QProcess sim;
    sim.start(QStringLiteral(QUORVEX_SIM_PROGRAM),
              arguments + QStringList{"--link", m_dir.filePath(QStringLiteral("bad.tty"))});
    // The time limit is part of the test: a program waiting for a writer on the FIFO, or reading
    // /dev/zero without end, would fail here.
    QVERIFY(sim.waitForFinished(5000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    QCOMPARE(sim.readAllStandardOutput(), QByteArray()); // no unit was offered
}

QUORVEX_TEST_GUILESS_MAIN(TestSimPasswordFile)
#include "test_sim_password_file.moc"
