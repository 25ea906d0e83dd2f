// The session log.
#include "session/session_log.h"

#include "protocol/outside_file.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvex::session {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::optional<QString> SessionLog::start(const QString &path, Mode mode) {
    stop();
    m_failure.reset();
    const auto refused = [&path](const QString &why) {
        return QStringLiteral("The session log %1 cannot be written: %2").arg(path, why);
    };
    // O_NONBLOCK: a FIFO chosen as the log would wait for a reader; it is refused below.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == Mode::Replace ? O_TRUNC : O_APPEND);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return refused(QStringLiteral("it is %1, not a regular file")
                               .arg(protocol::fileKindName(status.st_mode)));
        return refused(systemError(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refused(QStringLiteral("it is %1, not a regular file")
                           .arg(protocol::fileKindName(status.st_mode)));
    }
    // Writes block as a file's do; only the open had to be kept from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_path = path;
    if (!line("--", "log started")) {
        const QString why = *std::exchange(m_failure, std::nullopt);
        return refused(why);
    }
    return std::nullopt;
}

void SessionLog::stop() {
    m_failure.reset();
    if (m_fd < 0)
        return;
    line("--", "log stopped");
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SessionLog::sent(const QByteArray &frame, const QByteArray &accessPassword) {
    m_secrets.sent(frame, accessPassword);
    return !isOn() || line("->", protocol::masked(frame, m_secrets));
}

bool SessionLog::received(const QByteArray &chunk) {
    m_beforeLast = m_received;
    const QByteArray shown = protocol::masked(chunk, m_secrets, &m_received);
    return !isOn() || line("<-", shown);
}

QByteArray SessionLog::shownReceived(const QByteArray &text) const {
    protocol::MaskState state = m_beforeLast;
    return protocol::masked(text, m_secrets, &state);
}

QByteArray SessionLog::escaped(const QByteArray &bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

bool SessionLog::line(const char *direction, const QByteArray &bytes) {
    const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
    const QByteArray text = stamp + ' ' + direction + ' ' + escaped(bytes) + '\n';
    // Written straight to the file, so a line is there as soon as it happened and a failure
    // shows at once. A log deleted while open would take every line unseen.
    struct stat status {};
    if (::fstat(m_fd, &status) == 0 && status.st_nlink == 0) {
        fail(QStringLiteral("the file was deleted"));
        return false;
    }
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t count = ::write(m_fd, text.constData() + done, size_t(text.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            fail(systemError(count < 0 ? errno : EIO));
            return false;
        }
        done += count;
    }
    return true;
}

void SessionLog::fail(const QString &why) {
    ::close(m_fd);
    m_fd = -1;
    m_failure = QStringLiteral("%1: %2").arg(QFileInfo(m_path).fileName(), why);
}

} // namespace quorvex::session
