// The window's side of the link: the ports "COM:" offers, the status line, the notice when the
// unit does not answer, the session log, and the Tools menu; over real pseudo-terminals.
#include "serial/open_diagnosis.h"
#include "serial/port_discovery.h"
#include "session/link_status.h"
#include "session/session_log.h"
#include "support/full_folder.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/port_picker.h"
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <vector>

using quorvex::serial::PortInfo;
using quorvex::session::SessionLog;
Q_DECLARE_METATYPE(std::optional<quorvex::session::SessionLog::Mode>)
using quorvex::session::LinkStatus;
using quorvex::window::PortPicker;
using State = quorvex::session::LinkStatus::State;

class TestWindowLink : public QObject {
    Q_OBJECT
private slots:
    void statusText_data();
    void statusText();
    void comListsThePortsPresent();
    void statusFollowsTheLine();
    void noReplyIsNoticed();
    void sessionLogHasEveryFrameAndChunk();
    void failedLogWriteIsToldAndStopsTheLog_data();
    void failedLogWriteIsToldAndStopsTheLog();
    void existingLogIsAppendedToOrReplaced_data();
    void existingLogIsAppendedToOrReplaced();
    void logToFileFromTheToolsMenu();
    void lockThatIsNoFileRefusesConnect();
    void strangerOnTheLostNumberGetsNoFrame();
};

void TestWindowLink::statusText_data() {
    QTest::addColumn<LinkStatus>("status");
    QTest::addColumn<QString>("text");
    const auto status = [](State state, std::optional<qint64> heard = std::nullopt,
                           bool noReply = false, QString log = {}, bool reopens = true,
                           QString logFailure = {}) {
        return LinkStatus{
            state, QStringLiteral("/dev/ttyUSB0"), heard, noReply, log, {}, reopens, logFailure};
    };
    QTest::newRow("no port") << LinkStatus{} << "No port open";
    QTest::newRow("open, silent") << status(State::Open)
                                  << "/dev/ttyUSB0: open, nothing heard from the unit yet";
    QTest::newRow("open, heard") << status(State::Open, 5)
                                 << "/dev/ttyUSB0: open, unit heard 5 s ago";
    QTest::newRow("minutes") << status(State::Reopened, 125)
                             << "/dev/ttyUSB0: reopened, unit heard 2 min ago";
    QTest::newRow("hours") << status(State::Open, 7300) << "/dev/ttyUSB0: open, unit heard 2 h ago";
    QTest::newRow("no reply") << status(State::Open, 4, true)
                              << "No reply from the unit on /dev/ttyUSB0";
    QTest::newRow("lost") << status(State::Lost, 4, true)
                          << "/dev/ttyUSB0: lost, waiting for it to come back";
    QTest::newRow("lost, no device that proves to be the same")
        << status(State::Lost, 4, false, {}, false)
        << "/dev/ttyUSB0: lost; press Connect twice to open it again";
    QTest::newRow("failed: the next Connect only resets")
        << status(State::Failed)
        << "/dev/ttyUSB0: could not be opened; press Connect twice to try again";
    QTest::newRow("closed") << status(State::Closed) << "/dev/ttyUSB0: closed";
    QTest::newRow("logging") << status(State::Open, 0, false, "/tmp/site 4/session.log")
                             << "/dev/ttyUSB0: open, unit heard 0 s ago · logging to session.log";
    QTest::newRow("log stopped by a failed write")
        << status(State::Open, 0, false, {}, true, "session.log: No space left on device")
        << "/dev/ttyUSB0: open, unit heard 0 s ago · the session log stopped: session.log: No "
           "space left on device";
    // A run's result follows the port's state, which it never hides.
    const auto withResult = [&](State state, bool noReply = false, QString log = {}) {
        LinkStatus with = status(state, 3, noReply, log);
        with.notice = QStringLiteral("3 settings differ.");
        return with;
    };
    QTest::newRow("result, open") << withResult(State::Open)
                                  << "/dev/ttyUSB0: open · 3 settings differ.";
    QTest::newRow("result, no reply since")
        << withResult(State::Open, true) << "/dev/ttyUSB0: no reply · 3 settings differ.";
    QTest::newRow("result, lost") << withResult(State::Lost)
                                  << "/dev/ttyUSB0: lost · 3 settings differ.";
    QTest::newRow("result, reopened")
        << withResult(State::Reopened) << "/dev/ttyUSB0: reopened · 3 settings differ.";
    QTest::newRow("result, could not be opened")
        << withResult(State::Failed) << "/dev/ttyUSB0: could not be opened · 3 settings differ.";
    QTest::newRow("result, logging")
        << withResult(State::Open, false, "/tmp/session.log")
        << "/dev/ttyUSB0: open · 3 settings differ. · logging to session.log";
    LinkStatus noPort;
    noPort.notice = QStringLiteral("Saved site.profile");
    QTest::newRow("result, no port") << noPort << "No port open · Saved site.profile";
}

