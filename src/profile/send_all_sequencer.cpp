// The send-all sequencer: waiting for the unit between commands, without timers.
#include "profile/send_all_sequencer.h"

#include "replies/reply_text.h"
#include <QCoreApplication>

namespace quorvex::profile {

namespace {

// Steps through a list of commands one at a time and does no sending or timing itself: each call
// returns effects that tell the caller what to write, which timers to restart or stop and what
// text to show. A command goes out with an empty reply slot, arriving chunks fill that slot, and
// the quiet or reply timer running out then has its words judged. The run moves on or ends by that
// verdict, and one shared result gathers the outcome for the closing summary. Calls that come
// while no run is on change nothing.
QString commandCount(int n) {
    return n == 1 ? QCoreApplication::translate("quorvex::profile::SendAll", "1 command")
                  : QCoreApplication::translate("quorvex::profile::SendAll", "%1 commands").arg(n);
}

} // namespace

// For CTR1, "CTR1 OK" with a line end is Whole, "CTR" is HalfRead and "CTR2 OK" is OtherWords. A
// blank reply is HalfRead too, since every text starts with an empty one.
AnswerState answerState(const QString &command, const QByteArray &reply) {
    if (replies::isRefusal(reply))
        return AnswerState::Refused;
    const QByteArray text = reply.trimmed();
    const QByteArray confirmed = command.toLatin1() + " OK";
    if (text == confirmed)
        return AnswerState::Whole;
    if (confirmed.startsWith(text) || replies::isRefusalStart(reply))
        return AnswerState::HalfRead;
    return AnswerState::OtherWords;
}

bool CommandRefusal::accessPassword() const {
    return replies::isPasswordRefusal(reply);
}

// The first case that holds wins, so an echo, an unknown answer or a refusal hides the list of
// unanswered commands.
QString SendAllResult::summary(const protocol::Secrets &secrets) const {
    if (!echoed.isEmpty())
        return QCoreApplication::translate(
                   "quorvex::profile::SendAll",
                   "Stopped at %1, command %2 of %3: the line echoes what is sent.")
            .arg(echoed)
            .arg(sent)
            .arg(total);
    // The unit's words go in last, so a "%1" among them is not taken for a placeholder.
    if (unknown && unknown->ended)
        return QCoreApplication::translate(
                   "quorvex::profile::SendAll",
                   "Stopped at %1, command %2 of %3: the unit answered in other words ('%4').")
            .arg(unknown->command)
            .arg(sent)
            .arg(total)
            .arg(replies::shownReply(unknown->reply, secrets));
    if (unknown)
        return QCoreApplication::translate(
                   "quorvex::profile::SendAll",
                   "Stopped at %1, command %2 of %3: its answer did not end ('%4').")
            .arg(unknown->command)
            .arg(sent)
            .arg(total)
            .arg(replies::shownReply(unknown->reply, secrets));
    if (refused)
        return QCoreApplication::translate(
                   "quorvex::profile::SendAll",
                   "Stopped at %1, command %2 of %3: the unit refused it ('%4').")
            .arg(refused->command)
            .arg(sent)
            .arg(total)
            .arg(replies::shownReply(refused->reply, secrets));
    const QString silent =
        unanswered.isEmpty()
            ? QString()
            : QCoreApplication::translate("quorvex::profile::SendAll", "; no reply to %1")
                  .arg(unanswered.join(u", "));
    // The command in flight is counted: a stop during the fifth of 21 reads "Stopped after 5 of 21
    // commands".
    if (stopped)
        return QCoreApplication::translate("quorvex::profile::SendAll", "Stopped after %1 of %2%3.")
            .arg(sent)
            .arg(commandCount(total), silent);
    if (total == 0)
        return QCoreApplication::translate("quorvex::profile::SendAll", "Nothing to send.");
    const QString cut = unread.isEmpty()
                            ? QString()
                            : QCoreApplication::translate("quorvex::profile::SendAll",
                                                          "; answers not read whole: %1")
                                  .arg(unread.join(u", "));
    if (unanswered.isEmpty() && unread.isEmpty())
        return QCoreApplication::translate("quorvex::profile::SendAll", "%1 sent and answered.")
            .arg(commandCount(sent));
    return QCoreApplication::translate("quorvex::profile::SendAll", "%1 sent%2%3.")
        .arg(commandCount(sent), silent, cut);
}

SendAllEffects SendAllSequencer::start(const QList<NamedCommand> &commands,
                                       const QByteArray &accessPassword, bool onlyKnownWords) {
    m_commands = commands;
    m_onlyKnownWords = onlyKnownWords;
    m_current = 0;
    m_result = SendAllResult{};
    m_accessPassword = accessPassword;
    // Frames of an earlier run must not be matched against this run's bytes.
    m_line.clear();
    m_secrets = {};
    m_result.total = int(commands.size());
    if (commands.isEmpty())
        return finish(false);
    // Set before the first send, because progressText() gives an empty text while nothing runs.
    m_running = true;
    return sendCurrent();
}

SendAllEffects SendAllSequencer::received(const QByteArray &chunk) {
    SendAllEffects effects;
    if (!m_running)
        return effects; // the unit talks while nothing of ours is in flight
    // sendCurrent() has already appended this command's slot, so last() is there to take the
    // chunk.
    m_result.replies.last() += chunk;
    // Nothing on a line that sends back what it is sent can be taken for the unit's answer.
    if (m_line.received(chunk)) {
        m_result.echoed = m_commands[m_current].name;
        return finish(false);
    }
    // Only the first chunk restarts the reply timer; an answer that keeps trickling in therefore
    // still meets a limit, though each chunk puts off the quiet timer.
    if (!m_answered) {
        // The answer has begun: it now has a reply timeout of its own to end in.
        m_answered = true;
        effects.replyTimer = TimerCall::Restart;
    }
    effects.quietTimer = TimerCall::Restart;
    // Judged on all bytes so far, as "CTR1" and " OK" may come in two chunks. Even a whole answer
    // does not send the next command here; quiet() does.
    effects.whole =
        answerState(m_commands[m_current].name, m_result.replies.last()) == AnswerState::Whole;
    return effects;
}

SendAllEffects SendAllSequencer::quiet() {
    if (!m_running || !m_answered)
        return {}; // a quiet wait that ended before this command went out
    switch (answerState(m_commands[m_current].name, m_result.replies.last())) {
    case AnswerState::Refused:
        return refusedNow();
    case AnswerState::HalfRead:
        // No timer is touched: the reply timer set at the first chunk still runs and ends the wait
        // in timedOut().
        return {}; // the unit pauses inside its answer: the rest belongs to this command
    case AnswerState::OtherWords:
        if (m_onlyKnownWords)
            return unknownNow(true);
        break;
    case AnswerState::Whole:
        break;
    }
    return next();
}

SendAllEffects SendAllSequencer::timedOut() {
    if (!m_running)
        return {};
    const QString &name = m_commands[m_current].name;
    if (!m_answered) {
        // Silence lets the run go on even when only known words are accepted.
        m_result.unanswered.append(name);
        return next();
    }
    const AnswerState state = answerState(name, m_result.replies.last());
    if (state == AnswerState::Refused)
        return refusedNow();
    // HalfRead is passed on as not ended, OtherWords as ended, which picks the summary's wording.
    if (m_onlyKnownWords && state != AnswerState::Whole)
        return unknownNow(state == AnswerState::OtherWords);
    // A Whole answer lands here as well if the line did not fall quiet before the timeout.
    m_result.unread.append(name);
    return next();
}

SendAllEffects SendAllSequencer::refusedNow() {
    // The rest would be refused too, or would change the unit without what was refused.
    m_result.refused = CommandRefusal{m_commands[m_current].name, m_result.replies.last()};
    return finish(false);
}

SendAllEffects SendAllSequencer::unknownNow(bool ended) {
    // Nothing more goes to a unit whose answers say nothing of what it did.
    m_result.unknown = UnknownAnswer{m_commands[m_current].name, m_result.replies.last(), ended};
    return finish(false);
}

// The command in flight is not listed as unanswered; what came of its reply stays in the result.
SendAllEffects SendAllSequencer::stop() {
    if (!m_running)
        return {};
    return finish(true);
}

QString SendAllSequencer::progressText() const {
    if (!m_running)
        return {};
    return QCoreApplication::translate("quorvex::profile::SendAll", "Sending %1 of %2: %3")
        .arg(current())
        .arg(total())
        .arg(m_commands[m_current].name);
}

// Clearing the answered flag makes quiet() ignore a late timer event from the command before.
SendAllEffects SendAllSequencer::sendCurrent() {
    SendAllEffects effects;
    m_answered = false;
    effects.send = m_commands[m_current];
    const QByteArray frame = protocol::assembleFrame(m_accessPassword, effects.send->command);
    // The echo detector needs the frame before any byte can come back.
    m_line.sent(frame);
    m_secrets.sent(frame, m_accessPassword);
    effects.replyTimer = TimerCall::Restart;
    effects.quietTimer = TimerCall::Stop;
    effects.progress = progressText();
    m_result.sent = m_current + 1;
    // One slot for each command sent keeps replies in step with the commands; a slot left empty
    // means no answer.
    m_result.replies.append(QByteArray());
    return effects;
}

SendAllEffects SendAllSequencer::next() {
    ++m_current;
    if (m_current >= total())
        return finish(false);
    return sendCurrent();
}

SendAllEffects SendAllSequencer::finish(bool stopped) {
    SendAllEffects effects;
    // From here late chunks and timer events are ignored.
    m_running = false;
    m_result.stopped = stopped;
    effects.replyTimer = TimerCall::Stop;
    effects.quietTimer = TimerCall::Stop;
    // The stopped flag must be set by now, as the summary reads it.
    effects.progress = m_result.summary(m_secrets);
    effects.finished = m_result;
    return effects;
}

} // namespace quorvex::profile
