// Tests of "Send all": the commands of a profile are the frames the SET buttons send, in their
// order, and the sequencer waits for each answer, gives up on silence and can be stopped.
#include "profile/send_all.h"
#include "profile/send_all_sequencer.h"
#include "protocol/wire.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QTest>
#include <QTimeZone>

using namespace quorvex;
using namespace quorvex::profile;
using form::AlarmColumn;
using form::Control;

namespace {

QList<QByteArray> framesOf(const QList<NamedCommand> &commands) {
    QList<QByteArray> frames;
    for (const NamedCommand &c : commands)
        frames.append(protocol::assembleFrame(protocol::FactoryAccessPassword, c.command));
    return frames;
}

QStringList namesOf(const QList<NamedCommand> &commands) {
    QStringList names;
    for (const NamedCommand &c : commands)
        names.append(c.name);
    return names;
}

// A profile in which every value differs from its neighbours, so a swapped field shows.
Profile distinctProfile() {
    Profile p;
    p.setText(Control::Edit1, QStringLiteral("017"));
    p.setText(Control::Edit2, QStringLiteral("13800138000"));
    p.setIndex(Control::UPTIME1, 13);
    p.setText(Control::Edit3, QStringLiteral("13900139000"));
    p.setIndex(Control::UPTIME2, 9);
    p.setText(Control::Edit6, QStringLiteral("111"));
    p.setText(Control::Edit15, QStringLiteral("222"));
    p.setText(Control::Edit9, QStringLiteral("NUL"));
    p.setText(Control::Edit8, QStringLiteral("444"));
    p.setText(Control::Edit18, QStringLiteral("1.111"));
    p.setText(Control::Edit19, QStringLiteral("2.222"));
    p.setIndex(Control::AD1BAOJEN, 0);
    p.setText(Control::Edit20, QStringLiteral("3.333"));
    p.setText(Control::Edit21, QStringLiteral("4.444"));
    p.setText(Control::Edit22, QStringLiteral("5.555"));
    p.setText(Control::Edit23, QStringLiteral("6.666"));
    p.setIndex(Control::AD2BAOJEN, 1);
    p.setText(Control::Edit24, QStringLiteral("7.777"));
    p.setText(Control::Edit25, QStringLiteral("8.888"));
    p.setText(Control::Edit14, QStringLiteral("11.5"));
    p.setText(Control::Edit10, QStringLiteral("0001"));
    p.setText(Control::Edit11, QStringLiteral("0002"));
    p.setText(Control::Edit12, QStringLiteral("0003"));
    // Row r: trigger r % 4, SCS r % 2 and (r + 1) % 2, phones (r + n) % 4, relays (r + n) % 2.
    for (int row = 1; row <= form::AlarmRowCount; ++row) {
        if (row <= form::RowsWithTrigger)
            p.setIndex(form::alarmList(row, AlarmColumn::CAI), row % 4);
        p.setIndex(form::alarmList(row, AlarmColumn::SCS1), row % 2);
        p.setIndex(form::alarmList(row, AlarmColumn::SCS2), (row + 1) % 2);
        for (int n = 0; n < 4; ++n)
            p.setIndex(form::alarmList(row, AlarmColumn(int(AlarmColumn::BJIN1) + n)),
                       (row + n) % 4);
        for (int n = 0; n < 3; ++n)
            p.setIndex(form::alarmList(row, AlarmColumn(int(AlarmColumn::OUT1) + n)),
                       (row + n) % 2);
    }
    p.setAlarmText(0, QStringLiteral("门磁报警 door"));
    p.setAlarmText(7, QString());
    p.setAlarmText(8, QStringLiteral("supply low"));
    p.setAlarmText(10, QStringLiteral("AD2 high"));
    return p;
}

// The frames of the SET buttons for distinctProfile(), as the unit's documentation of each
// command lays them out, in Send all's order: texts in the unit's code page, lists by item index,
// rows 9 to 11 with no trigger.
const QList<QByteArray> DistinctFrames{
    QByteArray("PWD:qbxt,SN:017%"),
    QByteArray("PWD:qbxt,TIME:0611021720%"),
    QByteArray("PWD:qbxt,CTR1:13800138000,13#%"),
    QByteArray("PWD:qbxt,CTR2:13900139000,09#%"),
    QByteArray("PWD:qbxt,ALMNU1:111,2:222,3:NUL,4:444#%"),
    QByteArray("PWD:qbxt,ADVALE1:1.111,2.222,0,3.333,4.444%"),
    QByteArray("PWD:qbxt,ADVALE2:5.555,6.666,1,7.777,8.888%"),
    QByteArray("PWD:qbxt,POWVL:11.5%"),
    QByteArray("PWD:qbxt,OUT1DLAY:0001%"),
    QByteArray("PWD:qbxt,OUT2DLAY:0002%"),
    QByteArray("PWD:qbxt,OUT3DLAY:0003%"),
    QByteArray("PWD:qbxt,ALMLEVEL1:1,10,1230,101%"),
    QByteArray("PWD:qbxt,ALMLEVEL2:2,01,2301,010%"),
    QByteArray("PWD:qbxt,ALMLEVEL3:3,10,3012,101%"),
    QByteArray("PWD:qbxt,ALMLEVEL4:0,01,0123,010%"),
    QByteArray("PWD:qbxt,ALMLEVEL5:1,10,1230,101%"),
    QByteArray("PWD:qbxt,ALMLEVEL6:2,01,2301,010%"),
    QByteArray("PWD:qbxt,ALMLEVEL7:3,10,3012,101%"),
    QByteArray("PWD:qbxt,ALMLEVEL8:0,01,0123,010%"),
    QByteArray("PWD:qbxt,ADCOUT0:10,1230,101%"),
    QByteArray("PWD:qbxt,ADCOUT1:01,2301,010%"),
    QByteArray("PWD:qbxt,ADCOUT2:10,3012,101%"),
    QByteArray("PWD:qbxt,ALM1TEXT:\xc3\xc5\xb4\xc5\xb1\xa8\xbe\xaf door#%"),
    QByteArray("PWD:qbxt,ALM8TEXT:#%"),
    QByteArray("PWD:qbxt,ACH0TEXT:supply low#%"),
    QByteArray("PWD:qbxt,ACH2TEXT:AD2 high#%"),
};

// The part of a caller that keeps the two single-shot timers and what went out.
struct Caller {
    SendAllSequencer seq;
    bool replyTimer = false;
    bool quietTimer = false;
    QStringList sent;
    QStringList progress;
    std::optional<SendAllResult> finished;

