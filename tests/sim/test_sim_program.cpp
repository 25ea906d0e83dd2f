// Tests of the quorvex-sim program: it is started for real and spoken to through its serial end
// the way the setup tool does, with a raw serial device.
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The serial end of the simulator, opened as the setup tool opens a port: raw, 9600 8N1.
class SerialDevice {
public:
    explicit SerialDevice(const QString &path) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        termios settings{};
        ::tcgetattr(m_fd, &settings);
        ::cfmakeraw(&settings);
        ::cfsetispeed(&settings, B9600);
        ::cfsetospeed(&settings, B9600);
        settings.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(m_fd, TCSANOW, &settings);
    }
    ~SerialDevice() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SerialDevice(const SerialDevice &) = delete;
    SerialDevice &operator=(const SerialDevice &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool write(const QByteArray &bytes) {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // What arrives until the line has been quiet for quietMs, waiting up to firstMs for the
    // first byte (long enough for a sanitized program on a busy machine); the setup tool cuts its
    // chunks in the same way, at the same silence.
    QByteArray read(int firstMs = 20000, int quietMs = 100) {
        QByteArray received;
        int wait = firstMs;
        for (;;) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (::poll(&pfd, 1, wait) <= 0 || !(pfd.revents & POLLIN))
                return received;
            char buffer[512];
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count <= 0)
                return received;
            received.append(buffer, count);
            wait = quietMs;
        }
    }

    QByteArray ask(const QByteArray &bytes) {
        if (!write(bytes))
            return "(write failed)";
        return read();
    }

    // True once the other end has hung up: poll reports it and a read gets nothing.
    bool waitForHangUp(int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (::poll(&pfd, 1, int(deadline.remainingTime())) <= 0)
                return false;
            if (pfd.revents & (POLLHUP | POLLERR)) {
                char byte;
                return ::read(m_fd, &byte, 1) <= 0;
            }
            char buffer[512];
            if (::read(m_fd, buffer, sizeof buffer) <= 0)
                return true;
        }
        return false;
    }

private:
    int m_fd = -1;
};

using support::FactoryParameter1;
using support::frame;
using support::SimUnit;

} // namespace

class TestSimProgram : public QObject {
    Q_OBJECT

private slots:
    // The printed path and the link both lead to the unit; the options shape its answers; the
    // line survives the tool closing and reopening the port; SIGTERM removes the link.
    void answersOnItsSerialEnd() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("unit.tty"));
        SimUnit sim({"--link", link, "--password", "1234", "--answer", "STATUS=HELLO", "--silent",
                     "PARAMETER2", "--delay", "50"});
        const QString path = sim.path();
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
        QCOMPARE(QFile::symLinkTarget(link), path);

        {
            SerialDevice port(path);
            QVERIFY(port.isOpen());
            QCOMPARE(port.ask(frame("PARAMETER1", "1234")), FactoryParameter1);
            QCOMPARE(port.ask(frame("STATUS")), "PASSWORD ERROR");
            QCOMPARE(port.ask(frame("STATUS", "1234")), "HELLO");
            // No reply to PARAMETER2: what comes first is the reply to the frame after it.
            QVERIFY(port.write(frame("PARAMETER2", "1234")));
            QCOMPARE(port.ask(frame("SN:017", "1234")), "SN OK");
        }
        {
            SerialDevice port(link);
            QVERIFY(port.isOpen());
            QVERIFY(port.ask(frame("PARAMETER1", "1234")).startsWith("SN:017,"));
        }

        QCOMPARE(sim.terminate(), 0);
        QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
    }

    // After N frames the port sees a hang-up; the unit comes back on a new line, with a new
    // path printed and the link moved to it, and has kept its settings.
    void hangsUpAndComesBack() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("unit.tty"));
        SimUnit sim({"--link", link, "--hangup-after", "2", "--comeback", "200"});
        const QString first = sim.path();
        QVERIFY(!first.isEmpty());

        SerialDevice port(first);
        QVERIFY(port.isOpen());
        QCOMPARE(port.ask(frame("SN:042")), "SN OK");
        QCOMPARE(port.ask(frame("STATUS")), "SYSTEM NORMAL");
        QVERIFY(port.waitForHangUp(20000));

        const QString second = sim.nextLine();
        QVERIFY2(second.startsWith(QLatin1String("/dev/")), qPrintable(second));
        QCOMPARE(QFile::symLinkTarget(link), second);
        SerialDevice again(link);
        QVERIFY(again.isOpen());
        QVERIFY(again.ask(frame("PARAMETER1")).startsWith("SN:042,"));
        QCOMPARE(sim.terminate(), 0);
    }

    // With --split each reply comes in two pieces with a pause the tool sees as two chunks.
    // Without --link the link goes to $XDG_RUNTIME_DIR.
    void splitsRepliesAndLinksInRuntimeDir() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        SimUnit sim({"--split", "500"}, environment, SimUnit::Link::UnitDefault);
        const QString path = sim.path();
        QCOMPARE(QFile::symLinkTarget(dir.filePath(QStringLiteral("quorvex-sim.tty"))), path);

        SerialDevice port(path);
        QVERIFY(port.isOpen());
        QVERIFY(port.write(frame("STATUS")));
        QCOMPARE(port.read(), "SYSTEM");
        QCOMPARE(port.read(), " NORMAL");
        QCOMPARE(sim.terminate(), 0);
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("quorvex-sim.tty"))).isSymLink());
    }

    // With --baud the reply comes at the line's rate, ten bits a byte, in pieces as an adaptor
    // hands them on; the frame itself took its time on the line first. At 1200 baud a byte
    // comes every 8 ms and the reply takes most of a second, so a reader that a busy machine
    // lets wait now and then still sees it come in pieces.
    void pacesAtTheLinesRate() {
        SimUnit sim({"--baud", "1200"});
        SerialDevice port(sim.path());
        QVERIFY(port.isOpen());
        const QByteArray request = frame("PARAMETER1");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(port.write(request));
        QByteArray received;
        int pieces = 0;
        while (received.size() < FactoryParameter1.size() && clock.elapsed() < 20000) {
            const QByteArray piece = port.read(20000, 0);
            received += piece;
            pieces += piece.isEmpty() ? 0 : 1;
        }
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(received, FactoryParameter1);
        // 120 bytes a second at most: never sooner than the bytes' own time on the line.
        const qint64 lineMs = (request.size() + received.size()) * 1000 / 120;
        QVERIFY2(elapsed >= lineMs - 5, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        QVERIFY2(pieces >= 3, qPrintable(QStringLiteral("%1 pieces").arg(pieces)));
        QCOMPARE(sim.terminate(), 0);
    }

    // With --echo every byte comes back at once, before the reply.
    void echoesWhatItHears() {
        SimUnit sim({"--echo"});
        SerialDevice port(sim.path());
        QVERIFY(port.isOpen());
        QCOMPARE(port.ask(frame("STATUS")), frame("STATUS") + "SYSTEM NORMAL");
        QCOMPARE(sim.terminate(), 0);
    }

    void tellsItsVersion() {
        QProcess sim;
        sim.start(QStringLiteral(QUORVEX_SIM_PROGRAM), {QStringLiteral("--version")});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^quorvex-sim [0-9]+\\.[0-9]+"))
                     .match(QString::fromUtf8(sim.readAllStandardOutput()))
                     .hasMatch(),
                 "no version");
    }
};

QUORVEX_TEST_GUILESS_MAIN(TestSimProgram)
#include "test_sim_program.moc"
