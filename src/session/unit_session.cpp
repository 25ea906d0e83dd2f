// One conversation with the unit: the coordinator of the link keeper, the held presses and the
// runs.
#include "session/unit_session.h"

#include "protocol/wire.h"
#include <QThread>

namespace quorvex::session {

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
      m_keeper(link, clock), m_readBack(clock), m_sendAll(clock),
      m_unitRead(clock, [this] { return m_accessPassword(); }) {
    m_heldAnswer = clock.timer(this, QStringLiteral("HeldAnswer"), true);
    connect(m_heldAnswer, &Timer::timeout, this, &UnitSession::releaseHeld);
    setPacing(pacing);

    connect(&m_keeper, &LinkKeeper::received, this, &UnitSession::handle);
    connect(&m_keeper, &LinkKeeper::lost, this, &UnitSession::portLost);
    connect(&m_keeper, &LinkKeeper::statusChanged, this, &UnitSession::statusChanged);
    connect(&m_readBack, &ReadBackRun::consoleCleared, this, &UnitSession::consoleCleared);
    // The console shows received text masked as the log does: the reply is the start of the
    // chunk received last.
    connect(&m_readBack, &ReadBackRun::consoleLine, this,
            [this](const QByteArray &reply, bool append) {
                const SessionLog &log = m_keeper.log();
                const qint64 chunk = log.lastReceived();
                const QByteArray shown = log.shownReceived(chunk, reply.size())
                                             .value_or(protocol::masked(reply, log.secrets()));
                m_consoleLine = log.isDecided(chunk)
                                    ? std::nullopt
                                    : std::optional(ConsoleLine{chunk, reply.size(), shown});
                emit consoleLine(shown, append);
            });
    connect(&m_readBack, &ReadBackRun::consoleCleared, this, [this] { m_consoleLine.reset(); });
    connect(&m_readBack, &ReadBackRun::fieldWrites, this, &UnitSession::fieldWrites);
    connect(&m_sendAll, &SendAllRun::answered, this, &UnitSession::answered);
    for (Run *run : std::initializer_list<Run *>{&m_readBack, &m_sendAll, &m_unitRead}) {
        // Only a first tick of the read-back after its start can find another run on the line;
        // its request would be lost with the port closed anyway.
        connect(run, &Run::frame, this, [this, run](const protocol::Command &command) {
            if (m_run == run->kind() || !lineTaken())
                write(command);
        });
        // A problem may quote one reply alone: a piece of a password the line cut is masked too.
        connect(run, &Run::problem, this, [this](const Problem &problem) {
            emit this->problem(masked(problem, m_keeper.log().secretsWithPieces()));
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
    m_unitRead.setPacing(pacing);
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
    PortLost lost{portName};
    if (const std::optional<Progress> cut = progress()) {
        // Which run the loss cut, and where, so that the operator knows what to press again.
        lost.run = runName();
        lost.at = cut->at;
        lost.runGoesOn = m_run == RunKind::ReadBack;
    }
    if (m_run == RunKind::ReadUnit)
        m_unitRead.portLost(lost);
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
    // The chunk has decided the end of the console line before it.
    if (const std::optional<ConsoleLine> line = std::exchange(m_consoleLine, std::nullopt)) {
        const std::optional<QByteArray> shown =
            m_keeper.log().shownReceived(line->chunk, line->length);
        if (shown && *shown != line->shown)
            emit consoleLineDecided(*shown);
    }
    // The unit's replies are handled a moment after they arrive, as the window always has; a run
    // that paces itself by the unit's replies does not wait.
    if (!lineTaken() || m_pacing.waitInRuns)
        m_sleep(m_pacing.receiveWait);
    if (m_heldAnswer->isActive()) { // a held press's answer: the line must fall quiet again
        m_heldAnswer->setInterval(m_pacing.commandQuiet);
        m_heldAnswer->start();
    }
    m_readBack.receive(chunk);
    if (m_run == RunKind::SendAll)
        m_sendAll.receive(chunk);
    else if (m_run == RunKind::ReadUnit)
        m_unitRead.receive(chunk);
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
        progress = m_unitRead.progress();
        break;
    case RunKind::SendAll:
        progress = m_sendAll.progress();
        break;
    }
    progress->waiting = m_held.waiting(runName());
    return progress;
}

QString UnitSession::runName() const {
    switch (m_run) {
    case RunKind::None:
        break;
    case RunKind::ReadBack:
        return m_readBack.name();
    case RunKind::ReadUnit:
        return m_unitRead.name();
    case RunKind::SendAll:
        return m_sendAll.name();
    }
    return {};
}

bool UnitSession::holding() const {
    return lineTaken() || (m_run == RunKind::ReadBack && m_readBackHolds) ||
           m_heldAnswer->isActive();
}

void UnitSession::finishRun() {
    const RunKind ended = std::exchange(m_run, RunKind::None);
    if (m_checked && ended == RunKind::SendAll) {
        // The line is the check's from here: nothing goes between the commands and their check.
        m_checked->outcome.sendAll = m_sendAll.outcome().value_or(SendAllOutcome{});
        if (m_checked->options.check && checkFollows(m_checked->outcome.sendAll.result)) {
            m_run = RunKind::ReadUnit;
            m_checked->readDue = true;
        }
    }
    emit progressChanged();
    emit runFinished(ended);
    if (m_checked && m_run == RunKind::ReadUnit && std::exchange(m_checked->readDue, false)) {
        m_unitRead.start(m_checked->options.pace);
        return;
    }
    if (m_checked && ended == RunKind::SendAll && m_run == RunKind::ReadUnit) {
        // Stopped before its check's read began: nothing was checked.
        m_run = RunKind::None;
        ReadUnitOutcome stopped;
        stopped.stopped = true;
        finishCheckedSend(stopped);
    } else if (m_checked && ended == RunKind::SendAll) {
        finishCheckedSend(std::nullopt);
    } else if (m_checked && ended == RunKind::ReadUnit) {
        finishCheckedSend(m_unitRead.outcome());
    }
    releaseHeld();
}

void UnitSession::finishCheckedSend(std::optional<ReadUnitOutcome> read) {
    CheckedSendOutcome outcome = std::exchange(m_checked, std::nullopt)->outcome;
    if (read)
        outcome = checkedOutcome(std::move(outcome), *read);
    m_checkedOutcome = outcome;
    emit checkedSendFinished(outcome);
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
    if (m_run == RunKind::SendAll)
        m_sendAll.stop();
    else if (m_checked && m_checked->readDue)
        m_checked->readDue = false; // the check's read has not begun: it never will
    else if (m_run == RunKind::ReadUnit)
        m_unitRead.stop();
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
    return startSendAll(commands, options);
}

bool UnitSession::startSendAll(const QList<profile::NamedCommand> &commands,
                               const SendAllOptions &options) {
    m_run = RunKind::SendAll;
    m_sendAll.start(commands, options, m_accessPassword());
    return true;
}

bool UnitSession::checkedSend(const QList<profile::NamedCommand> &commands,
                              const profile::Profile &sent, const CheckedSendOptions &options) {
    if (m_run != RunKind::None || holding() || !m_held.isEmpty())
        return false; // held presses still go first
    m_checked = CheckedSend{{}, options};
    m_checked->outcome.sent = sent;
    return startSendAll(commands, options.sendAll);
}

// A read of the unit's settings: its run reads, the session writes its requests.

bool UnitSession::readUnit(ReadPace pace) {
    if (m_run != RunKind::None)
        return false;
    m_run = RunKind::ReadUnit;
    m_unitRead.start(pace);
    return true;
}

bool UnitSession::readAlarmTexts(const QList<int> &sources) {
    if (m_run != RunKind::None)
        return false;
    m_run = RunKind::ReadUnit;
    m_unitRead.startTexts(sources);
    return true;
}

} // namespace quorvex::session

#include "moc_unit_session.cpp"
