// A site profile: one value a setting, kept by the key table's position.
#include "profile/profile.h"

#include "form/form_table.h"
#include "form/input_rules.h"
#include "protocol/wire.h"
#include <QCoreApplication>

namespace quorvex::profile {

namespace {

// The texts of a profile's values (the class Profile is the values themselves).
class ProfileTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::profile::Profile)
};

} // namespace

namespace {

bool kindFits(const Setting &setting, const Value &value) {
    return std::holds_alternative<int>(value) == (setting.kind == SettingKind::List);
}

// How a field's key rule reads to a technician.
QString ruleText(const form::InputRule &rule) {
    const int longest = rule.limit + 1;
    switch (rule.admitted) {
    case form::Admitted::Digits:
        return ProfileTexts::tr("digits, at most %1").arg(longest);
    case form::Admitted::DigitsAndPoint:
        return ProfileTexts::tr("digits and \".\", at most %1").arg(longest);
    case form::Admitted::PhoneNumber:
        return ProfileTexts::tr("digits and the letters N, U, L, at most %1").arg(longest);
    case form::Admitted::AnyCharacter:
        break;
    }
    return ProfileTexts::tr("at most %1 bytes, a Chinese character counting two").arg(longest);
}

} // namespace

std::optional<Value> Profile::value(const Setting &setting) const {
    if (setting.position < 0 || setting.position >= SettingCount)
        return std::nullopt;
    return m_values[size_t(setting.position)];
}

bool Profile::set(const Setting &setting, const Value &value) {
    if (setting.position < 0 || setting.position >= SettingCount || !kindFits(setting, value))
        return false;
    m_values[size_t(setting.position)] = value;
    return true;
}

void Profile::remove(const Setting &setting) {
    if (setting.position >= 0 && setting.position < SettingCount)
        m_values[size_t(setting.position)].reset();
}

bool Profile::setText(form::Control field, const QString &text) {
    const Setting *setting = settingFor(field);
    return setting && set(*setting, text);
}

bool Profile::setIndex(form::Control list, int itemIndex) {
    const Setting *setting = settingFor(list);
    return setting && set(*setting, itemIndex);
}

std::optional<QString> Profile::text(form::Control field) const {
    const Setting *setting = settingFor(field);
    if (!setting || setting->kind != SettingKind::Text)
        return std::nullopt;
    const std::optional<Value> v = value(*setting);
    return v ? std::optional<QString>(std::get<QString>(*v)) : std::nullopt;
}

std::optional<int> Profile::index(form::Control list) const {
    const Setting *setting = settingFor(list);
    if (!setting || setting->kind != SettingKind::List)
        return std::nullopt;
    const std::optional<Value> v = value(*setting);
    return v ? std::optional<int>(std::get<int>(*v)) : std::nullopt;
}

bool Profile::setAlarmText(int alarmSource, const QString &text) {
    const Setting *setting = alarmTextSetting(alarmSource);
    return setting && set(*setting, text);
}

std::optional<QString> Profile::alarmText(int alarmSource) const {
    const Setting *setting = alarmTextSetting(alarmSource);
    if (!setting)
        return std::nullopt;
    const std::optional<Value> v = value(*setting);
    return v ? std::optional<QString>(std::get<QString>(*v)) : std::nullopt;
}

bool Profile::apply(const replies::FieldWrite &write) {
    if (const auto *bytes = std::get_if<QByteArray>(&write.value)) {
        return setText(write.control, protocol::fromWire(protocol::untilNul(*bytes)));
    }
    return setIndex(write.control, std::get<int>(write.value));
}

void Profile::apply(const QList<replies::FieldWrite> &writes) {
    for (const replies::FieldWrite &write : writes)
        apply(write);
}

QStringList Profile::missingKeys() const {
    QStringList missing;
    for (const Setting &setting : settings()) {
        if (setting.required && !has(setting))
            missing.append(setting.key);
    }
    return missing;
}

QStringList Profile::blankKeys() const {
    QStringList blank;
    for (const Setting &setting : settings()) {
        if (!setting.required || setting.mayBeBlank)
            continue;
        const std::optional<Value> v = value(setting);
        if (v && std::holds_alternative<QString>(*v) && std::get<QString>(*v).isEmpty())
            blank.append(setting.key);
    }
    return blank;
}

QString blankText(const QStringList &keys) {
    QStringList quoted;
    for (const QString &key : keys)
        quoted << u'"' + key + u'"';
    if (quoted.size() == 1)
        return ProfileTexts::tr("%1 is blank, and the unit would take it as zeros")
            .arg(quoted.first());
    const QString last = quoted.takeLast();
    return ProfileTexts::tr("%1 and %2 are blank, and the unit would take them as zeros")
        .arg(quoted.join(QStringLiteral(", ")), last);
}

Profile startProfile() {
    Profile profile;
    for (const Setting &setting : settings()) {
        if (!setting.required)
            continue;
        const form::FormRow *row = form::formRow(setting.control);
        if (setting.kind == SettingKind::Text)
            profile.set(setting, row->start.text);
        else // the upload periods show "2hour" with no item until Connect selects it
            profile.set(setting, row->onConnect.value_or(row->start.index));
    }
    return profile;
}

QString valueText(const Setting &setting, const Value &value) {
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    const int index = std::get<int>(value);
    const QStringList &items = form::formRow(setting.control)->items;
    if (index >= 0 && index < items.size() && !items[index].isEmpty())
        return items[index];
    return index < 0 ? QStringLiteral("(no item)") : QStringLiteral("(item %1)").arg(index);
}

std::optional<QString> checkValue(const Setting &setting, const Value &value) {
    if (!kindFits(setting, value))
        return ProfileTexts::tr("which is no value of this setting.");
    if (setting.kind == SettingKind::List) {
        const int index = std::get<int>(value);
        const QStringList &items = form::formRow(setting.control)->items;
        if (index >= 0 && index < items.size() && !items[index].isEmpty())
            return std::nullopt;
        return ProfileTexts::tr("which is none of %1.").arg(itemTexts(setting).join(u", "));
    }
    const QString &text = std::get<QString>(value);
    // A profile may come from anyone: its texts must not steer the unit's line.
    if (const std::optional<protocol::TextFault> fault = protocol::frameTextFault(text)) {
        using Kind = protocol::TextFault::Kind;
        switch (fault->kind) {
        case Kind::Percent:
            return ProfileTexts::tr("which holds \"%\"; on the unit's line \"%\" ends a command, "
                                    "and the rest would reach the unit as a command of its own.");
        case Kind::ControlCharacter:
            return ProfileTexts::tr("which holds the control character %1; an SMS text holds none.")
                .arg(protocol::namedCharacters(fault->characters.first()));
        case Kind::OffCodePage:
            // A character the unit's code page has no bytes for would reach it as something else.
            return ProfileTexts::tr("which holds \"%1\", a character the unit's code page cannot "
                                    "carry.")
                .arg(protocol::namedCharacters(fault->characters.first()));
        }
    }
    const form::InputRule *rule = form::inputRuleFor(setting.control);
    if (rule && !form::admitsText(*rule, text))
        return ProfileTexts::tr("which the window does not take: %1.").arg(ruleText(*rule));
    return std::nullopt;
}

} // namespace quorvex::profile
