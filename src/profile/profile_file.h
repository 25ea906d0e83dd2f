// The profile file: a version line, then one "key = value" line a setting in the key table's
// order, UTF-8 (GBK read too), lists by their item text. Reading is all or nothing.
#pragma once

#include "profile/profile.h"
#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace quorvex::profile {

constexpr int ProfileVersion = 1;
// The first line of every profile: "quorvex-profile 1".
QByteArray versionLine(int version = ProfileVersion);

// Why a file is no profile this program opens: one message that names the file, the line and the
// key, e.g. 'site.profile, line 7: "controlCentre1.uploadPeriod" is "3hours", which is none of
// NO UP, 5min, ... 1month.' line is 0 and key empty where the fault has none.
struct ProfileError {
    QString fileName;
    int line = 0;
    QString key;
    QString message; // the whole text for the operator
    bool operator==(const ProfileError &) const = default;
};

using ReadResult = std::variant<Profile, ProfileError>;

// The file's bytes. Only the settings the profile holds are written; saveProfile() refuses a
// profile that is not whole or holds a value the window would not take.
QByteArray writeProfile(const Profile &profile);

// The profile in bytes, or the first fault; fileName only names the file in the message. A file
// that is GBK text rather than UTF-8 (as an editor on a Chinese desktop saves it) is read as GBK,
// and readAsGbk, when given, says so.
ReadResult readProfile(const QByteArray &bytes, const QString &fileName, bool *readAsGbk = nullptr);

// The settings that writeProfile() wrote of a profile that need not be whole (a read that ended
// early, the alarm texts alone), as a register keeps them: a required setting may be missing, and
// a text stands as the unit reported it even where the window would not take it. A list's text
// must still name one of its items.
ReadResult readKeptSettings(const QByteArray &bytes);

// The first setting that would keep the profile from being read back: a missing required setting
// or a value checkValue() refuses. fileName and line are left empty.
std::optional<ProfileError> validateProfile(const Profile &profile);

// A value as written after "key = " (quoted and escaped where it needs it), and back. The reader
// refuses what the window would not take, saying why.
QString encodeValue(const QString &text);
std::variant<Value, QString> valueFromText(const Setting &setting, const QString &text);

// Saved whole or not at all (a temporary file renamed over the old one, every write, the sync and
// the rename checked): a failure leaves the old file as it was and says why. Only a regular file
// (or a new name) is replaced: a FIFO, a device or a folder is refused.
std::optional<QString> saveProfile(const QString &path, const Profile &profile);
// Why a profile cannot be saved under this name before anything is written ("it is a folder, not
// a regular file"), or nothing: a new name or a regular file (also through a link).
std::optional<QString> profileTargetFault(const QString &path);
// Writes the bytes to the file whole or not at all, checking every step (a full file system, a
// failing write, sync or close, the rename): a failure leaves the old file as it was and says why.
// Refused as saveProfile() refuses: a target that is no regular file.
std::optional<QString> saveWhole(const QString &path, const QByteArray &bytes);

// Which profile a unit was set from: "site.profile@3f2a91c0", the file's name and the start of the
// SHA-256 of its settings as writeProfile() writes them (a comment in the file changes nothing).
QString profileStamp(const QString &fileName, const QByteArray &written);

// Reads a regular file of at most 1 MiB without blocking (a FIFO is refused, not waited on);
// errors name the path as given.
ReadResult loadProfile(const QString &path, bool *readAsGbk = nullptr);

} // namespace quorvex::profile