void TestWindowLink::statusText() {
    QFETCH(LinkStatus, status);
    QFETCH(QString, text);
    QCOMPARE(quorvex::session::statusText(status), text);
}

void TestWindowLink::comListsThePortsPresent() {
    WindowFixture f;
    auto *com = qobject_cast<PortPicker *>(f.list(Control::SPREALCOM));
    QVERIFY(com);
    QList<PortInfo> offer{PortInfo{"/dev/pts/7", "/run/user/0/quorvex-sim.tty",
                                   "simulated unit (quorvex-sim)", true, true},
                          PortInfo{"/dev/ttyUSB0",
                                   "/dev/serial/by-id/usb-FTDI_FT232R_A10K3-if00-port0",
                                   "FTDI, FT232R USB UART, A10K3", true},
                          PortInfo{"/dev/ttyS5", "", "", false},
                          PortInfo{"/dev/ttyS0", "", "", true}}; // COM1: listed once
    com->setDiscovery([&] { return offer; });

    com->showPopup();
    QStringList items;
    for (int i = 0; i < com->count(); ++i)
        items << com->itemText(i);
    QCOMPARE(items,
             (QStringList{"COM1", "COM2", "COM3", "COM4", "COM5", "/run/user/0/quorvex-sim.tty",
                          "/dev/serial/by-id/usb-FTDI_FT232R_A10K3-if00-port0", "/dev/ttyS5"}));
    QVERIFY(com->itemData(6, Qt::ToolTipRole).toString().contains("Device: /dev/ttyUSB0"));
    QVERIFY(com->itemData(6, Qt::ToolTipRole).toString().contains("FT232R USB UART"));
    QVERIFY(com->itemData(7, Qt::ToolTipRole).toString().contains("You may not open it"));
    // The drop-down is wide enough for the whole stable name and what the port is.
    QVERIFY(com->view()->minimumWidth() > com->fontMetrics().horizontalAdvance(com->itemText(6)));
    QCOMPARE(com->text(), QStringLiteral("COM1")); // the start text stays until one is chosen
    com->hidePopup();

    // Choosing one puts its name into "COM:", as typing it would; a port gone since is dropped
    // from the list the next time it opens, and the text stays.
    com->setCurrentIndex(6);
    QCOMPARE(com->text(), items[6]);
    offer.removeAt(1);
    com->refresh();
    QCOMPARE(com->count(), 7);
    QCOMPARE(com->text(), items[6]);
}

void TestWindowLink::statusFollowsTheLine() {
    auto pty = std::make_unique<PtyPair>();
    quorvex::session::Pacing pacing;
    pacing.statusRefresh = 100; // the line counts whole seconds whenever it looks
    WindowFixture f(pacing);
    f.window->timer1()->stop();
    QLabel *status = f.window->statusLine();
    QCOMPARE(status->text(), QStringLiteral("No port open"));
    f.connectTo(pty->path());
    QCOMPARE(status->text(), pty->path() + ": open, nothing heard from the unit yet");
    QCOMPARE(pty->send("SYSTEM NORMAL"), 13);
    QTRY_VERIFY(status->text().startsWith(pty->path() + ": open, unit heard "));
    // The line counts on while the unit is quiet (a busy machine may skip a second).
    const QRegularExpression later(QStringLiteral(": open, unit heard [1-9][0-9]* s ago$"));
    QTRY_VERIFY_WITH_TIMEOUT(later.match(status->text()).hasMatch(), 5000);

    // The read-back's progress takes the line's place while it runs.
    f.window->Button1Click();
    QVERIFY(!status->isVisibleTo(f.window.get()));
    // "Read  parameter" goes on across a Disconnect, its requests dropped: the line says so.
    f.window->OpencomClick();
    QCOMPARE(status->text(), pty->path() +
                                 ": closed · Read parameter goes on; its requests are dropped "
                                 "while the port is closed");
}

