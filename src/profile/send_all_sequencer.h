// The send-all sequencer: one command at a time, on to the next when the unit has answered and
// gone quiet or after its reply timeout. No timers inside: the caller reports them.
#pragma once

#include "profile/send_all.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex::profile {

// Restart: start the single-shot timer afresh, also when it runs.
enum class TimerCall { None, Restart, Stop };

struct SendAllResult {
    int total = 0;             // commands in the run
    int sent = 0;              // commands written before the end
    bool stopped = false;      // the operator stopped the run
    QStringList unanswered;    // names of the commands the unit did not answer within its timeout
    QList<QByteArray> replies; // what the unit answered to each sent command (empty: nothing)
    // "All 21 commands sent and answered." / "21 commands sent; no reply to CTR2, ALM3TEXT." /
    // "Stopped after 5 of 21 commands; no reply to CTR1."
    QString summary() const;
};

struct SendAllEffects {
    std::optional<NamedCommand> send;       // write this command's frame now
    TimerCall replyTimer = TimerCall::None; // ReplyTimeout: no answer, or no end to the answer
    TimerCall quietTimer = TimerCall::None; // QuietWait: the answer is over
    std::optional<QString> progress;        // "Sending 5 of 21: CTR1"
    std::optional<SendAllResult> finished;  // the run is over
};

class SendAllSequencer {
public:
    static constexpr int ReplyTimeout = 2000; // milliseconds the unit has to answer a command
    static constexpr int QuietWait = 300;     // milliseconds of silence that end an answer

    // Sends the first command; an empty list finishes at once.
    SendAllEffects start(const QList<NamedCommand> &commands);
    // A chunk of the unit's answer arrived.
    SendAllEffects received(const QByteArray &chunk);
    // The quiet timer ran out: the answer is whole, the next command goes.
    SendAllEffects quiet();
    // The reply timer ran out: no answer (the command counts as unanswered), or an answer that
    // does not end; either way the next command goes.
    SendAllEffects timedOut();
    // The operator stops the run: nothing more is sent.
    SendAllEffects stop();

    bool running() const { return m_running; }
    int current() const { return m_current + 1; } // 1-based number of the command in flight
    int total() const { return int(m_commands.size()); }
    QString progressText() const; // "Sending 5 of 21: CTR1"
    // The commands of the run, and what the unit has answered so far to each one sent (the one
    // in flight last).
    const QList<NamedCommand> &commands() const { return m_commands; }
    const QList<QByteArray> &replies() const { return m_result.replies; }

private:
    SendAllEffects sendCurrent();
    SendAllEffects next();
    SendAllEffects finish(bool stopped);

    QList<NamedCommand> m_commands;
    int m_current = 0;
    bool m_running = false;
    bool m_answered = false; // a chunk arrived for the command in flight
    SendAllResult m_result;
};

} // namespace quorvex::profile
