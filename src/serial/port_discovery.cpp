// The serial ports this computer offers: what Qt reports, the stable names udev gives them, and
// whether the operator may open them.
#include "serial/port_discovery.h"

#include "serial/port_names.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::serial {

namespace {

// The texts of finding the ports.
class PortDiscovery {
    Q_DECLARE_TR_FUNCTIONS(quorvex::serial::PortDiscovery)
};

} // namespace

namespace {

// stat follows symbolic links, so a link that ends at a character device passes; a path that leads
// nowhere gives false.
bool isCharacterDevice(const QString &path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Asks for reading and writing together, without opening the device. access judges by the
// process's real user ID, and the answer holds only for the moment of the call.
bool mayOpen(const QString &device) {
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

// The list availablePorts() gave last on this thread, while a PortListReuse lives there.
struct ReusedList {
    int users = 0; // PortListReuse objects alive
    QString byIdDir;
    QElapsedTimer taken;
    QList<PortInfo> ports;
};
// Each thread has its own count and list, so no lock is needed. A PortListReuse must end on the
// thread that made it, since its destructor lowers the count of the thread it runs on.
thread_local ReusedList t_reused;

QString describe(const QSerialPortInfo &info) {
    QStringList parts;
    for (const QString &part : {info.manufacturer(), info.description(), info.serialNumber()}) {
        const QString trimmed = part.trimmed();
        // Empty and repeated parts are dropped: maker "FTDI", product "FTDI", serial "A10K3" gives
        // "FTDI, A10K3".
        if (!trimmed.isEmpty() && !parts.contains(trimmed))
            parts << trimmed;
    }
    return parts.join(QStringLiteral(", "));
}

QList<PortInfo> lookAtPorts(const QString &byIdDir) {
    QHash<QString, QString> stable = stableNames(byIdDir);
    QList<PortInfo> ports;
    const auto reported = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : reported) {
        PortInfo port;
        port.device = info.systemLocation();
        const QString real = QFileInfo(port.device).canonicalFilePath();
        // The names are keyed by resolved path, hence the lookup by real. take() also removes the
        // entry, so what remains in stable afterwards is just what Qt did not report; a plain
        // lookup would list those devices twice.
        port.stableName = stable.take(real.isEmpty() ? port.device : real);
        port.description = describe(info);
        port.accessible = mayOpen(port.device);
        ports << port;
    }
    // Names udev made for devices Qt did not report are serial devices all the same.
    for (auto it = stable.cbegin(); it != stable.cend(); ++it)
        ports << PortInfo{it.key(), it.value(), QString(), mayOpen(it.key())};

    QCollator collator;
    collator.setNumericMode(true); // ttyS2 before ttyS10
    std::sort(ports.begin(), ports.end(), [&](const PortInfo &a, const PortInfo &b) {
        return collator.compare(a.device, b.device) < 0;
    });
    return ports;
}

} // namespace

QHash<QString, QString> stableNames(const QString &byIdDir) {
    QHash<QString, QString> names;
    const QDir dir(byIdDir);
    // System is needed because the links lead to device nodes, which Files alone leaves out. Name
    // order decides which link wins when several lead to one device, as the loop keeps the first.
    const auto entries = dir.entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString device = entry.canonicalFilePath();
        if (!device.isEmpty() && !names.contains(device) && isCharacterDevice(device))
            names.insert(device, entry.absoluteFilePath());
    }
    return names;
}

QList<PortInfo> availablePorts(const QString &byIdDir) {
    ReusedList &reused = t_reused;
    if (reused.users == 0)
        return lookAtPorts(byIdDir);
    // One list is kept per thread, so asking for another folder replaces it. The timer is invalid
    // until the first look, which forces that look.
    if (!reused.taken.isValid() || reused.byIdDir != byIdDir ||
        reused.taken.hasExpired(PortListReuse::ReuseMs)) {
        reused.ports = lookAtPorts(byIdDir);
        reused.byIdDir = byIdDir;
        // Started after the look, so the time the look took does not count towards ReuseMs.
        reused.taken.start();
    }
    return reused.ports;
}

PortListReuse::PortListReuse() {
    ++t_reused.users;
}

PortListReuse::~PortListReuse() {
    // Nested objects share one list; the last to go clears it, so the next PortListReuse begins
    // with a fresh look.
    if (--t_reused.users == 0)
        t_reused = ReusedList{};
}

QList<PortInfo> portsNotNamedBy(const QList<PortInfo> &ports, const QStringList &names) {
    QStringList named;
    for (const QString &name : names)
        named << realDevice(name);
    QList<PortInfo> rest;
    for (const PortInfo &port : ports) {
        // Both sides are resolved before comparing, so a link and its target match. The remaining
        // ports keep their order.
        if (!named.contains(realDevice(port.device)))
            rest << port;
    }
    return rest;
}

QString simulatedUnitLink(const QString &linkPath) {
    if (linkPath.isEmpty())
        return {};
    const QString device = QFileInfo(linkPath).canonicalFilePath();
    // The link is returned, not its target, so callers keep the name that stays the same when the
    // target changes.
    return !device.isEmpty() && isCharacterDevice(device) ? linkPath : QString();
}

QList<PortInfo> offeredPorts(const QList<PortInfo> &present, const QString &simulatedLink) {
    QList<PortInfo> offered;
    if (!simulatedLink.isEmpty()) {
        PortInfo unit;
        unit.device = QFileInfo(simulatedLink).canonicalFilePath();
        unit.stableName = simulatedLink;
        unit.description = PortDiscovery::tr("simulated unit (quorvex-sim)");
        unit.accessible = ::access(QFile::encodeName(unit.device).constData(), R_OK | W_OK) == 0;
        unit.simulated = true;
        offered << unit;
    }
    return offered + present;
}

QList<PortInfo> offeredPorts() {
    // A live PortListReuse may answer for the ports, but the simulated unit's link is looked up
    // anew on each call.
    return offeredPorts(availablePorts(), simulatedUnitLink());
}

} // namespace quorvex::serial
