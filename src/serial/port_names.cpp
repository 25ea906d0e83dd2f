// Port names as the operator types them, and the real device behind each.
#include "serial/port_names.h"

#include <QFileInfo>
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

QString realDevice(const QString &portName) {
    const QString device = deviceForPortName(portName);
    const QString real = QFileInfo(device).canonicalFilePath();
    return real.isEmpty() ? device : real;
}

} // namespace quorvex::serial
