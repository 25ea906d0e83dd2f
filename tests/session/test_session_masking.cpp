// What the session shows of a line that echoes: the access password and a new unit password it
// sent never reach the console lines or the session log, whole or cut into chunks; a console line
// whose end may begin the password shows it as **** until the next chunk decides.
#include "protocol/command.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/scripted_link.h"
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
    void consoleLineWaitsForTheNextChunk_data();
    void consoleLineWaitsForTheNextChunk();
    void readBackRefusalQuotesNoPieceOfThePassword();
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
    // Until the unit's answer is shown: on a busy machine the pieces may come as late chunks.
    const auto answered = [&console] {
        for (const QList<QVariant> &line : console)
            if (line.first().toByteArray().contains("OK"))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 10000);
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

void TestSessionMasking::consoleLineWaitsForTheNextChunk_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("console"); // "line: " a line given, "decided: " rewritten
    QTest::newRow("the unit's refusal cut after the password's first letter")
        << QByteArray("qbxt") << QByteArrayList{"ERROR q", "bxt"}
        << QByteArrayList{"line: ERROR ****", "line: ****"};
    QTest::newRow("a first letter that begins no password")
        << QByteArray("qbxt") << QByteArrayList{"ERROR q", "uit"}
        << QByteArrayList{"line: ERROR ****", "decided: ERROR q", "line: uit"};
    QTest::newRow("a reply ending in a digit password's first digit")
        << QByteArray("0000") << QByteArrayList{"C4:NUL,0", "VL:11.5"}
        << QByteArrayList{"line: C4:NUL,****", "decided: C4:NUL,0", "line: VL:11.5"};
    QTest::newRow("the password whole in a reply")
        << QByteArray("0000") << QByteArrayList{"OTY:0000,0010", "SN OK"}
        << QByteArrayList{"line: OTY:****,001****", "decided: OTY:****,0010", "line: SN OK"};
}

void TestSessionMasking::consoleLineWaitsForTheNextChunk() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, console);
    support::VirtualClock clock;
    support::ScriptedLink link{clock};
    UnitSession session{link, [password] { return password; }, quorvex::session::Pacing{}, clock};
    session.setSleep([](int) {});
    QByteArrayList shown;
    QObject::connect(&session, &UnitSession::consoleLine,
                     [&shown](const QByteArray &line, bool) { shown << "line: " + line; });
    QObject::connect(&session, &UnitSession::consoleLineDecided,
                     [&shown](const QByteArray &line) { shown << "decided: " + line; });
    QVERIFY(!session.open(QStringLiteral("scripted")));
    QVERIFY(session.send(quorvex::protocol::status())); // the session's frames carry the password
    for (const QByteArray &chunk : chunks)
        session.receive(chunk);
    QCOMPARE(shown, console);
}

// "Read  parameter" quotes the one reply it decodes: a refusal cut in the password, the rest of it
// coming after the decode, shows no piece of it.
void TestSessionMasking::readBackRefusalQuotesNoPieceOfThePassword() {
    support::VirtualClock clock;
    support::ScriptedLink link{clock};
    UnitSession session{link, [] { return QByteArray("qbxt"); }, quorvex::session::Pacing{}, clock};
    session.setSleep([](int) {});
    QList<quorvex::session::Problem> problems;
    QObject::connect(&session, &UnitSession::problem,
                     [&problems](const quorvex::session::Problem &p) { problems << p; });
    link.answer("PARAMETER1", {{200, "PASSWORD ERROR q"}, {2000, "bxt"}});
    QVERIFY(!session.open(QStringLiteral("scripted")));
    session.readBack().tickTimer()->start();
    session.readParameter();
    QVERIFY(clock.advanceUntil([&problems] { return !problems.isEmpty(); }, 5000));
    const QString told =
        quorvex::session::wording(problems.first(), quorvex::session::Front::Window);
    QVERIFY2(told.contains(QLatin1String("'PASSWORD ERROR ****'")), qPrintable(told));
    session.stopRun();
}

QUORVEX_TEST_GUILESS_MAIN(TestSessionMasking)
#include "test_session_masking.moc"
