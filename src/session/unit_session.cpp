// One conversation with the unit: the coordinator of the link keeper, the held presses and the
// runs.
#include "session/unit_session.h"

#include "protocol/wire.h"
#include "replies/decoders.h"
#include "replies/read_steps.h"
#include "replies/reply_text.h"
#include <QThread>

namespace quorvex::session {

namespace {

// The unit's own words for a frame it did not carry out.
bool isRefusal(const QByteArray &reply) {
    return replies::isRefusal(reply);
}

} // namespace

UnitSession::UnitSession(serial::SerialLink &link, AccessPasswordSource accessPassword,
                         Pacing pacing, QObject *parent)
    : UnitSession(link, std::move(accessPassword), pacing, systemClock(), parent) {}

UnitSession::UnitSession(serial::SerialLink &link, AccessPasswordSource accessPassword,
                         Pacing pacing, Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_accessPassword(std::move(accessPassword)),
      m_sleep([](int ms) {
          if (ms > 0)
              QThread::msleep(ms);
      }),
      m_keeper(link, clock), m_readBack(clock), m_sendAll(clock) {
    m_unitTick = clock.timer(this, QStringLiteral("UnitTick"), false);
    m_unitDecode = clock.timer(this, QStringLiteral("UnitDecode"), false);
    connect(m_unitTick, &Timer::timeout, this, &UnitSession::unitTick);
    connect(m_unitDecode, &Timer::timeout, this, &UnitSession::unitDecode);
    m_fastReply = clock.timer(this, QStringLiteral("ReadReply"), true);
    m_fastSettle = clock.timer(this, QStringLiteral("ReadSettle"), true);
    connect(m_fastReply, &Timer::timeout, this, &UnitSession::fastTimedOut);
    connect(m_fastSettle, &Timer::timeout, this, &UnitSession::finishFastRead);
    m_heldAnswer = clock.timer(this, QStringLiteral("HeldAnswer"), true);
    connect(m_heldAnswer, &Timer::timeout, this, &UnitSession::releaseHeld);
    setPacing(pacing);

    connect(&m_keeper, &LinkKeeper::received, this, &UnitSession::handle);
    connect(&m_keeper, &LinkKeeper::lost, this, &UnitSession::portLost);
    connect(&m_keeper, &LinkKeeper::statusChanged, this, &UnitSession::statusChanged);
    connect(&m_readBack, &ReadBackRun::consoleCleared, this, &UnitSession::consoleCleared);
    // The console shows received text masked as the log does.
    connect(&m_readBack, &ReadBackRun::consoleLine, this,
            [this](const QByteArray &reply, bool append) {
                emit consoleLine(m_keeper.log().shownReceived(reply), append);
            });
    connect(&m_readBack, &ReadBackRun::fieldWrites, this, &UnitSession::fieldWrites);
    connect(&m_sendAll, &SendAllRun::answered, this, &UnitSession::answered);
    for (Run *run : std::initializer_list<Run *>{&m_readBack, &m_sendAll}) {
        // Only a first tick of the read-back after its start can find another run on the line;
        // its request would be lost with the port closed anyway.
        connect(run, &Run::frame, this, [this, run](const protocol::Command &command) {
            if (m_run == run->kind() || !lineTaken())
                write(command);
        });
        connect(run, &Run::problem, this, [this](const Problem &problem) {
            emit this->problem(masked(problem, m_keeper.log().secrets()));
        });
        connect(run, &Run::progressChanged, this, &UnitSession::progressChanged);
        connect(run, &Run::finished, this, [this, run] {
            if (m_run == run->kind())
                finishRun();
        });
    }
}

UnitSession::~UnitSession() = default;

void UnitSession::setPacing(const Pacing &pacing) {
    m_pacing = pacing;
    m_keeper.setPacing(pacing);
    m_readBack.setPacing(pacing);
    m_sendAll.setPacing(pacing);
    m_unitTick->setInterval(pacing.readTick);
    m_unitDecode->setInterval(pacing.decodeDelay);
    m_fastReply->setInterval(pacing.readReply);
    m_fastSettle->setInterval(pacing.readSettle);
}

std::optional<OpenFailed> UnitSession::open(const QString &portName) {
    return m_keeper.open(portName);
}

void UnitSession::close() {
    stopLineRun(); // a read-back goes on across a close: its requests are lost meanwhile
    m_keeper.close();
}

void UnitSession::portLost(const QString &portName) {
    // The run ends first, then the operator is told: a message box runs its own event loop, and
    // no run may go on through the outage. "Read  parameter" keeps its timing, as the window
    // always has: its requests are lost until the port is back.
    const PortLost lost{portName};
    if (m_run == RunKind::ReadUnit)
        m_reading.failure = lost;
    stopLineRun();
    // Without this every later frame would be dropped while the port looks usable.
    emit problem(lost);
}

// ---------------------------------------------------------------------------------------------
// Frames

bool UnitSession::press(form::Control button, const FieldReader &read) {
    const form::CommandRow *row = form::commandRow(button);
    if (!row || !isOpen())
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
    if (!holding() && m_held.isEmpty())
        return write(command);
    // A run owns the line, or presses wait before this one: the frame follows in press order.
    const qsizetype size = protocol::assembleFrame(m_accessPassword(), command).size();
    if (size > protocol::MaxFrameLength) {
        emit problem(FrameTooLong{size});
        return false;
    }
    m_held.hold(command);
    emit progressChanged();
    return true;
}

bool UnitSession::send(const protocol::Command &command) {
    return write(command);
}

bool UnitSession::write(const protocol::Command &command) {
    if (!isOpen())
        return false;
    const QByteArray accessPassword = m_accessPassword();
    const QByteArray frame = protocol::assembleFrame(accessPassword, command);
    if (frame.size() > protocol::MaxFrameLength) {
        emit problem(FrameTooLong{frame.size()});
        return false;
    }
    m_keeper.write(frame, accessPassword);
    if (!m_keeper.notice().isEmpty() && !lineTaken())
        m_keeper.setNotice({}); // what the last Send all or comparison found has been told
    return true;
}

void UnitSession::handle(const QByteArray &chunk) {
    // The unit's replies are handled a moment after they arrive, as the window always has; a run
    // that paces itself by the unit's replies does not wait.
    if (!lineTaken() || m_pacing.waitInRuns)
        m_sleep(m_pacing.receiveWait);
    if (m_heldAnswer->isActive()) { // a held press's answer: the line must fall quiet again
        m_heldAnswer->setInterval(m_pacing.commandQuiet);
        m_heldAnswer->start();
    }
    m_readBack.receive(chunk);
    if (m_run == RunKind::SendAll) {
        m_sendAll.receive(chunk);
    } else if (m_run == RunKind::ReadUnit && m_pace == ReadPace::Fast) {
        fastChunk(chunk);
    } else if (m_run == RunKind::ReadUnit) {
        const replies::Effects reading = m_unitReader.receive(chunk);
        if (const auto text = lastAlarmText(m_unitReader))
            takeUnitText(text->first, text->second);
        applyUnitRead(reading);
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
        progress = m_readBack.progress();
        break;
    case RunKind::ReadUnit:
        if (m_pace == ReadPace::Timed)
            progress = readProgress(m_run, m_unitReader.requestsSent(),
                                    replies::ReadBackSequencer::RequestCount,
                                    m_unitReader.currentRequestName());
        else
            progress = readProgress(m_run, m_fastStep + 1, int(m_fastSteps.size()),
                                    m_fastSteps[m_fastStep].request.body);
        break;
    case RunKind::SendAll:
        progress = m_sendAll.progress();
        break;
    }
    progress->waiting = m_held.waiting(m_run);
    return progress;
}

bool UnitSession::holding() const {
    return lineTaken() || (m_run == RunKind::ReadBack && m_readBackHolds) ||
           m_heldAnswer->isActive();
}

void UnitSession::finishRun() {
    const RunKind ended = std::exchange(m_run, RunKind::None);
    emit progressChanged();
    emit runFinished(ended);
    releaseHeld();
}

void UnitSession::releaseHeld() {
    // In press order. A "Read  parameter" among them starts once the presses before it have had
    // their answers, and holds the presses after it until it ends.
    while (!m_held.isEmpty() && !holding()) {
        const HeldPresses::Held held = m_held.takeFirst();
        if (const auto *command = std::get_if<protocol::Command>(&held)) {
            if (write(*command) && m_held.readBackIsNext()) {
                m_heldAnswer->setInterval(m_pacing.commandReply);
                m_heldAnswer->start(); // a chunk shortens it to the quiet after the answer
            }
        } else {
            startReadBack(true);
        }
    }
    emit progressChanged();
}

void UnitSession::stopRun() {
    if (m_run == RunKind::ReadBack)
        m_readBack.stop();
    else
        stopLineRun();
}

void UnitSession::stopLineRun() {
    if (m_run == RunKind::SendAll) {
        m_sendAll.stop();
    } else if (m_run == RunKind::ReadUnit) {
        m_reading.stopped = true;
        endUnitRead();
    }
}

void UnitSession::readParameter() {
    if (holding() || !m_held.isEmpty()) {
        m_held.holdReadBack();
        emit progressChanged();
        return;
    }
    startReadBack(false);
}

void UnitSession::startReadBack(bool held) {
    m_run = RunKind::ReadBack;
    m_readBackHolds = held;
    m_readBack.start();
}

bool UnitSession::sendAll(const QList<profile::NamedCommand> &commands,
                          const SendAllOptions &options) {
    if (m_run != RunKind::None || holding() || !m_held.isEmpty())
        return false; // held presses still go first
    m_run = RunKind::SendAll;
    m_sendAll.start(commands, options);
    return true;
}

// A read of the unit's settings: the timed read-back of the window, its writes gathered into a
// profile; a parameter request that goes unanswered or refused ends it.

bool UnitSession::readUnit(ReadPace pace) {
    if (m_run != RunKind::None)
        return false;
    m_run = RunKind::ReadUnit;
    m_pace = pace;
    m_reading = ReadUnitOutcome{};
    m_lastRead.reset();
    if (pace == ReadPace::Timed) {
        m_decoded = {};
        m_unitReader = replies::ReadBackSequencer{};
        applyUnitRead(m_unitReader.readParameter());
        return true;
    }
    // The requests of the read-back, each as soon as the reply before it is whole.
    m_fastSteps.clear();
    const QByteArray parameterStarts[3]{"SN:", "VL:", "K2:"};
    for (int parameter = 1; parameter <= 3; ++parameter)
        m_fastSteps.append(
            {protocol::parameter(parameter), parameter, -1, parameterStarts[parameter - 1]});
    for (int source = 0; source < profile::AlarmTextCount; ++source)
        m_fastSteps.append(
            {protocol::readAlarmText(source), 0, source, replies::alarmTextMarker(source)});
    m_fastStep = 0;
    m_stream.clear();
    m_sentAt.clear();
    m_settling = false;
    sendFastStep();
    return true;
}

void UnitSession::sendFastStep() {
    m_sentAt.append(m_stream.size());
    write(m_fastSteps[m_fastStep].request);
    m_fastReply->start();
    emit progressChanged();
}

void UnitSession::fastChunk(const QByteArray &chunk) {
    m_stream += chunk;
    if (m_settling) {
        m_fastSettle->start(); // the line is not quiet yet
        return;
    }
    const FastStep &step = m_fastSteps[m_fastStep];
    const QByteArray reply = m_stream.mid(m_sentAt[m_fastStep]);
    if (step.parameter != 0) {
        if (isRefusal(reply))
            return failUnitRead(Refused{step.parameter, reply});
        if (replies::holdsAllParameterMarkers(step.parameter, reply))
            fastReplyWhole();
    } else if (reply.contains(step.start)) {
        fastReplyWhole();
    }
}

void UnitSession::fastReplyWhole() {
    m_fastReply->stop();
    if (m_fastStep + 1 < m_fastSteps.size()) {
        ++m_fastStep;
        sendFastStep();
        return;
    }
    m_settling = true;
    m_fastSettle->start();
}

void UnitSession::fastTimedOut() {
    const FastStep &step = m_fastSteps[m_fastStep];
    const QByteArray reply = m_stream.mid(m_sentAt[m_fastStep]);
    if (step.parameter != 0 && reply.isEmpty())
        return failUnitRead(NoAnswer{step.parameter});
    if (step.parameter != 0 && !replies::holdsParameterMarkers(step.parameter, reply))
        return failUnitRead(Refused{step.parameter, reply});
    fastReplyWhole(); // what came is decoded; a text that did not come stays unknown
}

void UnitSession::finishFastRead() {
    // Each reply is what came after its request, up to where the next reply starts: a unit that
    // paused inside a reply finishes it after the next request has gone out.
    QList<QByteArray> replies;
    for (qsizetype i = 0; i < m_sentAt.size(); ++i) {
        const qsizetype to = i + 1 < m_sentAt.size() ? m_sentAt[i + 1] : m_stream.size();
        replies.append(m_stream.mid(m_sentAt[i], to - m_sentAt[i]));
    }
    for (qsizetype i = 1; i < replies.size(); ++i) {
        const qsizetype start = replies[i].indexOf(m_fastSteps[i].start);
        const qsizetype late =
            start < 0 && m_fastSteps[i].parameter == 0 ? replies[i].size() : start;
        if (late > 0) {
            replies[i - 1] += replies[i].left(late);
            replies[i].remove(0, late);
        }
    }
    for (qsizetype i = 0; i < replies.size(); ++i) {
        const FastStep &step = m_fastSteps[i];
        if (step.parameter != 0) {
            const QByteArray reply = replies::replyText(replies[i]);
            const replies::Decoded decoded = step.parameter == 1 ? replies::decodeParameter1(reply)
                                             : step.parameter == 2
                                                 ? replies::decodeParameter2(reply)
                                                 : replies::decodeParameter3(reply);
            m_reading.profile.apply(decoded.writes);
            if (decoded.error) {
                const ConversionError error{step.parameter, *decoded.error};
                m_reading.conversionErrors << error;
                emit problem(error);
            }
        } else if (const auto text = replies::alarmTextOf(step.source, replies[i])) {
            takeUnitText(step.source, protocol::fromWire(*text));
        }
    }
    endUnitRead();
}

void UnitSession::unitTick() {
    const int leaving = m_unitReader.readStep();
    const replies::Effects effects = m_unitReader.tick();
    const int parameter = replies::ReadStep::parameterAwaited(leaving);
    // Its wait is over and the next request would go out: the settings it holds stay unread.
    if (effects.request && parameter != 0 && !m_decoded[size_t(parameter)])
        return failUnitRead(NoAnswer{parameter});
    applyUnitRead(effects);
}

void UnitSession::unitDecode() {
    const int parameter = replies::ReadStep::parameterAwaited(m_unitReader.readStep());
    if (parameter != 0 && !replies::holdsParameterMarkers(parameter, m_unitReader.lastReply()))
        return failUnitRead(Refused{parameter, m_unitReader.lastReply()});
    replies::Effects effects = m_unitReader.decode();
    if (parameter != 0)
        m_decoded[size_t(parameter)] = true;
    if (effects.error) {
        const ConversionError error{parameter, *effects.error};
        m_reading.conversionErrors << error;
        emit problem(error);
    }
    applyUnitRead(effects);
}

void UnitSession::applyUnitRead(const replies::Effects &effects) {
    if (m_run != RunKind::ReadUnit)
        return;
    if (effects.request)
        write(*effects.request);
    applyTimer(m_unitTick, effects.timer1);
    applyTimer(m_unitDecode, effects.timer2);
    m_reading.profile.apply(effects.writes); // the clock is no setting of a profile
    if (!m_unitReader.running())
        return endUnitRead();
    emit progressChanged();
}

void UnitSession::takeUnitText(int source, const QString &text) {
    // Kept as the unit reported it, so that a comparison sees it; quorvex read leaves out a text
    // that could not go back into a frame.
    m_reading.profile.setAlarmText(source, text);
}

void UnitSession::failUnitRead(const Problem &problem) {
    m_reading.failure = problem;
    emit this->problem(problem);
    endUnitRead();
}

void UnitSession::endUnitRead() {
    for (Timer *timer : {m_unitTick, m_unitDecode, m_fastReply, m_fastSettle})
        timer->stop();
    m_lastRead = m_reading;
    finishRun();
}

} // namespace quorvex::session
