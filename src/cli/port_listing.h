// The ports quorvex can talk on, as lines for a shell loop or as JSON for other programs.
#pragma once

#include "serial/port_discovery.h"
#include <QByteArray>
#include <QList>

namespace quorvex::cli {

// The ports the window's "COM:" offers after COM1 to COM5: the simulated unit's when one runs
// behind simulatedLink, then the system's serial ports.
QList<serial::PortInfo>
listPorts(const QString &byIdDir = QString::fromLatin1(serial::SerialByIdDir),
          const QString &simulatedLink = serial::defaultSimulatedUnitLinkPath());

// One port a line, tab-separated: device, stable name, "yes"/"no" (the user may open it),
// description; "-" for a column that is empty.
QByteArray portLines(const QList<serial::PortInfo> &ports);
// [{"device": ..., "stableName": ..., "description": ..., "accessible": true, "simulated": false}]
QByteArray portsJson(const QList<serial::PortInfo> &ports);

} // namespace quorvex::cli
