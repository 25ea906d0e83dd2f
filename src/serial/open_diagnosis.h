// Why an open of the serial port failed and what the operator can do about it, told from what the
// port reported and what the file system shows.
#pragma once

#include "serial/port_discovery.h"
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex::serial {

// The places the diagnosis looks at. Tests point them at folders of their own.
struct DiagnosisPlaces {
    // Folders where serial lock files live, in the order QSerialPort tries them.
    QStringList lockDirs = defaultLockDirs();
    QString procDir = QStringLiteral("/proc"); // running processes and the files they hold open
    QString byIdDir = QString::fromLatin1(SerialByIdDir);
    QString simulatedUnitLink = defaultSimulatedUnitLinkPath();

    static QStringList defaultLockDirs();
};

// The name of the lock file QSerialPort makes for a device: "/dev/pts/3" -> "LCK..pts_3".
QString lockFileName(const QString &device);

// The lock file QSerialPort uses for a device: in the first readable folder of lockDirs that holds
// it or may take it; "" when there is none.
QString lockFileFor(const QString &device, const QStringList &lockDirs);

// Why the port must not be opened because of its lock file, judged before QSerialPort opens it
// (its own judgement reads a FIFO until a writer comes, a link to /dev/zero forever, and takes the
// lock of a live process that runs another program for stale and deletes it): the lines that
// follow the open error's message, when the lock file is no regular file or names a process that
// is alive on this computer. Nothing when the open may go on.
std::optional<QString> lockRefusal(const QString &portName, const DiagnosisPlaces &places = {});

// The lines that follow the open error's message: the device tried, the cause and the fix, one
// sentence a line. portName is what the operator typed; error and errorString are what
// QSerialPort reported for the failed open.
QString openDiagnosis(const QString &portName, QSerialPort::SerialPortError error,
                      const QString &errorString, const DiagnosisPlaces &places = {});

} // namespace quorvex::serial
