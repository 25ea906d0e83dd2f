// The profile file: writing, reading with one message for the first fault, and saving whole.
#include "profile/profile_file.h"

#include "form/form_table.h"
#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include "protocol/wire.h"
#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::profile {

namespace {

// The texts of reading and writing profile files.
class ProfileFile {
    // Gives the free functions here a tr() under one translation context, since none of them
    // belongs to a QObject.
    Q_DECLARE_TR_FUNCTIONS(quorvex::profile::ProfileFile)
};

} // namespace

namespace {

constexpr char VersionWord[] = "quorvex-profile";
constexpr qint64 LargestFile = 1024 * 1024; // bytes; a whole profile with every text is ~12 KiB
constexpr qsizetype ShownValueLength = 60;  // characters of a bad value quoted in a message

// A character that cannot stand in a line as itself, or that a technician could not see.
QString escaped(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one visible character, so both halves are copied together and
        // neither is tested alone. An unpaired half goes on to the tests below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (protocol::isNamedCharacter(c)) {
            out += protocol::characterNumber(c);
        } else {
            out += c;
        }
    }
    return out;
}

bool needsQuotes(const QString &text) {
    // These are the texts unquote() would misread, or a reader could miss, when written plain:
    // blanks at the ends are trimmed there, and a leading quote starts a quoted value. A quote or
    // backslash further inside needs no quoting, as plain text is taken literally: a\nb written
    // plain stays those four characters.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace() || text.front() == u'"')
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (protocol::isNamedCharacter(c))
            return true;
    }
    return false;
}

// A value as a message shows it: always in quotes, cut when it is long.
QString shown(const QString &text) {
    // The limit counts characters before escaping, so a text of 60 is shown whole and its escaped
    // form may still be longer than 60.
    if (text.size() <= ShownValueLength)
        return u'"' + escaped(text) + u'"';
    return u'"' + escaped(text.left(ShownValueLength)) + QStringLiteral("...\"");
}

// A key that names no setting, as ProfileError::key keeps it: escaped and cut like a value, so
// that whoever shows it shows no escape sequence and no megabyte line.
QString shownKey(const QString &key) {
    const QString quoted = shown(key);
    // shown() puts exactly one quote at each end, so dropping the first and last character leaves
    // the escaped key, with its "..." when it was cut.
    return quoted.mid(1, quoted.size() - 2);
}

// The digit's value 0 to 15, or -1 for any other character. Only ASCII digits and letters count,
// and unquote() tests for -1 before it adds anything up.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString trimmedBlanks(QStringView text) {
    // Trims what QChar::isSpace() calls a space, the same test needsQuotes() makes at both ends.
    // The two must agree, or a value written plain would come back shorter.
    return text.trimmed().toString();
}

// A file name as a message shows it: whole, but a control character in it cannot break or fake
// the line it stands in.
QString shownFileName(const QString &fileName) {
    return protocol::namedCharacters(fileName);
}

ProfileError fault(const QString &fileName, int line, const QString &key, const QString &text) {
    const QString message = line > 0
                                ? ProfileFile::tr("%1, line %2: %3")
                                      .arg(shownFileName(fileName), QString::number(line), text)
                                : ProfileFile::tr("%1: %2").arg(shownFileName(fileName), text);
    return ProfileError{fileName, line, key, message};
}

