// The serial link against a real pseudo-terminal: settings, writes, chunking, errors, lost lines.
#include "serial/port_names.h"
#include "serial/qt_serial_link.h"
#include "support/pty_pair.h"
#include "support/second_reader.h"
#include "support/test_registry.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <poll.h>
#include <sys/stat.h>
#include <thread>

using quorvex::serial::ECommsError;
using quorvex::serial::QtSerialLink;
Q_DECLARE_METATYPE(SecondReader::Manner)

namespace {
// How long a second reader of the device takes bytes while the unit talks. Under one that reads
// now and then Qt raises its false ReadError (the reader took the bytes that woke the link), most
// often in the first moments; under a greedy one its false ResourceError (the reader was reading
// at that very moment) thousands of times a second. Longer soaks only cost more test time: the
// errors come in bursts, or under one reader not at all.
constexpr int NowAndThenSoakMs = 3000; // milliseconds
constexpr int GreedySoakMs = 500;      // milliseconds

// The open error's message and detail; both empty when the port opened.
struct OpenOutcome {
    QString message;
    QString detail;
};

OpenOutcome tryOpen(QtSerialLink &link, const QString &name) {
    try {
        link.open(name);
    } catch (const ECommsError &error) {
        return {error.message(), error.detail()};
    }
    return {};
}

QString openError(QtSerialLink &link, const QString &name) {
    return tryOpen(link, name).message;
}

// Chunks as the window receives them, with the event loop running, up to the one that holds the
// last of the bytes sent (or for two seconds): the chunks before it have all come by then.
QList<QByteArray> chunksOf(QSignalSpy &spy, qsizetype bytesSent) {
    QList<QByteArray> chunks;
    [[maybe_unused]] const bool whole = QTest::qWaitFor(
        [&] {
            chunks.clear();
            qsizetype received = 0;
            for (const auto &arguments : spy) {
                chunks << arguments.at(0).toByteArray();
                received += chunks.last().size();
            }
            return received >= bytesSent;
        },
        2000);
    return chunks; // short of the bytes sent when they did not all come: the comparison fails
}
} // namespace

class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    void portNames_data();
    void portNames();
    void writesArriveWholeAndInOrder();
    void lineSettings();
    void writeIsRefusedWhenClosedOrEmpty();
    void openErrors();
    void secondLinkCannotOpenAHeldPort();
    void heldPortCannotBeOpenedUnderAnotherName();
    void openErrorsExplainThemselves_data();
    void openErrorsExplainThemselves();
    void xoffHoldsOutputUntilXon();
    void chunking_data();
    void chunking();
    void largeBurstIsCutAt2048();
    void floodIsHeldBackNotQueued();
    void hangUpClosesThePortOnce();
    void secondReaderDoesNotLoseThePort_data();
    void secondReaderDoesNotLoseThePort();
    void reopenAfterCloseDropsOldInput();
};

void TestSerialLink::portNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
    QTest::newRow("COM1") << "COM1"
                          << "/dev/ttyS0";
    QTest::newRow("COM5") << "COM5"
                          << "/dev/ttyS4";
    QTest::newRow("COM12") << "COM12"
                           << "/dev/ttyS11";
    QTest::newRow("bare name") << "ttyUSB0"
                               << "/dev/ttyUSB0";
    QTest::newRow("full path") << "/dev/pts/7"
                               << "/dev/pts/7";
    QTest::newRow("lower-case com is a device name") << "com1"
                                                     << "/dev/com1";
    QTest::newRow("COM0 is no COM port") << "COM0"
                                         << "/dev/COM0";
}

void TestSerialLink::portNames() {
    QFETCH(QString, name);
    QFETCH(QString, device);
    QCOMPARE(quorvex::serial::deviceForPortName(name), device);
}

void TestSerialLink::writesArriveWholeAndInOrder() {
    PtyPair pty;
    QVERIFY(pty.isValid());
    QtSerialLink link;
    link.open(pty.path());
    QVERIFY(link.isOpen());
    QByteArray expected;
    for (int i = 0; i < 50; ++i) {
        const QByteArray frame = "PWD:qbxt,SN:" + QByteArray::number(i) + "%";
        QVERIFY(link.write(frame.constData(), quint16(frame.size())));
        expected += frame;
    }
    QCOMPARE(pty.receive(expected.size()), expected);
    link.close();
    QVERIFY(!link.isOpen());
}

