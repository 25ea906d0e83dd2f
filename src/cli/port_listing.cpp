// The ports quorvex can talk on.
#include "cli/port_listing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvex::cli {

namespace {

// Gathers the serial ports and turns them into text for scripts. listPorts() makes the list, and
// portLines() and portsJson() each turn such a list into bytes without writing them; column()
// serves the tab-separated form alone.
QString column(QString text) {
    // A tab or line break inside a description would split the line for the script reading it.
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    // Shells that split on tabs take two in a row as one, so an empty column would shift the later
    // ones to the left.
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QList<serial::PortInfo> listPorts(const QString &byIdDir, const QString &simulatedLink) {
    return serial::offeredPorts(serial::availablePorts(byIdDir),
                                serial::simulatedUnitLink(simulatedLink));
}

QByteArray portLines(const QList<serial::PortInfo> &ports) {
    QByteArray out;
    for (const serial::PortInfo &port : ports) {
        out += QStringList{column(port.device), column(port.stableName),
                           port.accessible ? QStringLiteral("yes") : QStringLiteral("no"),
                           column(port.description)}
                   .join(u'\t')
                   .toLocal8Bit();
        out += '\n';
    }
    return out;
}

QByteArray portsJson(const QList<serial::PortInfo> &ports) {
    QJsonArray array;
    for (const serial::PortInfo &port : ports) {
        // Values go in as they are, since JSON escapes tabs and line breaks itself; simulated is
        // told here and not by portLines().
        array.append(QJsonObject{{QStringLiteral("device"), port.device},
                                 {QStringLiteral("stableName"), port.stableName},
                                 {QStringLiteral("description"), port.description},
                                 {QStringLiteral("accessible"), port.accessible},
                                 {QStringLiteral("simulated"), port.simulated}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace quorvex::cli
