// The conversation with the unit on a scripted link and a virtual clock, at the production pace
// without waiting for it: one run at a time, presses and "Read  parameter" held while Send all or a
// read of the unit has the line, replies decoded only for the read-back that asked for them, Send
// all stopping at the first refusal and reading each answer whole, a lost port ending the run
// before it is told, the link's status, and the problems in the operator's words.
#include "profile/send_all.h"
#include "replies/reply_text.h"
#include "session/held_presses.h"
#include "session/unit_session.h"
#include "support/scripted_link.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using quorvex::form::Control;
using quorvex::session::Front;
using quorvex::session::HeldPresses;
using quorvex::session::Problem;
using quorvex::session::RunKind;
using quorvex::session::UnitSession;
using support::frame;
using support::ScriptedLink;

Q_DECLARE_METATYPE(quorvex::session::Problem)

namespace {

// Send all's commands for the window's start values: SN, CTR1, CTR2, ALMNU1, ADVALE1, ADVALE2,
// POWVL, ...
QList<quorvex::profile::NamedCommand> startCommands() {
    return quorvex::profile::commandsFor(quorvex::profile::startProfile(), std::nullopt);
}

QList<quorvex::profile::NamedCommand> threeCommands() {
    return startCommands().mid(0, 3);
}

// A unit that answers everything as a unit fresh from the factory with these replies does:
// parameter replies, each alarm text with its marker, and every command confirmed.
ScriptedLink::Answer wholeUnit(const QByteArray &keyword) {
    // Each with the head the unit starts it with: a reply without it is not whole.
    if (keyword == "PARAMETER1")
        return {{200, "SN:" + support::Parameter1.mid(3)}};
    if (keyword == "PARAMETER2")
        return {{200, "VL:" + support::Parameter2.mid(3)}};
    if (keyword == "PARAMETER3")
        return {{200, "K2:" + support::Parameter3.mid(3)}};
    const int source = quorvex::replies::alarmSourceRead(keyword);
    if (source >= 0)
        return {{100, quorvex::replies::alarmTextMarker(source)}};
    return ScriptedLink::confirmed(keyword);
}

struct ScriptedSession {
    support::VirtualClock clock;
    ScriptedLink link{clock};
    UnitSession session{link, [] { return QByteArray("qbxt"); }, quorvex::session::Pacing{}, clock};
    QList<Problem> problems;
    QList<QList<quorvex::replies::FieldWrite>> writes;
    QStringList events; // "finished", "problem" in the order the front ends hear them

    ScriptedSession() {
        session.setSleep([](int) {});
        QObject::connect(&session, &UnitSession::problem, [this](const Problem &problem) {
            problems << problem;
            events << QStringLiteral("problem");
        });
        QObject::connect(&session, &UnitSession::runFinished,
                         [this] { events << QStringLiteral("finished"); });
        QObject::connect(&session, &UnitSession::fieldWrites,
                         [this](const QList<quorvex::replies::FieldWrite> &w) { writes << w; });
        link.answerOthers(wholeUnit);
        if (session.open(QStringLiteral("scripted")))
            qFatal("the scripted link did not open");
    }

