// Another program reading the same serial device now and then, on a descriptor and a thread of
// its own: it takes whatever arrives while it reads, and sometimes the bytes that just woke the
// tool's link. A modem manager probing a fresh adaptor, or a second copy of the tool, does that.
// A greedy one reads without pause while it reads, so the tool's link often reads at the very
// moment it does.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

class SecondReader {
public:
    enum class Manner {
        NowAndThen, // waits for bytes, takes them
        Greedy,     // reads over and over, whether bytes are there or not
    };

    explicit SecondReader(const QString &path, Manner manner = Manner::NowAndThen)
        : m_manner(manner) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0)
            m_thread = std::thread([this] { run(); });
    }
    SecondReader(const SecondReader &) = delete;
    SecondReader &operator=(const SecondReader &) = delete;
    ~SecondReader() { stop(); }

    bool isValid() const { return m_fd >= 0; }
    qint64 taken() const { return m_taken; }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    static constexpr int ReadingMs = 100; // milliseconds of reading, then as long again idle

    void run() {
        QElapsedTimer clock;
        clock.start();
        while (!m_stop) {
            if ((clock.elapsed() / ReadingMs) % 2 == 1) {
                QThread::msleep(5);
                continue;
            }
            char buffer[256];
            if (m_manner == Manner::Greedy) {
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                if (n > 0)
                    m_taken += n;
                continue;
            }
            pollfd wake{m_fd, POLLIN, 0};
            if (::poll(&wake, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                m_taken += n;
            else
                QThread::msleep(5); // the line hung up: nothing more to take
        }
    }

    Manner m_manner = Manner::NowAndThen;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_taken{0};
    std::thread m_thread;
};
