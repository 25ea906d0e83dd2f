// The link to the unit kept open, its status and its log.
#include "session/link_keeper.h"

#include "serial/serial_link.h"

namespace quorvex::session {

LinkKeeper::LinkKeeper(serial::SerialLink &link, Clock &clock, QObject *parent)
    : QObject(parent), m_link(link), m_clock(clock) {
    m_replyNotice = clock.timer(this, QStringLiteral("ReplyNotice"), true);
    connect(m_replyNotice, &Timer::timeout, this, &LinkKeeper::noReply);
    // While a port is open the status is looked at every so often, so "heard 5 s ago" counts.
    m_statusTimer = clock.timer(this, QStringLiteral("StatusRefresh"), false);
    connect(m_statusTimer, &Timer::timeout, this, &LinkKeeper::statusChanged);
    // While a lost port is watched its name is looked at every so often, for the device's return.
    m_portCheck = clock.timer(this, QStringLiteral("PortCheck"), false);
    m_portCheck->setInterval(serial::PortWatcher::CheckIntervalMs);
    connect(m_portCheck, &Timer::timeout, this, &LinkKeeper::lookForPort);
    connect(&m_link, &serial::SerialLink::receiveData, this, &LinkKeeper::heard);
    connect(&m_link, &serial::SerialLink::portLost, this, &LinkKeeper::portLost);
}

void LinkKeeper::setPacing(const Pacing &pacing) {
    m_replyNotice->setInterval(pacing.replyNotice);
    m_statusTimer->setInterval(pacing.statusRefresh);
    m_portCheck->setInterval(pacing.portCheck);
}

std::optional<OpenFailed> LinkKeeper::open(const QString &portName) {
    m_link.close();
    m_wanted = true;
    m_status.port = portName;
    m_status.notice.clear(); // what a run found belongs to the port as it was
    stopWatching();
    m_status.noReply = false;
    m_lastHeard.reset();
    std::optional<OpenFailed> failed;
    try {
        m_link.open(portName);
        m_status.state = LinkStatus::State::Open;
        m_opened = serial::PortWatcher::identify(portName);
        m_status.reopensItself = true;
        logged(m_log.opened(portName));
    } catch (const serial::ECommsError &error) {
        // Connected without a port until the operator tries again.
        m_status.state = LinkStatus::State::Failed;
        failed = OpenFailed{portName, error.message(), error.detail()};
    }
    if (m_link.isOpen())
        m_statusTimer->start();
    emit statusChanged();
    return failed;
}

void LinkKeeper::reopen() {
    m_status.noReply = false;
    m_lastHeard.reset();
    try {
        m_link.open(m_status.port);
        m_status.state = LinkStatus::State::Reopened;
        m_statusTimer->start();
        logged(m_log.opened(m_status.port));
    } catch (const serial::ECommsError &) {
        // Back, but not yet usable: keep watching.
        m_status.state = LinkStatus::State::Failed;
        watch();
    }
    emit statusChanged();
}

void LinkKeeper::close() {
    m_wanted = false;
    m_link.close();
    stopWatching(); // a port the operator closed is never reopened
    m_replyNotice->stop();
    m_statusTimer->stop();
    if (m_status.state != LinkStatus::State::NoPort)
        m_status.state = LinkStatus::State::Closed;
    m_status.noReply = false;
    m_status.notice.clear();
    emit statusChanged();
}

bool LinkKeeper::isOpen() const {
    return m_link.isOpen();
}

LinkStatus LinkKeeper::status() const {
    LinkStatus status = m_status;
    if (m_lastHeard)
        status.heardSecondsAgo = (m_clock.now() - *m_lastHeard) / 1000;
    status.logFile = m_log.isOn() ? m_log.path() : QString();
    status.logFailure = m_log.failure().value_or(QString());
    return status;
}

void LinkKeeper::setNotice(const QString &text) {
    m_status.notice = text;
    emit statusChanged();
}

bool LinkKeeper::write(const QByteArray &frame, const QByteArray &accessPassword) {
    if (!m_link.isOpen())
        return false;
    m_link.write(frame.constData(), quint16(frame.size()));
    logged(m_log.sent(frame, accessPassword));
    m_replyNotice->start(); // the unit's reply stops it
    return true;
}

void LinkKeeper::heard(const QByteArray &chunk) {
    logged(m_log.received(chunk));
    m_lastHeard = m_clock.now();
    m_replyNotice->stop();
    if (std::exchange(m_status.noReply, false))
        emit statusChanged();
    emit received(chunk);
}

void LinkKeeper::portLost(const QString &portName) {
    m_replyNotice->stop();
    m_statusTimer->stop();
    m_status.state = LinkStatus::State::Lost;
    m_status.noReply = false;
    // When the same device comes back (the adaptor plugged in again), it is reopened; a device
    // that cannot prove to be the same waits for the operator's Connect.
    m_status.reopensItself = m_wanted && watch();
    emit statusChanged();
    emit lost(portName);
}

bool LinkKeeper::watch() {
    const bool watching = m_watcher.watch(m_status.port, m_opened);
    if (watching)
        m_portCheck->start();
    return watching;
}

void LinkKeeper::stopWatching() {
    m_watcher.stop();
    m_portCheck->stop();
}

void LinkKeeper::lookForPort() {
    if (!m_watcher.look())
        return;
    m_portCheck->stop();
    if (!m_wanted || m_link.isOpen())
        return;
    reopen();
}

void LinkKeeper::noReply() {
    m_status.noReply = true;
    emit statusChanged();
}

std::optional<QString> LinkKeeper::startLog(const QString &path, SessionLog::Mode mode) {
    // A log started before the port opens names it when it opens.
    std::optional<QString> error =
        m_log.start(path, mode, m_link.isOpen() ? m_status.port : QString());
    emit statusChanged();
    return error;
}

void LinkKeeper::stopLog() {
    m_log.stop();
    emit statusChanged();
}

void LinkKeeper::logged(bool written) {
    if (!written)
        emit statusChanged(); // the log stopped by itself: the status line says why
}

} // namespace quorvex::session

#include "moc_link_keeper.cpp"
