// The profile file.
#include "profile/profile_file.h"

namespace quorvex::profile {

QByteArray versionLine(int version) {
    return "quorvex-profile " + QByteArray::number(version);
}
QByteArray writeProfile(const Profile &) {
    return versionLine() + '\n';
}
ReadResult readProfile(const QByteArray &, const QString &fileName) {
    return ProfileError{fileName, 0, {}, {}};
}
std::optional<ProfileError> validateProfile(const Profile &) {
    return std::nullopt;
}
QString encodeValue(const QString &text) {
    return text;
}
std::variant<Value, QString> valueFromText(const Setting &, const QString &text) {
    return Value(text);
}
std::optional<QString> saveProfile(const QString &, const Profile &) {
    return std::nullopt;
}
ReadResult loadProfile(const QString &path) {
    return ProfileError{path, 0, {}, {}};
}

} // namespace quorvex::profile
