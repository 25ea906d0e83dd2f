// What the profile tests share: the settings by their profile keys, and the profile's types as
// QtTest data.
#pragma once

#include "form/control.h"
#include "profile/profile.h"
#include "profile/setting_table.h"
#include <QMetaType>

Q_DECLARE_METATYPE(quorvex::profile::Value)

namespace support {

// The setting of a profile key; a misspelled key stops the test at once.
inline const quorvex::profile::Setting &setting(const QString &key) {
    const quorvex::profile::Setting *found = quorvex::profile::settingForKey(key);
    if (!found)
        qFatal("no setting %s", qPrintable(key));
    return *found;
}

} // namespace support
