// The send-all sequencer: one command at a time, on to the next when the unit's answer is over
// (whole by its words, or followed by a quiet line) or after its reply timeout; a refused command
// ends the run. No timers inside: the caller reports them.
#pragma once

#include "profile/send_all.h"
#include "protocol/echo.h"
#include "protocol/masking.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex::profile {

// Restart: start the single-shot timer afresh, also when it runs.
enum class TimerCall { None, Restart, Stop };

// A command the unit refused, and its words ("ERROR", "PASSWORD ERROR").
struct CommandRefusal {
    QString command;
    QByteArray reply;
    bool accessPassword() const; // the refusal names the access password
    bool operator==(const CommandRefusal &) const = default;
};

// A command whose answer was not the unit's acceptance of it ("CTR1 OK") nor a refusal: other
// words (another command's reply, an echo of the command, noise), or an answer that began and
// never ended. What the unit made of the command is unknown.
struct UnknownAnswer {
    QString command;
    QByteArray reply;
    bool ended = true; // false: the answer was still coming at its reply timeout
    bool operator==(const UnknownAnswer &) const = default;
};

struct SendAllResult {
    int total = 0;          // commands in the run
    int sent = 0;           // commands written before the end
    bool stopped = false;   // the operator stopped the run
    QStringList unanswered; // names of the commands the unit did not answer within its timeout
    // Names of the commands whose answer was still coming, or began as an answer and never ended,
    // when their reply timeout ran out: their answers were not read whole.
    QStringList unread;
    std::optional<CommandRefusal> refused; // the run ended at the first command the unit refused
    // The command in flight when the line sent back a frame we sent: the run ended there.
    QString echoed;
    // A run that trusts only known words ended at the first answer that was neither the command's
    // acceptance nor a refusal.
    std::optional<UnknownAnswer> unknown;
    QList<QByteArray> replies; // what the unit answered to each sent command (empty: nothing)
    // "21 commands sent and answered." / "21 commands sent; no reply to CTR2, ALM3TEXT." /
    // "Stopped after 5 of 21 commands; no reply to CTR1." / "Stopped at POWVL, the 7th of 21
    // commands: the unit refused it ('ERROR')." / "Stopped at CTR1, command 2 of 21: the line
    // echoes what is sent." The unit's words in it as replies::shownReply shows them.
    QString summary(const protocol::Secrets &secrets) const;
};

struct SendAllEffects {
    std::optional<NamedCommand> send;       // write this command's frame now
    TimerCall replyTimer = TimerCall::None; // no answer, or no end to the answer
    TimerCall quietTimer = TimerCall::None; // the line has been quiet after the answer
    // The answer is whole by its words ("CTR1 OK"): the quiet wait may be shorter.
    bool whole = false;
    std::optional<QString> progress;       // "Sending 5 of 21: CTR1"
    std::optional<SendAllResult> finished; // the run is over
};

// What an answer to a command is by its words: the unit's "CTR1 OK" or a refusal is whole; the
// start of one of them ("CTR", "PASSWORD E") is half read; anything else is other words.
enum class AnswerState { Whole, Refused, HalfRead, OtherWords };
AnswerState answerState(const QString &command, const QByteArray &reply);

class SendAllSequencer {
public:
    // Sends the first command; an empty list finishes at once. The frames' access password is
    // needed to know our own frames coming back. onlyKnownWords: a run that no read of the unit
    // checks afterwards ends at the first answer that is neither the command's acceptance nor a
    // refusal (SendAllResult::unknown); otherwise the next command goes, and the read decides.
    SendAllEffects start(const QList<NamedCommand> &commands, const QByteArray &accessPassword,
                         bool onlyKnownWords = false);
    // A chunk of the unit's answer arrived. Our own frame among the bytes ends the run at once.
    SendAllEffects received(const QByteArray &chunk);
    // The quiet timer ran out: the answer is over and the next command goes; a refusal ends the
    // run; an answer half read waits for its reply timer.
    SendAllEffects quiet();
    // The reply timer ran out: no answer (the command counts as unanswered), or an answer that
    // does not end (not read whole); either way the next command goes.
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
    SendAllEffects refusedNow();
    SendAllEffects unknownNow(bool ended);
    SendAllEffects finish(bool stopped);

    QList<NamedCommand> m_commands;
    int m_current = 0;
    bool m_running = false;
    bool m_answered = false; // a chunk arrived for the command in flight
    bool m_onlyKnownWords = false;
    SendAllResult m_result;
    QByteArray m_accessPassword;
    protocol::EchoDetector m_line; // the frames sent and the bytes since, to know a frame come back
    protocol::Secrets m_secrets;   // what the frames carried, masked in the summary
};

} // namespace quorvex::profile
