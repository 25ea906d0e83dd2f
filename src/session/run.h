// A run of the session: a conversation of several frames that has the line until it ends (the
// window's timed read-back, Send all, a read of the unit). Each run owns its timers; the session
// hands it the chunks, writes the frames it asks for and asks it to stop.
#pragma once

#include "protocol/command.h"
#include "session/problem.h"
#include <QObject>
#include <QString>

namespace quorvex::session {

// The runs of a session; while one runs no other starts.
enum class RunKind {
    None,
    ReadBack, // "Read  parameter": the timed read-back that writes the window's fields
    SendAll,  // commands one at a time, each after the unit's answer to the one before
    ReadUnit, // the timed read-back gathered into a profile (Compare, quorvex read and verify)
};

// The run's name as the operator knows it: "Read parameter", "Send all", "Compare with unit".
QString runName(RunKind run);

// What a front end shows while a run goes on.
struct Progress {
    RunKind run = RunKind::None;
    QString text; // "Reading 3 of 14: PARAMETER3", "Sending 5 of 21: CTR1"
    int done = 0;
    int total = 0;
    QString at{}; // the command or request in flight: "CTR1", "PARAMETER3"
    // What waits for the run to end: "Read parameter follows when Send all ends".
    QString waiting{};
};

// "Reading 3 of 14: PARAMETER3" for the request sent as the sent-th of total; past the total, the
// timed read-back's last try.
Progress readProgress(RunKind run, int sent, int total, const QByteArray &request);

class Run : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual RunKind kind() const = 0;
    // The run's name as the operator knows it; the kind's unless the run says more.
    virtual QString name() const { return runName(kind()); }
    // A chunk from the unit while the run goes on.
    virtual void receive(const QByteArray &chunk) = 0;
    // Nothing more is sent; finished() follows.
    virtual void stop() = 0;
    virtual Progress progress() const = 0;

signals:
    // Write this command's frame now.
    void frame(const quorvex::protocol::Command &command);
    void problem(const quorvex::session::Problem &problem);
    void progressChanged();
    void finished();
};

} // namespace quorvex::session
