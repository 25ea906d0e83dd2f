// The key table: built once from the command table, so a key, its control and the command that
// carries it are paired in one place.
#include "profile/setting_table.h"

#include "form/command_table.h"
#include "form/form_table.h"
#include <QHash>
#include <QMetaEnum>
#include <vector>

namespace quorvex::profile {

namespace {

using form::Control;

// CHBJIN's items IN1 .. ADCH2, by which the unit stores its alarm texts.
const char *const AlarmSources[AlarmTextCount]{"IN1", "IN2", "IN3",   "IN4",   "IN5",  "IN6",
                                               "IN7", "IN8", "POWBL", "ADCH1", "ADCH2"};

// The required settings are the values of the commands Send all sends, named and ordered as the
// command table gives them; the optional alarm texts follow.
QList<Setting> buildTable() {
    QList<Setting> table;
    const auto add = [&table](const QString &key, Control control, SettingKind kind) {
        Setting setting;
        setting.position = int(table.size());
        setting.key = key;
        setting.control = control;
        setting.kind = kind;
        table.append(setting);
    };
    for (const form::CommandRow &row : form::commandRows()) {
        if (!row.setting)
            continue;
        for (const form::CommandInput &input : row.inputs) {
            const bool list = form::formRow(input.control)->kind == form::ControlKind::ChoiceList;
            add(input.key, input.control, list ? SettingKind::List : SettingKind::Text);
            // A control centre without a number is none: its blank number means something.
            table.last().mayBeBlank =
                input.control == Control::Edit2 || input.control == Control::Edit3;
        }
    }
    // A count the file format and the key checks rely on; a table that drifts stops the program
    // at its first look at a profile, in every build.
    if (table.size() != RequiredSettingCount)
        qFatal("the command table gives %d settings, not %d", int(table.size()),
               RequiredSettingCount);

    for (int source = 0; source < AlarmTextCount; ++source) {
        add(QStringLiteral("alarmText.") + QLatin1String(AlarmSources[source]), Control::Edit5,
            SettingKind::Text);
        table.last().alarmSource = source;
        table.last().required = false;
        table.last().mayBeBlank = true;
    }
    return table;
}

} // namespace

const QList<Setting> &settings() {
    static const QList<Setting> table = buildTable();
    return table;
}

const Setting *settingForKey(QStringView key) {
    static const auto byKey = [] {
        QHash<QString, const Setting *> index;
        for (const Setting &setting : settings())
            index.insert(setting.key, &setting);
        return index;
    }();
    return byKey.value(key.toString(), nullptr);
}

const Setting *settingFor(form::Control control) {
    static const auto byControl = [] {
        std::vector<const Setting *> index(size_t(QMetaEnum::fromType<Control>().keyCount()),
                                           nullptr);
        for (const Setting &setting : settings()) {
            if (setting.alarmSource < 0)
                index[size_t(setting.control)] = &setting;
        }
        return index;
    }();
    const size_t i = size_t(control);
    return i < byControl.size() ? byControl[i] : nullptr;
}

const Setting *alarmTextSetting(int alarmSource) {
    if (alarmSource < 0 || alarmSource >= AlarmTextCount)
        return nullptr;
    return &settings()[RequiredSettingCount + alarmSource];
}

QStringList itemTexts(const Setting &setting) {
    if (setting.kind != SettingKind::List)
        return {};
    QStringList items;
    for (const QString &item : form::formRow(setting.control)->items) {
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

} // namespace quorvex::profile