    // The window's values of the station field and every other control.
    static UnitSession::FieldReader station(const QString &text) {
        return [text](Control control) -> UnitSession::FieldValue {
            if (control == Control::Edit1)
                return text;
            return 0;
        };
    }
    bool runEnds(qint64 bound = 120000) {
        return clock.advanceUntil([this] { return session.run() == RunKind::None; }, bound);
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
    void heldPressesStayOutOfAHeldReadBack();
    void heldPressesAreCounted_data();
    void heldPressesAreCounted();
    void noFieldIsWrittenFromAnotherCommandsReply();
    void readUnitGathersAProfile();
    void readOfSomeTextsAsksForThemAlone();
    void readUnitStopsAtARefusal();
    void readUnitNamesAnEchoingLine();
    void sendAllStopsAtTheFirstRefusal_data();
    void sendAllStopsAtTheFirstRefusal();
    void sendAllReadsEachAnswerWhole_data();
    void sendAllReadsEachAnswerWhole();
    void answerNeverWholeIsNamed();
    void sendAllStopsAtAnEchoingLine_data();
    void sendAllStopsAtAnEchoingLine();
    void lostPortEndsTheRunThenTells_data();
    void lostPortEndsTheRunThenTells();
    void statusHeardAndNoReply();
    void resultGoesWithThePort();
    void openFailsAndCloses();
    void logHoldsEveryFrameAndChunk();
    void sameDeviceBackIsReopened();
    void textRefusedWithItsCharacters_data();
    void textRefusedWithItsCharacters();
    void wording_data();
    void wording();
};

void TestUnitSession::readParameterDuringSendAllFollowsIt() {
    ScriptedSession f;
    QVERIFY(f.session.sendAll(threeCommands()));
    f.session.readParameter();
    QCOMPARE(f.session.progress()->waiting,
             QStringLiteral("Read parameter follows when Send all ends"));
    // Send all's frames follow one another; PARAMETER1 comes only after the last of them.
    QVERIFY(f.clock.advanceUntil([&] { return f.session.run() == RunKind::ReadBack; }));
    QCOMPARE(f.link.keywords(), (QList<QByteArray>{"SN", "CTR1", "CTR2", "PARAMETER1"}));
    QVERIFY(f.session.progress()->waiting.isEmpty());
    QCOMPARE(f.session.lastSendAll()->result.unanswered, QStringList());
    QCOMPARE(f.session.lastSendAll()->accepted, (QStringList{"SN", "CTR1", "CTR2"}));
}

void TestUnitSession::otherRunsAreRefusedWhileOneRuns() {
    ScriptedSession f;
    QVERIFY(f.session.sendAll(threeCommands()));
    QVERIFY(!f.session.readUnit());
    QVERIFY(!f.session.sendAll(threeCommands()));
    QCOMPARE(f.session.run(), RunKind::SendAll);
    f.session.stopRun();
    QCOMPARE(f.session.run(), RunKind::None);
    f.clock.advance(5000);
    QCOMPARE(f.link.keywords(), QList<QByteArray>{"SN"}); // the refused runs sent nothing

    f.session.readParameter();
    QCOMPARE(f.session.run(), RunKind::ReadBack);
    QVERIFY(!f.session.sendAll(threeCommands()));
    QVERIFY(!f.session.readUnit());
    QCOMPARE(f.link.keywords(), (QList<QByteArray>{"SN", "PARAMETER1"}));
}

void TestUnitSession::pressesWaitForSendAllAndGoInPressOrder() {
    ScriptedSession f;
    QVERIFY(f.session.sendAll(threeCommands()));
    QVERIFY(f.session.press(Control::ENTER1, f.station(QStringLiteral("042"))));
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    QCOMPARE(f.session.progress()->waiting, QStringLiteral("2 presses follow when Send all ends"));
    QVERIFY(f.runEnds());
    QCOMPARE(f.link.keywords(), (QList<QByteArray>{"SN", "CTR1", "CTR2", "SN", "STATUS"}));
    QCOMPARE(f.link.frames()[3], frame("SN:042"));
}

void TestUnitSession::pressesDuringReadParameterShareTheLine() {
    ScriptedSession f;
    f.session.readParameter();
    QVERIFY(f.session.press(Control::ENTER1, f.station(QStringLiteral("042"))));
    // At once, before any tick.
    QCOMPARE(f.link.frames(), (QList<QByteArray>{frame("PARAMETER1"), frame("SN:042")}));
}

// A "Read  parameter" that waited for Send all starts once the presses before it have had their
// answers, and the presses after it go once its requests have had their replies: no press's
// answer is taken for a parameter reply.
void TestUnitSession::heldPressesStayOutOfAHeldReadBack() {
    ScriptedSession f;
    f.session.readBack().tickTimer()->start();
    f.link.answer("STATUS", {{100, "QUORVEX SIM V1.0"}});
    QVERIFY(f.session.sendAll(threeCommands()));
    QVERIFY(f.session.press(Control::ENTER1, f.station(QStringLiteral("042"))));
    f.session.readParameter();
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    QCOMPARE(f.session.progress()->waiting,
             QStringLiteral("Read parameter and 2 presses follow when Send all ends"));
    QVERIFY(f.clock.advanceUntil([&] { return f.link.keywords().contains("STATUS"); }));
    QVERIFY(f.runEnds());
    const QList<QByteArray> sent = f.link.keywords();
    const qsizetype parameter1 = sent.indexOf("PARAMETER1");
    QCOMPARE(sent.mid(0, parameter1), (QList<QByteArray>{"SN", "CTR1", "CTR2", "SN"}));
    QVERIFY(!f.link.writtenWhileAnswering()[parameter1]); // SN:042's answer was in
    QCOMPARE(sent.last(), QByteArray("STATUS"));
    QVERIFY(!f.link.writtenWhileAnswering().last()); // the read-back's last reply was in
    QCOMPARE(sent.count("PARAMETER1"), 1);
    QVERIFY(sent.contains("RDACH2TEXT")); // the read-back's last request went before STATUS
    QVERIFY(f.problems.isEmpty());
    QCOMPARE(f.writes.first(), quorvex::replies::decodeParameter1(support::Parameter1).writes);
}

// What waits is said in the count's own words, one press or several, with or without a read-back.
void TestUnitSession::heldPressesAreCounted_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<QString>("waiting");
    QTest::newRow("nothing") << 0 << false << QString();
    QTest::newRow("a read-back") << 0 << true << "Read parameter follows when Send all ends";
    QTest::newRow("one press") << 1 << false << "1 press follows when Send all ends";
    QTest::newRow("two presses") << 2 << false << "2 presses follow when Send all ends";
    QTest::newRow("a read-back and one press")
        << 1 << true << "Read parameter and 1 press follow when Send all ends";
    QTest::newRow("a read-back and eleven presses")
        << 11 << true << "Read parameter and 11 presses follow when Send all ends";
}

void TestUnitSession::heldPressesAreCounted() {
    QFETCH(int, presses);
    QFETCH(bool, readBack);
    QFETCH(QString, waiting);
    HeldPresses held;
    for (int i = 0; i < presses; ++i) {
        held.hold({"STATUS"});
        if (readBack && i == 0)
            held.holdReadBack();
    }
    if (readBack)
        held.holdReadBack(); // asked again: still one
    QCOMPARE(held.waiting(QStringLiteral("Send all")), waiting);
}

void TestUnitSession::noFieldIsWrittenFromAnotherCommandsReply() {
    // A unit whose answers to Send all look like a parameter reply: nothing of them reaches the
    // fields, and the read-back that follows decodes only the reply to its own PARAMETER1.
    ScriptedSession f;
    f.link.answerOthers([](const QByteArray &) -> ScriptedLink::Answer {
        return {{50, support::Parameter1}};
    });
    f.link.answer("PARAMETER1", {});
    QVERIFY(f.session.sendAll(threeCommands()));
    f.session.readParameter();
    QVERIFY(f.clock.advanceUntil([&] { return f.session.run() == RunKind::ReadBack; }));
    f.clock.advance(3 * f.session.pacing().decodeDelay);
    QVERIFY(f.writes.isEmpty());
    QVERIFY(f.problems.isEmpty());
    f.link.speak(support::Parameter1);
    f.clock.advance(f.session.pacing().decodeDelay);
    QCOMPARE(f.writes.size(), 1);
    QCOMPARE(f.writes.first(), quorvex::replies::decodeParameter1(support::Parameter1).writes);
}

void TestUnitSession::readUnitGathersAProfile() {
    ScriptedSession f;
    QVERIFY(f.session.readUnit());
    QVERIFY(f.runEnds());
    QCOMPARE(f.events, QStringList{"finished"});
    const quorvex::session::ReadUnitOutcome &read = *f.session.lastRead();
    QVERIFY(read.whole());
    quorvex::profile::Profile expected = quorvex::profile::startProfile();
    expected.apply(quorvex::replies::decodeParameter1(support::Parameter1).writes);
    expected.apply(quorvex::replies::decodeParameter2(support::Parameter2).writes);
    expected.apply(quorvex::replies::decodeParameter3(support::Parameter3).writes);
    for (int source = 0; source < 11; ++source)
        expected.setAlarmText(source, QString()); // each reported, and empty
    QCOMPARE(read.profile, expected);
    QVERIFY(f.writes.isEmpty()); // a read of the unit leaves the window's fields alone
}

// The texts table reads a few texts: their requests (each twice, so that two reads agree) and the
// fence, nothing else, at the production pace; another run refuses it.
void TestUnitSession::readOfSomeTextsAsksForThemAlone() {
    ScriptedSession f;
    f.link.answer("RDACH1TEXT", {{100, "ACH1TEXT:tank low"}});
    QVERIFY(f.session.readAlarmTexts({2, 9}));
    QCOMPARE(f.session.run(), RunKind::ReadUnit);
    QVERIFY(!f.session.readAlarmTexts({0}));
    QVERIFY(!f.session.readUnit());
    // The operator is told what has the line by its own name, not as a Compare.
    QCOMPARE(f.session.runName(), QStringLiteral("Read alarm texts"));
    f.session.readParameter();
    QCOMPARE(f.session.progress()->waiting,
             QStringLiteral("Read parameter follows when Read alarm texts ends"));
    QVERIFY(f.clock.advanceUntil([&] { return f.session.run() == RunKind::ReadBack; }));
    QCOMPARE(f.link.keywords(), (QList<QByteArray>{"READ3TEXT", "READ3TEXT", "RDACH1TEXT",
                                                   "RDACH1TEXT", "READ1TEXT", "PARAMETER1"}));
    f.session.stopRun();
    const quorvex::session::ReadUnitOutcome &read = *f.session.lastRead();
    QVERIFY(read.whole());
    QCOMPARE(read.onlyTexts, std::optional(QList<int>{2, 9}));
    quorvex::profile::Profile expected; // no start values: nothing else was asked
    expected.setAlarmText(2, QString());
    expected.setAlarmText(9, QStringLiteral("tank low"));
    QCOMPARE(read.profile, expected);
    QVERIFY(f.problems.isEmpty());
    // A whole read of the unit after it is one again.
    QVERIFY(f.session.readUnit());
    QVERIFY(f.runEnds());
    QVERIFY(!f.session.lastRead()->onlyTexts);
}

void TestUnitSession::readUnitStopsAtARefusal() {
    ScriptedSession f;
    f.link.answer("PARAMETER1", {{100, "PASSWORD ERROR"}});
    QVERIFY(f.session.readUnit());
    QVERIFY(f.runEnds());
    QCOMPARE(f.problems.size(), 1);
    QCOMPARE(f.session.lastRead()->failure, std::optional<Problem>(f.problems.first()));
    QCOMPARE(quorvex::session::wording(f.problems.first(), Front::CommandLine),
             QStringLiteral("The unit answered PARAMETER1 with 'PASSWORD ERROR'; check the access "
                            "password"));
    f.clock.advance(5000);
    QCOMPARE(f.link.keywords(), QList<QByteArray>{"PARAMETER1"}); // PARAMETER2 never goes
}

void TestUnitSession::readUnitNamesAnEchoingLine() {
    // A loopback plug: the frame comes back, then the unit's whole reply. Nothing is taken.
    ScriptedSession f;
    f.link.answer("PARAMETER1", {{50, frame("PARAMETER1") + support::FactoryParameter1}});
    QVERIFY(f.session.readUnit());
    QVERIFY(f.runEnds());
    QCOMPARE(f.events, (QStringList{"finished", "problem"}));
    QCOMPARE(f.problems, QList<Problem>{quorvex::session::LineEchoes{}});
    QCOMPARE(f.session.lastRead()->failure, std::optional<Problem>(f.problems.first()));
    QVERIFY(!f.session.lastRead()->whole());
    QCOMPARE(f.session.lastRead()->profile, quorvex::profile::startProfile());
    QCOMPARE(quorvex::session::withFullStop(
                 quorvex::session::wording(f.problems.first(), Front::CommandLine)),
             QStringLiteral("The line echoes what is sent: a loopback plug or an echoing "
                            "adaptor? Nothing more was sent."));
    f.clock.advance(5000);
    QCOMPARE(f.link.keywords(), QList<QByteArray>{"PARAMETER1"}); // PARAMETER2 never goes
}

void TestUnitSession::sendAllStopsAtTheFirstRefusal_data() {
    QTest::addColumn<ScriptedLink::Answer>("answer");
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<bool>("password");
    QTest::newRow("ERROR") << ScriptedLink::Answer{{50, "ERROR"}} << QByteArray("ERROR") << false;
    QTest::newRow("PASSWORD ERROR")
        << ScriptedLink::Answer{{50, "PASSWORD ERROR"}} << QByteArray("PASSWORD ERROR") << true;
    QTest::newRow("ERROR!") << ScriptedLink::Answer{{50, "ERROR!"}} << QByteArray("ERROR!")
                            << false;
    QTest::newRow("PASSWORD ERROR.") << ScriptedLink::Answer{{50, "PASSWORD ERROR.\r\n"}}
                                     << QByteArray("PASSWORD ERROR.\r\n") << true;
    QTest::newRow("error") << ScriptedLink::Answer{{50, "error"}} << QByteArray("error") << false;
    QTest::newRow("ERR") << ScriptedLink::Answer{{50, "ERR"}} << QByteArray("ERR") << false;
    QTest::newRow("noise byte first") << ScriptedLink::Answer{{50, "\xff"
                                                                   "ERROR"}}
                                      << QByteArray("\xff"
                                                    "ERROR")
                                      << false;
    QTest::newRow("in two halves, a long pause between")
        << ScriptedLink::Answer{{500, "PASSWORD E"}, {1500, "RROR"}} << QByteArray("PASSWORD ERROR")
        << true;
}

// POWVL, the seventh command, is refused: nothing after it goes, the outcome names it in the
// unit's words, and the operator is told once the run has ended.
void TestUnitSession::sendAllStopsAtTheFirstRefusal() {
    QFETCH(ScriptedLink::Answer, answer);
    QFETCH(QByteArray, words);
    QFETCH(bool, password);
    ScriptedSession f;
    f.link.answer("POWVL", answer);
    QVERIFY(f.session.sendAll(startCommands()));
    QVERIFY(f.runEnds());
    f.clock.advance(5000);
    QCOMPARE(f.link.keywords().size(), 7);
    QCOMPARE(f.link.keywords().last(), QByteArray("POWVL"));
    const quorvex::profile::SendAllResult &result = f.session.lastSendAll()->result;
    QCOMPARE(result.refused,
             std::optional(quorvex::profile::CommandRefusal{QStringLiteral("POWVL"), words}));
    QVERIFY(!f.session.lastSendAll()->accepted.contains(QStringLiteral("POWVL")));
    QVERIFY(result.summary({}).contains(QStringLiteral("POWVL")));
    QVERIFY(!result.summary({}).contains(QStringLiteral("answered")));
    QCOMPARE(result.refused->accessPassword(), password);
    QCOMPARE(f.events, (QStringList{"finished", "problem"}));
    const QString told = quorvex::session::wording(f.problems.first(), Front::CommandLine);
    QVERIFY2(told.startsWith(QStringLiteral("The unit refused POWVL")), qPrintable(told));
    QCOMPARE(told.contains(QStringLiteral("access password")), password);
}

void TestUnitSession::sendAllReadsEachAnswerWhole_data() {
    QTest::addColumn<int>("pause"); // milliseconds inside each answer
    QTest::newRow("no pause") << -1;
    QTest::newRow("100 ms") << 100;
    QTest::newRow("300 ms, as long as the quiet wait") << 300;
    QTest::newRow("1500 ms, longer than the quiet wait") << 1500;
}

// Each answer comes 500 ms after its command, in two halves with a pause between: it is paired
// with its own command, no frame goes while the unit is still answering, and nothing is left
// queued at the unit when the run ends.
void TestUnitSession::sendAllReadsEachAnswerWhole() {
    QFETCH(int, pause);
    ScriptedSession f;
    f.link.answerOthers([pause](const QByteArray &keyword) -> ScriptedLink::Answer {
        const QByteArray whole = keyword + " OK";
        if (pause < 0)
            return {{500, whole}};
        return {{500, whole.left(whole.size() / 2)}, {pause, whole.mid(whole.size() / 2)}};
    });
    const auto commands = startCommands();
    QVERIFY(f.session.sendAll(commands));
    QVERIFY(f.runEnds(600000));
    QCOMPARE(f.link.queued(), 0);
    QCOMPARE(f.link.writtenWhileAnswering(), QList<bool>(commands.size(), false));
    const quorvex::profile::SendAllResult &result = f.session.lastSendAll()->result;
    for (qsizetype n = 0; n < commands.size(); ++n)
        QCOMPARE(result.replies[n], commands[n].name.toLatin1() + " OK");
    QCOMPARE(result.unread, QStringList());
    QCOMPARE(result.summary({}),
             QStringLiteral("%1 commands sent and answered.").arg(commands.size()));
}

// An answer that begins as the unit's words and never ends is named as not read whole.
void TestUnitSession::answerNeverWholeIsNamed() {
    ScriptedSession f;
    f.link.answer("CTR1", {{50, "CTR"}});
    QVERIFY(f.session.sendAll(threeCommands()));
    QVERIFY(f.runEnds());
    const quorvex::profile::SendAllResult &result = f.session.lastSendAll()->result;
    QCOMPARE(result.unread, QStringList{"CTR1"});
    QCOMPARE(result.summary({}), QStringLiteral("3 commands sent; answers not read whole: CTR1."));
}

void TestUnitSession::sendAllStopsAtAnEchoingLine_data() {
    QTest::addColumn<QByteArray>("after"); // what the unit says after the echo
    QTest::newRow("then the unit's OK") << QByteArray("CTR1 OK");
    QTest::newRow("then a refusal") << QByteArray("ERROR");
    QTest::newRow("then nothing") << QByteArray();
}

// An echoing line sends back CTR1's frame before the unit's answer: the run stops there, at once,
// and nothing after CTR1 goes.
void TestUnitSession::sendAllStopsAtAnEchoingLine() {
    QFETCH(QByteArray, after);
    ScriptedSession f;
    const auto commands = threeCommands();
    const QByteArray sent = quorvex::protocol::assembleFrame("qbxt", commands[1].command);
    f.link.answer("CTR1", {{10, sent}, {40, after}});
    QVERIFY(f.session.sendAll(commands));
    QVERIFY(f.runEnds());
    f.clock.advance(5000);
    QCOMPARE(f.link.keywords(), (QList<QByteArray>{"SN", "CTR1"}));
    const quorvex::profile::SendAllResult &result = f.session.lastSendAll()->result;
    QCOMPARE(result.echoed, QStringLiteral("CTR1"));
    QCOMPARE(result.summary({}),
             QStringLiteral("Stopped at CTR1, command 2 of 3: the line echoes what is sent."));
    QCOMPARE(result.sent, 2);
    QVERIFY(!f.session.lastSendAll()->accepted.contains(QStringLiteral("CTR1")));
    QVERIFY(!result.summary({}).contains(QStringLiteral("answered")));
    QCOMPARE(f.events, (QStringList{"finished", "problem"}));
    QCOMPARE(f.problems, QList<Problem>{quorvex::session::LineEchoes{}});
}

// "Read  parameter" keeps its timing across the loss, as the window always has.
void TestUnitSession::lostPortEndsTheRunThenTells_data() {
    QTest::addColumn<RunKind>("run");
    QTest::addColumn<RunKind>("after");
    QTest::addColumn<QStringList>("events");
    // Which run the loss cut (and where: the command or request in flight), so that the
    // operator knows what to press again.
    QTest::addColumn<QString>("lostRun");
    QTest::addColumn<bool>("goesOn");
    const QStringList endedThenTold{"finished", "problem"};
    QTest::newRow("Send all") << RunKind::SendAll << RunKind::None << endedThenTold << "Send all"
                              << false;
    QTest::newRow("read of the unit")
        << RunKind::ReadUnit << RunKind::None << endedThenTold << "Compare with unit" << false;
    QTest::newRow("Read parameter") << RunKind::ReadBack << RunKind::ReadBack
                                    << QStringList{"problem"} << "Read parameter" << true;
    QTest::newRow("no run") << RunKind::None << RunKind::None << QStringList{"problem"} << ""
                            << false;
}

void TestUnitSession::lostPortEndsTheRunThenTells() {
    QFETCH(RunKind, run);
    QFETCH(RunKind, after);
    QFETCH(QStringList, events);
    QFETCH(QString, lostRun);
    QFETCH(bool, goesOn);
    ScriptedSession f;
    f.session.readBack().tickTimer()->start();
    if (run == RunKind::SendAll)
        QVERIFY(f.session.sendAll(startCommands()));
    else if (run == RunKind::ReadUnit)
        QVERIFY(f.session.readUnit());
    else if (run == RunKind::ReadBack)
        f.session.readParameter();
    f.clock.advance(100);
    QCOMPARE(f.session.run(), run);
    const QString inFlight = run == RunKind::None ? QString() : f.session.progress()->at;
    QCOMPARE(inFlight.isEmpty(), run == RunKind::None);
    f.link.lose();
    QCOMPARE(f.session.run(), after);
    QCOMPARE(f.events, events);
    const auto *lost = std::get_if<quorvex::session::PortLost>(&f.problems.first());
    QVERIFY(lost);
    QCOMPARE(lost->run, lostRun);
    QCOMPARE(lost->at, inFlight);
    QCOMPARE(lost->runGoesOn, goesOn);
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Lost);
    if (run == RunKind::ReadUnit)
        QCOMPARE(f.session.lastRead()->failure, std::optional<Problem>(f.problems.first()));
}

