// The key table: built once from the window's controls, so a key and its control are paired in
// one place.
#include "profile/setting_table.h"

#include "form/form_table.h"
#include <QHash>
#include <QMetaEnum>
#include <vector>

namespace quorvex::profile {

namespace {

using form::AlarmColumn;
using form::Control;

// CHBJIN's items IN1 .. ADCH2, by which the unit stores its alarm texts.
const char *const AlarmSources[AlarmTextCount]{"IN1", "IN2", "IN3",   "IN4",   "IN5",  "IN6",
                                               "IN7", "IN8", "POWBL", "ADCH1", "ADCH2"};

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
    const auto text = [&add](const QString &key, Control control) {
        add(key, control, SettingKind::Text);
    };
    const auto list = [&add](const QString &key, Control control) {
        add(key, control, SettingKind::List);
    };

    text(QStringLiteral("station"), Control::Edit1);
    text(QStringLiteral("controlCentre1.number"), Control::Edit2);
    table.last().mayBeBlank = true;
    list(QStringLiteral("controlCentre1.uploadPeriod"), Control::UPTIME1);
    text(QStringLiteral("controlCentre2.number"), Control::Edit3);
    table.last().mayBeBlank = true;
    list(QStringLiteral("controlCentre2.uploadPeriod"), Control::UPTIME2);
    const Control alarmNumbers[4]{Control::Edit6, Control::Edit15, Control::Edit9, Control::Edit8};
    for (int n = 1; n <= 4; ++n)
        text(QStringLiteral("alarmNumber%1").arg(n), alarmNumbers[n - 1]);

    // In the order the analog channel's command carries them.
    struct Analog {
        Control range, start, enable, high, low;
    };
    const Analog analogs[2]{
        {Control::Edit18, Control::Edit19, Control::AD1BAOJEN, Control::Edit20, Control::Edit21},
        {Control::Edit22, Control::Edit23, Control::AD2BAOJEN, Control::Edit24, Control::Edit25}};
    for (int channel = 1; channel <= 2; ++channel) {
        const Analog &a = analogs[channel - 1];
        const QString prefix = QStringLiteral("analog%1.").arg(channel);
        text(prefix + QStringLiteral("range"), a.range);
        text(prefix + QStringLiteral("start"), a.start);
        list(prefix + QStringLiteral("alarmEnable"), a.enable);
        text(prefix + QStringLiteral("thresholdHigh"), a.high);
        text(prefix + QStringLiteral("thresholdLow"), a.low);
    }

    text(QStringLiteral("supplyThreshold"), Control::Edit14);
    const Control delays[3]{Control::Edit10, Control::Edit11, Control::Edit12};
    for (int relay = 1; relay <= 3; ++relay)
        text(QStringLiteral("relay%1.delay").arg(relay), delays[relay - 1]);

    for (int row = 1; row <= form::AlarmRowCount; ++row) {
        const QString prefix = QStringLiteral("alarmRow%1.").arg(row);
        if (row <= form::RowsWithTrigger)
            list(prefix + QStringLiteral("trigger"), form::alarmList(row, AlarmColumn::CAI));
        list(prefix + QStringLiteral("smsControlCentre1"), form::alarmList(row, AlarmColumn::SCS1));
        list(prefix + QStringLiteral("smsControlCentre2"), form::alarmList(row, AlarmColumn::SCS2));
        for (int n = 0; n < 4; ++n)
            list(prefix + QStringLiteral("phone%1").arg(n + 1),
                 form::alarmList(row, AlarmColumn(int(AlarmColumn::BJIN1) + n)));
        for (int n = 0; n < 3; ++n)
            list(prefix + QStringLiteral("relay%1").arg(n + 1),
                 form::alarmList(row, AlarmColumn(int(AlarmColumn::OUT1) + n)));
    }
    Q_ASSERT(table.size() == RequiredSettingCount);

    for (int source = 0; source < AlarmTextCount; ++source) {
        text(QStringLiteral("alarmText.") + QLatin1String(AlarmSources[source]), Control::Edit5);
        table.last().alarmSource = source;
        table.last().required = false;
        table.last().mayBeBlank = true;
    }
    Q_ASSERT(table.size() == SettingCount);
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