    void apply(const SendAllEffects &e) {
        if (e.send)
            sent.append(e.send->name);
        if (e.replyTimer != TimerCall::None)
            replyTimer = e.replyTimer == TimerCall::Restart;
        if (e.quietTimer != TimerCall::None)
            quietTimer = e.quietTimer == TimerCall::Restart;
        if (e.progress)
            progress.append(*e.progress);
        if (e.finished) {
            QVERIFY(!finished);
            finished = e.finished;
        }
    }
    void start(const QStringList &names, bool onlyKnownWords = false) {
        QList<NamedCommand> commands;
        for (const QString &name : names)
            commands.append({name, protocol::Command{name.toLatin1(), {}}});
        apply(seq.start(commands, "qbxt", onlyKnownWords));
    }
    void chunk(const QByteArray &bytes) { apply(seq.received(bytes)); }
    // A timer fires only while it runs, as a single-shot QTimer does.
    void quiet() {
        if (quietTimer) {
            quietTimer = false;
            apply(seq.quiet());
        }
    }
    void timeout() {
        if (replyTimer) {
            replyTimer = false;
            apply(seq.timedOut());
        }
    }
};

const QStringList Three{"SN", "CTR1", "CTR2"};

} // namespace

class TestSendAll : public QObject {
    Q_OBJECT

private slots:
    void sameFramesAsTheSetButtons();
    void windowAfterConnectSendsItsStartFrames();
    void documentedFrames();
    void clockIsTheComputersLocalTime();
    void missingValuesLeaveOutTheirCommand();
    void valuesTheWindowRefusesLeaveOutTheirCommand();
    void everyCommandAnswered();
    void answerInSeveralChunks();
    void silentUnitTimesOut();
    void unitThatDoesNotStopTalking();
    void halfAnswerWaitsForItsRest_data();
    void halfAnswerWaitsForItsRest();
    void refusalEndsTheRun();
    void refusalWithMoreBytesEndsTheRunAtItsTimeout_data();
    void refusalWithMoreBytesEndsTheRunAtItsTimeout();
    void echoEndsTheRun_data();
    void echoEndsTheRun();
    void uncheckedRunTrustsOnlyKnownWords_data();
    void uncheckedRunTrustsOnlyKnownWords();
    void stopMidRun();
    void lateAndStrayEvents();
    void nothingToSend();
};