void TestWindowLink::noReplyIsNoticed() {
    // The window waits 3 s for a reply before the status says so; here a shorter wait, still long
    // enough for a reply sent at once to come in time.
    QCOMPARE(quorvex::session::Pacing{}.replyNotice, 3000);
    quorvex::session::Pacing pacing;
    pacing.replyNotice = 800;
    PtyPair pty;
    WindowFixture f(pacing);
    f.window->timer1()->stop();
    f.connectTo(pty.path());
    f.window->STATUSClick();
    QCOMPARE(pty.receive(16), QByteArray("PWD:qbxt,STATUS%"));
    // Nothing else changes: no message box, the buttons stay usable.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->statusLine()->text(),
                              "No reply from the unit on " + pty.path(), 5000);
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.button(Control::STATUS)->isEnabled());

    // A reply in time clears it, and keeps it away.
    pty.send("SYSTEM NORMAL");
    QTRY_VERIFY(f.window->statusLine()->text().contains(QLatin1String("unit heard")));
    f.window->STATUSClick();
    pty.receive(16);
    pty.send("SYSTEM NORMAL");
    QTest::qWait(pacing.replyNotice + 300);
    QVERIFY(!f.window->statusLine()->text().startsWith(QLatin1String("No reply")));
}

void TestWindowLink::sessionLogHasEveryFrameAndChunk() {
    QTemporaryDir dir;
    PtyPair pty;
    WindowFixture f;
    f.accessPassword = "k7q%2";
    f.window->timer1()->stop();
    f.connectTo(pty.path());
    const QString path = dir.filePath(QStringLiteral("session.log"));
    QCOMPARE(f.window->startSessionLog(path), std::nullopt);
    QVERIFY(f.window->statusLine()->text().endsWith(QStringLiteral(" · logging to session.log")));

    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    f.window->ENTER1Click();
    QCOMPARE(pty.receive(17), QByteArray("PWD:k7q%2,SN:017%"));
    pty.send("SN OK\r\n\x01\\");
    QTRY_VERIFY(f.console().startsWith(QLatin1String("SN OK")));
    f.window->STATUSClick();
    QCOMPARE(pty.receive(17), QByteArray("PWD:k7q%2,STATUS%"));
    f.field(Control::Edit7)->setText(QStringLiteral("9xz1"));
    f.window->ENTER3Click();
    QCOMPARE(pty.receive(22), QByteArray("PWD:k7q%2,NEWPWD:9xz1%"));
    f.window->stopSessionLog();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 7); // start, three frames, one chunk, stop, the end of the last line
    // The first line names the program, the port and the time; its own tests read it whole.
    const QByteArray header = "-- log started: " + QCoreApplication::applicationName().toUtf8();
    const QList<QByteArray> expected{header,
                                     "-> PWD:****,SN:017%",
                                     "<- SN OK\\x0d\\x0a\\x01\\x5c",
                                     "-> PWD:****,STATUS%",
                                     "-> PWD:****,NEWPWD:****%",
                                     "-- log stopped"};
    QVERIFY2(lines[0].contains(", port " + pty.path().toUtf8() + ", local time "), lines[0]);
    for (int i = 0; i < expected.size(); ++i) {
        // "2026-12-16T05:01:02.123 " and then the line itself
        QVERIFY2(QDateTime::fromString(QString::fromLatin1(lines[i].left(23)), Qt::ISODateWithMs)
                     .isValid(),
                 lines[i]);
        if (i == 0)
            QVERIFY2(lines[i].mid(24).startsWith(header), lines[i]);
        else
            QCOMPARE(lines[i].mid(24), expected[i]);
    }
    file.seek(0);
    const QByteArray all = file.readAll();
    QVERIFY(!all.contains("k7q"));  // the access password never reaches the file
    QVERIFY(!all.contains("9xz1")); // nor the unit's new password
}

// A log write that fails (a full file system, a file deleted while open) is told on the status
// line and ends the log; the Tools menu offers a new one.
void TestWindowLink::failedLogWriteIsToldAndStopsTheLog_data() {
    QTest::addColumn<bool>("full"); // else deleted
    QTest::addColumn<QString>("why");
    QTest::newRow("full file system") << true << "No space left on device";
    QTest::newRow("deleted while open") << false << "the file was deleted";
}

