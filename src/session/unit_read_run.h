// The read of a unit's settings as a run of the session: at the unit's own pace (a pure
// UnitReadSequencer and its reply timer), or the window's timed read-back for a unit that needs
// it. It asks the session to write its requests and reports its problems and its outcome.
#pragma once

#include "profile/profile.h"
#include "profile/unit_read_sequencer.h"
#include "replies/read_back.h"
#include "session/pacing.h"
#include "session/problem.h"
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QTimer;

namespace quorvex::session {

// How a read of the unit's settings goes: as soon as each reply is whole (the unit's own pace), or
// the window's timed read-back for a unit that needs it.
enum class ReadPace { Fast, Timed };

// How a read of the unit's settings went.
struct ReadUnitOutcome {
    profile::Profile profile = profile::startProfile(); // whole replies' settings over the start
    std::optional<Problem> failure; // NoAnswer, Refused, IncompleteReply, LineEchoes or PortLost
    QList<ConversionError> conversionErrors; // the profile keeps start values for those replies
    bool stopped = false;                    // the operator or a closed port ended it
    QList<int> textsNotWhole; // alarm sources whose text came, but not whole: it stays unknown
    bool whole() const {
        return !failure && conversionErrors.isEmpty() && !stopped && textsNotWhole.isEmpty();
    }
};

class UnitReadRun : public QObject {
    Q_OBJECT
public:
    using AccessPasswordSource = std::function<QByteArray()>;

    explicit UnitReadRun(AccessPasswordSource accessPassword, QObject *parent = nullptr);

    void setPacing(const Pacing &pacing);
    void start(ReadPace pace);
    void receive(const QByteArray &chunk);
    void stop(); // nothing more is sent; the outcome says it was stopped
    void portLost(const PortLost &lost);

    bool running() const { return m_running; }
    // For the progress line: the request in flight as the sent-th of total.
    int sent() const;
    int total() const;
    QByteArray request() const;

signals:
    void write(const quorvex::protocol::Command &request);
    void problem(const quorvex::session::Problem &problem);
    void progressChanged();
    void finished(const quorvex::session::ReadUnitOutcome &outcome);

private:
    void apply(const profile::UnitReadEffects &effects);
    void tick();
    void decode();
    void applyTimed(const replies::Effects &effects);
    void takeTimedText();
    void fail(const Problem &problem);
    void end();

    AccessPasswordSource m_accessPassword;
    ReadPace m_pace = ReadPace::Fast;
    bool m_running = false;
    ReadUnitOutcome m_outcome;

    // At the unit's pace: the pure read and the time each request has to be answered whole.
    profile::UnitReadSequencer m_sequencer;
    QTimer *m_reply = nullptr;

    // Timed: the window's read-back, its writes gathered into the profile.
    replies::ReadBackSequencer m_reader;
    QTimer *m_tick = nullptr;
    QTimer *m_decode = nullptr;
    std::array<bool, 4> m_decoded{}; // by parameter reply 1 to 3
};

} // namespace quorvex::session