void TestSendAll::sameFramesAsTheSetButtons() {
    const QDateTime clock(QDate(2006, 11, 2), QTime(17, 20));
    const QList<NamedCommand> commands = commandsFor(distinctProfile(), clock);
    QCOMPARE(framesOf(commands), DistinctFrames);
    QStringList names;
    for (const QByteArray &frame : DistinctFrames)
        names.append(QString::fromLatin1(frame.mid(9, frame.indexOf(':', 9) - 9)));
    QCOMPARE(namesOf(commands), names);
}

// The frames the unit's documentation gives for each SET button with the window's start values.
void TestSendAll::windowAfterConnectSendsItsStartFrames() {
    Profile start = startProfile();
    const QList<QByteArray> frames = framesOf(commandsFor(start, std::nullopt));
    QList<QByteArray> expected{"PWD:qbxt,SN:%",
                               "PWD:qbxt,CTR1:,05#%",
                               "PWD:qbxt,CTR2:,05#%",
                               "PWD:qbxt,ALMNU1:NUL,2:NUL,3:NUL,4:NUL#%",
                               "PWD:qbxt,ADVALE1:5.000,1.000,1,5.000,00000%",
                               "PWD:qbxt,ADVALE2:5.000,1.000,1,5.000,00000%",
                               "PWD:qbxt,POWVL:%",
                               "PWD:qbxt,OUT1DLAY:0000%",
                               "PWD:qbxt,OUT2DLAY:0000%",
                               "PWD:qbxt,OUT3DLAY:0000%"};
    for (int row = 1; row <= 8; ++row)
        expected.append(support::frame("ALMLEVEL" + QByteArray::number(row) + ":1,11,0000,000"));
    for (int n = 0; n <= 2; ++n)
        expected.append(support::frame("ADCOUT" + QByteArray::number(n) + ":11,0000,000"));
    QCOMPARE(frames, expected);
}

void TestSendAll::documentedFrames() {
    Profile p = startProfile();
    p.setText(Control::Edit2, QStringLiteral("12345678909"));
    p.setIndex(Control::UPTIME1, 13);
    p.setIndex(Control::KG3CAI, 3);
    p.setIndex(Control::KG3SCS1, 0);
    p.setIndex(Control::KG3SCS2, 1);
    const int phones[4]{3, 0, 2, 1};
    for (int n = 0; n < 4; ++n)
        p.setIndex(form::alarmList(3, AlarmColumn(int(AlarmColumn::BJIN1) + n)), phones[n]);
    const int relays[3]{1, 0, 1};
    for (int n = 0; n < 3; ++n)
        p.setIndex(form::alarmList(3, AlarmColumn(int(AlarmColumn::OUT1) + n)), relays[n]);
    p.setText(Control::Edit15, QString());
    p.setAlarmText(8, QStringLiteral("门"));

    const QList<QByteArray> frames = framesOf(commandsFor(p, std::nullopt));
    QVERIFY(frames.contains("PWD:qbxt,CTR1:12345678909,13#%"));
    QVERIFY(frames.contains("PWD:qbxt,ALMLEVEL3:3,01,3021,101%"));
    QVERIFY(frames.contains("PWD:qbxt,ALMNU1:NUL,2:,3:NUL,4:NUL#%"));
    QCOMPARE(frames.last(), QByteArray("PWD:qbxt,ACH0TEXT:\xC3\xC5#%")); // GBK of 门
}

