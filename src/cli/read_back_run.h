// The window's timed read-back without the window: the same sequencer, requests, pacing and
// decoders, its field writes gathered into a profile.
#pragma once

#include "profile/profile.h"
#include "replies/read_back.h"
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::cli {

class ReadBackRun : public QObject {
    Q_OBJECT
public:
    using Sleep = std::function<void(int milliseconds)>;

    // The window's pacing.
    static constexpr int Timer1Interval = 1000; // milliseconds between read-back ticks
    static constexpr int Timer2Interval = 300;  // milliseconds from a reply to its decoding
    static constexpr int ReceiveWait = 150;     // milliseconds each chunk waits before handling

    ReadBackRun(serial::SerialLink &link, QByteArray accessPassword, QObject *parent = nullptr);
    ~ReadBackRun() override;

    void setReceiveSleep(Sleep sleep) { m_sleep = std::move(sleep); }

    // "Read  parameter" on an open port.
    void start();

    bool isFinished() const { return m_finished; }
    // Why the run gave no profile: the unit did not answer a parameter request, or refused it.
    const std::optional<QString> &failure() const { return m_failure; }
    // The read-back's writes over the window's start values (profile::startProfile).
    const profile::Profile &profile() const { return m_profile; }
    // Conversion errors of the decoders, each naming the request whose reply raised it.
    const QStringList &conversionErrors() const { return m_conversionErrors; }

signals:
    void progress(const QString &text); // "Reading 3 of 14: PARAMETER3"
    void conversionError(const QString &text);
    void finished();

private:
    void onTimer1();
    void onTimer2();
    void onChunk(const QByteArray &chunk);
    void apply(const replies::Effects &effects);
    void fail(const QString &why);
    void finish();

    serial::SerialLink &m_link;
    QByteArray m_accessPassword;
    Sleep m_sleep;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    replies::ReadBackSequencer m_sequencer;
    profile::Profile m_profile = profile::startProfile();
    std::array<bool, 4> m_decoded{}; // by parameter reply 1 to 3
    int m_progressShown = 0;
    bool m_started = false;
    bool m_finished = false;
    std::optional<QString> m_failure;
    QStringList m_conversionErrors;
};

} // namespace quorvex::cli
