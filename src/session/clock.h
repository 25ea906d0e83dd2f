// Time for the session and its runs: their timers and "now", from the system, or in the tests
// from a virtual clock that fires every timer when the test says the time has come.
#pragma once

#include <QObject>
#include <QString>

namespace quorvex::session {

// A QTimer's part that the session uses. start() restarts a running timer, as QTimer's does.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setInterval(int milliseconds) { m_interval = milliseconds; }
    int interval() const { return m_interval; }
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }

signals:
    void timeout();

private:
    int m_interval = 0;
    bool m_singleShot = false;
};

class Clock {
public:
    virtual ~Clock() = default;
    // A stopped timer, named for the tests (the timer's objectName).
    virtual Timer *timer(QObject *parent, const QString &name, bool singleShot) = 0;
    // Milliseconds on a steady clock.
    virtual qint64 now() const = 0;
};

// The system's clock: Qt's precise timers (a coarse one fires up to 5 % early, and a reply timeout
// decides whether the unit answered).
Clock &systemClock();

} // namespace quorvex::session
