// What the window calls each setting: the form table's captions of its control, and for an alarm
// source's text the SMS text's caption and the source.
#include "profile/setting_labels.h"

#include "form/form_table.h"
#include <QCoreApplication>
#include <algorithm>

namespace quorvex::profile {

namespace {

// The texts of the labels.
class SettingLabels {
    Q_DECLARE_TR_FUNCTIONS(quorvex::profile::SettingLabels)
};

// A caption as the operator reads it beside a field: "Station NO.:" is "Station NO.", the column
// caption "[Triggered by]" is "Triggered by"; the same in Chinese ("站号：", "[触发方式]").
QString bare(QString caption) {
    caption = caption.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'\uff1a'))
        caption.chop(1);
    if (caption.size() > 1 && caption.startsWith(u'[') && caption.endsWith(u']'))
        caption = caption.mid(1, caption.size() - 2);
    return caption.trimmed();
}

QString worded(const i18n::Words &words, Wording wording) {
    return bare(wording == Wording::English ? words.english() : words.shown());
}

} // namespace

QStringList labelParts(const Setting &setting, Wording wording) {
    QStringList parts;
    for (const i18n::Words &words : form::formRow(setting.control)->name)
        parts.append(worded(words, wording));
    if (setting.alarmSource >= 0) {
        // The source as the alarm channel list offers it ("IN1", "POWBL"): the unit's own names.
        const QString source =
            form::formRow(form::Control::CHBJIN)->items.value(setting.alarmSource);
        parts.append(wording == Wording::English ? source : form::shownItem(source));
    }
    return parts;
}

QString settingLabel(const Setting &setting, Wording wording) {
    return labelParts(setting, wording).join(u' ');
}

QString controlLabel(form::Control control, Wording wording) {
    QStringList parts;
    if (const form::FormRow *row = form::formRow(control))
        for (const i18n::Words &words : row->name)
            parts.append(worded(words, wording));
    return parts.join(u' ');
}

QString keyLabel(const QString &key, Wording wording) {
    const Setting *setting = settingForKey(key);
    return setting ? settingLabel(*setting, wording) : key;
}

QString labelAndKey(const QString &key, Wording wording) {
    const Setting *setting = settingForKey(key);
    if (!setting)
        return key;
    const QString pattern =
        wording == Wording::English ? QStringLiteral("%1 (%2)") : SettingLabels::tr("%1 (%2)");
    return pattern.arg(settingLabel(*setting, wording), key);
}

QString fewLabels(const QStringList &labels, int shown) {
    // Four names read as easily as three and a count: the count starts at two left out.
    if (labels.size() <= shown + 1)
        return labels.join(SettingLabels::tr(", "));
    return SettingLabels::tr("%1 and %2 more")
        .arg(labels.first(shown).join(SettingLabels::tr(", ")))
        .arg(labels.size() - shown);
}

form::Control settingGroup(const Setting &setting) {
    // A control's parent is its group box; every setting's control stands in one.
    return form::formRow(setting.control)->parent.value_or(form::Control::GroupBox1);
}

QString groupCaption(form::Control group, Wording wording) {
    return worded(form::formRow(group)->captionWords, wording);
}

QList<form::Control> settingGroups() {
    QList<form::Control> groups;
    for (const form::FormRow &row : form::formRows()) {
        if (row.kind != form::ControlKind::Group)
            continue;
        const auto inGroup = [&row](const Setting &setting) {
            return settingGroup(setting) == *row.control;
        };
        if (std::any_of(settings().begin(), settings().end(), inGroup))
            groups.append(*row.control);
    }
    return groups;
}

QString shownValueText(const Setting &setting, const Value &value) {
    const QString text = valueText(setting, value);
    return setting.kind == SettingKind::List && std::holds_alternative<int>(value)
               ? form::shownItem(text)
               : text;
}

} // namespace quorvex::profile
