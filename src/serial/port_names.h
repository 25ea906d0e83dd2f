// Port names as the operator types them: "COMn" is the n-th serial port, anything else a device.
#pragma once

#include <QString>

namespace quorvex::serial {

// "COM1" -> "/dev/ttyS0"; "ttyUSB0" -> "/dev/ttyUSB0"; "/dev/pts/3" as it stands.
QString deviceForPortName(const QString &portName);

// The device itself that a port name stands for, with every symbolic link on the way resolved, so
// that one device has one name (and one lock) however the operator reaches it. A name that leads
// nowhere comes back unresolved, as deviceForPortName gives it, for the open to report missing.
QString realDevice(const QString &portName);

} // namespace quorvex::serial
