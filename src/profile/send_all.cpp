// "Send all": each command built from the profile's values the way its SET button builds it from
// the window's fields, so the frames are the ones the buttons send.
#include "profile/send_all.h"

#include "form/command_table.h"
#include "protocol/wire.h"

namespace quorvex::profile {

QString clockText(const QDateTime &time) {
    return time.toLocalTime().toString(QStringLiteral("yyMMddHHmm"));
}

QList<NamedCommand> commandsFor(const Profile &profile, std::optional<QDateTime> clock) {
    QList<NamedCommand> commands;
    for (const form::CommandRow &row : form::commandRows()) {
        if (!row.setting)
            continue;
        // Each value read the way the SET handler reads the window. A value the profile does not
        // hold, or one the window would not take (a "%" in a text, a list on no item), spoils
        // its command, which is then left out: it would not reach the unit as the profile says.
        QList<form::InputValue> values;
        bool whole = true;
        for (const form::CommandInput &input : row.inputs) {
            const Setting &setting = *settingFor(input.control);
            const std::optional<Value> value = profile.value(setting);
            whole = whole && value && !checkValue(setting, *value);
            if (setting.kind == SettingKind::Text)
                values.append(value ? protocol::toWire(std::get<QString>(*value)) : QByteArray());
            else
                values.append(value ? std::get<int>(*value) : -1);
        }
        if (whole)
            commands.append({row.name, row.command(values)});
        if (row.button == form::Control::ENTER1 && clock) {
            const form::CommandRow &time = *form::commandRow(form::Control::ENTER2);
            commands.append({time.name, time.command({protocol::toWire(clockText(*clock))})});
        }
    }

    // The texts go as SETTEXT sends Edit5 with CHBJIN on the text's alarm source.
    const form::CommandRow &setText = *form::commandRow(form::Control::SETTEXT);
    for (int source = 0; source < AlarmTextCount; ++source) {
        const std::optional<QString> text = profile.alarmText(source);
        if (!text || checkValue(*alarmTextSetting(source), *text))
            continue;
        const protocol::Command command = setText.command({source, protocol::toWire(*text)});
        // The keyword without its ":": ALM1TEXT .. ALM8TEXT, ACH0TEXT .. ACH2TEXT.
        commands.append(
            {QString::fromLatin1(command.body.left(command.body.indexOf(':'))), command});
    }
    return commands;
}

} // namespace quorvex::profile
