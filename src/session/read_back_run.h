// "Read  parameter": the window's timed read-back as a run of the session. It owns the
// read-back's two timers (the window's Timer1, which ticks from the moment the window exists, and
// Timer2, the decode) and its sequencer, which sees every chunk of the session, as the window's
// ReadStep always has, whether the read-back runs or not.
#pragma once

#include "profile/profile.h"
#include "replies/read_back.h"
#include "session/clock.h"
#include "session/pacing.h"
#include "session/run.h"
#include <array>
#include <optional>
#include <utility>

namespace quorvex::session {

// The alarm texts a read-back brought, by alarm source (IN1 .. ADCH2); a text whose reply lacked
// its marker is unknown.
using AlarmTexts = std::array<std::optional<QString>, profile::AlarmTextCount>;

// The alarm text a read-back's last reply holds for the text request it answers, with its alarm
// source; nothing for any other request, or a reply without its marker.
std::optional<std::pair<int, QString>> lastAlarmText(const replies::ReadBackSequencer &sequencer);

// A read-back's timers keep their rhythm: starting a running timer changes nothing.
void applyTimer(Timer *timer, replies::TimerAction action);

class ReadBackRun : public Run {
    Q_OBJECT
public:
    ReadBackRun(Clock &clock, QObject *parent = nullptr);
    void setPacing(const Pacing &pacing);

    RunKind kind() const override { return RunKind::ReadBack; }
    // Every chunk of the session, while the read-back runs or not.
    void receive(const QByteArray &chunk) override;
    // Ends the read-back as if its last step had passed.
    void stop() override;
    Progress progress() const override;

    // "Read  parameter" pressed.
    void start();
    bool running() const { return m_running; }
    // The two timers' ticks; public so that tests tick by hand.
    void tick();
    void decode();
    Timer *tickTimer() const { return m_tick; }
    Timer *decodeTimer() const { return m_decode; }

    const replies::ReadBackSequencer &sequencer() const { return m_sequencer; }
    void setAppendMode(bool on) { m_sequencer.setAppendMode(on); }
    const AlarmTexts &texts() const { return m_texts; }

signals:
    void consoleCleared();
    // A reply text for the console: a new last line, or the console's whole text.
    void consoleLine(const QByteArray &reply, bool append);
    // Values decoded from a parameter reply, in the order they are written.
    void fieldWrites(const QList<replies::FieldWrite> &writes);

private:
    void apply(const replies::Effects &effects);

    replies::ReadBackSequencer m_sequencer;
    Timer *m_tick = nullptr;   // the window's Timer1
    Timer *m_decode = nullptr; // the window's Timer2
    bool m_running = false;
    AlarmTexts m_texts;
};

} // namespace quorvex::session
