// The one reader of password files, for quorvex and the simulated unit alike: the first line of
// a small regular file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvex::protocol {

// A password file holds one short line. 4 KiB is far below what one frame can carry (65,535
// bytes), so a password from a file always fits a frame; a larger file is no password file.
constexpr qint64 MaxPasswordFileSize = 4096; // bytes
// The longest access password the programs take, from a file, a prompt or the keyring.
constexpr qsizetype MaxPasswordLength = MaxPasswordFileSize; // bytes

struct PasswordFileRead {
    std::optional<QByteArray> password; // the first line without its line end
    QString error;                      // why there is none: "it is a named pipe (FIFO), ..."
    bool othersMayRead = false;         // the file's group or other users may read it
};

// Refuses a file that is no regular file (without waiting on a FIFO or reading a device), a file
// over MaxPasswordFileSize, and a file whose first line is empty.
PasswordFileRead readPasswordFile(const QString &path);

// Marks the process not dumpable: no core dump (and no other user's debugger) gets the passwords
// it holds. Called first thing by every program that holds one; false when the system refused.
bool keepPasswordsOutOfCoreDumps();

} // namespace quorvex::protocol
