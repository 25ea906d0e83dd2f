// Reading a file that comes from outside the program (a profile, a password file, a lock file):
// only a regular file, opened without blocking and read with a size bound.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <sys/types.h>

namespace quorvex::protocol {

// What a file that is no regular file is, as a message names it: "a named pipe (FIFO)".
QString fileKindName(mode_t mode);

struct OutsideFile {
    enum class Fault { None, CannotOpen, NotRegular, TooLarge, CannotRead };
    Fault fault = Fault::None;
    QByteArray bytes; // the whole file when fault is None
    // Why, in words a message can follow a colon with: the system's reason ("No such file or
    // directory"), or "it is a named pipe (FIFO), not a regular file", or "it is larger than 4096
    // bytes".
    QString why;
    bool othersMayRead = false; // the file's mode lets its group or other users read it

    Q_DECLARE_TR_FUNCTIONS(quorvex::protocol::OutsideFile)
};

// Reads the whole file if it is a regular file of at most maxBytes. A FIFO, a device, a folder
// or a socket is refused without a read, so nothing waits for a writer or reads forever; with
// followLinks false a symbolic link is refused the same way.
OutsideFile readOutsideFile(const QString &path, qint64 maxBytes, bool followLinks = true);

} // namespace quorvex::protocol
