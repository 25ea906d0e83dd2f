// The ports quorvex can talk on.
#include "cli/port_listing.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

namespace quorvex::cli {

namespace {

QString column(QString text) {
    // A tab or line break inside a description would split the line for the script reading it.
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QList<ListedPort> listPorts(const QString &byIdDir, const QString &simulatedLink) {
    QList<ListedPort> listed;
    for (const serial::PortInfo &port : serial::availablePorts(byIdDir))
        listed << ListedPort{port, false};
    const QString link = serial::simulatedUnitLink(simulatedLink);
    if (!link.isEmpty()) {
        serial::PortInfo unit;
        unit.device = QFileInfo(link).canonicalFilePath();
        unit.stableName = link;
        unit.description = QStringLiteral("simulated unit (quorvex-sim)");
        unit.accessible = ::access(QFile::encodeName(unit.device).constData(), R_OK | W_OK) == 0;
        listed << ListedPort{unit, true};
    }
    return listed;
}

QByteArray portLines(const QList<ListedPort> &ports) {
    QByteArray out;
    for (const ListedPort &listed : ports) {
        const serial::PortInfo &port = listed.port;
        out += QStringList{column(port.device), column(port.stableName),
                           port.accessible ? QStringLiteral("yes") : QStringLiteral("no"),
                           column(port.description)}
                   .join(u'\t')
                   .toLocal8Bit();
        out += '\n';
    }
    return out;
}

QByteArray portsJson(const QList<ListedPort> &ports) {
    QJsonArray array;
    for (const ListedPort &listed : ports) {
        array.append(QJsonObject{{QStringLiteral("device"), listed.port.device},
                                 {QStringLiteral("stableName"), listed.port.stableName},
                                 {QStringLiteral("description"), listed.port.description},
                                 {QStringLiteral("accessible"), listed.port.accessible},
                                 {QStringLiteral("simulated"), listed.simulated}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace quorvex::cli