void TestUnitSession::statusHeardAndNoReply() {
    ScriptedSession f;
    f.link.answer("STATUS", {});
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Open);
    QCOMPARE(f.session.status().heardSecondsAgo, std::optional<qint64>());
    f.link.speak("hello");
    f.clock.advance(5400);
    QCOMPARE(f.session.status().heardSecondsAgo, std::optional<qint64>(5));
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    f.clock.advance(f.session.pacing().replyNotice - 1);
    QVERIFY(!f.session.status().noReply);
    f.clock.advance(1);
    QVERIFY(f.session.status().noReply);
    f.link.speak("late");
    QVERIFY(!f.session.status().noReply);
    QCOMPARE(f.session.status().heardSecondsAgo, std::optional<qint64>(0));
}

// A run's result belongs to the port it ran on: it stays through a loss (it may say what to do
// when the port is back), and goes when the port closes or another opens.
void TestUnitSession::resultGoesWithThePort() {
    ScriptedSession f;
    const QString found = QStringLiteral("3 settings differ.");
    f.session.setNotice(found);
    f.link.lose();
    QCOMPARE(f.session.status().notice, found);
    f.session.close();
    QVERIFY(f.session.status().notice.isEmpty());
    QVERIFY(!f.session.open(QStringLiteral("COM3")));
    f.session.setNotice(found);
    QVERIFY(!f.session.open(QStringLiteral("COM4"))); // another unit
    QVERIFY(f.session.status().notice.isEmpty());
    f.session.setNotice(found);
    f.link.refuseOpen(QStringLiteral("Error opening serial port"));
    QVERIFY(f.session.open(QStringLiteral("COM3")));
    QVERIFY(f.session.status().notice.isEmpty());
}