void TestSendAll::clockIsTheComputersLocalTime() {
    const QDateTime local(QDate(2006, 11, 2), QTime(17, 20, 59));
    QCOMPARE(clockText(local), QStringLiteral("0611021720"));
    // A time given in another zone goes as the same moment on this computer's clock.
    QCOMPARE(clockText(local.toTimeZone(QTimeZone("Asia/Tokyo"))), QStringLiteral("0611021720"));

    const QList<NamedCommand> commands = commandsFor(startProfile(), local);
    QCOMPARE(commands.value(1).name, QStringLiteral("TIME"));
    QCOMPARE(commands.value(1).command, protocol::clock("0611021720"));
    QCOMPARE(namesOf(commandsFor(startProfile(), std::nullopt)).contains(QStringLiteral("TIME")),
             false);
}

// A command goes only when the profile holds every value its SET button reads.
void TestSendAll::missingValuesLeaveOutTheirCommand() {
    Profile p = startProfile();
    p.remove(*settingFor(Control::Edit21));
    p.remove(*settingFor(Control::KG10BJIN2));
    const QStringList names = namesOf(commandsFor(p, std::nullopt));
    QVERIFY(!names.contains(QStringLiteral("ADVALE1")));
    QVERIFY(!names.contains(QStringLiteral("ADCOUT1")));
    QVERIFY(names.contains(QStringLiteral("ADVALE2")));
    QVERIFY(names.contains(QStringLiteral("ADCOUT2")));
    QCOMPARE(commandsFor(Profile(), std::nullopt), QList<NamedCommand>());
}

// A profile filled by a caller without a check never sends a text that would steer the line
// ("%" ends a command there) or a list on no item.
void TestSendAll::valuesTheWindowRefusesLeaveOutTheirCommand() {
    Profile p = startProfile();
    p.setAlarmText(0, QStringLiteral("x#%PWD:qbxt,PARAMETER&"));
    p.setAlarmText(1, QStringLiteral("door open"));
    p.setAlarmText(2, QString(QChar(19)));
    p.setIndex(Control::KG4OUT2, -1);
    p.setText(Control::Edit3, QStringLiteral("139%"));
    const QStringList names = namesOf(commandsFor(p, std::nullopt));
    QVERIFY(!names.contains(QStringLiteral("ALM1TEXT")));
    QVERIFY(!names.contains(QStringLiteral("ALM3TEXT")));
    QVERIFY(!names.contains(QStringLiteral("ALMLEVEL4")));
    QVERIFY(!names.contains(QStringLiteral("CTR2")));
    QVERIFY(names.contains(QStringLiteral("ALM2TEXT")));
    QVERIFY(names.contains(QStringLiteral("ALMLEVEL5")));
    for (const QByteArray &frame : framesOf(commandsFor(p, std::nullopt)))
        QCOMPARE(frame.count('%'), 1);
}

void TestSendAll::everyCommandAnswered() {
    Caller c;
    c.start(Three);
    QCOMPARE(c.sent, QStringList{"SN"});
    QVERIFY(c.replyTimer);
    QVERIFY(!c.quietTimer);
    c.quiet(); // no answer yet: nothing moves
    QCOMPARE(c.sent.size(), 1);

    for (const char *reply : {"SN OK", "CTR1 OK", "CTR2 OK"}) {
        c.chunk(reply);
        QVERIFY(c.quietTimer);
        QCOMPARE(c.sent.size(), c.seq.current()); // the next waits for the answer to end
        c.quiet();
    }
    QCOMPARE(c.sent, Three);
    QCOMPARE(c.progress, (QStringList{"Sending 1 of 3: SN", "Sending 2 of 3: CTR1",
                                      "Sending 3 of 3: CTR2", "3 commands sent and answered."}));
    QVERIFY(c.finished);
    QCOMPARE(c.finished->unanswered, QStringList());
    QCOMPARE(c.finished->replies, (QList<QByteArray>{"SN OK", "CTR1 OK", "CTR2 OK"}));
    QCOMPARE(c.finished->sent, 3);
    QVERIFY(!c.finished->stopped);
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
    QVERIFY(!c.seq.running());
}

