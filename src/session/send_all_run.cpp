// Send all as a run: the sequencer's effects carried out with the run's own timers.
#include "session/send_all_run.h"

namespace quorvex::session {

namespace {

// Send all's timers are single-shot waits: a new command or chunk starts them afresh.
void applyTimer(Timer *timer, profile::TimerCall call) {
    if (call == profile::TimerCall::Restart)
        timer->start();
    else if (call == profile::TimerCall::Stop)
        timer->stop();
}

} // namespace

SendAllRun::SendAllRun(Clock &clock, QObject *parent) : Run(parent) {
    m_reply = clock.timer(this, QStringLiteral("CommandReply"), true);
    m_quiet = clock.timer(this, QStringLiteral("CommandQuiet"), true);
    connect(m_reply, &Timer::timeout, this, [this] { apply(m_sequencer.timedOut()); });
    connect(m_quiet, &Timer::timeout, this, [this] { apply(m_sequencer.quiet()); });
}

void SendAllRun::setPacing(const Pacing &pacing) {
    m_pacing = pacing;
}

void SendAllRun::start(const QList<profile::NamedCommand> &commands, const SendAllOptions &options,
                       const QByteArray &accessPassword) {
    m_options = options;
    m_reported = 0;
    m_accepted.clear();
    m_outcome.reset();
    m_reply->setInterval(options.replyTimeout.value_or(m_pacing.commandReply));
    apply(m_sequencer.start(commands, accessPassword, options.onlyKnownWords));
}

void SendAllRun::receive(const QByteArray &chunk) {
    const profile::SendAllEffects effects = m_sequencer.received(chunk);
    // An answer whole by its words lets the next command go sooner; any other waits for the line
    // to stay quiet, so an answer the unit sends in pieces is not cut.
    m_quiet->setInterval(effects.whole && !m_options.timed ? m_pacing.commandSettle
                                                           : m_pacing.commandQuiet);
    apply(effects);
}

void SendAllRun::stop() {
    apply(m_sequencer.stop());
}

Progress SendAllRun::progress() const {
    Progress progress{RunKind::SendAll, m_sequencer.progressText(), m_sequencer.current(),
                      m_sequencer.total()};
    if (m_sequencer.running())
        progress.at = m_sequencer.commands().value(m_sequencer.current() - 1).name;
    return progress;
}

void SendAllRun::apply(const profile::SendAllEffects &effects) {
    if (effects.send) {
        // The commands before this one are over: their answers are whole.
        reportAnswered(int(m_sequencer.replies().size()) - 1);
        emit frame(effects.send->command);
    }
    applyTimer(m_reply, effects.replyTimer);
    applyTimer(m_quiet, effects.quietTimer);
    if (effects.finished) {
        const bool echoed = !effects.finished->echoed.isEmpty();
        reportAnswered(int(effects.finished->replies.size()), echoed);
        m_outcome = SendAllOutcome{*effects.finished, m_accepted};
        emit finished();
        // Told once the run has ended.
        if (const auto &refused = effects.finished->refused)
            emit problem(CommandRefused{refused->command, refused->reply});
        if (echoed)
            emit problem(LineEchoes{});
        return;
    }
    if (effects.send)
        emit progressChanged();
}

void SendAllRun::reportAnswered(int count, bool lastEchoed) {
    for (; m_reported < count; ++m_reported) {
        const QString &name = m_sequencer.commands()[m_reported].name;
        const QByteArray &reply = m_sequencer.replies()[m_reported];
        // What came back while the line echoed is no answer of the unit's.
        const bool echo = lastEchoed && m_reported + 1 == count;
        if (!echo && profile::answerState(name, reply) == profile::AnswerState::Whole)
            m_accepted << name;
        emit answered(name, reply);
    }
}

} // namespace quorvex::session

#include "moc_send_all_run.cpp"
