// Tests of the read of a unit's settings at the unit's own pace, against its pure sequencer on a
// virtual clock: a scripted line answers each request after so many microseconds, and the case
// table is what a hostile line does (garbles, cuts, repeats, echoes, pauses, never stops).
#include "profile/unit_read_sequencer.h"
#include "protocol/wire.h"
#include "replies/decoders.h"
#include "replies/reply_text.h"
#include "support/test_registry.h"

#include <QTest>
#include <map>

using namespace quorvex;
using namespace quorvex::profile;

namespace {

constexpr qint64 Msec = 1000;                  // microseconds
constexpr qint64 ReplyTimeoutUs = 3000 * Msec; // each request's time to be answered whole

// What the unit holds, as it answers.
const QByteArray UnitP1 = "SN:042,TIM:26/12/16 19:20;F1:13800000001,05;F2:,03;C1:13912345671,1;"
                          "C2:NUL,0;C3:NUL,0;C4:13912345678,1";
const QByteArray UnitP2 = "VL:12.0,R:10,1000,100;A1:[5.000,1.000,1,4.000,00500]R:11,0100,001;"
                          "A2:[5.000,1.000,0,5.000,00000]R:01,0010,010;K1:2,R:11,1100,010";
const QByteArray UnitP3 = "K2:1,R:11,0000,000;K3:0,R:10,0100,100;K4:1,R:11,0000,000;"
                          "K5:1,R:11,0000,000;K6:1,R:11,0000,000;K7:1,R:11,0000,000;"
                          "K8:1,R:11,0000,000;OTY:0005,0010,0300";
// IN1 in Chinese and Latin, ADCH2 in Chinese (the unit's code page, GBK); the rest plain.
const QByteArray DoorText = "\xC3\xC5\xB4\xC5\xB1\xA8\xBE\xAF door 1";
const QByteArray HotText = "\xB8\xDF\xCE\xC2";

QByteArray heldText(int source) {
    if (source == 0)
        return DoorText;
    if (source == 10)
        return HotText;
    return "zone " + QByteArray::number(source + 1);
}

QByteArray heldTextReply(int source) {
    return replies::alarmTextMarker(source) + heldText(source);
}

// The profile of a read that took every reply whole.
Profile heldProfile() {
    Profile profile = startProfile();
    const QByteArray replies[]{UnitP1, UnitP2, UnitP3};
    for (int parameter = 1; parameter <= 3; ++parameter)
        profile.apply(replies::decodeParameter(parameter, replies[parameter - 1]).writes);
    for (int source = 0; source < AlarmTextCount; ++source)
        profile.setAlarmText(source, protocol::fromWire(heldText(source)));
    return profile;
}

// A chunk the line delivers so many microseconds after the request it answers went out.
struct TimedChunk {
    qint64 after = 0;
    QByteArray bytes;
};
// By request: "PARAMETER1", "READ1TEXT"; "READ1TEXT#2" for its second time (a request without its
// own "#n" is answered as its first time).
using UnitAnswers = QMap<QByteArray, QList<TimedChunk>>;

struct ReadLine {
    UnitAnswers answers;
    bool echo = false;    // each frame comes back before its answer
    qint64 talkEvery = 0; // a byte every so many microseconds, for ever
};

// A unit that answers each request whole, 50 ms after it.
UnitAnswers wholeUnitAnswers() {
    UnitAnswers answers;
    const QByteArray replies[]{UnitP1, UnitP2, UnitP3};
    for (int parameter = 1; parameter <= 3; ++parameter)
        answers[protocol::parameter(parameter).body] = {{50 * Msec, replies[parameter - 1]}};
    for (int source = 0; source < AlarmTextCount; ++source)
        answers[protocol::readAlarmText(source).body] = {{50 * Msec, heldTextReply(source)}};
    return answers;
}

UnitAnswers answering(UnitAnswers answers, const QByteArray &request,
                      const QList<TimedChunk> &chunks) {
    answers[request] = chunks;
    return answers;
}

struct ReadOutcome {
    UnitReadResult result;
    qint64 endedAt = 0;
    int requests = 0;
    QList<QByteArray> sent; // the requests, in order
    int conversions = 0;
};

// Drives the sequencer through the line's events in time order; a chunk due at the moment the
// reply timer runs out comes first. With onlyTexts, a read of those alarm texts alone.
ReadOutcome driveRead(const ReadLine &line,
                      const std::optional<QList<int>> &onlyTexts = std::nullopt) {
    UnitReadSequencer sequencer;
    const QByteArray password = protocol::FactoryAccessPassword;
    qint64 now = 0;
    std::optional<qint64> deadline;
    std::multimap<qint64, QByteArray> due;
    QMap<QByteArray, int> asked;
    ReadOutcome outcome;
    std::optional<UnitReadResult> finished;
    const auto apply = [&](const UnitReadEffects &effects) {
        if (effects.send) {
            const QByteArray body = effects.send->body;
            const int times = ++asked[body];
            ++outcome.requests;
            outcome.sent << body;
            if (line.echo)
                due.emplace(now + Msec, protocol::assembleFrame(password, *effects.send));
            const QByteArray key = times > 1 ? body + '#' + QByteArray::number(times) : body;
            for (const TimedChunk &chunk : line.answers.value(key, line.answers.value(body)))
                due.emplace(now + chunk.after, chunk.bytes);
        }
        if (effects.replyTimer == TimerCall::Restart)
            deadline = now + ReplyTimeoutUs;
        else if (effects.replyTimer == TimerCall::Stop)
            deadline.reset();
        if (effects.conversion)
            ++outcome.conversions;
        if (effects.finished)
            finished = effects.finished;
    };
    apply(sequencer.start(password, onlyTexts));
    qint64 talk = line.talkEvery;
    while (!finished && now < 3600 * 1000 * Msec) {
        qint64 next = due.empty() ? std::numeric_limits<qint64>::max() : due.begin()->first;
        if (line.talkEvery > 0 && talk < next && (!deadline || talk < *deadline)) {
            now = talk;
            talk += line.talkEvery;
            apply(sequencer.received("."));
        } else if (deadline && *deadline < next) {
            now = *deadline;
            deadline.reset();
            apply(sequencer.timedOut());
        } else if (!due.empty()) {
            now = next;
            const QByteArray chunk = due.begin()->second;
            due.erase(due.begin());
            apply(sequencer.received(chunk));
        } else {
            break; // nothing more will happen: the sequencer left no timer running
        }
    }
    outcome.result = finished.value_or(UnitReadResult{});
    outcome.endedAt = finished ? now : -1;
    return outcome;
}

QString failureName(const std::optional<UnitReadFailure> &failure) {
    if (!failure)
        return {};
    using Kind = UnitReadFailure::Kind;
    switch (failure->kind) {
    case Kind::NoAnswer:
        return QStringLiteral("no answer");
    case Kind::Refused:
        return QStringLiteral("refused");
    case Kind::Incomplete:
        return QStringLiteral("incomplete");
    case Kind::Echo:
        return QStringLiteral("echo");
    case Kind::Stopped:
        return QStringLiteral("stopped");
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(ReadLine)

class TestUnitReadSequencer : public QObject {
    Q_OBJECT
private slots:
    void hostileLine_data();
    void hostileLine();
    void requestsAreTheReadBacksEachTextTwiceAndAFence();
    void stopEndsAtOnceWithWhatWasWhole();
    void textsAlone_data();
    void textsAlone();
};

void TestUnitReadSequencer::hostileLine_data() {
    QTest::addColumn<ReadLine>("line");
    QTest::addColumn<QString>("failure");     // "", "no answer", "refused", "incomplete", "echo"
    QTest::addColumn<QString>("named");       // the request and what its reply lacked
    QTest::addColumn<QList<int>>("notWhole"); // texts that came but not whole
    QTest::addColumn<int>("conversions");
    QTest::addColumn<qint64>("endsBy"); // microseconds

    const UnitAnswers unit = wholeUnitAnswers();
    const QList<int> none;
    const qint64 quick = 27 * 60 * Msec; // each request answered in 50 ms

    QTest::newRow("whole") << ReadLine{unit} << ""
                           << "" << none << 0 << quick;

    QByteArray garbled = UnitP1;
    garbled.replace("C4:", "C\xB4:");
    QTest::newRow("garbled C4 marker")
        << ReadLine{answering(unit, "PARAMETER1", {{50 * Msec, garbled}})} << "incomplete"
        << "PARAMETER1: no C4 block" << none << 0 << ReplyTimeoutUs;
    QByteArray noA2 = UnitP2;
    noA2.remove(noA2.indexOf(";A2:"), noA2.indexOf(";K1:") - noA2.indexOf(";A2:"));
    QTest::newRow("missing block")
        << ReadLine{answering(unit, "PARAMETER2", {{50 * Msec, noA2}})} << "incomplete"
        << "PARAMETER2: no A2 block" << none << 0 << 2 * ReplyTimeoutUs;
    QTest::newRow("reply cut 9 bytes short")
        << ReadLine{answering(unit, "PARAMETER3", {{50 * Msec, UnitP3.chopped(9)}})} << "incomplete"
        << "PARAMETER3: cut short in the OTY block" << none << 0 << 3 * ReplyTimeoutUs;
    QTest::newRow("no OTY block") << ReadLine{answering(
                                         unit, "PARAMETER3",
                                         {{50 * Msec, UnitP3.left(UnitP3.indexOf(";OTY"))}})}
                                  << "incomplete"
                                  << "PARAMETER3: no OTY block" << none << 0 << 3 * ReplyTimeoutUs;
    QByteArray noF1 = UnitP1;
    noF1.remove(noF1.indexOf(";F1:"), noF1.indexOf(";F2:") - noF1.indexOf(";F1:"));
    QTest::newRow("lost F block") << ReadLine{answering(unit, "PARAMETER1", {{50 * Msec, noF1}})}
                                  << "incomplete"
                                  << "PARAMETER1: no F1 block" << none << 0 << ReplyTimeoutUs;
    QTest::newRow("lost leading byte")
        << ReadLine{answering(unit, "PARAMETER1", {{50 * Msec, UnitP1.mid(1)}})} << "incomplete"
        << "PARAMETER1: does not start with SN:" << none << 0 << ReplyTimeoutUs;
    QByteArray badCode = UnitP1;
    badCode.replace("13800000001,05", "13800000001,x5");
    QTest::newRow("value that does not convert")
        << ReadLine{answering(unit, "PARAMETER1", {{50 * Msec, badCode}})} << ""
        << "" << none << 1 << quick;
    QTest::newRow("refused") << ReadLine{answering(unit, "PARAMETER1",
                                                   {{50 * Msec, "PASSWORD ERROR"}})}
                             << "refused"
                             << "PARAMETER1: " << none << 0 << 100 * Msec;
    QTest::newRow("refused in other words, a noise byte first")
        << ReadLine{answering(unit, "PARAMETER1",
                              {{50 * Msec, "\xff"
                                           "error!"}})}
        << "refused"
        << "PARAMETER1: " << none << 0 << 100 * Msec;
    QTest::newRow("refused in two pieces")
        << ReadLine{answering(unit, "PARAMETER1",
                              {{50 * Msec, "PASSWORD ERR"}, {200 * Msec, "OR"}})}
        << "refused"
        << "PARAMETER1: " << none << 0 << ReplyTimeoutUs;
    QTest::newRow("no answer") << ReadLine{answering(unit, "PARAMETER2", {})} << "no answer"
                               << "PARAMETER2: " << none << 0 << 2 * ReplyTimeoutUs;
    QTest::newRow("late at 3.1 s of 3 s")
        << ReadLine{answering(unit, "PARAMETER1", {{3100 * Msec, UnitP1}})} << "no answer"
        << "PARAMETER1: " << none << 0 << ReplyTimeoutUs;
    QTest::newRow("late at 2.9 s of 3 s")
        << ReadLine{answering(unit, "PARAMETER1", {{2900 * Msec, UnitP1}})} << ""
        << "" << none << 0 << 3 * ReplyTimeoutUs;

    UnitAnswers doubled;
    for (auto it = unit.begin(); it != unit.end(); ++it)
        doubled[it.key()] = {{50 * Msec, it.value().first().bytes},
                             {80 * Msec, it.value().first().bytes}};
    QTest::newRow("each reply sent twice") << ReadLine{doubled} << ""
                                           << "" << none << 0 << quick;
    UnitAnswers together;
    for (auto it = unit.begin(); it != unit.end(); ++it)
        together[it.key()] = {{50 * Msec, it.value().first().bytes + it.value().first().bytes}};
    QTest::newRow("each reply twice in one chunk") << ReadLine{together} << ""
                                                   << "" << none << 0 << quick;
    QTest::newRow("stray earlier reply before a parameter reply")
        << ReadLine{answering(unit, "PARAMETER1", {{10 * Msec, "CTR2 OK"}, {50 * Msec, UnitP1}})}
        << ""
        << "" << none << 0 << quick;
    QTest::newRow("reply to a request not asked")
        << ReadLine{answering(unit, "PARAMETER1", {{10 * Msec, UnitP2}, {50 * Msec, UnitP1}})} << ""
        << "" << none << 0 << quick;
    QTest::newRow("stray earlier text reply")
        << ReadLine{answering(unit, "READ2TEXT",
                              {{10 * Msec, "ALM2TEXT:stale"}, {50 * Msec, heldTextReply(1)}})}
        << ""
        << "" << QList<int>{1} << 0 << quick + 180 * Msec; // IN2 read twice more
    QTest::newRow("pause in a parameter reply")
        << ReadLine{answering(unit, "PARAMETER3",
                              {{50 * Msec, UnitP3.left(40)}, {1550 * Msec, UnitP3.mid(40)}})}
        << ""
        << "" << none << 0 << quick + 1500 * Msec;
    // The last text, paused inside its second character for longer than any quiet a read could
    // wait out: it ends where the fence's reply starts.
    const QByteArray last = heldTextReply(10);
    UnitAnswers paused =
        answering(unit, "RDACH2TEXT", {{50 * Msec, last.chopped(1)}, {2050 * Msec, last.right(1)}});
    paused["RDACH2TEXT#2"] = {{2100 * Msec, last}};            // the unit answers in turn
    paused["READ1TEXT#3"] = {{2100 * Msec, heldTextReply(0)}}; // the fence
    QTest::newRow("pause in the last reply") << ReadLine{paused} << ""
                                             << "" << none << 0 << quick + 4200 * Msec;
    QTest::newRow("lone GBK lead byte at the end")
        << ReadLine{answering(unit, "READ3TEXT", {{50 * Msec, heldTextReply(2) + "\xC3"}})} << ""
        << "" << QList<int>{2} << 0 << quick;
    QTest::newRow("text run into another reply")
        << ReadLine{answering(unit, "READ4TEXT",
                              {{50 * Msec, heldTextReply(3) + heldTextReply(5)}})}
        << ""
        << "" << QList<int>{3} << 0 << quick;
    QTest::newRow("text cut and sent again")
        << ReadLine{answering(unit, "READ5TEXT",
                              {{50 * Msec, heldTextReply(4).chopped(2) + heldTextReply(4)}})}
        << ""
        << "" << QList<int>{3, 4, 10} << 0 << quick + 120 * Msec; // its third read follows ADCH2's
    // Both reads alike, but not a text a frame could have set, or what a read would see of it.
    QTest::newRow("NUL inside a text")
        << ReadLine{answering(unit, "READ3TEXT", {{50 * Msec, heldTextReply(2) + '\0' + "b"}})}
        << ""
        << "" << QList<int>{2} << 0 << quick;
    QTest::newRow("text padded with NULs and a line end")
        << ReadLine{answering(unit, "READ3TEXT",
                              {{50 * Msec, heldTextReply(2) + QByteArray(3, '\0') + "\r\n"}})}
        << ""
        << "" << none << 0 << quick;
    QTest::newRow("byte 0x80 in a text")
        << ReadLine{answering(unit, "READ3TEXT", {{50 * Msec, heldTextReply(2) + "\x80"}})} << ""
        << "" << QList<int>{2} << 0 << quick;
    QTest::newRow("byte 0xFF in a text")
        << ReadLine{answering(unit, "READ3TEXT", {{50 * Msec, heldTextReply(2) + "\xFF\xA1"}})}
        << ""
        << "" << QList<int>{2} << 0 << quick;
    // A message of the unit's own 30 ms after the first read of IN1's text: the second read does
    // not agree, a third does.
    UnitAnswers lateMessage =
        answering(unit, "READ1TEXT", {{50 * Msec, heldTextReply(0)}, {80 * Msec, "SYSTEM NORMAL"}});
    lateMessage["READ1TEXT#2"] = lateMessage["READ1TEXT#3"] =
        lateMessage["READ1TEXT#4"] = {{50 * Msec, heldTextReply(0)}};
    QTest::newRow("late message after a text") << ReadLine{lateMessage} << ""
                                               << "" << none << 0 << quick + 60 * Msec;
    // ADCH2's second read has no end: a third read, and a fence of its own, end it.
    QTest::newRow("fence never answered") << ReadLine{answering(unit, "READ1TEXT#3", {})} << ""
                                          << "" << none << 0 << quick + ReplyTimeoutUs + 120 * Msec;
    UnitAnswers textless = unit; // a unit that does not answer text requests
    for (int source = 0; source < AlarmTextCount; ++source)
        textless[protocol::readAlarmText(source).body] = {};
    // Without a text begun, no fence is asked for.
    QTest::newRow("texts not answered") << ReadLine{textless} << ""
                                        << "" << none << 0 << 3 * 50 * Msec + 11 * ReplyTimeoutUs;
    QTest::newRow("echo") << ReadLine{unit, true} << "echo"
                          << "PARAMETER1" << none << 0 << Msec;
    QTest::newRow("endless talker") << ReadLine{{}, false, 100 * Msec} << "refused"
                                    << "PARAMETER1: " << none << 0 << ReplyTimeoutUs;
    QTest::newRow("endless talker after whole parameter replies")
        << ReadLine{textless, false, 100 * Msec} << ""
        << "" << none << 0 << 3 * 50 * Msec + 11 * ReplyTimeoutUs;
}

void TestUnitReadSequencer::hostileLine() {
    QFETCH(ReadLine, line);
    QFETCH(QString, failure);
    QFETCH(QString, named);
    QFETCH(QList<int>, notWhole);
    QFETCH(int, conversions);
    QFETCH(qint64, endsBy);

    const ReadOutcome outcome = driveRead(line);
    const UnitReadResult &result = outcome.result;
    QVERIFY(outcome.endedAt >= 0);
    QCOMPARE(failureName(result.failure), failure);
    // A refusal is told in the unit's whole words, never cut where a chunk ended.
    if (failure == QLatin1String("refused") &&
        QTest::currentDataTag() != QLatin1String("endless talker"))
        QVERIFY2(result.failure->reply.endsWith("ERROR") ||
                     result.failure->reply.endsWith("error!"),
                 result.failure->reply.constData());
    if (result.failure) {
        const QString said = QString::fromLatin1(result.failure->request) + QStringLiteral(": ") +
                             result.failure->missing;
        QVERIFY2(said.startsWith(named), qPrintable(said));
    }
    QCOMPARE(outcome.conversions, conversions);
    QCOMPARE(result.conversionErrors.size(), conversions);
    // Every read ends within a bound of its own, whatever the line does.
    QVERIFY2(outcome.endedAt <= endsBy, qPrintable(QString::number(outcome.endedAt)));
    QVERIFY(outcome.endedAt <= outcome.requests * ReplyTimeoutUs);

    // Never a wrong value: each setting is the unit's or the start value (a text: unknown).
    const Profile truth = heldProfile();
    const Profile start = startProfile();
    for (const Setting &setting : settings()) {
        const auto value = result.profile.value(setting);
        QVERIFY2(value == truth.value(setting) || value == start.value(setting),
                 qPrintable(setting.key));
    }
    if (failure.isEmpty()) {
        QCOMPARE(result.textsNotWhole, notWhole);
        Profile expected = truth;
        for (int source : notWhole)
            expected.remove(*alarmTextSetting(source));
        if (line.answers.value("READ1TEXT").isEmpty()) // a unit that keeps its texts to itself
            for (int source = 0; source < AlarmTextCount; ++source)
                expected.remove(*alarmTextSetting(source));
        if (conversions > 0)
            for (const replies::FieldWrite &write : replies::decodeParameter1(UnitP1).writes)
                if (const Setting *setting = settingFor(write.control))
                    expected.set(*setting, *start.value(*setting));
        QCOMPARE(result.profile, expected);
    }
}

void TestUnitReadSequencer::requestsAreTheReadBacksEachTextTwiceAndAFence() {
    // The set of requests the profile needs; each text twice after the parameters', and the first
    // text's again, whose reply's marker ends the last text.
    UnitReadSequencer sequencer;
    QList<QByteArray> sent{sequencer.start("qbxt").send->body};
    const QByteArray replies[]{UnitP1, UnitP2, UnitP3};
    for (const QByteArray &reply : replies)
        sent << sequencer.received(reply).send->body;
    for (int source = 0; source < AlarmTextCount; ++source) {
        sent << sequencer.received(heldTextReply(source)).send->body;
        sent << sequencer.received(heldTextReply(source)).send->body; // the last: the fence
    }
    QList<QByteArray> expected{"PARAMETER1", "PARAMETER2", "PARAMETER3"};
    for (int source = 0; source < AlarmTextCount; ++source)
        expected << protocol::readAlarmText(source).body << protocol::readAlarmText(source).body;
    expected << "READ1TEXT";
    QCOMPARE(sent, expected);
    QCOMPARE(sequencer.total(), 26);
    const UnitReadEffects end = sequencer.received("ALM1TEXT:");
    QVERIFY(end.finished);
    QCOMPARE(end.replyTimer, TimerCall::Stop);
    QVERIFY(!sequencer.running());
}

void TestUnitReadSequencer::stopEndsAtOnceWithWhatWasWhole() {
    UnitReadSequencer sequencer;
    sequencer.start("qbxt");
    sequencer.received(UnitP1);
    sequencer.received(UnitP2.left(30));
    const UnitReadEffects stopped = sequencer.stop();
    QVERIFY(stopped.finished);
    QCOMPARE(stopped.finished->failure->kind, UnitReadFailure::Kind::Stopped);
    QCOMPARE(stopped.finished->failure->request, QByteArray("PARAMETER2"));
    Profile expected = startProfile();
    expected.apply(replies::decodeParameter1(UnitP1).writes);
    QCOMPARE(stopped.finished->profile, expected);
    QVERIFY(!sequencer.received(UnitP2).send); // nothing more after the end
}

void TestUnitReadSequencer::textsAlone_data() {
    QTest::addColumn<QList<int>>("sources");
    QTest::addColumn<ReadLine>("line");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QList<int>>("read");     // the texts read whole
    QTest::addColumn<QList<int>>("notWhole"); // the texts that came but not whole

    const UnitAnswers unit = wholeUnitAnswers();
    QTest::newRow("one text, then the fence")
        << QList<int>{4} << ReadLine{unit}
        << QList<QByteArray>{"READ5TEXT", "READ5TEXT", "READ1TEXT"} << QList<int>{4}
        << QList<int>{};
    QTest::newRow("IN1 alone: its fence is its own request again")
        << QList<int>{0} << ReadLine{unit}
        << QList<QByteArray>{"READ1TEXT", "READ1TEXT", "READ1TEXT"} << QList<int>{0}
        << QList<int>{};
    QList<QByteArray> everyRequest;
    QList<int> every;
    for (int source = 0; source < AlarmTextCount; ++source) {
        everyRequest << protocol::readAlarmText(source).body
                     << protocol::readAlarmText(source).body;
        every << source;
    }
    QTest::newRow("every text") << every << ReadLine{unit}
                                << everyRequest + QList<QByteArray>{"READ1TEXT"} << every
                                << QList<int>{};
    // ADCH2's Chinese text cut inside its last character.
    QTest::newRow("cut inside a character")
        << QList<int>{9, 10}
        << ReadLine{answering(unit, "RDACH2TEXT",
                              {{50 * Msec, replies::alarmTextMarker(10) + HotText.chopped(1)}})}
        << QList<QByteArray>{"RDACH1TEXT", "RDACH1TEXT", "RDACH2TEXT", "RDACH2TEXT",
                             "READ1TEXT",  "RDACH2TEXT", "RDACH2TEXT", "READ1TEXT"}
        << QList<int>{9} << QList<int>{10};
    QTest::newRow("not answered: no fence to wait for")
        << QList<int>{3} << ReadLine{answering(unit, "READ4TEXT", {})}
        << QList<QByteArray>{"READ4TEXT"} << QList<int>{} << QList<int>{};
    QTest::newRow("another reply's marker in it")
        << QList<int>{1}
        << ReadLine{answering(unit, "READ2TEXT", {{50 * Msec, heldTextReply(1) + "ALM5TEXT:x"}})}
        << QList<QByteArray>{"READ2TEXT", "READ2TEXT", "READ1TEXT",
                             "READ2TEXT", "READ2TEXT", "READ1TEXT"}
        << QList<int>{} << QList<int>{1};
    // The first read ran into words of the unit's own, 30 ms after its reply: the second does not
    // agree, and two more in a row, after the fence that ended the second, settle it.
    UnitAnswers late =
        answering(unit, "READ2TEXT", {{50 * Msec, heldTextReply(1)}, {80 * Msec, "SYSTEM NORMAL"}});
    late["READ2TEXT#2"] = late["READ2TEXT#3"] =
        late["READ2TEXT#4"] = {{50 * Msec, heldTextReply(1)}};
    QTest::newRow("late message in one read")
        << QList<int>{1} << ReadLine{late}
        << QList<QByteArray>{"READ2TEXT", "READ2TEXT", "READ1TEXT",
                             "READ2TEXT", "READ2TEXT", "READ1TEXT"}
        << QList<int>{1} << QList<int>{};
    // Every read of it differs: it stays unknown, after four reads.
    UnitAnswers talking = unit;
    for (int read = 1; read <= 4; ++read)
        talking[read == 1 ? "READ3TEXT" : "READ3TEXT#" + QByteArray::number(read)] = {
            {50 * Msec, heldTextReply(2)}, {60 * Msec, " " + QByteArray::number(read) + "TZ"}};
    QTest::newRow("talker in every read")
        << QList<int>{2, 3} << ReadLine{talking}
        << QList<QByteArray>{"READ3TEXT", "READ3TEXT", "READ4TEXT", "READ4TEXT",
                             "READ3TEXT", "READ3TEXT", "READ1TEXT"}
        << QList<int>{3} << QList<int>{2};
    QTest::newRow("nothing asked")
        << QList<int>{} << ReadLine{unit} << QList<QByteArray>{} << QList<int>{} << QList<int>{};
}

void TestUnitReadSequencer::textsAlone() {
    QFETCH(QList<int>, sources);
    QFETCH(ReadLine, line);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QList<int>, read);
    QFETCH(QList<int>, notWhole);

    const ReadOutcome outcome = driveRead(line, sources);
    QVERIFY(outcome.endedAt >= 0);
    QCOMPARE(outcome.sent, sent);
    QVERIFY(!outcome.result.failure);
    QCOMPARE(outcome.result.textsNotWhole, notWhole);
    // The texts read whole, the unit's, and nothing else: no start values of other settings.
    Profile expected;
    for (int source : read)
        expected.setAlarmText(source, protocol::fromWire(heldText(source)));
    QCOMPARE(outcome.result.profile, expected);
}

QUORVEX_TEST_APPLESS_MAIN(TestUnitReadSequencer)

#include "test_unit_read_sequencer.moc"