// Each chunk restarts the quiet wait; the next command goes once the answer is over.
void TestSendAll::answerInSeveralChunks() {
    Caller c;
    c.start(Three);
    c.chunk("SN ");
    c.chunk("O");
    c.chunk("K");
    QCOMPARE(c.sent.size(), 1);
    c.quiet();
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    c.timeout();
    c.timeout();
    QCOMPARE(c.finished->replies, (QList<QByteArray>{"SN OK", {}, {}}));
}

void TestSendAll::silentUnitTimesOut() {
    Caller c;
    c.start(Three);
    c.timeout();
    c.chunk("CTR1 OK");
    c.quiet();
    c.timeout();
    QCOMPARE(c.sent, Three);
    QVERIFY(c.finished);
    QCOMPARE(c.finished->unanswered, (QStringList{"SN", "CTR2"}));
    QCOMPARE(c.finished->summary({}), QStringLiteral("3 commands sent; no reply to SN, CTR2."));
    QCOMPARE(c.progress.last(), c.finished->summary({}));
}

// An answer that never falls quiet gets one more reply timeout, then the run moves on; it was not
// read whole.
void TestSendAll::unitThatDoesNotStopTalking() {
    Caller c;
    c.start({"SN", "CTR1"});
    c.chunk("S");
    QVERIFY(c.replyTimer); // restarted by the first chunk
    c.chunk("xN");
    c.timeout();
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    QVERIFY(!c.quietTimer);
    c.quiet(); // stopped with the move: nothing fires for the old answer
    QCOMPARE(c.sent.size(), 2);
    c.timeout();
    QCOMPARE(c.finished->unanswered, QStringList{"CTR1"});
    QCOMPARE(c.finished->unread, QStringList{"SN"});
}

// The start of the unit's words is half an answer: the quiet after it does not end it, the rest
// does; an answer of other words is over when the line goes quiet.
void TestSendAll::halfAnswerWaitsForItsRest_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("waits");
    QTest::newRow("start of SN OK") << QByteArray("SN") << true;
    QTest::newRow("start of ERROR") << QByteArray("ER") << true;
    QTest::newRow("start of PASSWORD ERROR") << QByteArray("PASSWORD E") << true;
    QTest::newRow("other words") << QByteArray("QUORVEX SIM") << false;
    QTest::newRow("another command's words") << QByteArray("CTR1 OK") << false;
}

void TestSendAll::halfAnswerWaitsForItsRest() {
    QFETCH(QByteArray, first);
    QFETCH(bool, waits);
    Caller c;
    c.start(Three);
    c.chunk(first);
    c.quiet();
    QCOMPARE(c.sent.size(), waits ? 1 : 2);
}

// A refusal in any words ends the run at that command, once the line is quiet.
void TestSendAll::refusalEndsTheRun() {
    Caller c;
    c.start(Three);
    c.chunk("SN OK");
    c.quiet();
    c.chunk("PASSWORD ");
    c.quiet();
    QCOMPARE(c.sent.size(), 2);
    c.chunk("ERROR.");
    c.quiet();
    QVERIFY(c.finished);
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    QCOMPARE(c.finished->refused,
             std::optional(CommandRefusal{QStringLiteral("CTR1"), "PASSWORD ERROR."}));
    QVERIFY(!c.finished->stopped);
    QCOMPARE(c.finished->summary({}),
             QStringLiteral("Stopped at CTR1, command 2 of 3: the unit refused it ('PASSWORD "
                            "ERROR.')."));
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
}

