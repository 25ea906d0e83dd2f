// A site profile: every setting a unit's SET buttons send, keyed by the window's controls, so one
// unit's configuration can be saved, opened on the next unit, sent whole and compared.
#pragma once

#include "form/control.h"
#include "profile/setting_table.h"
#include "replies/decoders.h"
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace quorvex::profile {

// The text of a text field, or the item index of a choice list.
using Value = std::variant<QString, int>;

class Profile {
public:
    // By setting: what the file reads and writes. A value of the wrong kind (an index for a text
    // field, a text for a list) is not taken, and set() returns false.
    std::optional<Value> value(const Setting &setting) const;
    bool set(const Setting &setting, const Value &value);
    void remove(const Setting &setting);
    bool has(const Setting &setting) const { return value(setting).has_value(); }

    // By control: how the window fills a profile from its fields and lists, and reads it back.
    // false, and nothing kept, for a control a profile does not hold (Edit4, Edit7, Edit5, the
    // buttons, ...) or of the other kind.
    bool setText(form::Control field, const QString &text);
    bool setIndex(form::Control list, int itemIndex);
    std::optional<QString> text(form::Control field) const;
    std::optional<int> index(form::Control list) const;

    // The SMS text the unit stores for an alarm source, by CHBJIN item (0 IN1 .. 10 ADCH2): what
    // SETTEXT sends with Edit5 when CHBJIN stands on that item.
    bool setAlarmText(int alarmSource, const QString &text);
    std::optional<QString> alarmText(int alarmSource) const;

    // One write of the read-back into the window: a text arrives as the unit's bytes and, as in
    // the window, ends at its first NUL. false for a control a profile does not hold (the clock).
    bool apply(const replies::FieldWrite &write);
    void apply(const QList<replies::FieldWrite> &writes);

    // Keys of the required settings this profile lacks, in file order.
    QStringList missingKeys() const;
    bool isComplete() const { return missingKeys().isEmpty(); }
    // Keys of the required settings whose text is blank, in file order: the unit would take them
    // as zeros (a station of 000, a threshold of 0000). A blank control centre number is none.
    QStringList blankKeys() const;

    bool operator==(const Profile &) const = default;

private:
    std::array<std::optional<Value>, SettingCount> m_values{}; // by Setting::position
};

// The blank settings as a technician reads them: '"station" and "supplyThreshold" are blank, and
// the unit would take them as zeros'.
QString blankText(const QStringList &keys);

// What the window shows after start and Connect: every required setting, no alarm text. A whole
// profile that every other profile can be started from.
Profile startProfile();

// The value as a technician reads it: a list's item text, a field's text. A list index that
// names no item (or a blank one) reads "(item 14)", "(no item)".
QString valueText(const Setting &setting, const Value &value);

// Why the window would not take this value, or nothing when it would: a text must pass the
// field's key rule (characters, length in the unit's code page), be one the code page can carry,
// and hold no "%" and no control character (they would steer the unit's line: "%" ends a command
// there); a list index must name one of itemTexts().
std::optional<QString> checkValue(const Setting &setting, const Value &value);

} // namespace quorvex::profile