// The text after "key =": plain (blanks around it dropped) or quoted with escapes. Gives the
// value, or why the line is wrong.
std::variant<QString, QString> unquote(QStringView raw, const QString &key) {
    const QString rest = trimmedBlanks(raw);
    // Both alternatives are QString, so only the index tells them apart: 0 is the value, 1 is the
    // reason the line is wrong. Callers must test index(), not the type.
    if (!rest.startsWith(u'"'))
        return std::variant<QString, QString>(std::in_place_index<0>, rest);
    const auto wrong = [](const QString &text) {
        return std::variant<QString, QString>(std::in_place_index<1>, text);
    };
    QString value;
    qsizetype i = 1;
    // On leaving the loop i stands on the closing quote, which the check for trailing text after
    // the loop relies on.
    for (;; ++i) {
        if (i >= rest.size())
            return wrong(ProfileFile::tr("the quoted value of \"%1\" has no closing \".").arg(key));
        const QChar c = rest[i];
        if (c == u'"')
            break;
        if (c != u'\\') {
            value += c;
            continue;
        }
        // Steps onto the character after the backslash. A value that ends in a lone backslash has
        // none, and so no closing quote either.
        if (++i >= rest.size())
            return wrong(ProfileFile::tr("the quoted value of \"%1\" has no closing \".").arg(key));
        switch (rest[i].unicode()) {
        case u'"':
        case u'\\':
            value += rest[i];
            break;
        case u'n':
            value += u'\n';
            break;
        case u'r':
            value += u'\r';
            break;
        case u't':
            value += u'\t';
            break;
        case u'u': {
            const QStringView digits = QStringView(rest).mid(i + 1, 4);
            if (digits.size() != 4 ||
                std::any_of(digits.begin(), digits.end(), [](QChar d) { return hexDigit(d) < 0; }))
                return wrong(ProfileFile::tr("the quoted value of \"%1\" has \"\\u\" without four "
                                             "hexadecimal digits after it.")
                                 .arg(key));
            uint code = 0;
            for (QChar digit : digits)
                code = code * 16 + uint(hexDigit(digit));
            // One UTF-16 unit is added, so a character beyond U+FFFF takes two escapes in a row,
            // one for each half of its surrogate pair.
            value += QChar(char16_t(code));
            // Moves to the last of the four digits; the loop's own ++i then steps past it.
            i += 4;
            break;
        }
        default:
            return wrong(ProfileFile::tr("the quoted value of \"%1\" has the unknown escape "
                                         "\"\\%2\"; a quoted value knows \\\" \\\\ \\n \\r \\t "
                                         "\\uXXXX.")
                             .arg(key, escaped(QString(rest[i]))));
        }
    }
    // A remark after the closing quote is refused as well, since "#" starts a comment only at the
    // beginning of a line. After a plain value the same remark would become part of the value.
    if (!trimmedBlanks(QStringView(rest).mid(i + 1)).isEmpty())
        return wrong(ProfileFile::tr("\"%1\" has more after its quoted value.").arg(key));
    return std::variant<QString, QString>(std::in_place_index<0>, value);
}

QString missingText(const QStringList &missing) {
    // The list must not be empty, as first() is taken from it. With three keys missing the message
    // names the first and counts 2 others.
    if (missing.size() == 1)
        return ProfileFile::tr("\"%1\" is missing; a profile holds every setting the SET buttons "
                               "send.")
            .arg(missing.first());
    return ProfileFile::tr(
               "\"%1\" and %2 other settings are missing; a profile holds every setting "
               "the SET buttons send.")
        .arg(missing.first())
        .arg(missing.size() - 1);
}

} // namespace

QByteArray versionLine(int version) {
    // Wrapping the blank in a QByteArray makes both "+" join bytes instead of doing pointer
    // arithmetic on the literals. The line end is left to writeProfile(), as messages quote this
    // line too.
    return VersionWord + QByteArray(" ") + QByteArray::number(version);
}

QString encodeValue(const QString &text) {
    return needsQuotes(text) ? u'"' + escaped(text) + u'"' : text;
}

QByteArray writeProfile(const Profile &profile) {
    QString out = QString::fromLatin1(versionLine()) + u'\n';
    // The fixed order of the table gives equal profiles equal bytes, which lets profileStamp()
    // stand for the settings. A setting without a value leaves no line, and nothing is checked
    // here: saveProfile() validates first.
    for (const Setting &setting : settings()) {
        const std::optional<Value> value = profile.value(setting);
        if (!value)
            continue;
        // A list index that names no item is written empty, so that reading it says so.
        const QString text = setting.kind == SettingKind::List && checkValue(setting, *value)
                                 ? QString()
                                 : valueText(setting, *value);
        out += setting.key + QStringLiteral(" = ") + encodeValue(text) + u'\n';
    }
    return out.toUtf8();
}

std::variant<Value, QString> valueFromText(const Setting &setting, const QString &text) {
    using Result = std::variant<Value, QString>;
    // The reason is the end of a sentence that begins with the key and the value, so it has to
    // read on after the comma, as in: "key" is "3hours", which is none of ...
    const auto refused = [&](const QString &why) {
        return Result(std::in_place_index<1>,
                      ProfileFile::tr("\"%1\" is %2, %3").arg(setting.key, shown(text), why));
    };
    if (setting.kind == SettingKind::List) {
        // Blank items are no value: an empty text never selects one.
        const int index =
            text.isEmpty() ? -1 : int(form::formRow(setting.control)->items.indexOf(text));
        if (index < 0)
            return refused(
                ProfileFile::tr("which is none of %1.").arg(itemTexts(setting).join(u", ")));
        // The outer index picks the Value, the inner one its int alternative; the text case below
        // picks the QString inside Value. Without the indexes a text value and a refusal, both
        // QString, would be easy to confuse.
        return Result(std::in_place_index<0>, std::in_place_index<1>, index);
    }
    if (const std::optional<QString> why = checkValue(setting, text))
        return refused(*why);
    return Result(std::in_place_index<0>, std::in_place_index<0>, text);
}

