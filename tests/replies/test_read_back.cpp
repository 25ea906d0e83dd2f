// Tests of the read-back sequencer, driven tick by tick by a stand-in for the window's timers.
#include "replies/decoders.h"
#include "replies/read_back.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QTest>

using namespace quorvex;
using namespace quorvex::replies;

namespace {

const QByteArray &Parameter1Reply = support::Parameter1;

// The part of the window that carries out the effects: the console, the two timers (with the
// timer semantics of the description) and what went out, with the tick it went out at.
struct Window {
    ReadBackSequencer seq;
    bool timer1 = true; // running from the moment the window exists
    bool timer2 = false;
    int ticks = 0;
    QList<QByteArray> console;
    QList<std::pair<int, QByteArray>> sent;
    QList<Effects> requestEffects;
    QList<std::pair<int, Decoded>> decoded; // ReadStep at the Timer2 tick, what it decoded

    Window() { seq.setAppendMode(false); } // FormCreate

    void apply(const Effects &e) {
        if (e.clearConsole)
            console.clear();
        if (e.request) {
            sent.append({ticks, e.request->body});
            requestEffects.append(e);
        }
        if (e.appendLine)
            console.append(*e.appendLine);
        if (e.replaceText)
            console = {*e.replaceText};
        if (e.timer1 == TimerAction::Start)
            timer1 = true;
        if (e.timer2 == TimerAction::Start)
            timer2 = true;
        if (e.timer1 == TimerAction::Stop)
            timer1 = false;
        if (e.timer2 == TimerAction::Stop)
            timer2 = false;
    }
    void press() { apply(seq.readParameter()); }
    // One Timer1 tick if Timer1 runs; true when the tick sent a request.
    bool tick() {
        if (!timer1)
            return false;
        ++ticks;
        const qsizetype before = sent.size();
        apply(seq.tick());
        return sent.size() > before;
    }
    void ticksN(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }
    void receive(const QByteArray &chunk) { apply(seq.receive(chunk)); }
    // Timer2Timer, 300 ms after its start: copy, stop, decode by ReadStep.
    void fireTimer2() {
        if (!timer2)
            return;
        const int step = seq.readStep();
        const Effects e = seq.decode();
        apply(e);
        // A refusal is told in the words the front ends build on.
        decoded.append({step, Decoded{e.writes, e.refused ? std::optional(refusalMessage(
                                                                *e.refused, seq.lastReply(), {}))
                                                          : e.error}});
    }
    QList<QByteArray> sentBodies() const {
        QList<QByteArray> bodies;
        for (const auto &s : sent)
            bodies.append(s.second);
        return bodies;
    }
};

const QList<QByteArray> AllRequests = {"PARAMETER1", "PARAMETER2", "PARAMETER3", "READ1TEXT",
                                       "READ2TEXT",  "READ3TEXT",  "READ4TEXT",  "READ5TEXT",
                                       "READ6TEXT",  "READ7TEXT",  "READ8TEXT",  "RDACH0TEXT",
                                       "RDACH1TEXT", "RDACH2TEXT", "RDACH3TEXT"};

} // namespace

class TestReadBack : public QObject {
    Q_OBJECT

private slots:
    void startState() {
        ReadBackSequencer seq;
        QCOMPARE(seq.readStep(), 0);
        QCOMPARE(seq.readCountdown(), 0);
        QVERIFY(!seq.appendMode());
        QVERIFY(seq.lastReply().isEmpty());
        QVERIFY(seq.pendingRequest().isEmpty());
        QVERIFY(!seq.running());
        QCOMPARE(seq.requestsSent(), 0);
        QVERIFY(seq.currentRequestName().isEmpty());
    }

    void readParameterEffects() {
        ReadBackSequencer seq;
        seq.receive("old"); // LastReply stays empty outside append mode; set it through a tick
        seq.tick();
        seq.receive("old");
        QCOMPARE(seq.lastReply(), QByteArray("old"));

        const Effects e = seq.readParameter();
        QVERIFY(e.clearConsole);
        QVERIFY(e.request.has_value());
        QCOMPARE(e.request->body, QByteArray("PARAMETER1"));
        QVERIFY(e.request->terminator == protocol::Terminator::Percent);
        QVERIFY(!e.appendLine && !e.replaceText);
        QVERIFY(e.timer1 == TimerAction::Start);
        QVERIFY(e.timer2 == TimerAction::Stop);
        QCOMPARE(seq.readStep(), 13);
        QCOMPARE(seq.readCountdown(), 6);
        QVERIFY(seq.appendMode());
        QVERIFY(seq.lastReply().isEmpty());
        QVERIFY(seq.running());
        QCOMPARE(seq.requestsSent(), 1);
        QCOMPARE(seq.currentRequestName(), QByteArray("PARAMETER1"));
    }

