// The conversation with the unit on a real pseudo-terminal, at the tests' pace: one run at a time,
// presses and "Read  parameter" held while Send all or a read of the unit has the line, replies
// decoded only for the read-back that asked for them, and the problems in the operator's words.
#include "profile/send_all.h"
#include "replies/reply_text.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include <QSignalSpy>
#include <QTest>

using quorvex::form::Control;
using quorvex::session::Front;
using quorvex::session::Problem;
using quorvex::session::RunKind;
using quorvex::session::UnitSession;
using support::frame;

Q_DECLARE_METATYPE(quorvex::session::Problem)

namespace {

// The frame of a command of Send all.
QByteArray sent(const quorvex::profile::NamedCommand &command) {
    return quorvex::protocol::assembleFrame("qbxt", command.command);
}

// Three commands of Send all, as the window's SET buttons build them.
QList<quorvex::profile::NamedCommand> threeCommands() {
    auto all = quorvex::profile::commandsFor(quorvex::profile::startProfile(), std::nullopt);
    return all.mid(0, 3);
}

struct SessionFixture {
    PtyPair unit;
    quorvex::serial::QtSerialLink link{nullptr, support::FastSilenceMs};
    UnitSession session{link, [] { return QByteArray("qbxt"); }, support::fastPacing()};
    QList<Problem> problems;
    QList<QList<quorvex::replies::FieldWrite>> writes;

    SessionFixture() {
        QObject::connect(&session, &UnitSession::problem,
                         [this](const Problem &problem) { problems << problem; });
        QObject::connect(&session, &UnitSession::fieldWrites,
                         [this](const QList<quorvex::replies::FieldWrite> &w) { writes << w; });
        const auto failed = session.open(unit.path());
        if (failed)
            qFatal("the pseudo-terminal did not open: %s", qPrintable(failed->message));
    }

    // The window's values of the station field and every other control.
    UnitSession::FieldReader station(const QString &text) const {
        return [text](Control control) -> UnitSession::FieldValue {
            if (control == Control::Edit1)
                return text;
            return 0;
        };
    }
};

} // namespace

class TestUnitSession : public QObject {
    Q_OBJECT
private slots:
    void readParameterDuringSendAllFollowsIt();
    void otherRunsAreRefusedWhileOneRuns();
    void pressesWaitForSendAllAndGoInPressOrder();
    void pressesDuringReadParameterShareTheLine();
    void noFieldIsWrittenFromAnotherCommandsReply();
    void readUnitGathersAProfile();
    void readUnitStopsAtARefusal();
    void readUnitNamesAnEchoingLine();
    void textRefusedWithItsCharacters_data();
    void textRefusedWithItsCharacters();
    void wording_data();
    void wording();
};

void TestUnitSession::readParameterDuringSendAllFollowsIt() {
    SessionFixture f;
    const auto commands = threeCommands();
    QVERIFY(f.session.sendAll(commands));
    QCOMPARE(f.unit.receiveFrame(), sent(commands[0]));
    f.session.readParameter();
    QCOMPARE(f.session.progress()->waiting,
             QStringLiteral("Read parameter follows when Send all ends"));
    // Send all's frames follow one another; PARAMETER1 comes only after the last of them.
    for (qsizetype n = 0; n < commands.size(); ++n) {
        if (n > 0)
            QCOMPARE(f.unit.receiveFrame(), sent(commands[n]));
        f.unit.send(commands[n].name.toLatin1() + " OK");
    }
    QCOMPARE(f.unit.receiveFrame(), frame("PARAMETER1"));
    QCOMPARE(f.session.run(), RunKind::ReadBack);
    QVERIFY(f.session.progress()->waiting.isEmpty());
    QCOMPARE(f.session.lastSendAll()->result.unanswered, QStringList());
}

void TestUnitSession::otherRunsAreRefusedWhileOneRuns() {
    SessionFixture f;
    QVERIFY(f.session.sendAll(threeCommands()));
    QVERIFY(!f.session.readUnit());
    QVERIFY(!f.session.sendAll(threeCommands()));
    QCOMPARE(f.session.run(), RunKind::SendAll);
    f.session.stopRun();
    QCOMPARE(f.unit.receiveFrame(), sent(threeCommands()[0]));
    QCOMPARE(f.unit.drain(100), QByteArray()); // the refused runs sent nothing

    f.session.readParameter();
    QCOMPARE(f.session.run(), RunKind::ReadBack);
    QVERIFY(!f.session.sendAll(threeCommands()));
    QVERIFY(!f.session.readUnit());
    QCOMPARE(f.unit.receiveFrame(), frame("PARAMETER1"));
    QCOMPARE(f.unit.drain(100), QByteArray());
}

