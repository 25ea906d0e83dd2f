// The one reader of password files.
#include "protocol/password_file.h"

#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include "protocol/wire.h"
#include <QCoreApplication>
#include <sys/prctl.h>

namespace quorvex::protocol {

namespace {

// The texts of password files and access passwords.
class PasswordFile {
    // Turns bytes from outside into an access password in the unit's code page, or into words
    // saying why they cannot be one. readPasswordFile takes the first line of a bounded file and
    // hands it to outsidePassword, which decodes it, has passwordFault judge the text and only
    // then encodes it. Both forms of passwordFault walk character by character and share
    // characterFault, so text and line bytes meet the same rules. The first fault found ends the
    // walk, and passwordFaultText words it.
    Q_DECLARE_TR_FUNCTIONS(quorvex::protocol::PasswordFile)
};

} // namespace

PasswordFileRead readPasswordFile(const QString &path) {
    PasswordFileRead read;
    // Links are followed here by default, so a symbolic link to a regular file is accepted.
    const OutsideFile file = readOutsideFile(path, MaxPasswordFileSize);
    switch (file.fault) {
    case OutsideFile::Fault::None:
        break;
    case OutsideFile::Fault::TooLarge:
        read.error = PasswordFile::tr("it is larger than %1 bytes; a password file holds one short "
                                      "line")
                         .arg(MaxPasswordFileSize);
        return read;
    case OutsideFile::Fault::CannotOpen:
    case OutsideFile::Fault::NotRegular:
    case OutsideFile::Fault::CannotRead:
        read.error = file.why;
        return read;
    }
    QByteArray bytes = file.bytes;
    // Removed before the empty test: a first line holding only the mark would otherwise count as a
    // password.
    if (bytes.startsWith("\xEF\xBB\xBF")) // the mark Notepad puts before UTF-8 text
        bytes.remove(0, 3);
    const qsizetype end = bytes.indexOf('\n');
    // Without a newline the whole file is the line.
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    // An editor's line end and the blanks it leaves after the password are no part of it.
    while (line.endsWith('\r') || line.endsWith(' ') || line.endsWith('\t'))
        line.chop(1);
    // A line of blanks alone ends here too, since the loop above has removed them all.
    if (line.isEmpty()) {
        read.error = PasswordFile::tr("the first line is empty");
        return read;
    }
    const OutsidePassword password = outsidePassword(line);
    if (!password.password) {
        read.error = password.error;
        return read;
    }
    read.password = password.password;
    // Set only on success; a refused file leaves it false.
    read.othersMayRead = file.othersMayRead;
    return read;
}

namespace {

std::optional<PasswordFault> characterFault(const QString &character, qsizetype position) {
    using Kind = PasswordFault::Kind;
    const auto fault = [&](Kind kind) {
        return PasswordFault{kind, visibleCharacter(character), position};
    };
    if (character == QLatin1String("%"))
        return fault(Kind::Percent);
    if (character == QLatin1String(","))
        return fault(Kind::Comma);
    if (character == QLatin1String("#"))
        return fault(Kind::Hash);
    if (character.size() == 1 && (character[0].unicode() < 0x20 || character[0].unicode() == 0x7F))
        return fault(Kind::ControlCharacter);
    // Comes last, so the characters with a meaning in a frame get their own reason. A surrogate
    // half standing alone is caught here as well.
    if (!charactersOffCodePage(character).isEmpty())
        return fault(Kind::OffCodePage);
    return std::nullopt;
}

} // namespace

// The position counts characters while the index counts UTF-16 units. In "ab,c" the comma is
// reported at position 3; an empty text has no fault.
std::optional<PasswordFault> passwordFault(const QString &password) {
    qsizetype position = 1;
    for (qsizetype at = 0; at < password.size(); ++position) {
        const qsizetype units = characterUnits(password, at);
        if (auto fault = characterFault(password.mid(at, units), position))
            return fault;
        at += units;
    }
    return std::nullopt;
}

std::optional<PasswordFault> passwordFault(const QByteArray &wire) {
    qsizetype position = 1;
    for (qsizetype at = 0; at < wire.size(); ++position) {
        const auto byte = uchar(wire[at]);
        // Stepping by whole characters keeps the position right: in D6 D0 2C the first two bytes
        // are one character, so the comma is at position 2, not 3.
        const qsizetype size = isSingleByte(byte) ? 1 : 2;
        const QByteArray bytes = wire.mid(at, size);
        // Bytes that form no character, such as 0x80 or a lead byte cut off at the end, are caught
        // before decoding and named by the first byte's number, as in \x80.
        if (!wholeOnCodePage(bytes)) {
            return PasswordFault{PasswordFault::Kind::OffCodePage,
                                 QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0')),
                                 position};
        }
        if (auto fault = characterFault(fromWire(bytes), position))
            return fault;
        at += size;
    }
    return std::nullopt;
}

// Each reason is a clause whose "it" means the character named before the colon, so a new kind
// needs wording that fits there.
QString passwordFaultText(const PasswordFault &fault) {
    QString why;
    switch (fault.kind) {
    case PasswordFault::Kind::Percent:
        why = PasswordFile::tr("it ends the frame");
        break;
    case PasswordFault::Kind::Comma:
        why = PasswordFile::tr("it ends the password, and the rest would reach the unit as its "
                               "command");
        break;
    case PasswordFault::Kind::Hash:
        why = PasswordFile::tr("it ends a number or a text in a frame");
        break;
    case PasswordFault::Kind::ControlCharacter:
        why = PasswordFile::tr("a control character steers the line");
        break;
    case PasswordFault::Kind::OffCodePage:
        why = PasswordFile::tr("the unit's code page (GBK) has no such character");
        break;
    }
    return PasswordFile::tr(
               "the character '%1' at position %2 cannot stand in an access password: %3")
        .arg(fault.character)
        .arg(fault.position)
        .arg(why);
}

OutsidePassword outsidePassword(const QByteArray &bytes) {
    OutsidePassword read;
    const std::optional<OutsideText> text = decodeOutsideText(bytes);
    if (!text) {
        read.error = PasswordFile::tr("it is neither UTF-8 nor GBK text");
        return read;
    }
    // Judged before toWire, which would turn most characters the code page lacks into '?' and so
    // hide the fault. Empty input passes as an empty password; readPasswordFile refuses an empty
    // line before calling.
    if (const std::optional<PasswordFault> fault = passwordFault(text->text)) {
        read.error = passwordFaultText(*fault);
        return read;
    }
    read.password = toWire(text->text);
    return read;
}

// The flag belongs to the calling process, and an execve normally sets it back, so a program
// started from this one has to make the call itself.
bool keepPasswordsOutOfCoreDumps() {
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

} // namespace quorvex::protocol
