// The simulated unit on a pseudo-terminal: reads frames, answers them, drops the line on request.
#include "sim/sim_server.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace quorvex::sim {

namespace {

// The simulated unit's texts.
class SimServerTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::sim)
};

} // namespace

namespace {

constexpr int DrainPollMs = 20;     // milliseconds
constexpr int DrainGracePolls = 5;  // polls before an empty queue is believed
constexpr int DrainPollLimit = 100; // polls: give the tool two seconds to read the last reply

// Log lines show control bytes and GBK text as \xNN so the terminal stays sane.
QString printable(const QByteArray &bytes) {
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Points the link at target in one step, so a tool opening the link never finds it missing.
bool pointLink(const QString &link, const QString &target, QString *error) {
    const QFileInfo existing(link);
    if (existing.exists() && !existing.isSymLink()) {
        *error = SimServerTexts::tr("%1 exists and is not a symbolic link").arg(link);
        return false;
    }
    const QByteArray linkPath = QFile::encodeName(link);
    const QByteArray temporary = linkPath + ".new." + QByteArray::number(::getpid());
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0 ||
        ::rename(temporary.constData(), linkPath.constData()) != 0) {
        *error = SimServerTexts::tr("cannot link %1: %2")
                     .arg(link, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

void printPath(const QString &path) {
    std::fputs(QFile::encodeName(path).append('\n').constData(), stdout);
    std::fflush(stdout);
}

} // namespace

SimServer::SimServer(const Options &options, QObject *parent)
    : QObject(parent), m_options(options), m_engine(options.password) {
    for (const QByteArray &request : options.silent)
        m_engine.addSilent(request);
    for (const auto &[request, text] : options.answers)
        m_engine.addAnswer(request, text);
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_sendTimer, &QTimer::timeout, this, &SimServer::sendNext);
    m_hearTimer.setSingleShot(true);
    m_hearTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_hearTimer, &QTimer::timeout, this, &SimServer::hearDue);
    connect(&m_talkTimer, &QTimer::timeout, this, &SimServer::talk);
    if (!m_options.talk.isEmpty())
        m_talkTimer.start(std::max(1, m_options.talkEveryMs));
    m_clock.start();
    m_drainTimer.setInterval(DrainPollMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &SimServer::hangUpWhenRead);
}

SimServer::~SimServer() {
    stop();
}

bool SimServer::start(QString *error) {
    if (!openLine(error))
        return false;
    if (!pointLink(m_options.linkPath, m_pty.slavePath(), error)) {
        closeLine();
        return false;
    }
    m_linkTarget = m_pty.slavePath();
    printPath(m_pty.slavePath());
    qInfo().noquote()
        << "quorvex-sim:"
        << SimServerTexts::tr("unit on %1 linked as %2").arg(m_pty.slavePath(), m_options.linkPath);
    return true;
}

void SimServer::stop() {
    closeLine();
    if (m_linkTarget.isEmpty())
        return;
    // Another simulator may have taken the link over since; leave it alone then.
    if (QFile::symLinkTarget(m_options.linkPath) == m_linkTarget)
        QFile::remove(m_options.linkPath);
    m_linkTarget.clear();
}

bool SimServer::openLine(QString *error) {
    if (!m_pty.open(error))
        return false;
    m_notifier = std::make_unique<QSocketNotifier>(m_pty.masterFd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimServer::readLine);
    return true;
}

void SimServer::closeLine() {
    m_sendTimer.stop();
    m_hearTimer.stop();
    m_heard.clear();
    m_drainTimer.stop();
    m_output.clear();
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater(); // it may be the sender of the running slot
    }
    m_pty.close();
    m_engine.dropLine();
}

void SimServer::readLine() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_pty.masterFd(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return; // EAGAIN: all read
        if (m_hangupPending)
            continue; // the line is about to drop: nothing more is heard
        const QByteArrayView bytes(buffer, qsizetype(count));
        if (m_options.echo)
            writeOut(bytes.toByteArray());
        if (m_options.baud <= 0) {
            hear(bytes);
            continue;
        }
        // The tool's write took no time on the pseudo-terminal; on the line its bytes take
        // theirs, after those still on their way.
        m_lineInFreeUs = std::max(m_lineInFreeUs, nowUs()) + count * byteUs();
        m_heard.append({bytes.toByteArray(), m_lineInFreeUs});
        if (!m_hearTimer.isActive())
            m_hearTimer.start(int(std::max<qint64>(0, m_heard.first().dueUs - nowUs()) / 1000));
    }
}

void SimServer::hearDue() {
    while (!m_heard.isEmpty() && m_heard.first().dueUs <= nowUs() + 500 && !m_hangupPending)
        hear(m_heard.takeFirst().bytes);
    if (!m_heard.isEmpty() && !m_hangupPending)
        m_hearTimer.start(int(std::max<qint64>(0, m_heard.first().dueUs - nowUs()) / 1000));
}

