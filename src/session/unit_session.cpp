// One conversation with the unit.
#include "session/unit_session.h"

#include "replies/decoders.h"
#include "replies/read_steps.h"
#include "replies/reply_text.h"
#include "serial/serial_link.h"
#include <QThread>
#include <QTimer>

namespace quorvex::session {

namespace {

// The read-back's timers keep their rhythm: starting a running timer changes nothing.
void applyTimer(QTimer *timer, replies::TimerAction action) {
    if (action == replies::TimerAction::Start && !timer->isActive())
        timer->start();
    else if (action == replies::TimerAction::Stop)
        timer->stop();
}

// Send all's timers are single-shot waits: a new command or chunk starts them afresh.
void applyTimer(QTimer *timer, profile::TimerCall call) {
    if (call == profile::TimerCall::Restart)
        timer->start();
    else if (call == profile::TimerCall::Stop)
        timer->stop();
}

// The unit's own words for a frame it did not carry out.
bool isRefusal(const QByteArray &reply) {
    const QByteArray text = reply.trimmed();
    return text == "ERROR" || text == "PASSWORD ERROR";
}

// The text a read-back's last reply holds for the text request it answers, if it has its marker.
template <typename Keep> void keepText(const replies::ReadBackSequencer &sequencer, Keep keep) {
    const int source = replies::alarmSourceRead(sequencer.currentRequestName());
    if (source < 0)
        return;
    if (const auto text = replies::alarmTextOf(source, sequencer.lastReply()))
        keep(source, protocol::fromWire(*text));
}

// An answer to a command that is over by its words: the unit's "SN OK", or a refusal.
bool isWholeAnswer(const QString &name, const QByteArray &reply) {
    return isRefusal(reply) || reply.trimmed() == name.toLatin1() + " OK";
}

// "Reading 3 of 14: PARAMETER3" for the request sent as the sent-th of total; past the total, the
// timed read-back's last try.
Progress readProgress(RunKind run, int sent, int total, const QByteArray &request) {
    const QString name = QString::fromLatin1(request);
    Progress progress;
    progress.run = run;
    progress.text = sent <= total
                        ? QStringLiteral("Reading %1 of %2: %3").arg(sent).arg(total).arg(name)
                        : QStringLiteral("Reading, last try: %1").arg(name);
    progress.done = qMin(sent, total);
    progress.total = total;
    return progress;
}

QTimer *newTimer(QObject *parent, const char *name, bool singleShot) {
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

QString runName(RunKind run) {
    switch (run) {
    case RunKind::None:
        break;
    case RunKind::ReadBack:
        return QStringLiteral("Read parameter");
    case RunKind::SendAll:
        return QStringLiteral("Send all");
    case RunKind::ReadUnit:
        return QStringLiteral("Compare with unit");
    }
    return {};
}

UnitSession::UnitSession(serial::SerialLink &link, AccessPasswordSource accessPassword,
                         Pacing pacing, QObject *parent)
    : QObject(parent), m_link(link), m_accessPassword(std::move(accessPassword)),
      m_sleep([](int ms) {
          if (ms > 0)
              QThread::msleep(ms);
      }) {
    m_timer1 = newTimer(this, "Timer1", false);
    m_timer2 = newTimer(this, "Timer2", false);
    connect(m_timer1, &QTimer::timeout, this, &UnitSession::Timer1Timer);
    connect(m_timer2, &QTimer::timeout, this, &UnitSession::Timer2Timer);
    m_read = new UnitReadRun([this] { return m_accessPassword(); }, this);
    connect(m_read, &UnitReadRun::write, this,
            [this](const protocol::Command &request) { write(request); });
    connect(m_read, &UnitReadRun::problem, this, &UnitSession::problem);
    connect(m_read, &UnitReadRun::progressChanged, this, &UnitSession::progressChanged);
    connect(m_read, &UnitReadRun::finished, this, [this](const ReadUnitOutcome &outcome) {
        m_lastRead = outcome;
        finishRun();
    });
    m_commandReply = newTimer(this, "CommandReply", true);
    m_commandQuiet = newTimer(this, "CommandQuiet", true);
    connect(m_commandReply, &QTimer::timeout, this, [this] { applySendAll(m_sendAll.timedOut()); });
    connect(m_commandQuiet, &QTimer::timeout, this, [this] { applySendAll(m_sendAll.quiet()); });
    m_replyNotice = newTimer(this, "ReplyNotice", true);
    connect(m_replyNotice, &QTimer::timeout, this, &UnitSession::noReply);
    // While a port is open the status is looked at every so often, so "heard 5 s ago" counts.
    m_statusTimer = newTimer(this, "StatusRefresh", false);
    connect(m_statusTimer, &QTimer::timeout, this, &UnitSession::statusChanged);
    setPacing(pacing);

    connect(&m_link, &serial::SerialLink::receiveData, this, &UnitSession::receive);
    connect(&m_link, &serial::SerialLink::portLost, this, &UnitSession::portLost);
    connect(&m_watcher, &serial::PortWatcher::returned, this, &UnitSession::portReturned);
}

UnitSession::~UnitSession() = default;

void UnitSession::setPacing(const Pacing &pacing) {
    m_pacing = pacing;
    m_timer1->setInterval(pacing.readTick);
    m_timer2->setInterval(pacing.decodeDelay);
    m_read->setPacing(pacing);
    m_commandReply->setInterval(pacing.commandReply);
    m_commandQuiet->setInterval(pacing.commandQuiet);
    m_replyNotice->setInterval(pacing.replyNotice);
    m_statusTimer->setInterval(pacing.statusRefresh);
    m_watcher.setCheckInterval(pacing.portCheck);
}

// ---------------------------------------------------------------------------------------------
// The link

std::optional<OpenFailed> UnitSession::open(const QString &portName) {
    m_link.close();
    m_wanted = true;
    m_status.port = portName;
    m_watcher.stop();
    m_status.noReply = false;
    m_lastHeard.invalidate();
    std::optional<OpenFailed> failed;
    try {
        m_link.open(portName);
        m_status.state = LinkStatus::State::Open;
        m_opened = serial::PortWatcher::identify(portName);
        m_status.reopensItself = true;
    } catch (const serial::ECommsError &error) {
        // Connected without a port until the operator tries again.
        m_status.state = LinkStatus::State::Failed;
        failed = OpenFailed{portName, error.message(), error.detail()};
    }
    if (m_link.isOpen())
        m_statusTimer->start();
    emit statusChanged();
    return failed;
}

void UnitSession::reopen() {
    m_status.noReply = false;
    m_lastHeard.invalidate();
    try {
        m_link.open(m_status.port);
        m_status.state = LinkStatus::State::Reopened;
        m_statusTimer->start();
    } catch (const serial::ECommsError &) {
        // Back, but not yet usable: keep watching.
        m_status.state = LinkStatus::State::Failed;
        m_watcher.watch(m_status.port, m_opened);
    }
    emit statusChanged();
}

void UnitSession::close() {
    m_wanted = false;
    stopLineRun(); // a read-back goes on across a close: its requests are lost meanwhile
    m_link.close();
    m_watcher.stop(); // a port the operator closed is never reopened
    m_replyNotice->stop();
    m_statusTimer->stop();
    if (m_status.state != LinkStatus::State::NoPort)
        m_status.state = LinkStatus::State::Closed;
    m_status.noReply = false;
    emit statusChanged();
}

bool UnitSession::isOpen() const {
    return m_link.isOpen();
}

LinkStatus UnitSession::status() const {
    LinkStatus status = m_status;
    if (m_lastHeard.isValid())
        status.heardSecondsAgo = m_lastHeard.elapsed() / 1000;
    status.logFile = m_log.isOn() ? m_log.path() : QString();
    status.logFailure = m_log.failure().value_or(QString());
    return status;
}

void UnitSession::setNotice(const QString &text) {
    m_status.notice = text;
    emit statusChanged();
}

void UnitSession::portLost(const QString &portName) {
    m_replyNotice->stop();
    m_statusTimer->stop();
    m_status.state = LinkStatus::State::Lost;
    m_status.noReply = false;
    // When the same device comes back (the adaptor plugged in again), it is reopened; a device
    // that cannot prove to be the same waits for the operator's Connect.
    m_status.reopensItself = m_wanted && m_watcher.watch(m_status.port, m_opened);
    emit statusChanged();
    // Without this every later frame would be dropped while the port looks usable.
    const PortLost lost{portName};
    emit problem(lost);
    if (m_run == RunKind::ReadUnit)
        m_read->portLost(lost);
    stopLineRun();
}

void UnitSession::portReturned() {
    if (!m_wanted || m_link.isOpen())
        return;
    reopen();
}

void UnitSession::logged(bool written) {
    if (!written)
        emit statusChanged(); // the log stopped by itself: the status line says why
}

void UnitSession::noReply() {
    m_status.noReply = true;
    emit statusChanged();
}

std::optional<QString> UnitSession::startLog(const QString &path, SessionLog::Mode mode) {
    std::optional<QString> error = m_log.start(path, mode);
    emit statusChanged();
    return error;
}

void UnitSession::stopLog() {
    m_log.stop();
    emit statusChanged();
}

// ---------------------------------------------------------------------------------------------
// Frames

bool UnitSession::press(form::Control button, const FieldReader &read) {
    const form::CommandRow *row = form::commandRow(button);
    if (!row || !m_link.isOpen())
        return false; // dropped without a word, as the unit's operators know it
    QList<form::InputValue> values;
    std::optional<TextRefused> refused;
    for (const form::CommandInput &input : row->inputs) {
        const FieldValue value = read(input.control);
        if (const auto *text = std::get_if<QString>(&value)) {
            // The first text of a press that cannot go into a frame refuses the whole press.
            if (!refused)
                if (std::optional<protocol::TextFault> fault = protocol::frameTextFault(*text))
                    refused = TextRefused{input.control, std::move(*fault)};
            values.append(protocol::toWire(*text));
        } else {
            values.append(std::get<int>(value));
        }
    }
    if (refused) {
        emit problem(*refused);
        return false;
    }
    const protocol::Command command = row->command(values);
    if (!lineTaken())
        return write(command);
    // The run owns the line: the frame follows when it ends.
    const qsizetype size = protocol::assembleFrame(m_accessPassword(), command).size();
    if (size > protocol::MaxFrameLength) {
        emit problem(FrameTooLong{size});
        return false;
    }
    m_held.append(command);
    emit progressChanged();
    return true;
}

bool UnitSession::write(const protocol::Command &command) {
    if (!m_link.isOpen())
        return false;
    const QByteArray accessPassword = m_accessPassword();
    const QByteArray frame = protocol::assembleFrame(accessPassword, command);
    if (frame.size() > protocol::MaxFrameLength) {
        emit problem(FrameTooLong{frame.size()});
        return false;
    }
    m_link.write(frame.constData(), quint16(frame.size()));
    logged(m_log.sent(frame, accessPassword));
    m_replyNotice->start(); // the unit's reply stops it
    if (!m_status.notice.isEmpty() && !lineTaken()) {
        m_status.notice.clear(); // what the last Send all or comparison found has been told
        emit statusChanged();
    }
    return true;
}

void UnitSession::receive(const QByteArray &chunk) {
    logged(m_log.received(chunk));
    m_lastHeard.start();
    m_replyNotice->stop();
    if (std::exchange(m_status.noReply, false))
        emit statusChanged();
    // The unit's replies are handled a moment after they arrive, as the window always has; a run
    // that paces itself by the unit's replies does not wait.
    if (!lineTaken() || m_pacing.waitInRuns)
        m_sleep(m_pacing.receiveWait);
    const bool readingBack = m_run == RunKind::ReadBack;
    const replies::Effects effects = m_sequencer.receive(chunk);
    // The texts of the read-back are kept: the reply to a text request, with its marker.
    if (readingBack)
        keepText(m_sequencer, [this](int source, const QString &text) {
            m_readBackTexts[size_t(source)] = text;
        });
    applyReadBack(effects);
    if (m_run == RunKind::SendAll) {
        const profile::SendAllEffects answer = m_sendAll.received(chunk);
        // An answer whole by its words lets the next command go at once; any other waits for the
        // line to stay quiet, so an answer the unit sends in pieces is not cut.
        const QByteArray &reply = m_sendAll.replies().last();
        const bool whole = isWholeAnswer(m_sendAll.commands()[m_sendAll.current() - 1].name, reply);
        m_commandQuiet->setInterval(whole && !m_sendAllOptions.timed ? m_pacing.commandSettle
                                                                     : m_pacing.commandQuiet);
        if (m_sendAllOptions.stopAtRefusal && isRefusal(reply))
            return applySendAll(m_sendAll.stop());
        applySendAll(answer);
    } else if (m_run == RunKind::ReadUnit) {
        m_read->receive(chunk);
    }
}

// ---------------------------------------------------------------------------------------------
// Runs

std::optional<Progress> UnitSession::progress() const {
    std::optional<Progress> progress;
    switch (m_run) {
    case RunKind::None:
        return std::nullopt;
    case RunKind::ReadBack:
        progress = readProgress(m_run, m_sequencer.requestsSent(),
                                replies::ReadBackSequencer::RequestCount,
                                m_sequencer.currentRequestName());
        break;
    case RunKind::ReadUnit:
        progress = readProgress(m_run, m_read->sent(), m_read->total(), m_read->request());
        break;
    case RunKind::SendAll:
        progress =
            Progress{m_run, m_sendAll.progressText(), m_sendAll.current(), m_sendAll.total(), {}};
        break;
    }
    int presses = 0;
    bool readBack = false;
    for (const Held &held : m_held) {
        if (std::holds_alternative<HeldReadBack>(held))
            readBack = true;
        else
            ++presses;
    }
    QStringList waiting;
    if (readBack)
        waiting << runName(RunKind::ReadBack);
    if (presses > 0)
        waiting << (presses == 1 ? QStringLiteral("1 press")
                                 : QStringLiteral("%1 presses").arg(presses));
    if (!waiting.isEmpty())
        progress->waiting =
            QStringLiteral("%1 %2 when %3 ends")
                .arg(waiting.join(QStringLiteral(" and ")),
                     readBack + presses == 1 ? QStringLiteral("follows") : QStringLiteral("follow"),
                     runName(m_run));
    return progress;
}

void UnitSession::finishRun() {
    const RunKind ended = std::exchange(m_run, RunKind::None);
    emit progressChanged();
    emit runFinished(ended);
    releaseHeld();
}

void UnitSession::releaseHeld() {
    // In press order; a "Read  parameter" among them starts its read-back, and the presses after
    // it share the line with it as any press does.
    while (!m_held.isEmpty() && !lineTaken()) {
        const Held held = m_held.takeFirst();
        if (const auto *command = std::get_if<protocol::Command>(&held))
            write(*command);
        else
            readParameter();
    }
    emit progressChanged();
}

void UnitSession::stopRun() {
    if (m_run == RunKind::ReadBack)
        applyReadBack(m_sequencer.stop());
    else
        stopLineRun();
}

void UnitSession::stopLineRun() {
    if (m_run == RunKind::SendAll) {
        applySendAll(m_sendAll.stop());
    } else if (m_run == RunKind::ReadUnit) {
        m_read->stop();
    }
}

// "Read  parameter"

void UnitSession::startReadTimer() {
    m_timer1->start();
}

void UnitSession::readParameter() {
    if (lineTaken()) {
        for (const Held &held : m_held) {
            if (std::holds_alternative<HeldReadBack>(held))
                return; // one read-back follows, however often it was asked for
        }
        m_held.append(HeldReadBack{});
        emit progressChanged();
        return;
    }
    m_run = RunKind::ReadBack;
    m_readBackTexts = {};
    applyReadBack(m_sequencer.readParameter());
}

void UnitSession::Timer1Timer() {
    applyReadBack(m_sequencer.tick());
}

void UnitSession::Timer2Timer() {
    const int parameter = replies::ReadStep::parameterAwaited(m_sequencer.readStep());
    const replies::Effects effects = m_sequencer.decode();
    applyReadBack(effects);
    if (effects.refused)
        emit problem(Refused{*effects.refused, m_sequencer.lastReply()});
    if (effects.error)
        emit problem(ConversionError{parameter, *effects.error});
}

void UnitSession::applyReadBack(const replies::Effects &effects) {
    if (effects.clearConsole)
        emit consoleCleared();
    // Only a first tick after start can find another run on the line; its request would be lost
    // with the port closed anyway.
    if (effects.request && !lineTaken())
        write(*effects.request);
    if (effects.appendLine)
        emit consoleLine(*effects.appendLine, true);
    if (effects.replaceText)
        emit consoleLine(*effects.replaceText, false);
    applyTimer(m_timer1, effects.timer1);
    applyTimer(m_timer2, effects.timer2);
    if (!effects.writes.isEmpty())
        emit fieldWrites(effects.writes);
    if (m_run == RunKind::ReadBack && !m_sequencer.running())
        finishRun();
    else if (m_run == RunKind::ReadBack)
        emit progressChanged();
}

// Send all

bool UnitSession::sendAll(const QList<profile::NamedCommand> &commands,
                          const SendAllOptions &options) {
    if (m_run != RunKind::None)
        return false;
    m_run = RunKind::SendAll;
    m_reported = 0;
    m_refused.clear();
    m_accepted.clear();
    m_lastSendAll.reset();
    m_sendAllOptions = options;
    m_commandReply->setInterval(options.replyTimeout.value_or(m_pacing.commandReply));
    applySendAll(m_sendAll.start(commands));
    return true;
}

void UnitSession::applySendAll(const profile::SendAllEffects &effects) {
    if (effects.send) {
        // The commands before this one are over: their answers are whole.
        reportAnswered(int(m_sendAll.replies().size()) - 1);
        write(effects.send->command);
    }
    applyTimer(m_commandReply, effects.replyTimer);
    applyTimer(m_commandQuiet, effects.quietTimer);
    if (effects.finished) {
        reportAnswered(int(m_sendAll.replies().size()));
        m_lastSendAll = SendAllOutcome{*effects.finished, m_refused, m_accepted};
        finishRun();
        return;
    }
    if (effects.send)
        emit progressChanged();
}

void UnitSession::reportAnswered(int count) {
    for (; m_reported < count; ++m_reported) {
        const QString &name = m_sendAll.commands()[m_reported].name;
        const QByteArray &reply = m_sendAll.replies()[m_reported];
        if (isRefusal(reply))
            m_refused << name;
        else if (!reply.isEmpty())
            m_accepted << name;
        emit answered(name, reply);
    }
}

// A read of the unit's settings: its run class reads, the session writes its requests.

bool UnitSession::readUnit(ReadPace pace) {
    if (m_run != RunKind::None)
        return false;
    m_run = RunKind::ReadUnit;
    m_lastRead.reset();
    m_read->start(pace);
    return true;
}

} // namespace quorvex::session
