// Port names as the operator types them.
#include "serial/port_names.h"

#include <QRegularExpression>

namespace quorvex::serial {

QString deviceForPortName(const QString &portName) {
    static const QRegularExpression comPort(QStringLiteral("^COM([1-9][0-9]*)$"));
    const auto match = comPort.match(portName);
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

} // namespace quorvex::serial
