// One conversation with the unit: the serial link with its replug, the link status, the session
// log, every frame sent and every chunk received, and the runs (the timed read-back of "Read
// parameter", Send all, a read of the unit's settings), one at a time. No widgets: the window and
// quorvex are its front ends, and they word what it reports.
#pragma once

#include "form/command_table.h"
#include "profile/profile.h"
#include "profile/send_all_sequencer.h"
#include "replies/read_back.h"
#include "serial/port_watcher.h"
#include "session/link_status.h"
#include "session/pacing.h"
#include "session/problem.h"
#include "session/session_log.h"
#include "session/unit_read_run.h"
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <variant>

class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::session {

// The runs of a session; while one runs no other starts.
enum class RunKind {
    None,
    ReadBack, // "Read  parameter": the timed read-back that writes the window's fields
    SendAll,  // commands one at a time, each after the unit's answer to the one before
    ReadUnit, // the unit's settings read into a profile (Compare, quorvex read and verify)
};

// The run's name as the operator knows it: "Read parameter", "Send all", "Compare with unit".
QString runName(RunKind run);

// What a front end shows while a run goes on.
struct Progress {
    RunKind run = RunKind::None;
    QString text; // "Reading 3 of 14: PARAMETER3", "Sending 5 of 21: CTR1"
    int done = 0;
    int total = 0;
    // What waits for the run to end: "Read parameter follows when Send all ends".
    QString waiting;
};

// How a Send all goes.
struct SendAllOptions {
    std::optional<int> replyTimeout; // the pacing's commandReply when not given
    // Each command waits out the quiet after its answer, as the window's Send all always has,
    // also when the answer is recognisably whole ("SN OK").
    bool timed = false;
    bool stopAtRefusal = false; // a refused command ends the run: the rest would be refused too
};

// How a Send all went, with the commands the unit refused in its own words ("ERROR", "PASSWORD
// ERROR").
struct SendAllOutcome {
    profile::SendAllResult result;
    QStringList refused;
    QStringList accepted; // the commands the unit answered and did not refuse, in order
};

class UnitSession : public QObject {
    Q_OBJECT
public:
    using AccessPasswordSource = std::function<QByteArray()>;
    using Sleep = std::function<void(int milliseconds)>;
    // A value of the window as the operator sees it: a field's text, a list's item index.
    using FieldValue = std::variant<QString, int>;
    using FieldReader = std::function<FieldValue(form::Control)>;

    UnitSession(serial::SerialLink &link, AccessPasswordSource accessPassword, Pacing pacing = {},
                QObject *parent = nullptr);
    ~UnitSession() override;

    const Pacing &pacing() const { return m_pacing; }
    void setPacing(const Pacing &pacing);
    // The wait before each chunk is handled; a test records it instead of sleeping.
    void setSleep(Sleep sleep) { m_sleep = std::move(sleep); }

    // The link. open() is the operator's: the port is reopened after a loss while it is wanted,
    // until close(). The failure, when the port does not open.
    std::optional<OpenFailed> open(const QString &portName);
    void close();
    bool isOpen() const;
    LinkStatus status() const;
    // How the last Send all or comparison went, on the status line until the next frame.
    void setNotice(const QString &text);

    // The session log; the reason when the file cannot be written.
    std::optional<QString> startLog(const QString &path,
                                    SessionLog::Mode mode = SessionLog::Mode::Append);
    void stopLog();
    const SessionLog &log() const { return m_log; }

    // A button's command, built from the values it reads now. During a Send all or a read of
    // the unit the frame waits until the run ends (a press during "Read  parameter" goes at once,
    // sharing the line in press order). false when nothing was sent or held: a text refused, a
    // frame too long (reported), or the port closed (dropped without a word).
    bool press(form::Control button, const FieldReader &read);
    // One frame through the same pipeline; false when it did not go out.
    bool send(const protocol::Command &command);

