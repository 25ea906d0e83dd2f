// The read of a unit's settings as a run of the session.
#include "session/unit_read_run.h"

#include "replies/decoders.h"
#include "replies/read_steps.h"
#include "session/read_back_run.h"
#include <QCoreApplication>

namespace quorvex::session {

namespace {

QByteArray parameterRequest(int parameter) {
    return protocol::parameter(parameter).body;
}

// Why the read at the unit's pace ended early, as the session's problem; nothing when the
// operator or the port ended it.
std::optional<Problem> problemOf(const profile::UnitReadFailure &failure) {
    using Kind = profile::UnitReadFailure::Kind;
    switch (failure.kind) {
    case Kind::NoAnswer:
        return NoAnswer{failure.parameter};
    case Kind::Refused:
        return Refused{failure.parameter, failure.reply};
    case Kind::Incomplete:
        return IncompleteReply{failure.request, failure.missing, failure.missingInEnglish};
    case Kind::Echo:
        return LineEchoes{};
    case Kind::Stopped:
        break;
    }
    return std::nullopt;
}

} // namespace

UnitReadRun::UnitReadRun(Clock &clock, AccessPasswordSource accessPassword, QObject *parent)
    : Run(parent), m_accessPassword(std::move(accessPassword)) {
    // These timers decide whether the unit answered: the clock's are precise (a reply at 2.9 s of
    // a 3 s timeout counts).
    m_reply = clock.timer(this, QStringLiteral("ReadReply"), true);
    m_tick = clock.timer(this, QStringLiteral("UnitTick"), false);
    m_decode = clock.timer(this, QStringLiteral("UnitDecode"), false);
    connect(m_reply, &Timer::timeout, this, [this] { apply(m_sequencer.timedOut()); });
    connect(m_tick, &Timer::timeout, this, &UnitReadRun::tick);
    connect(m_decode, &Timer::timeout, this, &UnitReadRun::decode);
    setPacing(Pacing{});
}

void UnitReadRun::setPacing(const Pacing &pacing) {
    m_reply->setInterval(pacing.readReply);
    m_tick->setInterval(pacing.readTick);
    m_decode->setInterval(pacing.decodeDelay);
}

void UnitReadRun::start(ReadPace pace) {
    m_pace = pace;
    m_running = true;
    m_reading = ReadUnitOutcome{};
    m_outcome.reset();
    if (pace == ReadPace::Timed) {
        m_decoded = {};
        m_reader = replies::ReadBackSequencer{};
        return applyTimed(m_reader.readParameter());
    }
    apply(m_sequencer.start(m_accessPassword()));
}

QString UnitReadRun::name() const {
    if (m_running && m_reading.onlyTexts)
        return Run::tr("Read alarm texts");
    return Run::name();
}

void UnitReadRun::startTexts(const QList<int> &sources) {
    m_pace = ReadPace::Fast;
    m_running = true;
    m_reading = ReadUnitOutcome{};
    m_reading.onlyTexts = sources;
    m_outcome.reset();
    apply(m_sequencer.start(m_accessPassword(), sources));
}

void UnitReadRun::receive(const QByteArray &chunk) {
    if (!m_running)
        return;
    if (m_pace == ReadPace::Fast)
        return apply(m_sequencer.received(chunk));
    const replies::Effects reading = m_reader.receive(chunk);
    takeTimedText();
    applyTimed(reading);
}

void UnitReadRun::stop() {
    if (!m_running)
        return;
    m_reading.stopped = true;
    if (m_pace == ReadPace::Fast)
        return apply(m_sequencer.stop());
    end();
}

void UnitReadRun::portLost(const PortLost &lost) {
    if (!m_running)
        return;
    m_reading.failure = lost;
    stop();
}

Progress UnitReadRun::progress() const {
    if (m_pace == ReadPace::Fast)
        return readProgress(kind(), m_sequencer.current(), m_sequencer.total(),
                            m_sequencer.currentRequest());
    return readProgress(kind(), m_reader.requestsSent(), replies::ReadBackSequencer::RequestCount,
                        m_reader.currentRequestName());
}

// At the unit's pace

void UnitReadRun::apply(const profile::UnitReadEffects &effects) {
    if (!m_running)
        return;
    if (effects.send)
        emit frame(*effects.send);
    if (effects.replyTimer == profile::TimerCall::Restart)
        m_reply->start();
    else if (effects.replyTimer == profile::TimerCall::Stop)
        m_reply->stop();
    if (effects.conversion)
        emit problem(ConversionError{effects.conversion->parameter, effects.conversion->text});
    if (const auto &result = effects.finished) {
        m_reading.profile = result->profile;
        for (const profile::UnitReadConversion &conversion : result->conversionErrors)
            m_reading.conversionErrors << ConversionError{conversion.parameter, conversion.text};
        m_reading.textsNotWhole = result->textsNotWhole;
        if (result->failure && !m_reading.failure)
            if (const std::optional<Problem> failure = problemOf(*result->failure))
                return fail(*failure);
        return end();
    }
    if (effects.progressed)
        emit progressChanged();
}

// Timed: the window's read-back, its writes gathered into a profile; a parameter request that
// goes unanswered, refused or not whole ends it.

void UnitReadRun::tick() {
    const int leaving = m_reader.readStep();
    const replies::Effects effects = m_reader.tick();
    const int parameter = replies::ReadStep::parameterAwaited(leaving);
    // Its wait is over and the next request would go out: the settings it holds stay unread.
    if (effects.request && parameter != 0 && !m_decoded[size_t(parameter)])
        return fail(NoAnswer{parameter});
    applyTimed(effects);
}

void UnitReadRun::decode() {
    const int parameter = replies::ReadStep::parameterAwaited(m_reader.readStep());
    const QByteArray reply = m_reader.lastReply();
    if (parameter != 0 && !replies::holdsParameterMarkers(parameter, reply))
        return fail(Refused{parameter, reply});
    const replies::Wholeness wholeness =
        parameter != 0 ? replies::checkParameterReply(parameter, reply) : replies::Wholeness{};
    replies::Effects effects = m_reader.decode();
    if (parameter != 0) {
        m_decoded[size_t(parameter)] = true;
        if (!wholeness.whole() && !effects.error)
            return fail(IncompleteReply{parameterRequest(parameter), wholeness.missing,
                                        wholeness.missingInEnglish});
        if (!wholeness.whole()) {
            // No setting is taken from a reply that is not whole.
            effects.writes.clear();
            const ConversionError error{parameter, *effects.error};
            m_reading.conversionErrors << error;
            emit problem(error);
        }
    }
    applyTimed(effects);
}

void UnitReadRun::applyTimed(const replies::Effects &effects) {
    if (!m_running)
        return;
    if (effects.request)
        emit frame(*effects.request);
    applyTimer(m_tick, effects.timer1);
    applyTimer(m_decode, effects.timer2);
    m_reading.profile.apply(effects.writes); // the clock is no setting of a profile
    if (!m_reader.running())
        return end();
    emit progressChanged();
}

void UnitReadRun::takeTimedText() {
    // Kept as the unit reported it, so that a comparison sees it (quorvex read leaves out a text
    // that could not go back into a frame); a text without its marker stays unknown.
    if (const auto text = lastAlarmText(m_reader))
        m_reading.profile.setAlarmText(text->first, text->second);
}

void UnitReadRun::fail(const Problem &problem) {
    m_reading.failure = problem;
    end();
    emit this->problem(problem); // told once the run has ended
}

void UnitReadRun::end() {
    if (!m_running)
        return;
    m_running = false;
    for (Timer *timer : {m_reply, m_tick, m_decode})
        timer->stop();
    m_outcome = m_reading;
    emit finished();
}

} // namespace quorvex::session

#include "moc_unit_read_run.cpp"
