// One conversation with the unit, coordinated: the link keeper (port, replug, status, log), the
// press pipeline, the presses held while a run has the line, and the runs (the timed read-back of
// "Read  parameter", Send all, a read of the unit's settings), one at a time, and the checked send
// (Send all, then a read of the unit that checks it). No widgets: the window and quorvex are its
// front ends, and they word what it reports.
#pragma once

#include "form/command_table.h"
#include "profile/profile.h"
#include "replies/read_back.h"
#include "session/checked_send.h"
#include "session/clock.h"
#include "session/held_presses.h"
#include "session/link_keeper.h"
#include "session/read_back_run.h"
#include "session/send_all_run.h"
#include "session/unit_read_run.h"
#include <QObject>
#include <functional>
#include <optional>
#include <variant>

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::session {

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
    // With the tests' virtual clock.
    UnitSession(serial::SerialLink &link, AccessPasswordSource accessPassword, Pacing pacing,
                Clock &clock, QObject *parent = nullptr);
    ~UnitSession() override;

    const Pacing &pacing() const { return m_pacing; }
    void setPacing(const Pacing &pacing);
    // The wait before each chunk is handled; a test records it instead of sleeping.
    void setSleep(Sleep sleep) { m_sleep = std::move(sleep); }

    // The link. open() is the operator's: the port is reopened after a loss while it is wanted,
    // until close(). The failure, when the port does not open.
    std::optional<OpenFailed> open(const QString &portName);
    void close();
    bool isOpen() const { return m_keeper.isOpen(); }
    LinkStatus status() const { return m_keeper.status(); }
    // How the last Send all or comparison went, on the status line until the next frame.
    void setNotice(const QString &text) { m_keeper.setNotice(text); }

    // The session log; the reason when the file cannot be written.
    std::optional<QString> startLog(const QString &path,
                                    SessionLog::Mode mode = SessionLog::Mode::Append) {
        return m_keeper.startLog(path, mode);
    }
    void stopLog() { m_keeper.stopLog(); }
    const SessionLog &log() const { return m_keeper.log(); }

    // A button's command, built from the values it reads now. During a Send all or a read of
    // the unit the frame waits until the run ends, and so does every press behind a held one (a
    // press during "Read  parameter" goes at once, sharing the line in press order). false when
    // nothing was sent or held: a text refused, a frame too long (reported), or the port closed
    // (dropped without a word).
    bool press(form::Control button, const FieldReader &read);
    // One frame through the same pipeline; false when it did not go out.
    bool send(const protocol::Command &command);

    // The runs.
    RunKind run() const { return m_run; }
    // The name of the run that has the line, as the operator knows it; empty when none has.
    QString runName() const;
    std::optional<Progress> progress() const;
    // "Read  parameter": at once, or after a Send all or a read of the unit that runs (and after
    // the answers to the presses held before it).
    void readParameter();
    // Send all: false when another run goes on. An empty list finishes at once. The run stops at
    // the first command the unit refuses.
    bool sendAll(const QList<profile::NamedCommand> &commands, const SendAllOptions &options = {});
    // The checked send: Send all, stopping at the first command the unit refuses, then (unless
    // options.check is off) a read of the unit that compares what it holds with sent, the
    // settings the commands carry. false when another run goes on or presses wait. Each run ends
    // with its runFinished (while the check follows, run() is already ReadUnit then), and the
    // whole with checkedSendFinished; presses that wait go only after the check's read.
    bool checkedSend(const QList<profile::NamedCommand> &commands, const profile::Profile &sent,
                     const CheckedSendOptions &options = {});
    // The unit's settings as a profile, alarm texts included: false when another run goes on.
    bool readUnit(ReadPace pace = ReadPace::Fast);
    // The alarm texts of these sources alone, at the unit's pace, as a read of the unit (its
    // outcome's onlyTexts says so): false when another run goes on.
    bool readAlarmTexts(const QList<int> &sources);
    // Ends the run: nothing more is sent (a read-back ends as if its last step had passed);
    // frames that waited go.
    void stopRun();
    const std::optional<SendAllOutcome> &lastSendAll() const { return m_sendAll.outcome(); }
    const std::optional<ReadUnitOutcome> &lastRead() const { return m_unitRead.outcome(); }
    const std::optional<CheckedSendOutcome> &lastCheckedSend() const { return m_checkedOutcome; }
    // A checked send goes on: its commands, or the read that checks them.
    bool checkedSendRuns() const { return m_checked.has_value(); }
    // The alarm texts the last "Read  parameter" brought.
    using AlarmTexts = session::AlarmTexts;
    const AlarmTexts &readBackTexts() const { return m_readBack.texts(); }

    // The window's timed read-back: its timers (Timer1 runs from the moment the window exists;
    // quorvex never starts it), its sequencer (ReadStep, AppendMode, LastReply ...), its ticks.
    ReadBackRun &readBack() { return m_readBack; }
    const ReadBackRun &readBack() const { return m_readBack; }
    // A chunk from the unit, as the link delivers it; public so that tests hand chunks by hand.
    void receive(const QByteArray &chunk) { m_keeper.heard(chunk); }

signals:
    void consoleCleared();
    // A reply text for the console, masked as the session log masks it: a new last line, or the
    // console's whole text. Bytes at its end that may begin a secret show as **** until the next
    // chunk decides them.
    void consoleLine(const QByteArray &reply, bool append);
    // The console line given last, now that the chunk after it has decided its end: the line it
    // replaces (nothing is said when it reads as it did).
    void consoleLineDecided(const QByteArray &reply);
    // Values decoded from a parameter reply of "Read  parameter", in the order they are written.
    void fieldWrites(const QList<replies::FieldWrite> &writes);
    void progressChanged();
    void statusChanged();
    void problem(const quorvex::session::Problem &problem);
    // A command of a Send all is over: what the unit answered (empty: nothing).
    void answered(const QString &name, const QByteArray &reply);
    void runFinished(quorvex::session::RunKind run);
    // A checked send has ended, after the runFinished of its last run.
    void checkedSendFinished(const quorvex::session::CheckedSendOutcome &outcome);

private:
    bool lineTaken() const { return m_run == RunKind::SendAll || m_run == RunKind::ReadUnit; }
    bool holding() const;
    void handle(const QByteArray &chunk); // a chunk, logged and heard, for the runs
    bool write(const protocol::Command &command);
    void startReadBack(bool held);
    void finishRun();
    bool startSendAll(const QList<profile::NamedCommand> &commands, const SendAllOptions &options);
    void finishCheckedSend(std::optional<ReadUnitOutcome> read);
    void stopLineRun(); // Send all or a read of the unit
    void releaseHeld();
    void portLost(const QString &portName);

    Clock &m_clock; // every run's timers come from it
    AccessPasswordSource m_accessPassword;
    Pacing m_pacing;
    Sleep m_sleep;
    LinkKeeper m_keeper;

    RunKind m_run = RunKind::None;
    HeldPresses m_held; // presses and a "Read  parameter" that wait for the run to end
    // A "Read  parameter" that waited holds the presses behind it until its requests have had
    // their replies; the presses before it had their answers before it started.
    bool m_readBackHolds = false;
    Timer *m_heldAnswer = nullptr;
    ReadBackRun m_readBack;
    SendAllRun m_sendAll;

    UnitReadRun m_unitRead; // at the unit's pace, or timed as "Read  parameter"
    // The checked send that goes on: what it compares, how it goes, and whether its check's read
    // is due to start (the line is the check's from the moment Send all ends).
    struct CheckedSend {
        CheckedSendOutcome outcome;
        CheckedSendOptions options;
        bool readDue = false;
    };
    std::optional<CheckedSend> m_checked;
    std::optional<CheckedSendOutcome> m_checkedOutcome;
    // The console line given last: its chunk, its length and what it read.
    struct ConsoleLine {
        qint64 chunk = -1;
        qsizetype length = 0;
        QByteArray shown;
    };
    std::optional<ConsoleLine> m_consoleLine;
};

} // namespace quorvex::session
