// The read of a unit's settings as a run of the session.
#include "session/unit_read_run.h"

#include "replies/decoders.h"
#include "replies/read_steps.h"
#include "replies/reply_text.h"
#include <QTimer>

namespace quorvex::session {

namespace {

QTimer *preciseTimer(QObject *parent, const char *name, bool singleShot) {
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(singleShot);
    // These timers decide whether the unit answered: a reply at 2.9 s of 3 s counts.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// The read-back's timers keep their rhythm: starting a running timer changes nothing.
void applyReadTimer(QTimer *timer, replies::TimerAction action) {
    if (action == replies::TimerAction::Start && !timer->isActive())
        timer->start();
    else if (action == replies::TimerAction::Stop)
        timer->stop();
}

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
        return IncompleteReply{failure.request, failure.missing};
    case Kind::Echo:
        return LineEchoes{};
    case Kind::Stopped:
        break;
    }
    return std::nullopt;
}

} // namespace

UnitReadRun::UnitReadRun(AccessPasswordSource accessPassword, QObject *parent)
    : QObject(parent), m_accessPassword(std::move(accessPassword)) {
    m_reply = preciseTimer(this, "ReadReply", true);
    connect(m_reply, &QTimer::timeout, this, [this] { apply(m_sequencer.timedOut()); });
    m_tick = preciseTimer(this, "UnitTick", false);
    m_decode = preciseTimer(this, "UnitDecode", false);
    connect(m_tick, &QTimer::timeout, this, &UnitReadRun::tick);
    connect(m_decode, &QTimer::timeout, this, &UnitReadRun::decode);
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
    m_outcome = ReadUnitOutcome{};
    if (pace == ReadPace::Timed) {
        m_decoded = {};
        m_reader = replies::ReadBackSequencer{};
        return applyTimed(m_reader.readParameter());
    }
    apply(m_sequencer.start(m_accessPassword()));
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
    m_outcome.stopped = true;
    if (m_pace == ReadPace::Fast)
        return apply(m_sequencer.stop());
    end();
}

void UnitReadRun::portLost(const PortLost &lost) {
    if (!m_running)
        return;
    m_outcome.failure = lost;
    stop();
}

int UnitReadRun::sent() const {
    return m_pace == ReadPace::Fast ? m_sequencer.current() : m_reader.requestsSent();
}

int UnitReadRun::total() const {
    return m_pace == ReadPace::Fast ? m_sequencer.total()
                                    : replies::ReadBackSequencer::RequestCount;
}

QByteArray UnitReadRun::request() const {
    return m_pace == ReadPace::Fast ? m_sequencer.currentRequest() : m_reader.currentRequestName();
}

// At the unit's pace

void UnitReadRun::apply(const profile::UnitReadEffects &effects) {
    if (!m_running)
        return;
    if (effects.send)
        emit write(*effects.send);
    if (effects.replyTimer == profile::TimerCall::Restart)
        m_reply->start();
    else if (effects.replyTimer == profile::TimerCall::Stop)
        m_reply->stop();
    if (effects.conversion) {
        const ConversionError error{effects.conversion->parameter, effects.conversion->text};
        emit problem(error);
    }
    if (const auto &result = effects.finished) {
        m_outcome.profile = result->profile;
        for (const profile::UnitReadConversion &conversion : result->conversionErrors)
            m_outcome.conversionErrors << ConversionError{conversion.parameter, conversion.text};
        m_outcome.textsNotWhole = result->textsNotWhole;
        if (result->failure && !m_outcome.failure)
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
            return fail(IncompleteReply{parameterRequest(parameter), wholeness.missing});
        if (!wholeness.whole()) {
            // No setting is taken from a reply that is not whole.
            effects.writes.clear();
            const ConversionError error{parameter, *effects.error};
            m_outcome.conversionErrors << error;
            emit problem(error);
        }
    }
    applyTimed(effects);
}

void UnitReadRun::applyTimed(const replies::Effects &effects) {
    if (!m_running)
        return;
    if (effects.request)
        emit write(*effects.request);
    applyReadTimer(m_tick, effects.timer1);
    applyReadTimer(m_decode, effects.timer2);
    m_outcome.profile.apply(effects.writes); // the clock is no setting of a profile
    if (!m_reader.running())
        return end();
    emit progressChanged();
}

void UnitReadRun::takeTimedText() {
    // The reply to a text request, with its marker; a text without it stays unknown.
    const int source = replies::alarmSourceRead(m_reader.currentRequestName());
    if (source < 0)
        return;
    const std::optional<QByteArray> text = replies::alarmTextOf(source, m_reader.lastReply());
    if (!text)
        return;
    // A text that could not go back into a frame is no value of a profile.
    const QString value = protocol::fromWire(*text);
    if (!profile::checkValue(*profile::alarmTextSetting(source), value))
        m_outcome.profile.setAlarmText(source, value);
}

void UnitReadRun::fail(const Problem &problem) {
    m_outcome.failure = problem;
    emit this->problem(problem);
    end();
}

void UnitReadRun::end() {
    if (!m_running)
        return;
    m_running = false;
    for (QTimer *timer : {m_reply, m_tick, m_decode})
        timer->stop();
    emit finished(m_outcome);
}

} // namespace quorvex::session