void SimServer::hear(QByteArrayView bytes) {
    for (const UnitEngine::Outcome &outcome : m_engine.feed(bytes)) {
        qInfo().noquote() << "quorvex-sim:"
                          << SimServerTexts::tr("frame %1 -> %2")
                                 .arg(printable(outcome.maskedFrame),
                                      outcome.reply ? printable(*outcome.reply)
                                                    : SimServerTexts::tr("(no reply)"));
        if (outcome.reply)
            queueReply(*outcome.reply);
        ++m_frames;
        if (m_options.hangupAfter > 0 && !m_hungUp && m_frames >= m_options.hangupAfter) {
            m_hangupPending = true;
            if (m_output.isEmpty())
                hangUpWhenRead();
            break;
        }
    }
}

void SimServer::queueReply(const QByteArray &reply) {
    const bool idle = m_output.isEmpty();
    if (m_options.splitMs >= 0 && reply.size() >= 2) {
        const qsizetype half = reply.size() / 2;
        m_output.append({reply.left(half), m_options.delayMs, std::nullopt, 0});
        m_output.append({reply.mid(half), m_options.splitMs, std::nullopt, 0});
    } else {
        m_output.append({reply, m_options.delayMs, std::nullopt, 0});
    }
    if (idle)
        scheduleNext();
}

void SimServer::talk() {
    if (!m_notifier || m_hangupPending)
        return; // no line to talk on
    const bool idle = m_output.isEmpty();
    m_output.append({m_options.talk, 0, std::nullopt, 0});
    if (idle)
        scheduleNext();
}

void SimServer::sendNext() {
    if (m_output.isEmpty())
        return;
    if (m_options.baud <= 0) {
        writeOut(m_output.takeFirst().bytes);
    } else {
        // The piece of the reply whose last byte has now arrived at the tool's end.
        Piece &piece = m_output.first();
        const qsizetype slice = std::min(piece.bytes.size() - piece.sent,
                                         qsizetype(std::max(1, m_options.baud / 10 * 16 / 1000)));
        writeOut(piece.bytes.mid(piece.sent, slice));
        piece.sent += slice;
        if (piece.sent >= piece.bytes.size())
            m_output.removeFirst();
    }
    if (!m_output.isEmpty())
        scheduleNext();
    else if (m_hangupPending)
        hangUpWhenRead();
}

void SimServer::scheduleNext() {
    Piece &piece = m_output.first();
    if (m_options.baud <= 0) {
        m_sendTimer.start(piece.pauseMs);
        return;
    }
    const qint64 now = nowUs();
    if (!piece.startUs)
        piece.startUs = std::max(now, m_lineOutFreeUs) + qint64(piece.pauseMs) * 1000;
    const qsizetype slice = std::min(piece.bytes.size() - piece.sent,
                                     qsizetype(std::max(1, m_options.baud / 10 * 16 / 1000)));
    const qint64 due = *piece.startUs + (piece.sent + slice) * byteUs();
    m_lineOutFreeUs = due;
    m_sendTimer.start(int(std::max<qint64>(0, due - now + 999) / 1000));
}

void SimServer::writeOut(const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::write(m_pty.masterFd(), bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // The slave's input queue is full: nobody has read our replies for a long time.
            qWarning().noquote() << "quorvex-sim:"
                                 << SimServerTexts::tr("reply dropped, the line is not being read");
            return;
        }
        done += count;
    }
}

// Closing the master throws away whatever the slave has not read yet, so the last reply would
// never reach the tool: wait until it has been read (or for at most two seconds). The pty hands
// written bytes to the reading side a little later, so an empty queue only counts after a grace.
void SimServer::hangUpWhenRead() {
    if (!m_drainTimer.isActive()) {
        m_drainPolls = 0;
        m_drainTimer.start();
        return;
    }
    ++m_drainPolls;
    if (m_drainPolls < DrainGracePolls ||
        (m_pty.unreadBytes() > 0 && m_drainPolls < DrainPollLimit)) {
        return;
    }
    hangUp();
}

void SimServer::hangUp() {
    if (!m_hangupPending)
        return;
    m_hangupPending = false;
    m_hungUp = true;
    closeLine();
    qInfo().noquote() << "quorvex-sim:"
                      << SimServerTexts::tr("line dropped after %1 frames").arg(m_frames);
    QTimer::singleShot(m_options.comebackMs, this, &SimServer::comeBack);
}

void SimServer::comeBack() {
    QString error;
    if (!openLine(&error) || !pointLink(m_options.linkPath, m_pty.slavePath(), &error)) {
        emit failed(error);
        return;
    }
    m_linkTarget = m_pty.slavePath();
    printPath(m_pty.slavePath());
    qInfo().noquote() << "quorvex-sim:"
                      << SimServerTexts::tr("unit back on %1").arg(m_pty.slavePath());
}

} // namespace quorvex::sim

#include "moc_sim_server.cpp"
