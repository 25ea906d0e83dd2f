// quorvex ports: the serial ports of this computer.
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/port_listing.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include <QCoreApplication>

namespace quorvex::cli {

// Prints the ports that listPorts() finds; a failed write is kept for outputFailure(). Finding
// none is still a success, and with --json gives an empty array and no message.
int runPorts(const Invocation &invocation) {
    const QList<serial::PortInfo> ports = listPorts();
    writeOut(invocation.json ? portsJson(ports) : portLines(ports));
    if (ports.isEmpty() && !invocation.json)
        say(Texts::tr("No serial port found"));
    return ExitStatus::Success;
}

} // namespace quorvex::cli