    // Port closed: every step waits out its full countdown.
    void silentRun() {
        Window w;
        w.press();
        QList<int> dueTicks{0, 6, 22};
        for (int i = 3; i < AllRequests.size(); ++i)
            dueTicks.append(dueTicks.back() + 15);
        QCOMPARE(dueTicks[3], 37);
        QCOMPARE(dueTicks.back(), 202);

        for (int t = 1; t <= 202; ++t) {
            w.tick();
            QVERIFY(w.seq.running());
        }
        QCOMPARE(w.sentBodies(), AllRequests);
        for (int i = 0; i < w.sent.size(); ++i) {
            QCOMPARE(w.sent[i].first, dueTicks[i]);
            QVERIFY(w.requestEffects[i].request->terminator == protocol::Terminator::Percent);
            QVERIFY(w.requestEffects[i].timer2 == TimerAction::Stop);
        }
        for (int i = 1; i < w.requestEffects.size(); ++i) {
            QVERIFY(w.requestEffects[i].timer1 == TimerAction::None);
            QVERIFY(!w.requestEffects[i].clearConsole);
        }
        QCOMPARE(w.seq.readStep(), -1);
        QCOMPARE(w.seq.readCountdown(), 15);
        QCOMPARE(w.seq.requestsSent(), 15);
        QCOMPARE(w.seq.pendingRequest(), QByteArray("RDACH3TEXT"));
        QCOMPARE(w.seq.currentRequestName(), QByteArray("RDACH3TEXT"));

        // The countdown after RDACH3TEXT runs out at tick 217; then idle for good.
        w.ticksN(14);
        QVERIFY(w.seq.running());
        w.tick();
        QVERIFY(!w.seq.running());
        w.ticksN(100);
        QCOMPARE(w.sent.size(), AllRequests.size());
        QCOMPARE(w.seq.readStep(), -1);
        QCOMPARE(w.seq.readCountdown(), 0);
        QVERIFY(w.seq.appendMode());
        QVERIFY(w.timer1);
        QVERIFY(w.decoded.isEmpty());
    }

