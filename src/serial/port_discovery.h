// The serial ports this computer offers, and the simulated unit's link, as plain data for a picker.
#pragma once

#include "serial/simulated_unit_link.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvex::serial {

struct PortInfo {
    QString device;      // the device itself, e.g. "/dev/ttyUSB0"
    QString stableName;  // a /dev/serial/by-id name that links to it and survives replugging, or ""
    QString description; // maker, product and serial number, e.g. "FTDI, FT232R USB UART, A10K3"
    bool accessible = false; // the current user may open it for reading and writing
    bool simulated = false;  // the simulated unit's serial end, reached through its link
};

// Where udev keeps the stable names of USB serial adapters.
inline constexpr char SerialByIdDir[] = "/dev/serial/by-id";

// Every serial device the system reports, plus every device a name in byIdDir links to, sorted by
// device name. byIdDir is a parameter so that tests can point it at a folder of their own.
QList<PortInfo> availablePorts(const QString &byIdDir = QString::fromLatin1(SerialByIdDir));

// Each device a name in byIdDir links to, with its first stable name in name order: one look at
// that folder, not at every port of the computer.
QHash<QString, QString> stableNames(const QString &byIdDir = QString::fromLatin1(SerialByIdDir));

// While one lives on a thread, availablePorts() there answers from the list it took at most
// ReuseMs before for the same folder: a batch whose ports fail to open names the ports present in
// every failure, and one look at the computer's ports serves a run of such failures.
class PortListReuse {
public:
    static constexpr int ReuseMs = 2000; // milliseconds
    PortListReuse();
    ~PortListReuse();
    PortListReuse(const PortListReuse &) = delete;
    PortListReuse &operator=(const PortListReuse &) = delete;
};

// The ports that none of the names stands for: "COM1" names /dev/ttyS0, so a list that offers
// COM1 does not offer /dev/ttyS0 again (nor a link to it). One device, one entry.
QList<PortInfo> portsNotNamedBy(const QList<PortInfo> &ports, const QStringList &names);

// linkPath when it exists and leads to an existing device (the simulated unit is running), else "".
QString simulatedUnitLink(const QString &linkPath = defaultSimulatedUnitLinkPath());

// What a port list offers after COM1 to COM5, in the window and in quorvex alike: the simulated
// unit first when it runs (simulatedLink, its link, found by simulatedUnitLink), its link as its
// stable name; then the ports present.
QList<PortInfo> offeredPorts(const QList<PortInfo> &present, const QString &simulatedLink);
// The same for the ports present now and the simulated unit's link in its usual place.
QList<PortInfo> offeredPorts();

} // namespace quorvex::serial
