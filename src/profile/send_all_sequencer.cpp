// The send-all sequencer: waiting for the unit between commands, without timers.
#include "profile/send_all_sequencer.h"

namespace quorvex::profile {

namespace {

QString commandCount(int n) {
    return n == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(n);
}

} // namespace

QString SendAllResult::summary() const {
    const QString silent = unanswered.isEmpty()
                               ? QString()
                               : QStringLiteral("; no reply to %1").arg(unanswered.join(u", "));
    if (stopped)
        return QStringLiteral("Stopped after %1 of %2%3.")
            .arg(sent)
            .arg(commandCount(total), silent);
    if (total == 0)
        return QStringLiteral("Nothing to send.");
    if (unanswered.isEmpty())
        return QStringLiteral("%1 sent and answered.").arg(commandCount(sent));
    return QStringLiteral("%1 sent%2.").arg(commandCount(sent), silent);
}

SendAllEffects SendAllSequencer::start(const QList<NamedCommand> &commands) {
    m_commands = commands;
    m_current = 0;
    m_result = SendAllResult{};
    m_result.total = int(commands.size());
    if (commands.isEmpty())
        return finish(false);
    m_running = true;
    return sendCurrent();
}

SendAllEffects SendAllSequencer::received(const QByteArray &chunk) {
    SendAllEffects effects;
    if (!m_running)
        return effects; // the unit talks while nothing of ours is in flight
    m_result.replies.last() += chunk;
    if (!m_answered) {
        // The answer has begun: it now has a reply timeout of its own to end in.
        m_answered = true;
        effects.replyTimer = TimerCall::Restart;
    }
    effects.quietTimer = TimerCall::Restart;
    return effects;
}

SendAllEffects SendAllSequencer::quiet() {
    if (!m_running || !m_answered)
        return {}; // a quiet wait that ended before this command went out
    return next();
}

SendAllEffects SendAllSequencer::timedOut() {
    if (!m_running)
        return {};
    if (!m_answered)
        m_result.unanswered.append(m_commands[m_current].name);
    return next();
}

SendAllEffects SendAllSequencer::stop() {
    if (!m_running)
        return {};
    return finish(true);
}

QString SendAllSequencer::progressText() const {
    if (!m_running)
        return {};
    return QStringLiteral("Sending %1 of %2: %3")
        .arg(current())
        .arg(total())
        .arg(m_commands[m_current].name);
}

SendAllEffects SendAllSequencer::sendCurrent() {
    SendAllEffects effects;
    m_answered = false;
    effects.send = m_commands[m_current];
    effects.replyTimer = TimerCall::Restart;
    effects.quietTimer = TimerCall::Stop;
    effects.progress = progressText();
    m_result.sent = m_current + 1;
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
    m_running = false;
    m_result.stopped = stopped;
    effects.replyTimer = TimerCall::Stop;
    effects.quietTimer = TimerCall::Stop;
    effects.progress = m_result.summary();
    effects.finished = m_result;
    return effects;
}

} // namespace quorvex::profile
