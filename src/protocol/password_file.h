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

// Why an access password cannot go into a frame as it stands, at the first character that shows
// it: a '%' ends the frame, a ',' ends the password (the rest would reach the unit as the
// command), a '#' ends a frame's number or text, a control character steers the line, and a
// character the unit's code page lacks (or bytes that are no character of it) reaches the unit
// as something else.
struct PasswordFault {
    enum class Kind { Percent, Comma, Hash, ControlCharacter, OffCodePage };
    Kind kind = Kind::Percent;
    QString character;      // as a person may see it: a control character or a byte by its number
    qsizetype position = 1; // counted in characters from 1
    bool operator==(const PasswordFault &) const = default;
};
std::optional<PasswordFault> passwordFault(const QString &password);
// The same for a password as the line carries it, in the unit's code page (the keyring's value).
std::optional<PasswordFault> passwordFault(const QByteArray &wire);
// The fault in words: "the character ',' at position 3 ends the password".
QString passwordFaultText(const PasswordFault &fault);

// A password as a file or a terminal gives it (UTF-8, or GBK as a Chinese desktop saves "ANSI"
// text), judged by passwordFault and then in the unit's code page as the frames carry it; or why
// it cannot be one.
struct OutsidePassword {
    std::optional<QByteArray> password;
    QString error;
};
OutsidePassword outsidePassword(const QByteArray &bytes);

struct PasswordFileRead {
    // The first line without a UTF-8 byte-order mark, its line end and trailing blanks, in the
    // unit's code page.
    std::optional<QByteArray> password;
    QString error;              // why there is none: "it is a named pipe (FIFO), ..."
    bool othersMayRead = false; // the file's group or other users may read it
};

// Refuses a file that is no regular file (without waiting on a FIFO or reading a device), a file
// over MaxPasswordFileSize, a file whose first line is empty, and a password with a fault
// (passwordFault), naming the character and its position.
PasswordFileRead readPasswordFile(const QString &path);

// Marks the process not dumpable: no core dump (and no other user's debugger) gets the passwords
// it holds. Called first thing by every program that holds one; false when the system refused.
bool keepPasswordsOutOfCoreDumps();

} // namespace quorvex::protocol