void TestSerialLink::lineSettings() {
    PtyPair pty;
    QtSerialLink link;
    link.open(pty.path());
    termios settings{};
    QCOMPARE(tcgetattr(pty.unitFd(), &settings), 0);
    QCOMPARE(cfgetospeed(&settings), speed_t(B9600));
    QCOMPARE(cfgetispeed(&settings), speed_t(B9600));
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(settings.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    QCOMPARE(settings.c_iflag & IXANY, tcflag_t(0)); // output held by XOFF resumes on XON only
    QCOMPARE(int(settings.c_cc[VSTART]), 17);
    QCOMPARE(int(settings.c_cc[VSTOP]), 19);
}

void TestSerialLink::writeIsRefusedWhenClosedOrEmpty() {
    PtyPair pty;
    QtSerialLink link;
    QVERIFY(!link.write("STATUS", 6));
    link.open(pty.path());
    QVERIFY(!link.write("STATUS", 0));
    link.close();
    QVERIFY(!link.write("STATUS", 6));
    QCOMPARE(pty.drain(200), QByteArray());
    link.close(); // closing a closed link does nothing
}

void TestSerialLink::openErrors() {
    QtSerialLink link;
    QCOMPARE(openError(link, QStringLiteral("/dev/quorvex-no-such-port")),
             QStringLiteral("Error opening serial port"));
    QVERIFY(!link.isOpen());
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(openError(link, file.fileName()), QStringLiteral("Error opening serial port"));
    QVERIFY(!link.isOpen());
}

void TestSerialLink::secondLinkCannotOpenAHeldPort() {
    PtyPair pty;
    QtSerialLink first;
    first.open(pty.path());
    QtSerialLink second;
    QCOMPARE(openError(second, pty.path()), QStringLiteral("Error opening serial port"));
    QVERIFY(!second.isOpen());
    // The first one keeps working.
    QVERIFY(first.write("STATUS", 6));
    QCOMPARE(pty.receive(6), QByteArray("STATUS"));
    first.close();
    second.open(pty.path()); // free again once closed
    QVERIFY(second.isOpen());
}

void TestSerialLink::heldPortCannotBeOpenedUnderAnotherName() {
    PtyPair pty;
    QTemporaryDir dir;
    const QString alias = dir.filePath(QStringLiteral("unit.tty"));
    QVERIFY(QFile::link(pty.path(), alias));
    const QString holder = QStringLiteral("%1 (process %2")
                               .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid());

    QtSerialLink first;
    first.open(pty.path());
    QtSerialLink second;
    OpenOutcome outcome = tryOpen(second, alias);
    QCOMPARE(outcome.message, QStringLiteral("Error opening serial port"));
    QVERIFY(!second.isOpen());
    QVERIFY2(outcome.detail.contains(holder), qPrintable(outcome.detail));
    QVERIFY2(outcome.detail.startsWith(
                 QStringLiteral("Device tried: %1 (through the link %2)").arg(pty.path(), alias)),
             qPrintable(outcome.detail));

    // And the other way round: held through the link, refused under the device's own name.
    first.close();
    second.open(alias);
    QVERIFY(second.isOpen());
    QtSerialLink third;
    outcome = tryOpen(third, pty.path());
    QCOMPARE(outcome.message, QStringLiteral("Error opening serial port"));
    QVERIFY2(outcome.detail.contains(holder), qPrintable(outcome.detail));
    QVERIFY(second.write("STATUS", 6));
    QCOMPARE(pty.receive(6), QByteArray("STATUS"));
}