    // The unit answers each request before the next tick: 14 requests, ended by the RDACH2TEXT
    // reply; the three parameter replies are decoded by their own decoders.
    void promptUnit() {
        const QByteArray p2 = "VLx11.5xxx11x1000x100xA1xx5.000x1.000x1x5.000x00000xxx10x0000x000x"
                              "A2xx5.000x1.000x0x4.500x0.500xxx01x0100x001xK1x2xxx11x1100x010";
        const QByteArray p3 = "K2x0xxx10x0100x100xK3x1xxx11x1000x000xK4x2xxx01x0010x010xK5x3xxx00x"
                              "0001x001xK6x1xxx11x1111x111xK7x1xxx10x2000x000xK8x1xxx10x3000x000x"
                              "OTYx0000x0010x0300";
        Window w;
        auto answer = [&](const QByteArray &body) {
            if (body == "PARAMETER1")
                return Parameter1Reply;
            if (body == "PARAMETER2")
                return p2;
            if (body == "PARAMETER3")
                return p3;
            return QByteArray("text of ") + body;
        };
        w.press();
        w.receive(answer(w.sent.back().second));
        w.fireTimer2();
        for (int guard = 0; guard < 1000 && w.timer1; ++guard) {
            if (w.tick()) {
                QCOMPARE(w.seq.requestsSent(), int(w.sent.size()));
                w.receive(answer(w.sent.back().second));
                w.fireTimer2();
            }
        }
        QCOMPARE(w.sentBodies(), AllRequests.first(ReadBackSequencer::RequestCount));
        QCOMPARE(w.sent.back().first, 26); // a request every second tick
        QVERIFY(!w.timer1);
        QVERIFY(!w.timer2);
        QVERIFY(!w.seq.appendMode());
        QVERIFY(!w.seq.running());
        QCOMPARE(w.seq.readStep(), 0);
        QCOMPARE(w.seq.requestsSent(), 14);
        QCOMPARE(w.seq.currentRequestName(), QByteArray("RDACH2TEXT"));
        // The ending reply stands in the console and in LastReply, but no decoder runs for it.
        QCOMPARE(w.console.size(), 14);
        QCOMPARE(w.console.back(), QByteArray("text of RDACH2TEXT"));
        QCOMPARE(w.seq.lastReply(), QByteArray("text of RDACH2TEXT"));
        QCOMPARE(w.decoded.size(), 13);
        QCOMPARE(w.decoded[0].first, 13);
        QCOMPARE(w.decoded[0].second, decodeParameter1(Parameter1Reply));
        QCOMPARE(w.decoded[1].first, 12);
        QCOMPARE(w.decoded[1].second, decodeParameter2(p2));
        QCOMPARE(w.decoded[2].first, 11);
        QCOMPARE(w.decoded[2].second, decodeParameter3(p3));
        QVERIFY(!w.decoded[0].second.writes.isEmpty());
        QVERIFY(!w.decoded[0].second.error && !w.decoded[1].second.error &&
                !w.decoded[2].second.error);
        for (int i = 3; i < w.decoded.size(); ++i)
            QVERIFY(w.decoded[i].second.writes.isEmpty());

        // Timer1 stays stopped: RDACH3TEXT never goes out, the next chunk replaces the console.
        w.ticksN(50);
        QCOMPARE(w.sent.size(), 14);
        w.receive("later");
        QCOMPARE(w.console, QList<QByteArray>{"later"});
        QVERIFY(!w.timer1);
    }

    void noAnswerToRdach2() {
        Window w;
        w.press();
        w.receive("p1");
        while (w.timer1 && w.sent.back().second != "RDACH2TEXT") {
            if (w.tick() && w.sent.back().second != "RDACH2TEXT")
                w.receive("answer");
        }
        const int at = w.sent.back().first;
        w.ticksN(14);
        QCOMPARE(w.sent.size(), 14);
        w.tick();
        QCOMPARE(w.sent.back(), std::make_pair(at + 15, QByteArray("RDACH3TEXT")));
        QCOMPARE(w.seq.readStep(), -1);
        QVERIFY(w.timer1);
        QVERIFY(w.seq.running());
        w.ticksN(15);
        QVERIFY(!w.seq.running());
        QCOMPARE(w.seq.requestsSent(), 15);
    }

    void replyAfterTwoTicks() {
        Window w;
        w.press();
        w.ticksN(2);
        w.receive("p1");
        QCOMPARE(w.seq.readCountdown(), 2);
        w.tick();
        QCOMPARE(w.sent.size(), 1);
        w.tick();
        QCOMPARE(w.sent.back(), std::make_pair(4, QByteArray("PARAMETER2")));
    }

    void replyOneTickBeforeDue() {
        Window w;
        w.press();
        w.ticksN(5);
        QCOMPARE(w.seq.readCountdown(), 1);
        w.receive("p1");
        QCOMPARE(w.seq.readCountdown(), 2);
        w.tick();
        QCOMPARE(w.sent.size(), 1); // would have been due now
        w.tick();
        QCOMPARE(w.sent.back(), std::make_pair(7, QByteArray("PARAMETER2")));
    }

    // The decoder is chosen by ReadStep, not by the reply: a late PARAMETER1 reply meets the
    // PARAMETER2 decoder, which finds none of its markers in it and writes nothing.
    void lateParameter1ReplyMeetsParameter2Decoder() {
        Window w;
        w.press();
        w.ticksN(6);
        QCOMPARE(w.sent.back().second, QByteArray("PARAMETER2"));
        QCOMPARE(w.seq.readStep(), 12);
        w.receive(Parameter1Reply);
        QVERIFY(w.timer2);
        w.fireTimer2();
        QCOMPARE(w.decoded.size(), 1);
        QCOMPARE(w.decoded[0].first, 12);
        QVERIFY(w.decoded[0].second.writes.isEmpty());
        QVERIFY(w.decoded[0].second.error->startsWith(
            QLatin1String("The unit answered PARAMETER2 with 'xxx017")));
    }

