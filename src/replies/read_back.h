// The read-back sequencer: the state behind "Read  parameter" and the receive path, without timers.
#pragma once

#include "protocol/command.h"
#include "protocol/masking.h"
#include "replies/decoders.h"
#include "replies/read_steps.h"
#include <QByteArray>
#include <optional>

namespace quorvex::replies {

enum class TimerAction { None, Start, Stop };

// What the window carries out after an event, in this order: clear the console, write the
// request, show the reply, start and stop the timers (starting a running timer does nothing),
// write the decoded values into the fields, then report the conversion error.
struct Effects {
    bool clearConsole = false;
    std::optional<protocol::Command> request;
    std::optional<QByteArray> appendLine;  // reply text added as a new console line
    std::optional<QByteArray> replaceText; // reply text that replaces the console's text
    TimerAction timer1 = TimerAction::None;
    TimerAction timer2 = TimerAction::None;
    QList<FieldWrite> writes; // decoded values, in the order they are written
    // "'%s' is not a valid integer value"
    std::optional<QString> error;
    // The parameter request (1 to 3) whose reply, LastReply, held none of its reply's markers:
    // the unit refused it. Told once a read-back.
    std::optional<int> refused;
};

// What the unit answered instead of a parameter reply, in the operator's words: "The unit
// answered PARAMETER1 with 'PASSWORD ERROR'; check the access password", or "..., which is no
// parameter reply". The front ends add where to act. The reply as shownReply() shows it.
QString refusalMessage(int parameter, const QByteArray &reply, const protocol::Secrets &secrets);

class ReadBackSequencer {
public:
    static constexpr int RequestCount = 14; // PARAMETER1 .. RDACH2TEXT when the unit answers

    Effects readParameter();                  // Button1Click
    Effects tick();                           // Timer1Timer
    Effects receive(const QByteArray &chunk); // Comm1ReceiveData, after its wait
    // Timer2Timer: Timer2 stops and LastReply is decoded by ReadStep (parameter replies only). A
    // reply without any of its parameter reply's markers changes no field: the first of a
    // read-back says what the unit answered instead.
    Effects decode();
    // The operator's Stop: the sequence ends as if its last step had passed (ReadStep -1, no
    // request due, AppendMode kept); Timer1 ticks on idle.
    Effects stop();

    // FormCreate clears AppendMode.
    void setAppendMode(bool on) { m_appendMode = on; }

    int readStep() const { return m_readStep; }
    int readCountdown() const { return m_readCountdown; }
    bool appendMode() const { return m_appendMode; }
    const QByteArray &lastReply() const { return m_lastReply; }
    const QByteArray &pendingRequest() const { return m_pendingRequest; }

    // Progress for the operator: a read-back started by the button runs until a reply ends it
    // at step 0 or the countdown after the last request runs out.
    bool running() const { return m_running; }
    int requestsSent() const { return m_requestsSent; } // 1 .. 15 while running
    QByteArray currentRequestName() const;              // body of the last request sent

private:
    int m_readStep = 0;
    int m_readCountdown = 0;
    bool m_appendMode = false;
    QByteArray m_lastReply;
    QByteArray m_pendingRequest;
    bool m_running = false;
    bool m_refusalReported = false; // this read-back has said that the unit refused
    int m_requestsSent = 0;
    QByteArray m_currentRequest; // body of the last request sent, the button's PARAMETER1 included
};

} // namespace quorvex::replies