void TestSerialLink::openErrorsExplainThemselves_data() {
    QTest::addColumn<QString>("portName"); // %dir: a scratch folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("detail"); // lines the detail holds, %dir as above
    // Whatever the name opens, a port that does not open says so first; the cause comes after.
    const QString cannotOpen = QStringLiteral("Error opening serial port");
    QTest::newRow("missing device") << "/dev/quorvex-no-such-port" << cannotOpen
                                    << QStringList{"Device tried: /dev/quorvex-no-such-port",
                                                   "There is no device /dev/quorvex-no-such-port."};
    QTest::newRow("COM name of a missing port")
        << "COM200" << cannotOpen
        << QStringList{"Device tried: /dev/ttyS199 (COM200)", "There is no device /dev/ttyS199."};
    QTest::newRow("link to nothing")
        << "%dir/gone.tty" << cannotOpen
        << QStringList{"Device tried: %dir/gone.tty",
                       "The link %dir/gone.tty points to /dev/pts/quorvex-gone, which does not "
                       "exist."};
    QTest::newRow("ordinary file")
        << "%dir/settings.txt" << cannotOpen
        << QStringList{"Device tried: %dir/settings.txt",
                       "%dir/settings.txt is an ordinary file, not a serial device."};
    QTest::newRow("folder") << "%dir" << cannotOpen
                            << QStringList{"Device tried: %dir",
                                           "%dir is a folder, not a serial device."};
    QTest::newRow("device without line settings")
        << "/dev/null" << cannotOpen
        << QStringList{"Device tried: /dev/null",
                       "/dev/null is a device, but not a serial line: it takes no line settings."};
    QTest::newRow("endless device")
        << "/dev/zero" << cannotOpen
        << QStringList{"Device tried: /dev/zero",
                       "/dev/zero is a device, but not a serial line: it takes no line settings."};
    QTest::newRow("named pipe") << "%dir/unit.fifo" << cannotOpen
                                << QStringList{"Device tried: %dir/unit.fifo",
                                               "%dir/unit.fifo is not a serial device."};
}

void TestSerialLink::openErrorsExplainThemselves() {
    QFETCH(QString, portName);
    QFETCH(QString, message);
    QFETCH(QStringList, detail);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("settings.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PWD:qbxt\n");
    file.close();
    QVERIFY(QFile::link(QStringLiteral("/dev/pts/quorvex-gone"),
                        dir.filePath(QStringLiteral("gone.tty"))));
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("unit.fifo"))).constData(), 0600),
        0);
    portName.replace(QStringLiteral("%dir"), dir.path());

    QtSerialLink link;
    const OpenOutcome outcome = tryOpen(link, portName);
    QCOMPARE(outcome.message, message);
    QVERIFY(!link.isOpen());
    const QStringList lines = outcome.detail.split(QLatin1Char('\n'));
    for (QString line : detail) {
        line.replace(QStringLiteral("%dir"), dir.path());
        QVERIFY2(lines.contains(line), qPrintable(outcome.detail));
    }
    // The operator learns which devices there are instead.
    QVERIFY2(outcome.detail.contains(QStringLiteral("Serial devices on this computer:")) ||
                 outcome.detail.contains(QStringLiteral("No serial device was found")),
             qPrintable(outcome.detail));
}

void TestSerialLink::xoffHoldsOutputUntilXon() {
    PtyPair pty;
    QtSerialLink link;
    link.open(pty.path());
    pty.send("\x13"); // XOFF: the unit's input is full
    QTest::qWait(100);
    QVERIFY(link.write("STATUS", 6));
    QCOMPARE(pty.drain(300), QByteArray());
    pty.send("OK"); // any other byte leaves the output held
    QCOMPARE(pty.drain(300), QByteArray());
    pty.send("\x11"); // XON
    QCOMPARE(pty.receive(6), QByteArray("STATUS"));
}

void TestSerialLink::chunking_data() {
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::newRow("50 ms gap: one chunk") << 50 << QList<QByteArray>{"PARAM1,PARAM2"};
    QTest::newRow("250 ms gap: two chunks") << 250 << QList<QByteArray>{"PARAM1,", "PARAM2"};
}

void TestSerialLink::chunking() {
    QFETCH(int, gapMs);
    QFETCH(QList<QByteArray>, chunks);
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy spy(&link, &QtSerialLink::receiveData);
    link.open(pty.path());
    pty.send("PARAM1,");
    QThread::msleep(gapMs); // the window's thread is busy; the reader still measures the gap
    pty.send("PARAM2");
    QCOMPARE(chunksOf(spy, qsizetype(sizeof "PARAM1,PARAM2") - 1), chunks);
}

