// The session log.
#include "session/session_log.h"

#include "protocol/outside_file.h"
#include "protocol/wire.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvex::session {

namespace {

// The words of the session log's problems.
class SessionLogTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::session::SessionLog)
};

} // namespace

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void escapeByte(QByteArray &out, unsigned char byte) {
    out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
}

bool isPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7f && byte != '\\';
}

// The log's words stay English and its times read alike under any locale: ISO 8601, local time.
QByteArray stamp(const QDateTime &when) {
    return when.toString(Qt::ISODateWithMs).toLatin1();
}

// The local time with its offset from UTC ("+08:00", "+00:00" too), so that a log read in
// another time zone says when.
QByteArray stampWithOffset(const QDateTime &when) {
    const int offset = when.offsetFromUtc() / 60; // minutes east of UTC
    const auto twoDigits = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
    return stamp(when) + (offset < 0 ? '-' : '+') + twoDigits(std::abs(offset) / 60) + ':' +
           twoDigits(std::abs(offset) % 60);
}

// The two bytes at `at` are a character's two halves (whether the code page assigns it or not).
bool pairAt(const QByteArray &bytes, qsizetype at) {
    return protocol::isLeadByte(uchar(bytes[at])) && at + 1 < bytes.size() &&
           protocol::isTrailByte(uchar(bytes[at + 1]));
}

// The chunk ends on the first half of a character, which the next chunk brings the rest of.
bool cutAt(const QByteArray &bytes, qsizetype at) {
    return at + 1 == bytes.size() && protocol::isLeadByte(uchar(bytes[at]));
}

