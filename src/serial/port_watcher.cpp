// Watches the operator's port name after a lost port: the same adapter plugged in again, or the
// simulated unit's link made anew for its new pseudo-terminal after a hang-up; and the identity of
// the device behind a port, from the device tree's folders above that port alone.
#include "serial/port_watcher.h"

#include "serial/port_names.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quorvex::serial {

namespace {

// The most a device's attribute file gives (a serial number is a few dozen characters).
constexpr qsizetype MaxAttributeBytes = 256; // bytes
// How many folders above the port's own the USB device may stand (it is two or three).
constexpr int MaxLevelsUp = 8;

// A small attribute file of the device tree, without its line end; nothing when it cannot be read.
std::optional<QByteArray> attribute(const QString &folder, const char *name) {
    const QByteArray path = QFile::encodeName(folder + u'/' + QLatin1String(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    char bytes[MaxAttributeBytes];
    ssize_t count = 0;
    do {
        count = ::read(fd, bytes, sizeof bytes);
    } while (count < 0 && errno == EINTR);
    ::close(fd);
    if (count < 0)
        return std::nullopt;
    return QByteArray(bytes, count).trimmed();
}

// A four-digit hexadecimal identifier ("0403"); nothing for anything else.
std::optional<quint16> hexIdentifier(const std::optional<QByteArray> &text) {
    if (!text || text->size() != 4)
        return std::nullopt;
    bool ok = false;
    const uint value = text->toUInt(&ok, 16);
    return ok ? std::optional(quint16(value)) : std::nullopt;
}

// The USB identity of a device, as the system's device tree gives it; an empty serial number when
// it has none (a built-in port, a pseudo-terminal, an adaptor without a serial number).
PortIdentity usbIdentity(const QString &device, const QString &sysRoot) {
    struct stat status {};
    if (::stat(QFile::encodeName(device).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return {};
    const QString entry = QStringLiteral("%1/dev/char/%2:%3")
                              .arg(sysRoot)
                              .arg(major(status.st_rdev))
                              .arg(minor(status.st_rdev));
    const QString folder = QFileInfo(entry).canonicalFilePath();
    return folder.isEmpty() ? PortIdentity{} : usbIdentityAt(folder);
}

} // namespace

PortIdentity usbIdentityAt(const QString &deviceDir) {
    QString folder = QDir::cleanPath(deviceDir);
    for (int level = 0; level <= MaxLevelsUp && folder.size() > 1; ++level) {
        const std::optional<quint16> vendor = hexIdentifier(attribute(folder, "idVendor"));
        const std::optional<quint16> product = hexIdentifier(attribute(folder, "idProduct"));
        if (vendor && product) {
            PortIdentity identity;
            const QString serial =
                QString::fromUtf8(attribute(folder, "serial").value_or(QByteArray()));
            if (!serial.isEmpty()) {
                identity.vendor = *vendor;
                identity.product = *product;
                identity.serialNumber = serial;
            }
            return identity;
        }
        folder = QFileInfo(folder).path();
    }
    return {};
}

PortIdentity PortWatcher::identify(const QString &portName, const QString &sysRoot) {
    PortIdentity identity = usbIdentity(realDevice(portName), sysRoot);
    identity.isLink = QFileInfo(deviceForPortName(portName)).isSymLink();
    return identity;
}

bool PortWatcher::watch(const QString &portName, const PortIdentity &opened) {
    m_watching = false;
    m_portName = portName;
    m_opened = opened;
    if (!opened.isKnown())
        return false;
    // The lost device may linger a moment after the loss; only a device (or a link) that is new
    // since now can be the one that came back.
    m_lost = opened.isUsb() ? deviceBehind(portName) : linkItself(portName);
    m_watching = true;
    return true;
}

void PortWatcher::stop() {
    m_watching = false;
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

bool PortWatcher::look() {
    if (!m_watching)
        return false;
    const std::optional<NodeId> device = deviceBehind(m_portName);
    const std::optional<NodeId> now = m_opened.isUsb() ? device : linkItself(m_portName);
    if (!now || !device) {
        if (!now)
            m_lost.reset(); // gone: whatever appears next is new
        return false;
    }
    if (now == m_lost)
        return false; // the lost device, or the link that led to it
    if (m_opened.isUsb()) {
        const PortIdentity found = usbIdentity(realDevice(m_portName), QStringLiteral("/sys"));
        if (found.vendor != m_opened.vendor || found.product != m_opened.product ||
            found.serialNumber != m_opened.serialNumber)
            return false; // another adaptor under the same name is not the unit's
    }
    m_watching = false;
    return true;
}

} // namespace quorvex::serial
