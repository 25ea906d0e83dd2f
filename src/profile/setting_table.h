// The key table: every setting a profile holds, named after what it means to the unit, in the
// order a profile file lists them.
#pragma once

#include "form/control.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvex::profile {

enum class SettingKind {
    Text, // a text field: the profile keeps its text
    List, // a choice list: the profile keeps its item index, a file its item text
};

struct Setting {
    int position = 0; // place in settings(), and in a profile file
    QString key;      // "controlCentre1.uploadPeriod", "alarmRow3.phone2", "alarmText.IN1"
    form::Control control = form::Control::Edit1; // the window's field or list; Edit5 for texts
    SettingKind kind = SettingKind::Text;
    int alarmSource = -1; // CHBJIN item of an alarm SMS text (0 IN1 .. 10 ADCH2), -1 otherwise
    bool required = true; // a profile describes a whole unit; only the alarm texts are optional
    // A blank text is a value of its own: a control centre without a number is none. Any other
    // blank text reaches the unit as zeros (station 000, threshold 0000).
    bool mayBeBlank = false;
};

// Every setting a SET button sends (never the clock, the unit's password or the access password),
// then the optional alarm SMS texts.
constexpr int RequiredSettingCount = 130;
constexpr int AlarmTextCount = 11; // IN1 .. IN8, POWBL, ADCH1, ADCH2
constexpr int SettingCount = RequiredSettingCount + AlarmTextCount;

// The key table, in file order.
const QList<Setting> &settings();

// The setting of a key, of a window control, or of an alarm source's text; nullptr when a profile
// keeps no such setting (the clock Edit4, the password Edit7, the SMS text field Edit5 itself).
const Setting *settingForKey(QStringView key);
const Setting *settingFor(form::Control control);
const Setting *alarmTextSetting(int alarmSource);

// The items a list setting may take, by their text, in index order; blank items are left out
// (they are no value a technician means). Empty for text settings.
QStringList itemTexts(const Setting &setting);

} // namespace quorvex::profile
