// A site profile.
#include "profile/profile.h"

namespace quorvex::profile {

std::optional<Value> Profile::value(const Setting &) const {
    return std::nullopt;
}
bool Profile::set(const Setting &, const Value &) {
    return false;
}
void Profile::remove(const Setting &) {}
bool Profile::setText(form::Control, const QString &) {
    return false;
}
bool Profile::setIndex(form::Control, int) {
    return false;
}
std::optional<QString> Profile::text(form::Control) const {
    return std::nullopt;
}
std::optional<int> Profile::index(form::Control) const {
    return std::nullopt;
}
bool Profile::setAlarmText(int, const QString &) {
    return false;
}
std::optional<QString> Profile::alarmText(int) const {
    return std::nullopt;
}
bool Profile::apply(const replies::FieldWrite &) {
    return false;
}
void Profile::apply(const QList<replies::FieldWrite> &) {}
QStringList Profile::missingKeys() const {
    return {};
}
Profile startProfile() {
    return {};
}
QString valueText(const Setting &, const Value &) {
    return {};
}
std::optional<QString> checkValue(const Setting &, const Value &) {
    return std::nullopt;
}

} // namespace quorvex::profile
