// A real pseudo-terminal pair for serial tests: the link opens the serial end by its path, the
// test plays the unit on the other end.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <fcntl.h>
#include <limits>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&m_unit, &m_serial, name, nullptr, nullptr) == 0) {
            m_path = QString::fromLocal8Bit(name);
            termios raw{};
            tcgetattr(m_serial, &raw);
            cfmakeraw(&raw);
            tcsetattr(m_serial, TCSANOW, &raw);
            fcntl(m_unit, F_SETFL, fcntl(m_unit, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyPair() {
        closeUnit();
        if (m_serial >= 0)
            ::close(m_serial);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_unit >= 0; }
    QString path() const { return m_path; }
    int unitFd() const { return m_unit; }

    // The unit hangs up: the serial end sees the line drop.
    void closeUnit() {
        if (m_unit >= 0)
            ::close(m_unit);
        m_unit = -1;
    }

    // Sends as the unit; returns how many bytes the line took (it stops taking when full).
    qsizetype send(const QByteArray &bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::write(m_unit, bytes.constData() + sent, size_t(bytes.size() - sent));
            if (n <= 0)
                break;
            sent += n;
        }
        return sent;
    }

    // What the unit has received, waiting up to timeoutMs for at least `wanted` bytes while the
    // Qt event loop keeps running.
    QByteArray receive(qsizetype wanted, int timeoutMs = 2000) {
        QElapsedTimer clock;
        clock.start();
        while (m_received.size() < wanted && clock.elapsed() < timeoutMs) {
            char buffer[4096];
            const ssize_t n = ::read(m_unit, buffer, sizeof buffer);
            if (n > 0)
                m_received.append(buffer, n);
            else
                QTest::qWait(5);
        }
        QByteArray out = m_received;
        m_received.clear();
        return out;
    }

    // Everything that arrives within the given time.
    QByteArray drain(int timeoutMs) {
        return receive(std::numeric_limits<qsizetype>::max(), timeoutMs);
    }

private:
    int m_unit = -1;
    int m_serial = -1;
    QString m_path;
    QByteArray m_received;
};
