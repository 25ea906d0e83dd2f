// SIGTERM, SIGINT and SIGHUP as a Qt signal, so that a stopped program still closes its port.
#include "app/termination_signals.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvex::app {

namespace {
constexpr int Handled[3] = {SIGTERM, SIGINT, SIGHUP};

// The handler's end [1] and the event loop's end [0]; the handler may touch nothing else.
int s_channel[2] = {-1, -1};
// The stop signal the event loop has not taken yet, 0 when none waits.
volatile sig_atomic_t s_waiting = 0;
// Seconds the event loop has to take a stop signal.
volatile sig_atomic_t s_graceSeconds = TerminationSignals::GraceSeconds;

// Ends the program by the signal itself, as if no handler had been installed.
void endBy(int signalNumber) {
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    ::raise(signalNumber);
}

// The event loop did not take the stop signal within the grace: the program is stuck somewhere
// (a blocking call that should not block), and the signal ends it anyway.
void onGraceOver(int) {
    if (s_waiting != 0)
        endBy(s_waiting);
}

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    if (s_waiting != 0) {
        endBy(signalNumber); // a second stop while the first still waits: the operator means it
        errno = savedErrno;
        return;
    }
    s_waiting = signalNumber;
    ::alarm(unsigned(s_graceSeconds));
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_channel[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent, unsigned graceSeconds) : QObject(parent) {
    if (s_channel[0] >= 0)
        return; // another instance has them
    // A second at least: alarm(0) would set no alarm.
    s_graceSeconds = sig_atomic_t(std::max(graceSeconds, 1u));
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_channel) != 0) {
        s_channel[0] = s_channel[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_channel[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Handled[i], &action, &m_previous[i]);
    struct sigaction grace = {};
    grace.sa_handler = onGraceOver;
    sigemptyset(&grace.sa_mask);
    ::sigaction(SIGALRM, &grace, &m_previousAlarm);
    m_installed = true;
}

TerminationSignals::~TerminationSignals() {
    if (!m_installed)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Handled[i], &m_previous[i], nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &m_previousAlarm, nullptr);
    s_waiting = 0;
    delete m_notifier;
    ::close(s_channel[0]);
    ::close(s_channel[1]);
    s_channel[0] = s_channel[1] = -1;
}

void TerminationSignals::readPending() {
    // The event loop runs: the program ends its own way, no grace needed.
    ::alarm(0);
    s_waiting = 0;
    unsigned char byte = 0;
    while (::read(s_channel[0], &byte, 1) == 1)
        emit received(int(byte));
}

} // namespace quorvex::app