namespace {

// The reader of both: a profile file is whole and holds only values the window takes; the
// settings a register kept may lack settings and hold a text as the unit reported it.
ReadResult readProfileText(const QByteArray &bytes, const QString &fileName, bool *readAsGbk,
                           bool whole) {
    // Cleared first, so the flag has a definite answer on each return from here, faults included.
    if (readAsGbk)
        *readAsGbk = false;
    // A profile saved by an editor in a Chinese desktop's "ANSI" code page is GBK: read as such
    // when the whole file is GBK text and not UTF-8; a file that is neither is refused line by
    // line below.
    if (!QByteArrayView(bytes).isValidUtf8()) {
        if (const std::optional<protocol::OutsideText> text = protocol::decodeOutsideText(bytes);
            text && text->readAsGbk) {
            if (readAsGbk)
                *readAsGbk = true;
            // The decoded text goes round again as UTF-8, so this branch is not entered a second
            // time. The flag is passed as nullptr because the inner call would set it back to
            // false.
            return readProfileText(text->text.toUtf8(), fileName, nullptr, whole);
        }
    }
    QByteArrayView data(bytes);
    // Left in place, the mark would be part of the first word, as it is no blank, and the version
    // line would not be recognised.
    if (data.startsWith("\xEF\xBB\xBF")) // the mark some editors put before UTF-8 text
        data = data.sliced(3);

    Profile profile;
    // Indexed by Setting::position. Line numbers begin at 1, which leaves 0 free for a setting not
    // met yet.
    std::array<int, SettingCount> lineOf{}; // where each setting was given, 0: not yet
    bool versionSeen = false;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        // The last line may lack its line end. In "a\nb" the second line ends at 3, the size, and
        // start becomes 4, which ends the loop. A final line end adds no empty line.
        if (end < 0)
            end = data.size();
        QByteArrayView raw = data.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Takes off the carriage return of a file with Windows line ends; only one is removed.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Cutting at line end bytes before decoding is sound, because that byte never occurs
        // inside a longer UTF-8 sequence. So the message can name the one line that is bad.
        if (!raw.isValidUtf8())
            return fault(fileName, lineNumber, {}, ProfileFile::tr("the line is not UTF-8 text."));
        const QString line = QString::fromUtf8(raw);
        const QString content = trimmedBlanks(line);
        if (content.isEmpty() || content.startsWith(u'#'))
            continue;

        if (!versionSeen) {
            // Several spaces between the words are accepted, but a tab is not: it does not split,
            // and the line then has one word.
            const QStringList words = content.split(u' ', Qt::SkipEmptyParts);
            if (words.size() != 2 || words[0] != QLatin1String(VersionWord))
                return fault(fileName, lineNumber, {},
                             ProfileFile::tr("%1 is not the line \"%2\" a profile starts with; "
                                             "this file is no Quorvex profile.")
                                 .arg(shown(content), QString::fromLatin1(versionLine())));
            const QString &number = words[1];
            // Tested before toInt(), which would also accept a sign, as in "+1".
            const bool digitsOnly = std::all_of(number.begin(), number.end(), [](QChar c) {
                return protocol::isDigit(c.unicode());
            });
            bool ok = false;
            const int version = digitsOnly ? number.toInt(&ok) : 0;
            // With version 1 as the newest known, "2" is newer, and so is a number too long for
            // int, where toInt() fails on digits alone. "0", "01" and "x" pass on to the next
            // test.
            if ((ok && version > ProfileVersion) || (digitsOnly && !ok)) // !ok: too large for int
                return fault(fileName, lineNumber, {},
                             ProfileFile::tr("profile version %1 is newer than this program "
                                             "reads (version %2); open it with a newer Quorvex "
                                             "Setup.")
                                 .arg(number.size() <= ShownValueLength
                                          ? number
                                          : number.left(ShownValueLength) + QStringLiteral("..."))
                                 .arg(ProfileVersion));
            // Compared as text, so "01" is refused although its number is 1.
            if (number != QString::number(ProfileVersion))
                return fault(fileName, lineNumber, {},
                             ProfileFile::tr("%1 names no profile version this program reads "
                                             "(version %2).")
                                 .arg(shown(content))
                                 .arg(ProfileVersion));
            versionSeen = true;
            continue;
        }

        // The first "=" ends the key, so a value may contain more of them. A line without one, or
        // with nothing before it, leaves the key empty and is refused.
        const qsizetype equals = content.indexOf(u'=');
        const QString key =
            equals < 0 ? QString() : trimmedBlanks(QStringView(content).left(equals));
        if (key.isEmpty())
            return fault(fileName, lineNumber, {},
                         ProfileFile::tr("%1 is no setting; a setting reads key = value.")
                             .arg(shown(content)));
        const Setting *setting = settingForKey(key);
        if (!setting)
            return fault(fileName, lineNumber, shownKey(key),
                         ProfileFile::tr("%1 is no setting of a profile.").arg(shown(key)));
        // A reference, so that the assignment below records this line for the duplicate test. A
        // second line for the same key is a fault even when its value is the same.
        int &firstLine = lineOf[size_t(setting->position)];
        if (firstLine != 0)
            return fault(fileName, lineNumber, key,
                         ProfileFile::tr("\"%1\" is set a second time; line %2 set it first.")
                             .arg(key)
                             .arg(firstLine));
        firstLine = lineNumber;

        const auto text = unquote(QStringView(content).mid(equals + 1), key);
        if (text.index() == 1)
            return fault(fileName, lineNumber, key, std::get<1>(text));
        // Kept texts bypass checkValue(), so one the window would refuse survives. Lists still go
        // through valueFromText(), as an item text that matches nothing has no index to store.
        if (!whole && setting->kind == SettingKind::Text) {
            profile.set(*setting, std::get<0>(text));
            continue;
        }
        const auto value = valueFromText(*setting, std::get<0>(text));
        if (const QString *why = std::get_if<QString>(&value))
            return fault(fileName, lineNumber, key, *why);
        profile.set(*setting, std::get<Value>(value));
    }

