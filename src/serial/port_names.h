// Port names as the operator types them: "COMn" is the n-th serial port, anything else a device.
#pragma once

#include <QString>

namespace quorvex::serial {

// "COM1" -> "/dev/ttyS0"; "ttyUSB0" -> "/dev/ttyUSB0"; "/dev/pts/3" as it stands.
QString deviceForPortName(const QString &portName);

} // namespace quorvex::serial