// The unit refuses, then keeps talking, so that the answer's time runs out before the line falls
// quiet: still refused, and nothing more goes.
void TestSendAll::refusalWithMoreBytesEndsTheRunAtItsTimeout_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("refusal");
    QTest::newRow("ERROR, then noise")
        << QList<QByteArray>{"ERROR", "\r\n\x01\x02"} << QByteArray("ERROR");
    QTest::newRow("PASSWORD ERROR, then the start of an acceptance")
        << QList<QByteArray>{"PASSWORD ERROR", "\r\nCTR2 O"} << QByteArray("PASSWORD ERROR");
    QTest::newRow("ERROR in pieces, then its line end repeated")
        << QList<QByteArray>{"ER", "ROR", "\r\n", "\r\n"} << QByteArray("ERROR");
    QTest::newRow("ERROR and more in one chunk")
        << QList<QByteArray>{"ERROR\r\nSN OK"} << QByteArray("ERROR");
}

void TestSendAll::refusalWithMoreBytesEndsTheRunAtItsTimeout() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, refusal);
    Caller c;
    c.start(Three);
    c.chunk("SN OK");
    c.quiet();
    for (const QByteArray &chunk : chunks)
        c.chunk(chunk);
    QVERIFY(c.replyTimer);
    c.timeout(); // before the quiet after the last chunk
    c.quiet();
    c.timeout();
    QVERIFY(c.finished);
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    QVERIFY(c.finished->refused);
    QCOMPARE(c.finished->refused->command, QStringLiteral("CTR1"));
    QVERIFY2(c.finished->refused->reply.startsWith(refusal), c.finished->refused->reply);
    QVERIFY(c.finished->unanswered.isEmpty());
    QVERIFY(!c.finished->stopped);
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
}

void TestSendAll::echoEndsTheRun_data() {
    QTest::addColumn<QList<QByteArray>>("chunks"); // after SN's "SN OK", while CTR1 is in flight
    QTest::addColumn<bool>("echo");
    QTest::newRow("CTR1's frame") << QList<QByteArray>{"PWD:qbxt,CTR1%"} << true;
    QTest::newRow("CTR1's frame in pieces, then its OK")
        << QList<QByteArray>{"PWD:qb", "xt,CT", "R1%CTR1 OK"} << true;
    QTest::newRow("SN's frame, late") << QList<QByteArray>{"PWD:qbxt,SN%"} << true;
    QTest::newRow("a frame not sent") << QList<QByteArray>{"PWD:qbxt,CTR2%"} << false;
    QTest::newRow("CTR1's frame cut") << QList<QByteArray>{"PWD:qbxt,CTR1"} << false;
    QTest::newRow("another password") << QList<QByteArray>{"PWD:1234,CTR1%"} << false;
}

// Our own frame among the bytes: the run ends at once at the command in flight, and no answer
// on such a line is taken for the unit's.
void TestSendAll::echoEndsTheRun() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, echo);
    Caller c;
    c.start(Three);
    c.chunk("SN OK");
    c.quiet();
    for (const QByteArray &chunk : chunks)
        c.chunk(chunk);
    QCOMPARE(bool(c.finished), echo);
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    if (!echo)
        return;
    QCOMPARE(c.finished->echoed, QStringLiteral("CTR1"));
    QVERIFY(!c.finished->refused);
    QCOMPARE(c.finished->summary({}),
             QStringLiteral("Stopped at CTR1, command 2 of 3: the line echoes what is sent."));
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
}

