// Send all as a run of the session: the commands one at a time, each after the unit's answer to
// the one before is over, stopping at the first command the unit refuses. It owns the run's two
// timers: the reply timeout, and the quiet that ends an answer.
#pragma once

#include "profile/send_all_sequencer.h"
#include "session/clock.h"
#include "session/pacing.h"
#include "session/run.h"
#include <QStringList>
#include <optional>

namespace quorvex::session {

// How a Send all goes.
struct SendAllOptions {
    std::optional<int> replyTimeout; // the pacing's commandReply when not given
    // Each command waits out the quiet after its answer, as the window's Send all always has,
    // also when the answer is recognisably whole ("SN OK").
    bool timed = false;
    // No read of the unit checks the run afterwards: it ends at the first answer that is neither
    // the command's acceptance nor a refusal (profile::SendAllResult::unknown).
    bool onlyKnownWords = false;
};

// How a Send all went: the result (with the command the unit refused, in its words), and the
// commands the unit accepted by its words ("CTR1 OK"), in order.
struct SendAllOutcome {
    profile::SendAllResult result;
    QStringList accepted;
};

class SendAllRun : public Run {
    Q_OBJECT
public:
    SendAllRun(Clock &clock, QObject *parent = nullptr);
    void setPacing(const Pacing &pacing);

    RunKind kind() const override { return RunKind::SendAll; }
    void receive(const QByteArray &chunk) override;
    void stop() override;
    Progress progress() const override;

    // Sends the first command; an empty list finishes at once. The access password the frames
    // go with, to know them coming back from an echoing line.
    void start(const QList<profile::NamedCommand> &commands, const SendAllOptions &options,
               const QByteArray &accessPassword);
    bool running() const { return m_sequencer.running(); }
    const std::optional<SendAllOutcome> &outcome() const { return m_outcome; }

signals:
    // A command is over: what the unit answered (empty: nothing).
    void answered(const QString &name, const QByteArray &reply);

private:
    void apply(const profile::SendAllEffects &effects);
    void reportAnswered(int count, bool lastEchoed = false);

    Pacing m_pacing;
    SendAllOptions m_options;
    profile::SendAllSequencer m_sequencer;
    Timer *m_reply = nullptr;
    Timer *m_quiet = nullptr;
    int m_reported = 0; // commands whose answer has been reported
    QStringList m_accepted;
    std::optional<SendAllOutcome> m_outcome;
};

} // namespace quorvex::session