void TestWindowLink::failedLogWriteIsToldAndStopsTheLog() {
    QFETCH(bool, full);
    QFETCH(QString, why);
    FullFolder folder;
    QTemporaryDir dir;
    if (full && !folder.isValid())
        QSKIP("mounting a small tmpfs needs root");
    const QString path = full ? folder.filePath(QStringLiteral("session.log"))
                              : dir.filePath(QStringLiteral("session.log"));
    PtyPair pty;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(pty.path());
    QCOMPARE(f.window->startSessionLog(path), std::nullopt);
    if (full)
        QVERIFY(folder.fill());
    else
        QVERIFY(QFile::remove(path));

    // The unit talks more than the page the log's first line left room in.
    QCOMPARE(pty.send(QByteArray(3 * quorvex::serial::QtSerialLink::MaxChunk, 'x')),
             3 * quorvex::serial::QtSerialLink::MaxChunk);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->sessionLog().isOn(), 5000);
    QVERIFY2(f.window->statusLine()->text().endsWith(
                 QStringLiteral(" · the session log stopped: session.log: ") + why),
             qPrintable(f.window->statusLine()->text()));
    QCOMPARE(f.window->toolsAction(QStringLiteral("LogToFile"))->text(),
             QStringLiteral("Log to file..."));
    QVERIFY(f.errors.isEmpty()); // told on the status line, without a box in the middle of work
    f.window->STATUSClick();     // the frames go on
    QCOMPARE(pty.receive(16), QByteArray("PWD:qbxt,STATUS%"));
}

// Log to file... on a file that exists asks, and does what the operator chose.
void TestWindowLink::existingLogIsAppendedToOrReplaced_data() {
    QTest::addColumn<std::optional<SessionLog::Mode>>("choice");
    QTest::addColumn<bool>("oldLineStays");
    QTest::addColumn<bool>("logging");
    QTest::newRow("append") << std::optional(SessionLog::Mode::Append) << true << true;
    QTest::newRow("replace") << std::optional(SessionLog::Mode::Replace) << false << true;
    QTest::newRow("cancel") << std::optional<SessionLog::Mode>() << true << false;
}

void TestWindowLink::existingLogIsAppendedToOrReplaced() {
    QFETCH(std::optional<SessionLog::Mode>, choice);
    QFETCH(bool, oldLineStays);
    QFETCH(bool, logging);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    const QByteArray old = "2026-12-15T09:00:00.000 -- log started\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    WindowFixture f;
    QStringList asked;
    f.window->setFileChooser([&](const QString &, bool save) { return save ? path : QString(); });
    f.window->setLogModeChooser([&](const QString &file) {
        asked << file;
        return choice;
    });
    f.window->toolsAction(QStringLiteral("LogToFile"))->trigger();
    QCOMPARE(asked, QStringList{path});
    QCOMPARE(f.window->sessionLog().isOn(), logging);
    f.window->stopSessionLog();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    QCOMPARE(now.startsWith(old), oldLineStays);
    QCOMPARE(now.contains("-- log stopped"), logging);
}

