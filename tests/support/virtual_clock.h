// A clock the test moves on by hand: the session's timers, and the scripted unit's answers, fire
// when the test says their time has come, in time order, and no test waits in real time.
#pragma once

#include "session/clock.h"
#include <QList>
#include <functional>

namespace support {

class VirtualTimer;

class VirtualClock : public quorvex::session::Clock {
public:
    quorvex::session::Timer *timer(QObject *parent, const QString &name, bool singleShot) override;
    qint64 now() const override { return m_now; }

    // Moves time on by the milliseconds, firing every timer and event due by then, in time order
    // (at one time, in the order they were started). advance(0) fires what is due now.
    void advance(qint64 milliseconds);
    // Moves time on, a millisecond at a time, until done() holds or the bound passes; false then.
    bool advanceUntil(const std::function<bool()> &done, qint64 bound = 60000);
    // Runs the function the milliseconds from now.
    void at(qint64 milliseconds, std::function<void()> event);

private:
    friend class VirtualTimer;
    struct Event {
        qint64 due = 0;
        quint64 order = 0;
        std::function<void()> run;
    };
    quint64 nextOrder() { return ++m_order; }

    qint64 m_now = 0;
    quint64 m_order = 0;
    QList<VirtualTimer *> m_timers;
    QList<Event> m_events;
};

class VirtualTimer : public quorvex::session::Timer {
    Q_OBJECT
public:
    VirtualTimer(VirtualClock &clock, QObject *parent);
    ~VirtualTimer() override;
    void start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    friend class VirtualClock;
    VirtualClock &m_clock;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

} // namespace support