void TestUnitSession::openFailsAndCloses() {
    ScriptedSession f;
    f.session.setNotice(QStringLiteral("3 settings differ."));
    f.link.refuseOpen(QStringLiteral("Error opening serial port"));
    const auto failed = f.session.open(QStringLiteral("COM9"));
    QVERIFY(failed);
    QCOMPARE(failed->message, QStringLiteral("Error opening serial port"));
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Failed);
    QVERIFY(!f.session.press(Control::STATUS, f.station({}))); // dropped without a word
    QVERIFY(f.problems.isEmpty());
    QVERIFY(!f.session.open(QStringLiteral("COM9")));
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    QVERIFY(f.session.status().notice.isEmpty()); // told, and gone with the next frame
    f.session.close();
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Closed);
    QVERIFY(!f.session.isOpen());
}

// Every frame and every chunk in the order of the line, the access password masked; the status
// names the log while it runs.
void TestUnitSession::logHoldsEveryFrameAndChunk() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("session.log"));
    ScriptedSession f;
    f.link.answer("STATUS", {{100, "SYSTEM "}, {50, "NORMAL"}});
    QCOMPARE(f.session.startLog(path), std::optional<QString>());
    QCOMPARE(f.session.status().logFile, path);
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    f.clock.advance(1000);
    f.session.stopLog();
    QVERIFY(f.session.status().logFile.isEmpty());
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(!text.contains("qbxt"), text.constData());
    const qsizetype sent = text.indexOf("PWD:****,STATUS%");
    const qsizetype first = text.indexOf("SYSTEM ");
    const qsizetype second = text.indexOf("NORMAL");
    QVERIFY2(sent >= 0 && sent < first && first < second, text.constData());
}

