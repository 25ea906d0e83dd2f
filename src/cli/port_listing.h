// The ports quorvex can talk on, as lines for a shell loop or as JSON for other programs.
#pragma once

#include "serial/port_discovery.h"
#include <QByteArray>
#include <QList>

namespace quorvex::cli {

struct ListedPort {
    serial::PortInfo port;
    bool simulated = false; // the simulated unit's serial end, reached through its link
};

// The system's serial ports, then the simulated unit's when one runs behind simulatedLink.
QList<ListedPort> listPorts(const QString &byIdDir = QString::fromLatin1(serial::SerialByIdDir),
                            const QString &simulatedLink = serial::defaultSimulatedUnitLinkPath());

// One port a line, tab-separated: device, stable name, "yes"/"no" (the user may open it),
// description; "-" for a column that is empty.
QByteArray portLines(const QList<ListedPort> &ports);
// [{"device": ..., "stableName": ..., "description": ..., "accessible": true, "simulated": false}]
QByteArray portsJson(const QList<ListedPort> &ports);

} // namespace quorvex::cli
