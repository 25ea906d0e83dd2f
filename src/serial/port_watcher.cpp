// Watches the operator's port name after a lost port: the same adapter plugged in again, or the
// simulated unit's link made anew for its new pseudo-terminal after a hang-up.
#include "serial/port_watcher.h"

#include "serial/port_names.h"
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <sys/stat.h>

namespace quorvex::serial {

namespace {

// The USB identity of a device, as the system reports it; an empty serial number when it has
// none (a built-in port, a pseudo-terminal, an adaptor without a serial number).
PortIdentity usbIdentity(const QString &device) {
    PortIdentity identity;
    const QSerialPortInfo info(device);
    if (info.hasVendorIdentifier() && info.hasProductIdentifier() &&
        !info.serialNumber().isEmpty()) {
        identity.vendor = info.vendorIdentifier();
        identity.product = info.productIdentifier();
        identity.serialNumber = info.serialNumber();
    }
    return identity;
}

} // namespace

PortWatcher::PortWatcher(QObject *parent) : QObject(parent) {
    m_timer.setInterval(CheckIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::check);
}

PortIdentity PortWatcher::identify(const QString &portName) {
    PortIdentity identity = usbIdentity(realDevice(portName));
    identity.isLink = QFileInfo(deviceForPortName(portName)).isSymLink();
    return identity;
}

bool PortWatcher::watch(const QString &portName, const PortIdentity &opened) {
    m_timer.stop();
    m_portName = portName;
    m_opened = opened;
    if (!opened.isKnown())
        return false;
    // The lost device may linger a moment after the loss; only a device (or a link) that is new
    // since now can be the one that came back.
    m_lost = opened.isUsb() ? deviceBehind(portName) : linkItself(portName);
    m_timer.start();
    return true;
}

void PortWatcher::stop() {
    m_timer.stop();
}

std::optional<PortWatcher::NodeId> PortWatcher::deviceBehind(const QString &portName) {
    const QString path = QFileInfo(deviceForPortName(portName)).canonicalFilePath();
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        !S_ISCHR(status.st_mode))
        return std::nullopt;
    return NodeId{status.st_dev, status.st_ino, status.st_rdev};
}

std::optional<PortWatcher::NodeId> PortWatcher::linkItself(const QString &portName) {
    struct stat status {};
    if (::lstat(QFile::encodeName(deviceForPortName(portName)).constData(), &status) != 0 ||
        !S_ISLNK(status.st_mode))
        return std::nullopt;
    return NodeId{status.st_dev, status.st_ino, 0};
}

void PortWatcher::check() {
    const std::optional<NodeId> device = deviceBehind(m_portName);
    const std::optional<NodeId> now = m_opened.isUsb() ? device : linkItself(m_portName);
    if (!now || !device) {
        if (!now)
            m_lost.reset(); // gone: whatever appears next is new
        return;
    }
    if (now == m_lost)
        return; // the lost device, or the link that led to it
    if (m_opened.isUsb()) {
        const PortIdentity found = usbIdentity(realDevice(m_portName));
        if (found.vendor != m_opened.vendor || found.product != m_opened.product ||
            found.serialNumber != m_opened.serialNumber)
            return; // another adaptor under the same name is not the unit's
    }
    m_timer.stop();
    emit returned(m_portName);
}

} // namespace quorvex::serial
