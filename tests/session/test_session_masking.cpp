// What the session shows of a line that echoes: the access password and a new unit password it
// sent never reach the console lines or the session log, whole or cut into chunks.
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using quorvex::session::UnitSession;

class TestSessionMasking : public QObject {
    Q_OBJECT
private slots:
    void echoShowsNoPassword_data();
    void echoShowsNoPassword();
};

void TestSessionMasking::echoShowsNoPassword_data() {
    QTest::addColumn<int>("cut"); // where the echo is cut into two chunks; 0: one chunk
    QTest::newRow("whole") << 0;
    QTest::newRow("in the access password") << 6;
    QTest::newRow("in the new password's marker") << 13;
    QTest::newRow("in the new password") << 18;
}

void TestSessionMasking::echoShowsNoPassword() {
    QFETCH(int, cut);
    PtyPair unit;
    quorvex::serial::QtSerialLink link{nullptr, support::FastSilenceMs};
    UnitSession session{link, [] { return QByteArray("qbxt"); }, support::fastPacing()};
    QSignalSpy console(&session, &UnitSession::consoleLine);
    QVERIFY(!session.open(unit.path()));
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("session.log"));
    QCOMPARE(session.startLog(log), std::nullopt);

    // The unit's new password, from its field.
    QVERIFY(session.press(
        quorvex::form::Control::ENTER3,
        [](quorvex::form::Control) -> UnitSession::FieldValue { return QStringLiteral("9876"); }));
    const QByteArray echo = unit.receiveFrame();
    QCOMPARE(echo, QByteArray("PWD:qbxt,NEWPWD:9876%"));
    if (cut == 0) {
        unit.send(echo);
    } else {
        unit.send(echo.left(cut));
        QTest::qWait(4 * support::FastSilenceMs); // a chunk of its own
        unit.send(echo.mid(cut));
    }
    unit.send("NEWPWD OK");
    QTRY_VERIFY_WITH_TIMEOUT(!console.isEmpty(), 5000);
    QTest::qWait(4 * support::FastSilenceMs);
    session.stopLog();

    QByteArray shown;
    for (const QList<QVariant> &line : console)
        shown += line.first().toByteArray() + '\n';
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // What the frames and chunks say, without the time before each and without the log's own
    // lines (the first names the port and the time, whose digits may be anything).
    QByteArray logged;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray text = line.mid(line.indexOf(' ') + 1);
        if (!text.startsWith("-- "))
            logged += text + '\n';
    }
    QVERIFY2(logged.contains("<- "), logged);
    for (const QByteArray &text : {shown, logged}) {
        QVERIFY2(!text.contains("qb") && !text.contains("xt,") && !text.contains("98") &&
                     !text.contains("76"),
                 text);
    }
    QVERIFY2(shown.contains("NEWPWD"), shown); // the rest of what came stays
}

QUORVEX_TEST_GUILESS_MAIN(TestSessionMasking)
#include "test_session_masking.moc"