void TestWindowLink::logToFileFromTheToolsMenu() {
    QTemporaryDir dir;
    WindowFixture f;
    QPushButton *tools = f.button(Control::Tools);
    QCOMPARE(tools->text(), QStringLiteral("&Tools")); // Alt+T
    QStringList entries;
    for (QAction *action : tools->menu()->actions())
        entries << action->text();
    QCOMPARE(entries.mid(0, 2), (QStringList{"Access password...", "Log to file..."}));

    QSignalSpy asked(f.window.get(), &quorvex::window::TGX26AA::accessPasswordRequested);
    f.window->toolsAction(QStringLiteral("AccessPassword"))->trigger();
    QCOMPARE(asked.size(), 1);

    // Off at start; the operator picks the file; a second trigger stops it.
    QVERIFY(!f.window->sessionLog().isOn());
    QString chosen;
    f.window->setFileChooser([&](const QString &, bool save) { return save ? chosen : QString(); });
    QAction *log = f.window->toolsAction(QStringLiteral("LogToFile"));
    log->trigger(); // cancelled: nothing happens
    QVERIFY(!f.window->sessionLog().isOn());
    chosen = dir.filePath(QStringLiteral("no-such-folder/session.log"));
    log->trigger();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().startsWith(QLatin1String("The session log ")));
    // A FIFO as the log would wait for a reader: refused at once.
    chosen = dir.filePath(QStringLiteral("session.fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    f.window->setLogModeChooser([](const QString &) { return SessionLog::Mode::Append; });
    log->trigger();
    QCOMPARE(f.errors.size(), 2);
    QCOMPARE(f.errors.last(), QStringLiteral("The session log %1 cannot be written: it is a named "
                                             "pipe (FIFO), not a regular file")
                                  .arg(chosen));
    QVERIFY(!f.window->sessionLog().isOn());
    chosen = dir.filePath(QStringLiteral("session.log"));
    log->trigger();
    QVERIFY(f.window->sessionLog().isOn());
    QCOMPARE(log->text(), QStringLiteral("Stop logging"));
    log->trigger();
    QVERIFY(!f.window->sessionLog().isOn());
    QCOMPARE(log->text(), QStringLiteral("Log to file..."));
}

// A lock file any user could put in the lock folder, that is no regular file: Connect says so at
// once, names it, and leaves it; the window does not freeze reading it.
void TestWindowLink::lockThatIsNoFileRefusesConnect() {
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString lock = quorvex::serial::lockFileFor(
        pty.path(), quorvex::serial::DiagnosisPlaces::defaultLockDirs());
    QVERIFY(!lock.isEmpty());
    QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
    WindowFixture f;
    f.connectTo(pty.path());
    const bool fifoStays = QFileInfo(lock).exists() && !QFileInfo(lock).isFile();
    QFile::remove(lock);
    QVERIFY(!f.link.isOpen());
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(
        f.errors.first().startsWith(QLatin1String("Error opening serial port\n\nDevice tried: ")),
        qPrintable(f.errors.first()));
    QVERIFY2(f.errors.first().contains(
                 QStringLiteral("The lock file %1 is a named pipe (FIFO)").arg(lock)),
             qPrintable(f.errors.first()));
    QVERIFY(fifoStays);
}

// The window on a link to a pseudo-terminal; the unit hangs up and another program's new pty gets
// the same number behind the untouched link. The window does not reopen it, so no frame (and no
// access password) reaches that program; when the unit is back on a new pty and its link is made
// anew, the window reopens that one.
void TestWindowLink::strangerOnTheLostNumberGetsNoFrame() {
    QTemporaryDir dir;
    auto unit = std::make_unique<PtyPair>();
    QVERIFY(unit->isValid());
    const QString number = unit->path();
    const QString link = dir.filePath(QStringLiteral("unit.tty"));
    QVERIFY(QFile::link(number, link));
    // The window looks at a lost port's name every half second; here sooner.
    quorvex::session::Pacing pacing;
    pacing.portCheck = 25;
    WindowFixture f(pacing);
    f.window->timer1()->stop();
    f.connectTo(link);
    QVERIFY(f.link.isOpen());

    unit.reset(); // the unit hangs up; its pty goes away
    QTRY_COMPARE_WITH_TIMEOUT(f.errors.size(), 1, 3000);
    QCOMPARE(f.window->statusLine()->text(), link + QStringLiteral(": lost, waiting for it to come "
                                                                   "back"));
    const std::vector<std::unique_ptr<PtyPair>> strangers = ptysUpTo(number);
    QVERIFY(!strangers.empty());
    if (strangers.back()->path() != number)
        QSKIP("another program holds the lost pty's number");
    PtyPair &stranger = *strangers.back();
    QTest::qWait(2 * pacing.portCheck + 200);
    QVERIFY(!f.link.isOpen());
    f.window->STATUSClick();
    QCOMPARE(stranger.drain(300), QByteArray());

    PtyPair back;
    QVERIFY(back.isValid());
    QVERIFY(pointLinkAt(link, back.path()));
    QTRY_VERIFY_WITH_TIMEOUT(f.link.isOpen(), 2000 + pacing.portCheck);
    QCOMPARE(f.window->statusLine()->text(),
             link + QStringLiteral(": reopened, nothing heard from the unit yet"));
    f.window->STATUSClick();
    QCOMPARE(back.receive(16), QByteArray("PWD:qbxt,STATUS%"));
    QCOMPARE(stranger.drain(100), QByteArray());
}

QUORVEX_TEST_MAIN(TestWindowLink)
#include "test_window_link.moc"
