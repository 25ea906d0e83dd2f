// What the window calls each setting of a profile, and the group it stands in, made from the form
// table's captions: the one naming of settings for a person (the printed sheet, the list of
// differences, quorvex verify), in English and as the window shows it under the locale.
#pragma once

#include "form/control.h"
#include "profile/profile.h"
#include "profile/setting_table.h"
#include <QString>
#include <QStringList>

namespace quorvex::profile {

// English: the table's words as written (under every locale). Shown: as the window shows them,
// translated under a Chinese locale.
enum class Wording { English, Shown };

// The captions that name the setting, each without the colon or brackets it wears in the window,
// from the widest to the narrowest: {"Station NO."}, {"Control Centre #1", "Upload Period"},
// {"Alarm 3", "SMS/Alarm Dial>Phone", "2"}, {"SMS Text", "IN1"} for an alarm source's text.
QStringList labelParts(const Setting &setting, Wording wording = Wording::Shown);
// Those captions as one label, a space between each: "Alarm 3 SMS/Alarm Dial>Phone 2". No two
// settings share a label.
QString settingLabel(const Setting &setting, Wording wording = Wording::Shown);

// What the window calls a field or list, from the captions that name it: "Station NO.", "New
// Password", "SMS Text".
QString controlLabel(form::Control control, Wording wording = Wording::Shown);
// The label of a profile key ("station" is "Station NO."); the key itself when no setting has it.
QString keyLabel(const QString &key, Wording wording = Wording::Shown);
// The label with the key after it, for where both a person and a script read a setting's name:
// "Station NO. (station)".
QString labelAndKey(const QString &key, Wording wording = Wording::Shown);
// Labels of several settings, the first few by name and the rest as a count: "Station NO.,
// Control Centre #1 and 3 more".
QString fewLabels(const QStringList &labels, int shown = 3);

// The window's group box the setting stands in: GroupBox1 (System Configuration), GroupBox3
// (Alarm Channel Configuration), GroupBox4 (Relay Output Test) or GroupBox2 (the SMS texts).
form::Control settingGroup(const Setting &setting);
// The group's caption: "System Configuration".
QString groupCaption(form::Control group, Wording wording = Wording::Shown);
// The groups in the window's order (top to bottom, left to right, as the form table builds them),
// each holding at least one setting.
QList<form::Control> settingGroups();

// A setting's value as the window shows it: a list's item in the window's words ("2hour" reads
// "2时" under Chinese), a text as it is.
QString shownValueText(const Setting &setting, const Value &value);

} // namespace quorvex::profile