// Whether the bytes end on the first half of a character, read as SessionLog::escaped reads
// them: what a chunk leaves cut when no line is written.
bool endsOnFirstHalf(const QByteArray &bytes, bool cut) {
    if (bytes.isEmpty())
        return cut;
    qsizetype at = cut && protocol::isTrailByte(uchar(bytes[0])) ? 1 : 0;
    for (; at < bytes.size(); at += pairAt(bytes, at) ? 2 : 1) {
        if (cutAt(bytes, at))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> SessionLog::start(const QString &path, Mode mode, const QString &port) {
    stop();
    m_failure.reset();
    const auto refused = [&path](const QString &why) {
        return SessionLogTexts::tr("The session log %1 cannot be written: %2").arg(path, why);
    };
    // O_NONBLOCK: a FIFO chosen as the log would wait for a reader; it is refused below.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == Mode::Replace ? O_TRUNC : O_APPEND);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return refused(SessionLogTexts::tr("it is %1, not a regular file")
                               .arg(protocol::fileKindName(status.st_mode)));
        return refused(systemError(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refused(SessionLogTexts::tr("it is %1, not a regular file")
                           .arg(protocol::fileKindName(status.st_mode)));
    }
    // Writes block as a file's do; only the open had to be kept from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_path = path;
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("quorvex");
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray header =
        "log started: " + escapedName(program) + " " QUORVEX_VERSION ", " +
        (port.isEmpty() ? QByteArray("no port open") : "port " + escapedName(port)) +
        ", local time " + stampWithOffset(now);
    if (!line("--", header, now)) {
        const QString why = *std::exchange(m_failure, std::nullopt);
        return refused(why);
    }
    return std::nullopt;
}

void SessionLog::stop() {
    m_failure.reset();
    if (m_fd < 0)
        return;
    // The lines that wait are not held back past the end.
    if (!writeWaiting())
        return;
    line("--", "log stopped");
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SessionLog::opened(const QString &port) {
    return !isOn() || logLine("--", "port " + escapedName(port) + " opened");
}

bool SessionLog::sent(const QByteArray &frame, const QByteArray &accessPassword) {
    m_secrets.sent(frame, accessPassword);
    // Decoded after masking: no byte of a secret is ever read as part of a character.
    return !isOn() || logLine("->", escaped(protocol::masked(frame, m_secrets)));
}

bool SessionLog::received(const QByteArray &chunk) {
    // The stream is followed while the log is off too, so that the first chunk logged is masked
    // and read from its true start.
    m_last = m_received.push(chunk, m_secrets);
    if (isOn())
        m_waiting.push_back({QDateTime::currentDateTime(), "<-", std::nullopt, m_last});
    return settle();
}

std::optional<QByteArray> SessionLog::shownReceived(qint64 chunk, qsizetype length) const {
    return m_received.shown(chunk, length);
}

protocol::Secrets SessionLog::secretsWithPieces() const {
    protocol::Secrets secrets = m_secrets;
    for (qint64 chunk = std::max<qint64>(0, m_last - 1); chunk <= m_last; ++chunk) {
        for (const QByteArray &piece : m_received.secretPieces(chunk))
            secrets.add(piece);
    }
    return secrets;
}

bool SessionLog::logLine(const char *direction, const QByteArray &text) {
    if (m_waiting.empty())
        return line(direction, text);
    m_waiting.push_back({QDateTime::currentDateTime(), direction, text, -1});
    // A line that never says more (the unit fell silent on what may begin a secret) holds back
    // no more than a few lines.
    return qsizetype(m_waiting.size()) < MaxWaitingLines || writeWaiting();
}

bool SessionLog::writeWaiting() {
    // The chunks not yet decided are written as they may be read now: what may still begin a
    // secret as ****.
    for (qint64 chunk = m_settled + 1; chunk <= m_last; ++chunk)
        settleChunk(chunk, m_received.shown(chunk).value_or(QByteArray()));
    return settle();
}

void SessionLog::settleChunk(qint64 chunk, const QByteArray &shown) {
    m_settled = chunk;
    // Read in the order of the line, so that a character two chunks cut reads right.
    for (Waiting &waiting : m_waiting) {
        if (waiting.chunk == chunk) {
            waiting.text = escaped(shown, &m_cut);
            return;
        }
    }
    m_cut = endsOnFirstHalf(shown, m_cut); // came while the log was off
}

bool SessionLog::settle() {
    for (const protocol::MaskedStream::Decided &decided : m_received.takeDecided()) {
        if (decided.chunk > m_settled) // else written before it was decided: the log stopped
            settleChunk(decided.chunk, decided.shown);
    }
    while (!m_waiting.empty() && m_waiting.front().text) {
        const Waiting waiting = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (isOn() && !line(waiting.direction, *waiting.text, waiting.when))
            return false;
    }
    return true;
}

QByteArray SessionLog::escaped(const QByteArray &bytes, bool *cut) {
    if (bytes.isEmpty())
        return {};
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::optional<QStringDecoder> gbk; // made at the first pair: most chunks are ASCII
    qsizetype at = 0;
    // The second half of a character the chunk before cut, escaped as its first half was.
    if (cut && *cut && protocol::isTrailByte(uchar(bytes[0])))
        escapeByte(out, uchar(bytes[at++]));
    bool endsCut = false;
    while (at < bytes.size()) {
        const auto byte = uchar(bytes[at]);
        if (byte < 0x80) {
            if (isPrintableAscii(byte))
                out += char(byte);
            else
                escapeByte(out, byte);
            ++at;
            continue;
        }
        if (!pairAt(bytes, at)) {
            endsCut = cutAt(bytes, at);
            escapeByte(out, byte);
            ++at;
            continue;
        }
        if (!gbk)
            gbk.emplace(protocol::WireCodePage, QStringDecoder::Flag::Stateless);
        const QByteArrayView pair(bytes.constData() + at, 2);
        const QString character = gbk->isValid() ? gbk->decode(pair) : QString();
        // A pair the code page leaves unassigned, or gives to the user-defined area, is shown as
        // its bytes: no reader could tell what the unit meant by it.
        const bool shown = !gbk->hasError() && character.size() == 1 && character[0].isPrint() &&
                           character[0] != QChar::ReplacementCharacter;
        if (shown) {
            out += character.toUtf8();
        } else {
            escapeByte(out, uchar(pair[0]));
            escapeByte(out, uchar(pair[1]));
            gbk->resetState();
        }
        at += 2;
    }
    if (cut)
        *cut = endsCut;
    return out;
}

QByteArray SessionLog::escapedName(const QString &name) {
    QByteArray out;
    for (const char32_t point : name.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&point, 1).toUtf8();
        if (QChar::isPrint(point) && point != U'\\' && point != QChar::ReplacementCharacter) {
            out += bytes;
        } else {
            for (const char byte : bytes)
                escapeByte(out, uchar(byte));
        }
    }
    return out;
}

bool SessionLog::line(const char *direction, const QByteArray &text, const QDateTime &when) {
    const QByteArray whole = stamp(when) + ' ' + direction + ' ' + text + '\n';
    // Written straight to the file, so a line is there as soon as it happened and a failure
    // shows at once. A log deleted while open would take every line unseen.
    struct stat status {};
    if (::fstat(m_fd, &status) == 0 && status.st_nlink == 0) {
        fail(SessionLogTexts::tr("the file was deleted"));
        return false;
    }
    for (qsizetype done = 0; done < whole.size();) {
        const ssize_t count = ::write(m_fd, whole.constData() + done, size_t(whole.size() - done));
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
    m_waiting.clear();
    ::close(m_fd);
    m_fd = -1;
    m_failure = QStringLiteral("%1: %2").arg(QFileInfo(m_path).fileName(), why);
}

} // namespace quorvex::session
