// The window on a line that others use too: a second program reading the same device keeps the
// window connected and working, while a real hang-up is still told to the operator once.
#include "support/pty_pair.h"
#include "support/second_reader.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <poll.h>
#include <thread>

using quorvex::serial::QtSerialLink;
Q_DECLARE_METATYPE(SecondReader::Manner)

namespace {
// How long the second reader takes bytes while the unit talks. Qt raises its false read errors
// now and again under one that reads now and then, thousands of times a second under a greedy
// one; the serial link's own test soaks longer.
constexpr int NowAndThenMs = 2000; // milliseconds
constexpr int GreedyMs = 500;      // milliseconds
// How long the unit talks before it hangs up.
constexpr int TalkBeforeHangUpMs = 500; // milliseconds
// The window's port watcher looks this often here (every half second in the window).
constexpr int PortCheckMs = 25; // milliseconds
// After the lost-port message, time for any second report of the same loss to show.
constexpr int AfterLossMs = 300; // milliseconds: many looks of the port watcher

// What the unit sends over and over while the other program reads.
const QByteArray Report = "ZONE 03 ALARM OPEN GSM:23 PWR:12.1V\r\n";

// The unit reports over and over for the given time, with the event loop running.
void talk(PtyPair &pty, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        pty.send(Report);
        QTest::qWait(3);
    }
}

QString lostMessage(const QString &path) {
    return QStringLiteral("Serial port %1 is no longer available").arg(path);
}
} // namespace

class TestWindowHostileLine : public QObject {
    Q_OBJECT
private slots:
    void secondReaderLeavesTheWindowConnected_data();
    void secondReaderLeavesTheWindowConnected();
    void hangUpIsToldOnce_data();
    void hangUpIsToldOnce();
};

void TestWindowHostileLine::secondReaderLeavesTheWindowConnected_data() {
    QTest::addColumn<SecondReader::Manner>("manner");
    QTest::addColumn<int>("soakMs");
    QTest::newRow("reader now and then") << SecondReader::Manner::NowAndThen << NowAndThenMs;
    QTest::newRow("greedy reader") << SecondReader::Manner::Greedy << GreedyMs;
}

void TestWindowHostileLine::secondReaderLeavesTheWindowConnected() {
    QFETCH(SecondReader::Manner, manner);
    QFETCH(int, soakMs);
    PtyPair pty;
    QVERIFY(pty.isValid());
    WindowFixture f;
    f.window->timer1()->stop(); // only the frames the test sends reach the unit
    QSignalSpy chunks(&f.link, &QtSerialLink::receiveData);
    f.connectTo(pty.path());
    QVERIFY(f.link.isOpen());

    SecondReader reader(pty.path(), manner);
    QVERIFY(reader.isValid());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < soakMs && f.errors.isEmpty() && f.link.isOpen())
        talk(pty, 100);
    reader.stop();
    QCOMPARE(f.errors, QStringList());
    QVERIFY(f.link.isOpen());
    QVERIFY(reader.taken() > 0); // it did take bytes from under the window
    QVERIFY(!chunks.isEmpty());  // and the window still heard the unit meanwhile
    QVERIFY(f.window->Connected());
    QVERIFY2(f.window->statusLine()->text().startsWith(pty.path() + QStringLiteral(": open")),
             qPrintable(f.window->statusLine()->text()));

    // Once the line is quiet, a frame still reaches the unit and its reply the console.
    QTest::qWait(QtSerialLink::SilenceMs * 3);
    f.window->STATUSClick();
    QCOMPARE(pty.receive(16), QByteArray("PWD:qbxt,STATUS%"));
    QCOMPARE(pty.send("SYSTEM NORMAL"), 13);
    QTRY_COMPARE(f.console(), QStringLiteral("SYSTEM NORMAL"));
    QCOMPARE(f.errors, QStringList());
}

void TestWindowHostileLine::hangUpIsToldOnce_data() {
    QTest::addColumn<bool>("secondReader");
    QTest::addColumn<bool>("unitTalks");
    QTest::newRow("unit talking") << false << true;
    QTest::newRow("second reader on a quiet line") << true << false;
    QTest::newRow("second reader, unit talking") << true << true;
}

void TestWindowHostileLine::hangUpIsToldOnce() {
    QFETCH(bool, secondReader);
    QFETCH(bool, unitTalks);
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString path = pty.path();
    quorvex::session::Pacing pacing;
    pacing.portCheck = PortCheckMs;
    WindowFixture f(pacing);
    f.window->timer1()->stop();
    f.connectTo(path);
    QVERIFY(f.link.isOpen());
    std::unique_ptr<SecondReader> reader;
    if (secondReader) {
        reader = std::make_unique<SecondReader>(path);
        QVERIFY(reader->isValid());
    }
    if (unitTalks)
        talk(pty, TalkBeforeHangUpMs);
    else
        QTest::qWait(TalkBeforeHangUpMs);
    QCOMPARE(f.errors, QStringList()); // nothing is lost before the hang-up

    pty.closeUnit();
    QTRY_COMPARE_WITH_TIMEOUT(f.errors.size(), 1, 3000);
    QCOMPARE(f.errors.first(), lostMessage(path));
    QVERIFY(!f.link.isOpen());
    QTest::qWait(AfterLossMs);
    QCOMPARE(f.errors, QStringList{lostMessage(path)});
    // A pseudo-terminal under its own name cannot prove to be the same when a device is back
    // behind that name: the operator reconnects.
    QCOMPARE(f.window->statusLine()->text(), path + ": lost; press Connect twice to open it again");
    QVERIFY(f.window->Connected()); // connected without a port, until the operator reconnects
}

QUORVEX_TEST_MAIN(TestWindowHostileLine)
#include "test_window_hostile_line.moc"