// A run no read checks afterwards ends at the first answer that is neither the command's
// acceptance nor a refusal: what the unit made of it is unknown, and nothing more goes.
void TestSendAll::uncheckedRunTrustsOnlyKnownWords_data() {
    QTest::addColumn<QByteArray>("answer"); // to CTR1, after SN's "SN OK"
    QTest::addColumn<bool>("timesOut");     // the answer never falls quiet
    QTest::addColumn<QString>("summary");   // empty: the run goes on to CTR2
    QTest::newRow("its own acceptance") << QByteArray("CTR1 OK\r\n") << false << QString();
    QTest::newRow("other words")
        << QByteArray("DENIED") << false
        << QStringLiteral("Stopped at CTR1, command 2 of 3: the unit answered in other words "
                          "('DENIED').");
    QTest::newRow("another command's acceptance")
        << QByteArray("SN OK") << false
        << QStringLiteral("Stopped at CTR1, command 2 of 3: the unit answered in other words "
                          "('SN OK').");
    QTest::newRow("the command's body echoed")
        << QByteArray("CTR1:13900000000,00#") << false
        << QStringLiteral("Stopped at CTR1, command 2 of 3: the unit answered in other words "
                          "('CTR1:13900000000,00#').");
    QTest::newRow("the start of its acceptance, never ended")
        << QByteArray("CTR1 O") << true
        << QStringLiteral("Stopped at CTR1, command 2 of 3: its answer did not end ('CTR1 O').");
}

void TestSendAll::uncheckedRunTrustsOnlyKnownWords() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, timesOut);
    QFETCH(QString, summary);
    Caller c;
    c.start(Three, true);
    c.chunk("SN OK");
    c.quiet();
    c.chunk(answer);
    c.quiet();
    if (timesOut)
        c.timeout();
    if (summary.isEmpty()) {
        QCOMPARE(c.sent, Three);
        QVERIFY(!c.finished);
        return;
    }
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    QVERIFY(c.finished);
    QCOMPARE(c.finished->unknown,
             std::optional(UnknownAnswer{QStringLiteral("CTR1"), answer, !timesOut}));
    QCOMPARE(c.finished->summary({}), summary);
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
    // A checked run takes the same answer and goes on: the read decides.
    Caller checked;
    checked.start(Three);
    checked.chunk("SN OK");
    checked.quiet();
    checked.chunk(answer);
    checked.quiet();
    if (timesOut)
        checked.timeout();
    QCOMPARE(checked.sent, Three);
}

void TestSendAll::stopMidRun() {
    Caller c;
    c.start(Three);
    c.chunk("SN OK");
    c.quiet();
    c.apply(c.seq.stop());
    QVERIFY(c.finished);
    QVERIFY(c.finished->stopped);
    QCOMPARE(c.finished->sent, 2);
    QCOMPARE(c.finished->summary({}), QStringLiteral("Stopped after 2 of 3 commands."));
    QVERIFY(!c.replyTimer);
    QVERIFY(!c.quietTimer);
    // Nothing more goes out, whatever arrives.
    c.chunk("CTR1 OK");
    c.apply(c.seq.quiet());
    c.apply(c.seq.timedOut());
    c.apply(c.seq.stop());
    QCOMPARE(c.sent, (QStringList{"SN", "CTR1"}));
    QCOMPARE(c.finished->replies, (QList<QByteArray>{"SN OK", {}}));

    Caller silent;
    silent.start(Three);
    silent.timeout();
    silent.apply(silent.seq.stop());
    QCOMPARE(silent.finished->summary({}),
             QStringLiteral("Stopped after 2 of 3 commands; no reply to SN."));
}

// Events that reach the sequencer when they no longer mean anything change nothing.
void TestSendAll::lateAndStrayEvents() {
    Caller c;
    c.chunk("unasked"); // before any run
    c.apply(c.seq.quiet());
    c.apply(c.seq.timedOut());
    QVERIFY(c.sent.isEmpty());
    QVERIFY(!c.finished);

    c.start({"SN", "CTR1"});
    c.apply(c.seq.quiet()); // a quiet wait from before: SN has no answer yet
    QCOMPARE(c.sent, QStringList{"SN"});
    QCOMPARE(c.seq.progressText(), QStringLiteral("Sending 1 of 2: SN"));
}

void TestSendAll::nothingToSend() {
    Caller c;
    c.start({});
    QVERIFY(c.finished);
    QVERIFY(c.sent.isEmpty());
    QCOMPARE(c.progress, QStringList{"Nothing to send."});
    QVERIFY(!c.seq.running());
}

QUORVEX_TEST_GUILESS_MAIN(TestSendAll)
#include "test_send_all.moc"