    // A reply without any of its parameter reply's markers (the unit refused the frame) writes
    // no field, and only the first of a read-back says so; a reply with markers is decoded as
    // ever, bad digits and all.
    void refusingUnit_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // for PARAMETER1
        QTest::newRow("wrong access password")
            << QByteArray("PASSWORD ERROR")
            << "The unit answered PARAMETER1 with 'PASSWORD ERROR'; check the access password";
        QTest::newRow("something else")
            << QByteArray("ERROR\r\n")
            << "The unit answered PARAMETER1 with 'ERROR', which is no parameter reply";
        QTest::newRow("terminal escape sequences")
            << QByteArray("\x1b]0;owned\x07\x1b[2JERROR")
            << "The unit answered PARAMETER1 with '\\u001b]0;owned\\u0007\\u001b[2JERROR', which "
               "is no parameter reply";
    }
    void refusingUnit() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        Window w;
        w.press();
        for (int step = 0; step < 3; ++step) { // PARAMETER1, 2 and 3 all refused
            w.receive(reply);
            w.fireTimer2();
            w.ticksN(2);
        }
        QCOMPARE(w.decoded.size(), 3);
        for (const auto &[step, decoded] : w.decoded)
            QVERIFY(decoded.writes.isEmpty());
        QCOMPARE(w.decoded[0].second.error, std::optional<QString>(message));
        QVERIFY(!w.decoded[1].second.error && !w.decoded[2].second.error);

        // The next read-back says it again; a reply with a marker is decoded as before.
        w.press();
        w.receive(reply);
        w.fireTimer2();
        QCOMPARE(w.decoded.last().second.error, std::optional<QString>(message));
        w.ticksN(6);
        w.receive("VLx");
        w.fireTimer2();
        QCOMPARE(w.decoded.last().second, decodeParameter2("VLx"));
        QVERIFY(!w.decoded.last().second.writes.isEmpty());
    }

    void requestStopsPendingDecode() {
        Window w;
        w.press();
        w.ticksN(5);
        w.receive("p1"); // Timer2 started, but the tick that sends PARAMETER2 comes first
        w.ticksN(2);
        QCOMPARE(w.sent.back().second, QByteArray("PARAMETER2"));
        QVERIFY(!w.timer2);
        w.fireTimer2();
        QVERIFY(w.decoded.isEmpty());
    }

    void secondChunkDoesNotRestartTimer2() {
        ReadBackSequencer seq;
        seq.readParameter();
        const Effects first = seq.receive("part one");
        const Effects second = seq.receive("part two");
        QVERIFY(first.timer2 == TimerAction::Start);
        QVERIFY(second.timer2 == TimerAction::Start); // starting a running timer changes nothing
        QCOMPARE(*first.appendLine, QByteArray("part one"));
        QCOMPARE(*second.appendLine, QByteArray("part two"));
        QCOMPARE(seq.lastReply(), QByteArray("part two"));
        const Effects decoding = seq.decode();
        QVERIFY(decoding.timer2 == TimerAction::Stop);     // Timer2 fires once for each reply
        QCOMPARE(seq.lastReply(), QByteArray("part two")); // decoding leaves LastReply as it is
    }

    void longChunkKeeps255() {
        ReadBackSequencer seq;
        seq.readParameter();
        QByteArray chunk(300, 'a');
        chunk[254] = 'b';
        chunk[255] = 'c';
        const Effects e = seq.receive(chunk);
        QCOMPARE(seq.lastReply().size(), 255);
        QCOMPARE(seq.lastReply().back(), 'b');
        QCOMPARE(e.appendLine->size(), 255);
        const QByteArray withNul("OK\0tail", 7);
        seq.receive(withNul);
        QCOMPARE(seq.lastReply(), withNul);
    }

    void pressAgainMidRun() {
        Window w;
        w.press();
        w.ticksN(40);
        QCOMPARE(w.sent.back().second, QByteArray("READ1TEXT"));
        QCOMPARE(w.seq.readStep(), 10);
        w.receive("text 1");
        QCOMPARE(w.console.size(), 1);
        QCOMPARE(w.seq.requestsSent(), 4);

        w.press();
        QVERIFY(w.console.isEmpty());
        QCOMPARE(w.sent.back(), std::make_pair(40, QByteArray("PARAMETER1")));
        QCOMPARE(w.seq.readStep(), 13);
        QCOMPARE(w.seq.readCountdown(), 6);
        QVERIFY(w.seq.lastReply().isEmpty());
        QVERIFY(w.seq.running());
        QCOMPARE(w.seq.requestsSent(), 1);
        QCOMPARE(w.seq.currentRequestName(), QByteArray("PARAMETER1"));
        w.ticksN(5);
        QCOMPARE(w.sent.size(), 5);
        w.tick();
        QCOMPARE(w.sent.back(), std::make_pair(46, QByteArray("PARAMETER2")));
        QCOMPARE(w.seq.requestsSent(), 2);
    }

    void pressAfterEndedReadBackRestartsTimer1() {
        Window w;
        w.receive("boot"); // step 0 before the first tick: Timer1 stops
        QVERIFY(!w.timer1);
        w.press();
        QVERIFY(w.timer1);
        w.ticksN(6);
        QCOMPARE(w.sent.back().second, QByteArray("PARAMETER2"));
    }

    void chunkBeforeFirstTickAfterStart() {
        Window w;
        w.receive("HELLO");
        QCOMPARE(w.console, QList<QByteArray>{"HELLO"});
        QVERIFY(!w.timer1);
        QVERIFY(!w.timer2);
        QVERIFY(!w.seq.appendMode());
        QVERIFY(w.seq.lastReply().isEmpty());
        QCOMPARE(w.seq.readCountdown(), 0);
        QCOMPARE(w.seq.readStep(), 0);
        QVERIFY(!w.seq.running());

        ReadBackSequencer seq;
        const Effects e = seq.receive("HELLO");
        QVERIFY(!e.appendLine);
        QCOMPARE(*e.replaceText, QByteArray("HELLO"));
        QVERIFY(e.timer1 == TimerAction::Stop);
        QVERIFY(e.timer2 == TimerAction::Stop);
        QVERIFY(!e.request && !e.clearConsole);
    }

    // Timer1 runs from start with ReadStep 0: its first tick sends RDACH3TEXT and turns
    // AppendMode on, without an operator's read-back.
    void startQuirk() {
        Window w;
        w.tick();
        QCOMPARE(w.sentBodies(), QList<QByteArray>{"RDACH3TEXT"});
        QVERIFY(w.seq.appendMode());
        QCOMPARE(w.seq.readStep(), -1);
        QCOMPARE(w.seq.readCountdown(), 15);
        QVERIFY(!w.seq.running());
        QCOMPARE(w.seq.requestsSent(), 0);
        QCOMPARE(w.seq.currentRequestName(), QByteArray("RDACH3TEXT"));
        w.ticksN(40);
        QCOMPARE(w.sent.size(), 1);
        QVERIFY(!w.seq.running());

        // Replies are now appended and start Timer2, which decodes nothing.
        w.receive("A");
        w.receive("B");
        QCOMPARE(w.console, (QList<QByteArray>{"A", "B"}));
        QCOMPARE(w.seq.lastReply(), QByteArray("B"));
        QCOMPARE(w.seq.readCountdown(), 2);
        QVERIFY(w.timer2);
        QVERIFY(w.timer1);
        w.fireTimer2();
        QCOMPARE(w.decoded.size(), 1);
        QCOMPARE(w.decoded[0].first, -1);
        QVERIFY(w.decoded[0].second.writes.isEmpty());
        QVERIFY(!w.decoded[0].second.error);
        w.ticksN(5);
        QCOMPARE(w.sent.size(), 1);
    }

    void replyAfterLastRequestKeepsIdle() {
        Window w;
        w.press();
        w.ticksN(202);
        QVERIFY(w.seq.running());
        w.receive("late");
        w.ticksN(1);
        QVERIFY(w.seq.running());
        w.ticksN(1);
        QVERIFY(!w.seq.running());
        QCOMPARE(w.sent.size(), 15);
    }
};

QUORVEX_TEST_APPLESS_MAIN(TestReadBack)
#include "test_read_back.moc"
