// The read-back sequencer: "Read  parameter", the Timer1 steps and the reply's part in them.
#include "replies/read_back.h"

#include "replies/reply_text.h"
#include <QCoreApplication>
#include <utility>

namespace quorvex::replies {

namespace {

// The words of a refused read-back.
class ReadBack {
    Q_DECLARE_TR_FUNCTIONS(quorvex::replies::ReadBack)
};

} // namespace

namespace {

// Ticks of Timer1 before the next request when no reply comes, and after a reply.
constexpr int FirstWait = 6;      // after PARAMETER1
constexpr int ParameterWait = 16; // after PARAMETER2
constexpr int StepWait = 15;      // after PARAMETER3 and every text request
constexpr int ReplyWait = 2;      // a reply cuts the wait to two ticks

// The request that goes out at a tick that finds ReadStep at step (13 down to 0): the next
// parameter request while one is awaited, then the text request of each alarm source.
protocol::Command requestForStep(int step) {
    if (step == ReadStep::AwaitingParameter1)
        return protocol::parameter(2);
    if (step == ReadStep::AwaitingParameter2)
        return protocol::parameter(3);
    return protocol::readAlarmText(ReadStep::sourceOfTextRequest(step));
}

} // namespace

QString refusalMessage(int parameter, const QByteArray &reply, const protocol::Secrets &secrets) {
    const QString shown = shownReply(reply, secrets);
    const QString request = QStringLiteral("PARAMETER%1").arg(parameter);
    if (isPasswordRefusal(reply))
        return ReadBack::tr("The unit answered %1 with '%2'; check the access password")
            .arg(request, shown);
    return ReadBack::tr("The unit answered %1 with '%2', which is no parameter reply")
        .arg(request, shown);
}

Effects ReadBackSequencer::readParameter() {
    Effects effects;
    effects.clearConsole = true;
    m_lastReply.clear();
    effects.request = protocol::parameter(1);
    effects.timer1 = TimerAction::Start;
    m_readStep = ReadStep::AwaitingParameter1;
    m_appendMode = true;
    m_readCountdown = FirstWait;
    effects.timer2 = TimerAction::Stop;

    m_currentRequest = effects.request->body;
    m_running = true;
    m_requestsSent = 1;
    m_refusalReported = false;
    return effects;
}

Effects ReadBackSequencer::tick() {
    Effects effects;
    if (m_readCountdown > 0)
        --m_readCountdown;
    if (m_readCountdown != 0)
        return effects;
    if (m_readStep < 0) {
        // The countdown after the last request has run out: the read-back is over, and every
        // later tick comes here again without sending anything.
        m_running = false;
        return effects;
    }

    // At start ReadStep is 0 too, so the first tick after start sends RDACH3TEXT and turns
    // AppendMode on, although no read-back is running (the request is lost with the port closed).
    const protocol::Command request = requestForStep(m_readStep);
    m_pendingRequest = request.body;
    effects.request = request;
    m_appendMode = true;
    m_readCountdown = m_readStep == ReadStep::AwaitingParameter1 ? ParameterWait : StepWait;
    --m_readStep;
    effects.timer2 = TimerAction::Stop;

    m_currentRequest = request.body;
    if (m_running)
        ++m_requestsSent;
    return effects;
}

Effects ReadBackSequencer::receive(const QByteArray &chunk) {
    Effects effects;
    const QByteArray reply = replyText(chunk);
    if (m_appendMode) {
        m_lastReply = reply;
        effects.appendLine = reply;
        m_readCountdown = ReplyWait;
        effects.timer2 = TimerAction::Start;
    } else {
        effects.replaceText = reply;
    }
    if (m_readStep == ReadStep::Last) {
        // Normally the reply to RDACH2TEXT: it ends the read-back, and RDACH3TEXT is never sent.
        // A Timer2 start above is undone by this stop, so no decoder runs for this reply.
        effects.timer1 = TimerAction::Stop;
        effects.timer2 = TimerAction::Stop;
        m_appendMode = false;
        m_running = false;
    }
    return effects;
}

Effects ReadBackSequencer::decode() {
    Effects effects;
    effects.timer2 = TimerAction::Stop; // Timer2 fires once for each reply
    const int parameter = ReadStep::parameterAwaited(m_readStep);
    if (parameter != 0 && !holdsParameterMarkers(parameter, m_lastReply)) {
        // Decoding an error reply would write its letters into the fields.
        if (!std::exchange(m_refusalReported, true))
            effects.refused = parameter;
        return effects;
    }
    Decoded decoded = decodeForStep(m_readStep, m_lastReply);
    effects.writes = std::move(decoded.writes);
    effects.error = std::move(decoded.error);
    return effects;
}

Effects ReadBackSequencer::stop() {
    Effects effects;
    if (!m_running)
        return effects;
    m_readStep = ReadStep::Last - 1;
    m_readCountdown = 0;
    m_running = false;
    effects.timer2 = TimerAction::Stop; // a decode still due is not run
    return effects;
}

QByteArray ReadBackSequencer::currentRequestName() const {
    return m_currentRequest;
}

} // namespace quorvex::replies