// A port behind a link that is made anew after the loss (as the simulated unit re-points its link)
// is the same device back: the session reopens it while the operator wants it, and the next press
// goes out. The replug watcher looks at the file system on the session's clock.
void TestUnitSession::sameDeviceBackIsReopened() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString port = dir.filePath(QStringLiteral("unit.tty"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), port));
    ScriptedSession f;
    const int look = f.session.pacing().portCheck;
    QVERIFY(!f.session.open(port));
    f.link.lose();
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Lost);
    QVERIFY(f.session.status().reopensItself);
    f.clock.advance(3 * look);
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Lost); // not yet back
    // Made anew beside the old one, then over it: a new link, never the old one's number again.
    const QString made = dir.filePath(QStringLiteral("made.tty"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), made));
    QVERIFY(::rename(QFile::encodeName(made).constData(), QFile::encodeName(port).constData()) ==
            0);
    // Back at the next look, not before it.
    f.clock.advance(look - 1);
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Lost);
    f.clock.advance(1);
    QCOMPARE(f.session.status().state, quorvex::session::LinkStatus::State::Reopened);
    QVERIFY(f.session.press(Control::STATUS, f.station({})));
    QCOMPARE(f.link.keywords().last(), QByteArray("STATUS"));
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
    ScriptedSession f;
    QVERIFY(!f.session.press(Control::ENTER1, f.station(text)));
    QCOMPARE(f.problems.size(), 1);
    QCOMPARE(quorvex::session::wording(f.problems.first(), Front::Window), message);
    QVERIFY(f.link.frames().isEmpty());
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
    QTest::newRow("command refused, password")
        << Problem(quorvex::session::CommandRefused{"CTR1", "PASSWORD ERROR\r\n"})
        << "The unit refused CTR1 ('PASSWORD ERROR'); check the access password (Access "
           "password...)"
        << "The unit refused CTR1 ('PASSWORD ERROR'); check the access password "
           "(--password-file)";
    const QString command = QStringLiteral("The unit refused POWVL ('\\u001bcERROR')");
    QTest::newRow("command refused, a control character")
        << Problem(quorvex::session::CommandRefused{"POWVL", "\x1b"
                                                             "cERROR"})
        << command << command;
    // A NUL in the unit's words hides nothing after it.
    const QString nul = QStringLiteral("The unit refused SN ('\\u0000ERROR')");
    QTest::newRow("command refused, a NUL first")
        << Problem(quorvex::session::CommandRefused{"SN", QByteArray("\0ERROR", 6)}) << nul << nul;
    const QString nulInside = QStringLiteral(
        "The unit answered PARAMETER1 with 'ERR\\u0000OR', which is no parameter reply");
    QTest::newRow("refused, a NUL inside")
        << Problem(quorvex::session::Refused{1, QByteArray("ERR\0OR", 6)})
        << nulInside + QStringLiteral("; the fields keep their values") << nulInside;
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
