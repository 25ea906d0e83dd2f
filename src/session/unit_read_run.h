// The read of a unit's settings as a run of the session: at the unit's own pace (a pure
// UnitReadSequencer and its reply timer), or the window's timed read-back for a unit that needs
// it. It asks the session to write its requests and reports its problems and its outcome.
#pragma once

#include "profile/profile.h"
#include "profile/unit_read_sequencer.h"
#include "replies/read_back.h"
#include "session/clock.h"
#include "session/pacing.h"
#include "session/run.h"
#include <array>
#include <functional>
#include <optional>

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
    // A read of these sources' alarm texts alone (the texts table's): the profile holds only the
    // texts read whole.
    std::optional<QList<int>> onlyTexts;
    // Every reply was read whole: the profile is what the unit holds.
    bool whole() const { return settingsWhole() && textsNotWhole.isEmpty(); }
    // Every reply was read whole but the texts of textsNotWhole, which the profile leaves unknown:
    // enough for a check, which names them as not checked.
    bool settingsWhole() const { return !failure && conversionErrors.isEmpty() && !stopped; }
};

class UnitReadRun : public Run {
    Q_OBJECT
public:
    using AccessPasswordSource = std::function<QByteArray()>;

    UnitReadRun(Clock &clock, AccessPasswordSource accessPassword, QObject *parent = nullptr);
    void setPacing(const Pacing &pacing);

    RunKind kind() const override { return RunKind::ReadUnit; }
    QString name() const override; // a read of some alarm texts alone says so
    void receive(const QByteArray &chunk) override;
    void stop() override; // nothing more is sent; the outcome says it was stopped
    Progress progress() const override;

    void start(ReadPace pace);
    // The alarm texts of these sources alone, at the unit's pace.
    void startTexts(const QList<int> &sources);
    // The port went away: the run ends with it as its failure.
    void portLost(const PortLost &lost);
    bool running() const { return m_running; }
    const std::optional<ReadUnitOutcome> &outcome() const { return m_outcome; }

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
    ReadUnitOutcome m_reading;
    std::optional<ReadUnitOutcome> m_outcome; // the last read's, once it has ended

    // At the unit's pace: the pure read and the time each request has to be answered whole.
    profile::UnitReadSequencer m_sequencer;
    Timer *m_reply = nullptr;

    // Timed: the window's read-back, its writes gathered into the profile.
    replies::ReadBackSequencer m_reader;
    Timer *m_tick = nullptr;
    Timer *m_decode = nullptr;
    std::array<bool, 4> m_decoded{}; // by parameter reply 1 to 3
};

} // namespace quorvex::session
