// Fuzz target: the read-back sequencer driven by a script of window events (Timer1 ticks, chunks
// from the line, Timer2, "Read  parameter"), with the window's two timers, checked event by event.
#include "protocol/command.h"
#include "replies/read_back.h"
#include "replies/read_steps.h"
#include "replies/reply_text.h"
#include "require.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace quorvex;
using namespace quorvex::replies;

// Ticks that always end a read-back the unit no longer answers: 6 after PARAMETER1, 16 after
// PARAMETER2, 15 after each of the other 13 requests, with room to spare.
constexpr int TicksToEnd = 6 + 16 + 15 * 13 + 15;

// The requests of one read-back, in the order they must go out: PARAMETER1 to PARAMETER3, the
// texts of the eight inputs, then the texts of the other four alarm sources.
constexpr int OrderLength = 15;
const std::array<QByteArray, OrderLength> &requestOrder() {
    static const std::array<QByteArray, OrderLength> order{
        "PARAMETER1", "PARAMETER2", "PARAMETER3", "READ1TEXT",  "READ2TEXT",
        "READ3TEXT",  "READ4TEXT",  "READ5TEXT",  "READ6TEXT",  "READ7TEXT",
        "READ8TEXT",  "RDACH0TEXT", "RDACH1TEXT", "RDACH2TEXT", "RDACH3TEXT"};
    return order;
}
// At start the window stands where RDACH2TEXT has just gone out: its first tick sends RDACH3TEXT.
constexpr int StartPosition = OrderLength - 2;

// The window around the sequencer: its timers (starting a running timer changes nothing), and what
// it has seen, checked after every event.
class Window {
public:
    Window() { m_sequencer.setAppendMode(false); } // FormCreate

    // Timer1Timer, when Timer1 runs.
    void tick() {
        if (!m_timer1)
            return;
        const int stepBefore = m_sequencer.readStep();
        const int countdownBefore = m_sequencer.readCountdown();
        const Effects effects = m_sequencer.tick();
        require(!effects.clearConsole && !effects.appendLine && !effects.replaceText);
        require(effects.writes.isEmpty() && !effects.error);
        if (effects.request) {
            // A request goes out only when the countdown runs out at a step that still has one.
            require(stepBefore >= 0 && countdownBefore <= 1);
            require(m_sequencer.readStep() == stepBefore - 1);
        } else {
            require(m_sequencer.readStep() == stepBefore);
        }
        apply(effects);
    }

    // Comm1ReceiveData: every chunk reaches the console once, as a new line or as its whole text.
    void receive(const QByteArray &chunk) {
        const bool appendBefore = m_sequencer.appendMode();
        const int stepBefore = m_sequencer.readStep();
        const QByteArray lastBefore = m_sequencer.lastReply();
        const Effects effects = m_sequencer.receive(chunk);
        require(bool(effects.appendLine) != bool(effects.replaceText));
        const QByteArray &shown = effects.appendLine ? *effects.appendLine : *effects.replaceText;
        require(shown == chunk.left(MaxReplyLength));
        require(bool(effects.appendLine) == appendBefore);
        require(!effects.request && !effects.clearConsole);
        require(effects.writes.isEmpty() && !effects.error);
        if (appendBefore) {
            // A reply in append mode is kept for Timer2 and cuts the wait to two ticks.
            require(m_sequencer.lastReply() == shown);
            require(m_sequencer.readCountdown() == 2);
        } else {
            require(m_sequencer.lastReply() == lastBefore);
        }
        require(m_sequencer.readStep() == stepBefore);
        apply(effects);
        if (stepBefore == ReadStep::Last) {
            // The reply to the last text request ends the read-back: no decoder runs for it.
            require(!m_timer1 && !m_timer2 && !m_sequencer.appendMode());
            require(!m_sequencer.running());
        } else if (appendBefore) {
            require(m_timer2);
        }
    }

