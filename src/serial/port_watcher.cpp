// Watches the operator's port name after a lost port: an adapter plugged in again, or the
// simulated unit's link pointed at a new pseudo-terminal after a hang-up.
#include "serial/port_watcher.h"

#include "serial/port_names.h"
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace quorvex::serial {

PortWatcher::PortWatcher(QObject *parent) : QObject(parent) {
    m_timer.setInterval(CheckIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::check);
}

void PortWatcher::watch(const QString &portName) {
    m_portName = portName;
    // The lost device may linger a moment after the loss; only another device counts as back.
    m_lost = deviceBehind(portName);
    m_timer.start();
}

void PortWatcher::stop() {
    m_timer.stop();
}

std::optional<PortWatcher::DeviceId> PortWatcher::deviceBehind(const QString &portName) {
    const QString path = QFileInfo(deviceForPortName(portName)).canonicalFilePath();
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        !S_ISCHR(status.st_mode))
        return std::nullopt;
    return DeviceId{path, status.st_rdev, status.st_ino};
}

void PortWatcher::check() {
    const std::optional<DeviceId> now = deviceBehind(m_portName);
    if (!now) {
        m_lost.reset(); // gone: whatever appears next is a device that came back
        return;
    }
    if (now == m_lost)
        return;
    m_timer.stop();
    emit returned(m_portName);
}

} // namespace quorvex::serial
