// "Read  parameter" as a run: the sequencer's effects carried out with the run's own timers.
#include "session/read_back_run.h"

#include "replies/read_steps.h"
#include "replies/reply_text.h"

namespace quorvex::session {

// A Start on an active timer matches neither branch, so its current interval runs on instead of
// beginning again.
void applyTimer(Timer *timer, replies::TimerAction action) {
    if (action == replies::TimerAction::Start && !timer->isActive())
        timer->start();
    else if (action == replies::TimerAction::Stop)
        timer->stop();
}

std::optional<std::pair<int, QString>> lastAlarmText(const replies::ReadBackSequencer &sequencer) {
    const int source = replies::alarmSourceRead(sequencer.currentRequestName());
    if (source < 0)
        return std::nullopt;
    if (const auto text = replies::alarmTextOf(source, sequencer.lastReply()))
        return std::pair(source, protocol::fromWire(*text));
    return std::nullopt;
}

ReadBackRun::ReadBackRun(Clock &clock, QObject *parent) : Run(parent) {
    m_tick = clock.timer(this, QStringLiteral("Timer1"), false);
    m_decode = clock.timer(this, QStringLiteral("Timer2"), false);
    connect(m_tick, &Timer::timeout, this, &ReadBackRun::tick);
    connect(m_decode, &Timer::timeout, this, &ReadBackRun::decode);
}

void ReadBackRun::setPacing(const Pacing &pacing) {
    m_tick->setInterval(pacing.readTick);
    m_decode->setInterval(pacing.decodeDelay);
}

// The flag is set before apply(): were it still false, apply() would report neither progress nor
// the end of the run. Texts of an earlier read-back are dropped here.
void ReadBackRun::start() {
    m_running = true;
    m_texts = {};
    apply(m_sequencer.readParameter());
}

void ReadBackRun::receive(const QByteArray &chunk) {
    // The sequencer takes the chunk first, so that lastAlarmText() looks at its state after this
    // chunk. The text is stored before apply(), which may emit finished(), and a listener may then
    // read texts().
    const replies::Effects effects = m_sequencer.receive(chunk);
    // The texts of the read-back are kept: the reply to a text request, with its marker.
    if (m_running)
        if (const auto text = lastAlarmText(m_sequencer))
            m_texts[size_t(text->first)] = text->second;
    apply(effects);
}

void ReadBackRun::stop() {
    apply(m_sequencer.stop());
}

Progress ReadBackRun::progress() const {
    return readProgress(RunKind::ReadBack, m_sequencer.requestsSent(),
                        replies::ReadBackSequencer::RequestCount, m_sequencer.currentRequestName());
}

void ReadBackRun::tick() {
    apply(m_sequencer.tick());
}

void ReadBackRun::decode() {
    // Read before decode(), which may move the sequencer to another step; a conversion error is
    // then reported against the parameter whose reply was being decoded.
    const int parameter = replies::ReadStep::parameterAwaited(m_sequencer.readStep());
    const replies::Effects effects = m_sequencer.decode();
    apply(effects);
    // Reported after apply(), so a listener may get finished() before the problem.
    if (effects.refused)
        emit problem(Refused{*effects.refused, m_sequencer.lastReply()});
    if (effects.error)
        emit problem(ConversionError{parameter, *effects.error});
}

void ReadBackRun::apply(const replies::Effects &effects) {
    if (effects.clearConsole)
        emit consoleCleared();
    if (effects.request)
        emit frame(*effects.request);
    if (effects.appendLine)
        emit consoleLine(*effects.appendLine, true);
    if (effects.replaceText)
        emit consoleLine(*effects.replaceText, false);
    applyTimer(m_tick, effects.timer1);
    applyTimer(m_decode, effects.timer2);
    if (!effects.writes.isEmpty())
        emit fieldWrites(effects.writes);
    // The sequencer decides when the run is over. This stays last so that finished() follows the
    // call's other effects, and the flag is cleared before the signal, so a slot finds running()
    // false and a later call while idle emits no second finished().
    if (m_running && !m_sequencer.running()) {
        m_running = false;
        emit finished();
    } else if (m_running) {
        emit progressChanged();
    }
}

} // namespace quorvex::session

#include "moc_read_back_run.cpp"