    // The runs.
    RunKind run() const { return m_run; }
    std::optional<Progress> progress() const;
    // Timer1 runs from the moment the window exists; quorvex never starts it.
    void startReadTimer();
    // "Read  parameter": at once, or after a Send all or a read of the unit that runs.
    void readParameter();
    // Send all: false when another run goes on. An empty list finishes at once.
    bool sendAll(const QList<profile::NamedCommand> &commands, const SendAllOptions &options = {});
    // The unit's settings as a profile, alarm texts included: false when another run goes on.
    bool readUnit(ReadPace pace = ReadPace::Fast);
    // Ends the run: nothing more is sent (a read-back ends as if its last step had passed);
    // frames that waited go.
    void stopRun();
    const std::optional<SendAllOutcome> &lastSendAll() const { return m_lastSendAll; }
    const std::optional<ReadUnitOutcome> &lastRead() const { return m_lastRead; }
    // The alarm texts the last "Read  parameter" brought, by alarm source (IN1 .. ADCH2); a text
    // whose reply lacked its marker is unknown.
    using AlarmTexts = std::array<std::optional<QString>, profile::AlarmTextCount>;
    const AlarmTexts &readBackTexts() const { return m_readBackTexts; }

    // The read-back state of the window: ReadStep, AppendMode, LastReply and the rest.
    const replies::ReadBackSequencer &sequencer() const { return m_sequencer; }
    // FormCreate clears AppendMode.
    void setAppendMode(bool on) { m_sequencer.setAppendMode(on); }
    QTimer *timer1() const { return m_timer1; }
    QTimer *timer2() const { return m_timer2; }
    // Driven by the timers; public so that tests tick by hand.
    void Timer1Timer();
    void Timer2Timer();
    void receive(const QByteArray &chunk);

signals:
    void consoleCleared();
    // A reply text for the console: a new last line, or the console's whole text.
    void consoleLine(const QByteArray &reply, bool append);
    // Values decoded from a parameter reply of "Read  parameter", in the order they are written.
    void fieldWrites(const QList<replies::FieldWrite> &writes);
    void progressChanged();
    void statusChanged();
    void problem(const quorvex::session::Problem &problem);
    // A command of a Send all is over: what the unit answered (empty: nothing).
    void answered(const QString &name, const QByteArray &reply);
    void runFinished(quorvex::session::RunKind run);

private:
    struct HeldReadBack {};
    using Held = std::variant<protocol::Command, HeldReadBack>;

    bool lineTaken() const { return m_run == RunKind::SendAll || m_run == RunKind::ReadUnit; }
    bool write(const protocol::Command &command);
    void applyReadBack(const replies::Effects &effects);
    void applySendAll(const profile::SendAllEffects &effects);
    void reportAnswered(int count);
    void finishRun();
    void stopLineRun(); // Send all or a read of the unit
    void releaseHeld();
    void portLost(const QString &portName);
    void portReturned();
    void reopen();
    void noReply();
    void logged(bool written);

    serial::SerialLink &m_link;
    AccessPasswordSource m_accessPassword;
    Pacing m_pacing;
    Sleep m_sleep;

    // The link and its status.
    LinkStatus m_status;
    bool m_wanted = false;         // the operator opened the port and has not closed it
    serial::PortIdentity m_opened; // what proves that a device back behind the port is the same
    QElapsedTimer m_lastHeard;
    serial::PortWatcher m_watcher;
    SessionLog m_log;
    QTimer *m_replyNotice = nullptr;
    QTimer *m_statusTimer = nullptr;

    // The runs.
    RunKind m_run = RunKind::None;
    QList<Held> m_held; // presses and a "Read  parameter" that wait for the run to end

    // "Read  parameter".
    replies::ReadBackSequencer m_sequencer;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;

    // Send all.
    profile::SendAllSequencer m_sendAll;
    int m_reported = 0; // commands whose answer has been reported
    QStringList m_refused;
    QStringList m_accepted;
    SendAllOptions m_sendAllOptions;
    QTimer *m_commandReply = nullptr;
    QTimer *m_commandQuiet = nullptr;
    std::optional<SendAllOutcome> m_lastSendAll;

    AlarmTexts m_readBackTexts;

    // A read of the unit's settings: at the unit's pace, or timed as "Read  parameter".
    UnitReadRun *m_read = nullptr;
    std::optional<ReadUnitOutcome> m_lastRead;
};

} // namespace quorvex::session
