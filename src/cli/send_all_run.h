// The window's "Send all" without the window: one command at a time, on to the next when the
// unit's answer is over or its time has run out.
#pragma once

#include "profile/send_all_sequencer.h"
#include <QByteArray>
#include <QObject>
#include <functional>

class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::cli {

class SendAllRun : public QObject {
    Q_OBJECT
public:
    using Sleep = std::function<void(int milliseconds)>;

    static constexpr int ReceiveWait = 150; // milliseconds each chunk waits, as in the window

    SendAllRun(serial::SerialLink &link, QByteArray accessPassword, QObject *parent = nullptr);
    ~SendAllRun() override;

    void setReceiveSleep(Sleep sleep) { m_sleep = std::move(sleep); }
    // How long the unit has to begin (and then to end) its answer; the window's 2 s by default.
    void setReplyTimeout(int milliseconds);

    void start(const QList<profile::NamedCommand> &commands);

    bool isFinished() const { return m_result.has_value(); }
    const std::optional<profile::SendAllResult> &result() const { return m_result; }

signals:
    void progress(const QString &text); // "Sending 5 of 21: CTR1"
    // A command's answer is over (or its time ran out): its name and what the unit answered.
    void answered(const QString &name, const QByteArray &reply);
    void finished();

private:
    void apply(const profile::SendAllEffects &effects);
    void reportAnswered(int count);

    serial::SerialLink &m_link;
    QByteArray m_accessPassword;
    Sleep m_sleep;
    QTimer *m_replyTimer = nullptr;
    QTimer *m_quietTimer = nullptr;
    profile::SendAllSequencer m_sequencer;
    QList<profile::NamedCommand> m_commands;
    QList<QByteArray> m_replies; // as the sequencer gathers them, for the answered() signal
    int m_reported = 0;          // commands whose answer has been reported
    std::optional<profile::SendAllResult> m_result;
};

} // namespace quorvex::cli