    // Reached without a version line only when all lines were blank or comments, or there were
    // none.
    if (!versionSeen)
        return fault(fileName, 0, {},
                     ProfileFile::tr("the file is empty; a profile starts with the line \"%1\".")
                         .arg(QString::fromLatin1(versionLine())));
    // Can be judged only after the last line, since settings may come in any order. Settings kept
    // in a register skip the test, as they need not be complete.
    const QStringList missing = whole ? profile.missingKeys() : QStringList();
    if (!missing.isEmpty())
        return fault(fileName, 0, missing.first(), missingText(missing));
    return profile;
}

} // namespace

ReadResult readProfile(const QByteArray &bytes, const QString &fileName, bool *readAsGbk) {
    return readProfileText(bytes, fileName, readAsGbk, true);
}

ReadResult readKeptSettings(const QByteArray &bytes) {
    // There is no file here, so "register" takes the place of the file name in a fault's message.
    return readProfileText(bytes, QStringLiteral("register"), nullptr, false);
}

std::optional<ProfileError> validateProfile(const Profile &profile) {
    // Bad values are reported before missing settings: with both present, the error names the
    // first bad value in table order. A setting without a value is passed over here, and only the
    // required ones are caught below.
    for (const Setting &setting : settings()) {
        const std::optional<Value> value = profile.value(setting);
        if (!value)
            continue;
        if (const std::optional<QString> why = checkValue(setting, *value))
            return ProfileError{{},
                                0,
                                setting.key,
                                ProfileFile::tr("\"%1\" is %2, %3")
                                    .arg(setting.key, shown(valueText(setting, *value)), *why)};
    }
    const QStringList missing = profile.missingKeys();
    if (!missing.isEmpty())
        return ProfileError{{}, 0, missing.first(), missingText(missing)};
    return std::nullopt;
}

std::optional<QString> saveProfile(const QString &path, const Profile &profile) {
    // Checked before the disk is touched, so a refused profile leaves no temporary file. An empty
    // result means the profile was saved.
    if (const std::optional<ProfileError> error = validateProfile(profile))
        return ProfileFile::tr("The profile was not saved to %1: %2").arg(path, error->message);
    if (const std::optional<QString> why = saveWhole(path, writeProfile(profile)))
        return ProfileFile::tr("The profile cannot be saved to %1: %2").arg(path, *why);
    return std::nullopt;
}

