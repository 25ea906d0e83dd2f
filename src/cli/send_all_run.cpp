// The window's "Send all" without the window.
#include "cli/send_all_run.h"

#include "serial/serial_link.h"
#include <QThread>
#include <QTimer>

namespace quorvex::cli {

namespace {

// Drives the sequencer with the link's data and two timers, and carries out the effects it
// returns: write a frame, start or stop a timer, report progress or finish. Everything passes
// through apply(), which keeps one reply buffer for each command sent. A timer call that is
// neither Restart nor Stop leaves the timer as it is.
void applyTimer(QTimer *timer, profile::TimerCall call) {
    if (call == profile::TimerCall::Restart)
        timer->start();
    else if (call == profile::TimerCall::Stop)
        timer->stop();
}

} // namespace

SendAllRun::SendAllRun(serial::SerialLink &link, QByteArray accessPassword, QObject *parent)
    : QObject(parent), m_link(link), m_accessPassword(std::move(accessPassword)),
      m_sleep([](int ms) { QThread::msleep(ms); }) {
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    m_replyTimer->setInterval(profile::SendAllSequencer::ReplyTimeout);
    connect(m_replyTimer, &QTimer::timeout, this, [this] { apply(m_sequencer.timedOut()); });
    m_quietTimer = new QTimer(this);
    m_quietTimer->setSingleShot(true);
    m_quietTimer->setInterval(profile::SendAllSequencer::QuietWait);
    connect(m_quietTimer, &QTimer::timeout, this, [this] { apply(m_sequencer.quiet()); });
    // Data outside a run is dropped, so last() is reached only once a send has added a buffer. The
    // chunk is stored before the sequencer sees it, because that call may end the command and
    // report its reply.
    connect(&m_link, &serial::SerialLink::receiveData, this, [this](const QByteArray &chunk) {
        if (!m_sequencer.running())
            return;
        m_sleep(ReceiveWait);
        m_replies.last() += chunk;
        apply(m_sequencer.received(chunk));
    });
}

SendAllRun::~SendAllRun() = default;

void SendAllRun::setReplyTimeout(int milliseconds) {
    m_replyTimer->setInterval(milliseconds);
}

void SendAllRun::start(const QList<profile::NamedCommand> &commands) {
    m_commands = commands;
    apply(m_sequencer.start(commands));
}

void SendAllRun::apply(const profile::SendAllEffects &effects) {
    // Must come before the new buffer is added, or the command about to go would be reported with
    // an empty reply.
    if (effects.send) {
        // The command before this one is over: its answer is whole.
        reportAnswered(int(m_replies.size()));
        m_replies.append(QByteArray());
        const QByteArray frame = protocol::assembleFrame(m_accessPassword, effects.send->command);
        m_link.write(frame.constData(), quint16(frame.size()));
    }
    applyTimer(m_replyTimer, effects.replyTimer);
    applyTimer(m_quietTimer, effects.quietTimer);
    if (effects.finished) {
        reportAnswered(int(m_replies.size()));
        // Set before the signal, so that a receiver already finds isFinished() true and the result
        // in place.
        m_result = effects.finished;
        emit finished();
        return;
    }
    if (effects.send && effects.progress)
        emit progress(*effects.progress);
}

// Reports each command once, in order: when the third is sent, count is 2 and m_reported is 1, so
// only index 1 goes out.
void SendAllRun::reportAnswered(int count) {
    for (; m_reported < count; ++m_reported)
        emit answered(m_commands[m_reported].name, m_replies[m_reported]);
}

} // namespace quorvex::cli
