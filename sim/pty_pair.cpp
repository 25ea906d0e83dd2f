// A pseudo-terminal pair standing in for the unit's serial cable.
#include "sim/pty_pair.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace quorvex::sim {

// Opens a pseudo-terminal pair with a raw 9600 baud slave and a non-blocking master, and gives
// both descriptors back on close. Opening closes any earlier pair first, and a step that reports
// failure closes whatever was opened before it. After a hang-up the slave descriptor and its path
// remain until the next close.
PtyPair::~PtyPair() {
    close();
}

bool PtyPair::open(QString *error) {
    close();
    auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        // The message is built before this call, because closing may overwrite errno.
        close();
        return false;
    };
    if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
        return fail("openpty");
    char name[256] = {};
    if (::ttyname_r(m_slave, name, sizeof name) != 0)
        return fail("ttyname_r");
    m_slavePath = QString::fromLocal8Bit(name);

    // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
    termios settings{};
    if (::tcgetattr(m_slave, &settings) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return fail("tcsetattr");

    // Reading the flags first lets O_NONBLOCK be added without clearing the others.
    const int flags = ::fcntl(m_master, F_GETFL);
    if (flags < 0 || ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    return true;
}

int PtyPair::unreadBytes() const {
    int count = 0;
    // A closed slave and a failed ioctl both give 0, the same as an empty queue.
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &count) != 0)
        return 0;
    return count;
}

void PtyPair::close() {
    hangUp();
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
    m_slavePath.clear();
}

void PtyPair::hangUp() {
    if (m_master >= 0)
        ::close(m_master);
    // The -1 keeps a second call from closing a descriptor number the system has since handed out
    // again.
    m_master = -1;
}

} // namespace quorvex::sim
