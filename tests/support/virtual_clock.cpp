// The tests' virtual clock.
#include "support/virtual_clock.h"

namespace support {

VirtualTimer::VirtualTimer(VirtualClock &clock, QObject *parent)
    : quorvex::session::Timer(parent), m_clock(clock) {
    // The clock keeps a bare pointer and the destructor takes it out again, so the clock must
    // outlive its timers.
    m_clock.m_timers.append(this);
}

VirtualTimer::~VirtualTimer() {
    m_clock.m_timers.removeOne(this);
}

void VirtualTimer::start() {
    m_active = true;
    // Starting a running timer again moves its due time and puts it behind whatever else is due at
    // that same time.
    m_due = m_clock.now() + interval();
    m_order = m_clock.nextOrder();
}

quorvex::session::Timer *VirtualClock::timer(QObject *parent, const QString &name,
                                             bool singleShot) {
    auto *timer = new VirtualTimer(*this, parent);
    timer->setObjectName(name);
    timer->setSingleShot(singleShot);
    return timer;
}

void VirtualClock::at(qint64 milliseconds, std::function<void()> event) {
    m_events.append({m_now + milliseconds, nextOrder(), std::move(event)});
}

void VirtualClock::advance(qint64 milliseconds) {
    const qint64 until = m_now + milliseconds;
    for (int fired = 0;; ++fired) {
        if (fired > 1000000)
            qFatal("the virtual clock fires without end at %lld ms", m_now);
        VirtualTimer *timer = nullptr;
        qsizetype event = -1;
        // One past the end with order 0 loses to anything due by then and ties with nothing, as no
        // order is below 0.
        qint64 due = until + 1;
        quint64 order = 0;
        for (VirtualTimer *t : std::as_const(m_timers)) {
            if (t->m_active && (t->m_due < due || (t->m_due == due && t->m_order < order))) {
                timer = t;
                due = t->m_due;
                order = t->m_order;
            }
        }
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            const Event &e = m_events[i];
            if (e.due < due || (e.due == due && e.order < order)) {
                timer = nullptr;
                event = i;
                due = e.due;
                order = e.order;
            }
        }
        if (due > until)
            break;
        m_now = qMax(m_now, due);
        if (event >= 0) {
            // The event leaves the list before it runs, because its function may add events and so
            // change the list.
            const std::function<void()> run = m_events.takeAt(event).run;
            run();
        } else {
            // A repeating timer keeps its rhythm; one of no interval fires once per advance.
            if (timer->isSingleShot())
                timer->m_active = false;
            else
                timer->m_due = due + qMax(timer->interval(), 1);
            timer->m_order = nextOrder();
            emit timer->timeout();
        }
    }
    m_now = until;
}

bool VirtualClock::advanceUntil(const std::function<bool()> &done, qint64 bound) {
    for (qint64 spent = 0; !done(); ++spent) {
        // done() is tested before each step and once after the last: a bound of 3 gives three
        // steps and four tests.
        if (spent >= bound)
            return false;
        advance(1);
    }
    return true;
}

} // namespace support

#include "moc_virtual_clock.cpp"
