// The serial ports this computer offers, and the simulated unit's link, as plain data for a picker.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvex::serial {

struct PortInfo {
    QString device;      // the device itself, e.g. "/dev/ttyUSB0"
    QString stableName;  // a /dev/serial/by-id name that links to it and survives replugging, or ""
    QString description; // maker, product and serial number, e.g. "FTDI, FT232R USB UART, A10K3"
    bool accessible = false; // the current user may open it for reading and writing
};

// Where udev keeps the stable names of USB serial adapters.
inline constexpr char SerialByIdDir[] = "/dev/serial/by-id";

// Every serial device the system reports, plus every device a name in byIdDir links to, sorted by
// device name. byIdDir is a parameter so that tests can point it at a folder of their own.
QList<PortInfo> availablePorts(const QString &byIdDir = QString::fromLatin1(SerialByIdDir));

// The ports that none of the names stands for: "COM1" names /dev/ttyS0, so a list that offers
// COM1 does not offer /dev/ttyS0 again (nor a link to it). One device, one entry.
QList<PortInfo> portsNotNamedBy(const QList<PortInfo> &ports, const QStringList &names);

// Where the simulated unit puts the link to its serial end: $XDG_RUNTIME_DIR/quorvex-sim.tty, or
// /tmp/quorvex-sim-<uid>.tty when XDG_RUNTIME_DIR is unset.
QString defaultSimulatedUnitLinkPath();

// linkPath when it exists and leads to an existing device (the simulated unit is running), else "".
QString simulatedUnitLink(const QString &linkPath = defaultSimulatedUnitLinkPath());

} // namespace quorvex::serial
