// The window's timed read-back without the window.
#include "cli/read_back_run.h"

#include "replies/decoders.h"
#include "replies/read_steps.h"
#include "replies/reply_text.h"
#include "replies/timer_action.h"
#include "serial/serial_link.h"
#include <QThread>
#include <QTimer>

namespace quorvex::cli {

namespace {

// Reads a unit's settings over a serial link, driven by two timers and the link's received data.
// Each event asks m_sequencer for the next effects, and apply() carries them out: it sends the
// request, sets the timers and gathers field writes into m_profile. start() must come first, since
// chunks are dropped until then. The run ends once, through finish(), either when the sequencer
// stops or from fail().
QString parameterName(int parameter) {
    return QStringLiteral("PARAMETER%1").arg(parameter);
}

} // namespace

ReadBackRun::ReadBackRun(serial::SerialLink &link, QByteArray accessPassword, QObject *parent)
    : QObject(parent), m_link(link), m_accessPassword(std::move(accessPassword)),
      m_sleep([](int ms) { QThread::msleep(ms); }) {
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(Timer1Interval);
    connect(m_timer1, &QTimer::timeout, this, &ReadBackRun::onTimer1);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(Timer2Interval);
    connect(m_timer2, &QTimer::timeout, this, &ReadBackRun::onTimer2);
    connect(&m_link, &serial::SerialLink::receiveData, this, &ReadBackRun::onChunk);
}

ReadBackRun::~ReadBackRun() = default;

void ReadBackRun::start() {
    m_started = true;
    apply(m_sequencer.readParameter());
}

void ReadBackRun::onTimer1() {
    if (m_finished)
        return;
    // Taken before tick(), which may move the sequencer to another step: the parameter checked
    // below is the one that was awaited until now.
    const int leaving = m_sequencer.readStep();
    const replies::Effects effects = m_sequencer.tick();
    const int parameter = replies::ReadStep::parameterAwaited(leaving);
    if (effects.request && parameter != 0 && !m_decoded[size_t(parameter)]) {
        // Its wait is over and the next request would go out: the settings it holds stay unread.
        return fail(QStringLiteral("The unit did not answer %1; check that it is switched on "
                                   "and connected to this port")
                        .arg(parameterName(parameter)));
    }
    apply(effects);
}

void ReadBackRun::onTimer2() {
    if (m_finished)
        return;
    const int parameter = replies::ReadStep::parameterAwaited(m_sequencer.readStep());
    // A reply without its parameter's markers ends the run before decode(), so nothing of it
    // reaches m_profile.
    if (parameter != 0 && !replies::holdsParameterMarkers(parameter, m_sequencer.lastReply()))
        return fail(replies::refusalMessage(parameter, m_sequencer.lastReply()));
    const replies::Effects effects = m_sequencer.decode();
    // Set even when decoding reports an error: the reply did come, so onTimer1() must not take it
    // for silence.
    if (parameter != 0)
        m_decoded[size_t(parameter)] = true;
    if (effects.error) {
        // The window's error reporter ends the text with a full stop.
        QString text = QStringLiteral("%1: %2").arg(parameterName(parameter), *effects.error);
        if (!text.isEmpty() && text.back() > u'.')
            text += u'.';
        m_conversionErrors << text;
        emit conversionError(text);
    }
    replies::Effects rest = effects;
    rest.error.reset();
    apply(rest);
}

void ReadBackRun::onChunk(const QByteArray &chunk) {
    if (!m_started || m_finished)
        return;
    // With the default sleep this blocks the thread for 150 ms a chunk, so neither timer fires
    // meanwhile.
    m_sleep(ReceiveWait); // the window handles the unit's replies a moment after they arrive
    apply(m_sequencer.receive(chunk));
}

void ReadBackRun::apply(const replies::Effects &effects) {
    if (effects.request) {
        const QByteArray frame = protocol::assembleFrame(m_accessPassword, *effects.request);
        m_link.write(frame.constData(), quint16(frame.size()));
    }
    applyTimer(m_timer1, effects.timer1);
    applyTimer(m_timer2, effects.timer2);
    for (const replies::FieldWrite &write : effects.writes)
        m_profile.apply(write); // the clock is no setting of a profile and is left out
    // Told once a request, as m_progressShown changes only with the count; requests past
    // RequestCount are told as a last try.
    if (m_sequencer.running() && m_sequencer.requestsSent() != m_progressShown) {
        m_progressShown = m_sequencer.requestsSent();
        const int total = replies::ReadBackSequencer::RequestCount;
        const QString name = QString::fromLatin1(m_sequencer.currentRequestName());
        emit progress(
            m_progressShown <= total
                ? QStringLiteral("Reading %1 of %2: %3").arg(m_progressShown).arg(total).arg(name)
                : QStringLiteral("Reading, last try: %1").arg(name));
    }
    // Comes last, so the final writes are in m_profile and timers that were just started are
    // stopped before finished() goes out.
    if (m_started && !m_sequencer.running())
        finish();
}

void ReadBackRun::fail(const QString &why) {
    m_failure = why;
    finish();
}

void ReadBackRun::finish() {
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls back in cannot end the run twice.
    m_finished = true;
    m_timer1->stop();
    m_timer2->stop();
    emit finished();
}

} // namespace quorvex::cli
