// A real pseudo-terminal pair for serial tests: the link opens the serial end by its path, the
// test plays the unit on the other end.
#pragma once

#include "sim/pty_pair.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

class PtyPair {
public:
    PtyPair() { m_pair.open(nullptr); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_pair.isOpen(); }
    QString path() const { return m_pair.slavePath(); }
    int unitFd() const { return m_pair.masterFd(); }

    // The unit hangs up: the serial end sees the line drop.
    void closeUnit() { m_pair.hangUp(); }

    // Sends as the unit; returns how many bytes the line took (it stops taking when full).
    qsizetype send(const QByteArray &bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::write(unitFd(), bytes.constData() + sent, size_t(bytes.size() - sent));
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
        while (m_received.size() < wanted && clock.elapsed() < timeoutMs)
            readMore();
        QByteArray out = m_received;
        m_received.clear();
        return out;
    }

    // The next whole frame the unit receives (up to its "%"), waiting up to timeoutMs; what came
    // after it waits for the next call. Empty when no whole frame came in time.
    QByteArray receiveFrame(int timeoutMs = 2000) {
        QElapsedTimer clock;
        clock.start();
        while (!m_received.contains('%') && clock.elapsed() < timeoutMs)
            readMore();
        const qsizetype end = m_received.indexOf('%');
        if (end < 0)
            return {};
        const QByteArray frame = m_received.left(end + 1);
        m_received.remove(0, end + 1);
        return frame;
    }

    // Everything that arrives within the given time.
    QByteArray drain(int timeoutMs) {
        return receive(std::numeric_limits<qsizetype>::max(), timeoutMs);
    }

private:
    // What the line holds now, or a short wait with the event loop running when it holds nothing.
    void readMore() {
        char buffer[4096];
        const ssize_t n = ::read(unitFd(), buffer, sizeof buffer);
        if (n > 0)
            m_received.append(buffer, n);
        else
            QTest::qWait(2);
    }

    quorvex::sim::PtyPair m_pair; // the same pair the simulated unit stands behind
    QByteArray m_received;
};

// Opens pseudo-terminals until one gets the number `path` (the system gives a new one the lowest
// free number; other programs may take it first), at most 32, and keeps them all open: the last
// one has the number unless it was taken. Empty when a pseudo-terminal could not be opened.
inline std::vector<std::unique_ptr<PtyPair>> ptysUpTo(const QString &path) {
    std::vector<std::unique_ptr<PtyPair>> ptys;
    while (ptys.size() < 32 && (ptys.empty() || ptys.back()->path() != path)) {
        ptys.push_back(std::make_unique<PtyPair>());
        if (!ptys.back()->isValid())
            return {};
    }
    return ptys;
}

// Points the symbolic link `link` at `target` in one rename, as udev replaces a by-id link: a
// watcher never finds the link missing on the way.
inline bool pointLinkAt(const QString &link, const QString &target) {
    const QString fresh = link + QStringLiteral(".new");
    return QFile::link(target, fresh) && std::rename(QFile::encodeName(fresh).constData(),
                                                     QFile::encodeName(link).constData()) == 0;
}