void TestUnitSession::pressesWaitForSendAllAndGoInPressOrder() {
    SessionFixture f;
    const auto commands = threeCommands();
    QVERIFY(f.session.sendAll(commands));
    QVERIFY(f.session.press(Control::ENTER1, f.station(QStringLiteral("042"))));
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    QCOMPARE(f.session.progress()->waiting, QStringLiteral("2 presses follow when Send all ends"));
    for (qsizetype n = 0; n < commands.size(); ++n) {
        QCOMPARE(f.unit.receiveFrame(), sent(commands[n]));
        f.unit.send("OK");
    }
    QCOMPARE(f.unit.receiveFrame(), frame("SN:042"));
    QCOMPARE(f.unit.receiveFrame(), frame("STATUS"));
    QCOMPARE(f.session.run(), RunKind::None);
}

void TestUnitSession::pressesDuringReadParameterShareTheLine() {
    SessionFixture f;
    f.session.readParameter();
    QVERIFY(f.session.press(Control::ENTER1, f.station(QStringLiteral("042"))));
    QCOMPARE(f.unit.receiveFrame(), frame("PARAMETER1"));
    QCOMPARE(f.unit.receiveFrame(), frame("SN:042")); // at once, before any tick
}

void TestUnitSession::noFieldIsWrittenFromAnotherCommandsReply() {
    // A unit whose answers to Send all look like a parameter reply: nothing of them reaches the
    // fields, and the read-back that follows decodes only the reply to its own PARAMETER1.
    SessionFixture f;
    f.session.timer1()->stop();
    const auto commands = threeCommands();
    QVERIFY(f.session.sendAll(commands));
    f.session.readParameter();
    for (qsizetype n = 0; n < commands.size(); ++n) {
        QCOMPARE(f.unit.receiveFrame(), sent(commands[n]));
        f.unit.send(support::Parameter1);
    }
    QCOMPARE(f.unit.receiveFrame(), frame("PARAMETER1"));
    QTest::qWait(3 * f.session.pacing().decodeDelay);
    QVERIFY(f.writes.isEmpty());
    QVERIFY(f.problems.isEmpty());
    f.unit.send(support::Parameter1);
    QTRY_COMPARE(f.writes.size(), 1);
    QCOMPARE(f.writes.first(), quorvex::replies::decodeParameter1(support::Parameter1).writes);
}

void TestUnitSession::readUnitGathersAProfile() {
    SessionFixture f;
    QSignalSpy finished(&f.session, &UnitSession::runFinished);
    QVERIFY(f.session.readUnit());
    // Each with the head the unit starts it with: a reply without it is not whole.
    const QByteArray replies[]{"SN:" + support::Parameter1.mid(3),
                               "VL:" + support::Parameter2.mid(3),
                               "K2:" + support::Parameter3.mid(3)};
    for (const QByteArray &reply : replies) {
        QVERIFY(f.unit.receiveFrame().contains("PARAMETER"));
        f.unit.send(reply);
    }
    for (int source = 0; source < 11; ++source) {
        QVERIFY(f.unit.receiveFrame().contains("TEXT"));
        f.unit.send(quorvex::replies::alarmTextMarker(source));
    }
    // The last text ends where the reply to a second READ1TEXT starts; the read ends with it.
    QCOMPARE(f.unit.receiveFrame(), frame("READ1TEXT"));
    f.unit.send(quorvex::replies::alarmTextMarker(0));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<RunKind>(), RunKind::ReadUnit);
    const quorvex::session::ReadUnitOutcome &read = *f.session.lastRead();
    QVERIFY(read.whole());
    quorvex::profile::Profile expected = quorvex::profile::startProfile();
    for (int parameter = 1; parameter <= 3; ++parameter)
        expected.apply(quorvex::replies::decodeParameter(parameter, replies[parameter - 1]).writes);
    for (int source = 0; source < 11; ++source)
        expected.setAlarmText(source, QString()); // each reported, and empty
    QCOMPARE(read.profile, expected);
    QVERIFY(f.writes.isEmpty()); // a read of the unit leaves the window's fields alone
}

