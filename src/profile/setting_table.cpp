// The key table.
#include "profile/setting_table.h"

namespace quorvex::profile {

const QList<Setting> &settings() {
    static const QList<Setting> table;
    return table;
}
const Setting *settingForKey(QStringView) {
    return nullptr;
}
const Setting *settingFor(form::Control) {
    return nullptr;
}
const Setting *alarmTextSetting(int) {
    return nullptr;
}
QStringList itemTexts(const Setting &) {
    return {};
}

} // namespace quorvex::profile
