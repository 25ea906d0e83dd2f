// SIGTERM, SIGINT and SIGHUP as a Qt signal, so that a stopped program still closes its port.
#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace quorvex::app {

// The desktop's logout, a Ctrl+C in the terminal or a closed terminal would otherwise end the
// program at once, leaving the port's lock file behind. While an instance lives, these signals
// arrive as received() on the event loop instead. One instance at a time. A stop signal always
// ends the program: when the event loop has not taken it within GraceSeconds, or a second one
// comes first, the signal ends the program as if no handler were installed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned GraceSeconds = 3; // seconds the event loop has to take a stop

    // graceSeconds: the grace, at least a second; programs keep GraceSeconds.
    explicit TerminationSignals(QObject *parent = nullptr, unsigned graceSeconds = GraceSeconds);
    // Puts back the handling the signals had before.
    ~TerminationSignals() override;

    // False when the handlers could not be installed; the signals then end the program as usual.
    bool isInstalled() const { return m_installed; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    bool m_installed = false;
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
    struct sigaction m_previousAlarm = {};
};

} // namespace quorvex::app
