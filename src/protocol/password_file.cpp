// The one reader of password files.
#include "protocol/password_file.h"

#include "protocol/outside_file.h"
#include <QCoreApplication>
#include <sys/prctl.h>

namespace quorvex::protocol {

PasswordFileRead readPasswordFile(const QString &path) {
    PasswordFileRead read;
    const OutsideFile file = readOutsideFile(path, MaxPasswordFileSize);
    switch (file.fault) {
    case OutsideFile::Fault::None:
        break;
    case OutsideFile::Fault::TooLarge:
        read.error = QCoreApplication::translate(
                         "quorvex::protocol::PasswordFile",
                         "it is larger than %1 bytes; a password file holds one short "
                         "line")
                         .arg(MaxPasswordFileSize);
        return read;
    case OutsideFile::Fault::CannotOpen:
    case OutsideFile::Fault::NotRegular:
    case OutsideFile::Fault::CannotRead:
        read.error = file.why;
        return read;
    }
    const qsizetype end = file.bytes.indexOf('\n');
    QByteArray line = end < 0 ? file.bytes : file.bytes.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty()) {
        read.error = QCoreApplication::translate("quorvex::protocol::PasswordFile",
                                                 "the first line is empty");
        return read;
    }
    read.password = line;
    read.othersMayRead = file.othersMayRead;
    return read;
}

bool keepPasswordsOutOfCoreDumps() {
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

} // namespace quorvex::protocol