void TestSerialLink::largeBurstIsCutAt2048() {
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy spy(&link, &QtSerialLink::receiveData);
    link.open(pty.path());
    QByteArray burst;
    for (int i = 0; i < 5000; ++i)
        burst += char('A' + i % 26);
    QCOMPARE(pty.send(burst), qsizetype(5000));
    const QList<QByteArray> chunks = chunksOf(spy, burst.size());
    QCOMPARE(chunks.size(), 3);
    QCOMPARE(chunks[0].size(), 2048);
    QCOMPARE(chunks[1].size(), 2048);
    QCOMPARE(chunks[2].size(), 904);
    QCOMPARE(chunks[0] + chunks[1] + chunks[2], burst);
}

void TestSerialLink::floodIsHeldBackNotQueued() {
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy spy(&link, &QtSerialLink::receiveData);
    link.open(pty.path());
    // The window's thread does not get to the chunks while the unit floods the line: the link
    // must stop taking bytes, so the line fills up and holds the sender back.
    QByteArray flood(4 * 1024 * 1024, 'x');
    for (int i = 0; i < flood.size(); i += 97)
        flood[i] = char('0' + (i / 97) % 10);
    qsizetype taken = 0;
    for (int round = 0; round < 20; ++round) {
        taken += pty.send(flood.mid(taken));
        QThread::msleep(25);
    }
    QVERIFY2(taken < 512 * 1024, qPrintable(QStringLiteral("line took %1 bytes").arg(taken)));
    // Once the window catches up, everything taken arrives, in order and complete.
    QByteArray received;
    for (int round = 0; round < 100 && received.size() < taken; ++round) {
        QTest::qWait(50);
        received.clear();
        for (const auto &arguments : spy)
            received += arguments.at(0).toByteArray();
    }
    QCOMPARE(received.size(), taken);
    QCOMPARE(received, flood.left(taken));
}

void TestSerialLink::hangUpClosesThePortOnce() {
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy lost(&link, &QtSerialLink::portLost);
    link.open(pty.path());
    pty.closeUnit();
    QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 2000);
    QTest::qWait(300);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).toString(), pty.path());
    QVERIFY(!link.isOpen());
    QVERIFY(!link.write("STATUS", 6));
}

void TestSerialLink::secondReaderDoesNotLoseThePort_data() {
    QTest::addColumn<SecondReader::Manner>("manner");
    QTest::addColumn<int>("soakMs");
    QTest::newRow("reader now and then") << SecondReader::Manner::NowAndThen << NowAndThenSoakMs;
    QTest::newRow("greedy reader") << SecondReader::Manner::Greedy << GreedySoakMs;
}

void TestSerialLink::secondReaderDoesNotLoseThePort() {
    QFETCH(SecondReader::Manner, manner);
    QFETCH(int, soakMs);
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy lost(&link, &QtSerialLink::portLost);
    QSignalSpy chunks(&link, &QtSerialLink::receiveData);
    link.open(pty.path());
    SecondReader reader(pty.path(), manner);
    QVERIFY(reader.isValid());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < soakMs && lost.isEmpty()) {
        pty.send("STATUS:OK,GSM:23,PWR:12.1V%");
        QTest::qWait(3);
    }
    reader.stop();
    QVERIFY(reader.taken() > 0); // it did take bytes from the link
    QCOMPARE(lost.size(), 0);
    QVERIFY(link.isOpen());

    QTest::qWait(QtSerialLink::SilenceMs * 3);
    chunks.clear();
    pty.send("PARAMETER1:017,13800138000%");
    QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 2000);
    QCOMPARE(chunks.at(0).at(0).toByteArray(), QByteArray("PARAMETER1:017,13800138000%"));
    QVERIFY(link.write("STATUS", 6));
    QCOMPARE(pty.receive(6), QByteArray("STATUS"));
}

void TestSerialLink::reopenAfterCloseDropsOldInput() {
    PtyPair pty;
    QtSerialLink link;
    QSignalSpy spy(&link, &QtSerialLink::receiveData);
    link.open(pty.path());
    link.close();
    pty.send("stale");
    QThread::msleep(50);
    link.open(pty.path()); // input waiting at open is discarded
    pty.send("fresh");
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 1000);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("fresh"));
}

QUORVEX_TEST_GUILESS_MAIN(TestSerialLink)
#include "test_serial_link.moc"