    // Timer2Timer, when Timer2 runs: it decodes the kept reply by ReadStep and changes nothing
    // of the read-back.
    void timer2() {
        if (!m_timer2)
            return;
        const int step = m_sequencer.readStep();
        const int countdown = m_sequencer.readCountdown();
        const bool append = m_sequencer.appendMode();
        const QByteArray last = m_sequencer.lastReply();
        const Effects effects = m_sequencer.decode();
        require(effects.timer2 == TimerAction::Stop);
        require(!effects.request && !effects.clearConsole);
        require(!effects.appendLine && !effects.replaceText);
        if (ReadStep::parameterAwaited(step) == 0)
            require(effects.writes.isEmpty() && !effects.error);
        if (effects.error &&
            !effects.error->endsWith(QStringLiteral("is not a valid integer value"))) {
            // The unit answered with something else: no field changes, and the operator hears
            // of it once a read-back.
            require(effects.writes.isEmpty());
            require(++m_refusals == 1);
        }
        require(m_sequencer.readStep() == step && m_sequencer.readCountdown() == countdown);
        require(m_sequencer.appendMode() == append && m_sequencer.lastReply() == last);
        apply(effects);
        require(!m_timer2);
    }

    // Button1Click: a fresh read-back from whatever state.
    void readParameter() {
        const Effects effects = m_sequencer.readParameter();
        require(effects.clearConsole && effects.request);
        m_position = -1;
        m_ended = false;
        m_refusals = 0;
        apply(effects);
        require(m_timer1 && !m_timer2);
        require(m_sequencer.readStep() == ReadStep::AwaitingParameter1);
        require(m_sequencer.lastReply().isEmpty() && m_sequencer.appendMode());
        require(m_sequencer.running() && m_sequencer.requestsSent() == 1);
    }

    // With no more replies, Timer1 alone ends any read-back.
    void runOut() {
        for (int i = 0; i < TicksToEnd && m_timer1; ++i)
            tick();
        require(!m_sequencer.running());
        require(m_ended || !m_timer1);
    }

private:
    void apply(const Effects &effects) {
        if (effects.request) {
            // Nothing goes out once the countdown ended the read-back, until the button again;
            // otherwise the requests follow their order, each once.
            require(!m_ended);
            require(m_position + 1 < OrderLength);
            ++m_position;
            require(effects.request->body == requestOrder()[m_position]);
            require(effects.request->terminator == protocol::Terminator::Percent);
        }
        applyTimer(m_timer1, effects.timer1);
        applyTimer(m_timer2, effects.timer2);
        if (effects.request)
            require(!m_timer2); // a decode not yet run when the next request goes out never runs
        checkState();
    }

    static void applyTimer(bool &running, TimerAction action) {
        if (action == TimerAction::Start)
            running = true;
        else if (action == TimerAction::Stop)
            running = false;
    }

    void checkState() {
        const int step = m_sequencer.readStep();
        require(step >= -1 && step <= ReadStep::AwaitingParameter1);
        require(m_sequencer.readCountdown() >= 0 && m_sequencer.readCountdown() <= 16);
        require(m_sequencer.lastReply().size() <= MaxReplyLength);
        if (step < 0 && m_sequencer.readCountdown() == 0)
            m_ended = true;
        if (m_sequencer.running()) {
            // A running read-back has sent 1 to 15 requests, counted as they went out, and
            // Timer1 runs, so it always comes to an end.
            const int sent = m_sequencer.requestsSent();
            require(sent >= 1 && sent <= OrderLength);
            require(sent == m_position + 1);
            require(m_timer1 && !m_ended);
        }
    }

    ReadBackSequencer m_sequencer;
    bool m_timer1 = true; // running from the moment the window exists
    bool m_timer2 = false;
    int m_position = StartPosition; // in requestOrder(), of the last request that went out
    bool m_ended = false;           // the countdown after the last request ran out
    int m_refusals = 0;             // replies that were no parameter reply, told since the press
};

} // namespace

// Each event is one byte: its low two bits pick the event, the other six its argument.
//   0: Timer1 ticks 1 to 64 times (while it runs)
//   1: a chunk of 1 to 2048 bytes, the next byte and the argument giving its length, from the
//      bytes that follow
//   2: Timer2 fires (while it runs)
//   3: "Read  parameter"
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Window window;
    size_t at = 0;
    while (at < size) {
        const uint8_t event = data[at++];
        const int argument = event >> 2;
        switch (event & 3) {
        case 0:
            for (int i = 0; i <= argument; ++i)
                window.tick();
            break;
        case 1: {
            const size_t length = at < size ? 1 + data[at++] + size_t(argument & 7) * 256 : 1;
            const size_t taken = std::min(length, size - at);
            if (taken > 0) {
                window.receive(
                    QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(taken)));
            }
            at += taken;
            break;
        }
        case 2:
            window.timer2();
            break;
        case 3:
            window.readParameter();
            break;
        }
    }
    window.runOut();
    return 0;
}
