// The system's clock for the session.
#include "session/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace quorvex::session {

namespace {

// Runs the session's timers and its "now" on Qt's own. The interval and the single-shot flag reach
// the QTimer only in start(), so a change made while it runs counts from the next start().
// SystemClock creates these timers as children of the given parent.
class SystemTimer : public Timer {
public:
    explicit SystemTimer(QObject *parent) : Timer(parent), m_timer(this) {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start() override {
        m_timer.setSingleShot(isSingleShot());
        m_timer.start(interval());
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock : public Clock {
public:
    SystemClock() { m_started.start(); }
    Timer *timer(QObject *parent, const QString &name, bool singleShot) override {
        auto *timer = new SystemTimer(parent);
        timer->setObjectName(name);
        timer->setSingleShot(singleShot);
        return timer;
    }
    qint64 now() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

} // namespace

Clock &systemClock() {
    // Built on the first call and shared by every caller; now() counts from that moment.
    static SystemClock clock;
    return clock;
}

} // namespace quorvex::session

#include "moc_clock.cpp"