void TestUnitSession::readUnitStopsAtARefusal() {
    SessionFixture f;
    QVERIFY(f.session.readUnit());
    QCOMPARE(f.unit.receiveFrame(), frame("PARAMETER1"));
    f.unit.send("PASSWORD ERROR");
    QTRY_COMPARE(f.session.run(), RunKind::None);
    QCOMPARE(f.problems.size(), 1);
    QCOMPARE(f.session.lastRead()->failure, std::optional<Problem>(f.problems.first()));
    QCOMPARE(quorvex::session::wording(f.problems.first(), Front::CommandLine),
             QStringLiteral("The unit answered PARAMETER1 with 'PASSWORD ERROR'; check the access "
                            "password"));
    QCOMPARE(f.unit.drain(300), QByteArray()); // PARAMETER2 never goes
}

void TestUnitSession::readUnitNamesAnEchoingLine() {
    // A loopback plug: the frame comes back, then the unit's whole reply. Nothing is taken.
    SessionFixture f;
    QVERIFY(f.session.readUnit());
    const QByteArray sent = f.unit.receiveFrame();
    QCOMPARE(sent, frame("PARAMETER1"));
    f.unit.send(sent + support::FactoryParameter1);
    QTRY_COMPARE(f.session.run(), RunKind::None);
    QCOMPARE(f.problems, QList<Problem>{quorvex::session::LineEchoes{}});
    QCOMPARE(f.session.lastRead()->failure, std::optional<Problem>(f.problems.first()));
    QVERIFY(!f.session.lastRead()->whole());
    QCOMPARE(quorvex::session::withFullStop(
                 quorvex::session::wording(f.problems.first(), Front::CommandLine)),
             QStringLiteral("The line echoes what is sent: a loopback plug or an echoing "
                            "adaptor? Nothing more was sent."));
    QCOMPARE(f.unit.drain(300), QByteArray()); // PARAMETER2 never goes
}

void TestUnitSession::textRefusedWithItsCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("percent") << QStringLiteral("0%1")
                             << "The station number holds '%', which ends a frame on the unit's "
                                "line; nothing was sent";
    QTest::newRow("XOFF") << QStringLiteral("0\x13")
                          << "The station number holds the control character \\u0013, which "
                             "would steer the unit's line; nothing was sent";
    QTest::newRow("emoji") << QString::fromUtf8("0🚨")
                           << QString::fromUtf8("The station number holds characters the unit's "
                                                "code page cannot hold (🚨); nothing was sent");
}

void TestUnitSession::textRefusedWithItsCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    SessionFixture f;
    QVERIFY(!f.session.press(Control::ENTER1, f.station(text)));
    QCOMPARE(f.problems.size(), 1);
    QCOMPARE(quorvex::session::wording(f.problems.first(), Front::Window), message);
    QCOMPARE(f.unit.drain(100), QByteArray());
}

void TestUnitSession::wording_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("commandLine");
    const QString refusal =
        QStringLiteral("The unit answered PARAMETER2 with 'PASSWORD ERROR'; check the access "
                       "password");
    QTest::newRow("refused, password")
        << Problem(quorvex::session::Refused{2, "PASSWORD ERROR"})
        << refusal + QStringLiteral(" (Access password...)") << refusal;
    const QString other =
        QStringLiteral("The unit answered PARAMETER1 with 'ERROR', which is no parameter reply");
    QTest::newRow("refused, other")
        << Problem(quorvex::session::Refused{1, "ERROR\r\n"})
        << other + QStringLiteral("; the fields keep their values") << other;
    QTest::newRow("conversion") << Problem(quorvex::session::ConversionError{
                                       3, "'x' is not a valid integer value"})
                                << "'x' is not a valid integer value"
                                << "PARAMETER3: 'x' is not a valid integer value";
    const QString silent = QStringLiteral("The unit did not answer PARAMETER2; check that it is "
                                          "switched on and connected to this port");
    QTest::newRow("no answer") << Problem(quorvex::session::NoAnswer{2}) << silent << silent;
    QTest::newRow("port lost") << Problem(quorvex::session::PortLost{"COM3"})
                               << "Serial port COM3 is no longer available"
                               << "The port COM3 went away before the unit was done; check the "
                                  "cable and the adaptor";
    const QString tooLong = QStringLiteral("The frame is 70012 bytes long; the serial line takes "
                                           "at most 65535 bytes in one frame, so nothing was sent");
    QTest::newRow("frame too long")
        << Problem(quorvex::session::FrameTooLong{70012}) << tooLong << tooLong;
}

void TestUnitSession::wording() {
    QFETCH(Problem, problem);
    QFETCH(QString, window);
    QFETCH(QString, commandLine);
    QCOMPARE(quorvex::session::wording(problem, Front::Window), window);
    QCOMPARE(quorvex::session::wording(problem, Front::CommandLine), commandLine);
}

QUORVEX_TEST_GUILESS_MAIN(TestUnitSession)
#include "test_unit_session.moc"