std::optional<QString> profileTargetFault(const QString &path) {
    struct stat status {};
    // stat() follows links, so a link to a regular file passes. When stat() fails the path counts
    // as a new name; a missing folder therefore shows up only when saveWhole() tries to create its
    // file.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return ProfileFile::tr("it is %1, not a regular file")
        .arg(protocol::fileKindName(status.st_mode));
}

// A new file beside the target, renamed over it: QSaveFile is not used, as it buffers the bytes
// and renames over the old file even when the final write failed.
std::optional<QString> saveWhole(const QString &path, const QByteArray &bytes) {
    if (const std::optional<QString> why = profileTargetFault(path))
        return why;
    const auto systemError = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    // A link to a profile is kept a link: the file it leads to is replaced.
    const QFileInfo given(path);
    // exists() looks through the link, so a link that leads nowhere keeps its own path as the
    // target, and the rename then replaces the link itself.
    const QString target = given.isSymLink() && given.exists() ? given.canonicalFilePath() : path;
    const QFileInfo info(target);
    struct stat old {};
    // Remembers whether there is an old file whose permissions the new one has to take over.
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        // The temporary file is made in the target's own folder because rename() cannot cross file
        // systems. For site.profile the name looks like .site.profile.0a1b2c3d.new, the number
        // padded to eight hexadecimal digits.
        temporary = QFile::encodeName(info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.new")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        // O_EXCL makes open() fail on a name already in use instead of writing into that file.
        // Only that failure draws another name; any other error ends the save at once. For a new
        // profile the umask narrows 0666.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    0666);
        if (fd < 0 && errno != EEXIST)
            return systemError(errno);
    }
    if (fd < 0)
        return systemError(EEXIST);
    // The error number comes in by value, so close() and unlink() cannot change it before its text
    // is made. Every failure after the file is created must leave through here, or the temporary
    // file would stay behind.
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return std::optional<QString>(systemError(error));
    };
    // The umask may have removed bits at creation, so the old file's mode is set explicitly. The
    // mask 07777 keeps the permission bits and drops the file type.
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    // write() may take only part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and a count of 0 is treated as an input/output error, as
    // repeating it might never end.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return fail(count < 0 ? errno : EIO);
        done += count;
    }
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // profile's name on an incomplete file.
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    // Cleared before the result is tested, so that fail() does not close the descriptor again.
    // close() itself can report a write error that came late.
    fd = -1;
    if (closed != 0)
        return fail(errno);
    // rename() swaps the name in one step: another program opening the path finds the old file or
    // the new one, each whole.
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    return std::nullopt;
}

QString profileStamp(const QString &fileName, const QByteArray &written) {
    const QByteArray hash = QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex();
    // Eight hexadecimal digits are the first 4 of the hash's 32 bytes: enough to tell profiles
    // apart at a glance, but not proof that two are equal. The folder is dropped from the name.
    return QFileInfo(fileName).fileName() + u'@' + QString::fromLatin1(hash.left(8));
}

ReadResult loadProfile(const QString &path, bool *readAsGbk) {
    // A device or a wrong file can be endless, and a FIFO would wait for a writer; a profile is a
    // small regular file.
    const protocol::OutsideFile file = protocol::readOutsideFile(path, LargestFile);
    switch (file.fault) {
    case protocol::OutsideFile::Fault::None:
        break;
    case protocol::OutsideFile::Fault::CannotOpen:
    case protocol::OutsideFile::Fault::NotRegular:
        return fault(path, 0, {},
                     ProfileFile::tr("the profile cannot be opened: %1.").arg(file.why));
    case protocol::OutsideFile::Fault::CannotRead:
        return fault(path, 0, {}, ProfileFile::tr("the profile cannot be read: %1.").arg(file.why));
    case protocol::OutsideFile::Fault::TooLarge:
        return fault(path, 0, {},
                     ProfileFile::tr("the file is larger than %1 bytes, far more than a profile "
                                     "holds; it is no Quorvex profile.")
                         .arg(LargestFile));
    }
    // readAsGbk is written only from here on; after one of the faults above it still holds what
    // the caller put there.
    return readProfile(file.bytes, path, readAsGbk);
}

} // namespace quorvex::profile
