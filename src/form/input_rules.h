// Per-key input rules of the text fields: which characters each admits and how long it may grow.
#pragma once

#include "form/control.h"
#include <QString>
#include <QStringView>
#include <optional>

namespace quorvex::form {

enum class Admitted { Digits, DigitsAndPoint, PhoneNumber, AnyCharacter };

struct InputRule {
    Admitted admitted;
    int limit; // a character is refused once the text is longer than this
    std::optional<Control> switchedButton{}; // SET button that follows the field's length
    int switchLength = 0;                    // length before the character that enables that button
};

// What each field's key-press handler does. SENDTEXT (Edit13) has none: it takes anything.
constexpr int ClockDigits = 10;
// clang-format off
constexpr InputRule Edit1KeyPress {Admitted::Digits,         2};
constexpr InputRule Edit4KeyPress {Admitted::Digits,         9,   Control::ENTER2,  ClockDigits - 1};
constexpr InputRule Edit7KeyPress {Admitted::AnyCharacter,   3};
constexpr InputRule Edit2KeyPress {Admitted::Digits,         15};
constexpr InputRule Edit3KeyPress {Admitted::Digits,         15};
constexpr InputRule Edit6KeyPress {Admitted::PhoneNumber,    15};
constexpr InputRule Edit15KeyPress{Admitted::PhoneNumber,    15};
constexpr InputRule Edit9KeyPress {Admitted::PhoneNumber,    15};
constexpr InputRule Edit8KeyPress {Admitted::PhoneNumber,    15};
constexpr InputRule Edit14KeyPress{Admitted::DigitsAndPoint, 3};
constexpr InputRule Edit18KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit19KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit20KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit21KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit22KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit23KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit24KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit25KeyPress{Admitted::DigitsAndPoint, 4};
constexpr InputRule Edit10KeyPress{Admitted::Digits,         3,   Control::Button2, 3};
constexpr InputRule Edit11KeyPress{Admitted::Digits,         3,   Control::Button3, 3};
constexpr InputRule Edit12KeyPress{Admitted::Digits,         3,   Control::Button4, 3};
constexpr InputRule Edit5KeyPress {Admitted::AnyCharacter,   130};
// clang-format on

// The rule of a text field, or nullptr for a field without one (SENDTEXT takes anything).
const InputRule *inputRuleFor(Control field);

constexpr char16_t Backspace = 8;

struct KeyDecision {
    bool admit = false;
    std::optional<bool> buttonEnabled; // for the clock and relay delay fields
};

// One typed character, given the field's text before it takes effect. Lengths count bytes of the
// unit's code page: a Chinese character takes two, and one that would pass the longest text by a
// byte is refused whole.
KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QChar typed);
// The same for one character of one or two UTF-16 units: a surrogate pair (an emoji) is one
// character to the operator, admitted whole or refused whole, and takes the bytes the code page
// gives the pair ('?', one byte). Anything else than one character is refused.
KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QStringView typed);

// The clock's SET button after its text changed for any reason: ten digits make a whole clock.
bool clockButtonEnabled(const QString &clockText);

// Why the clock's SET sends nothing, or nothing when the text is a whole clock: the unit takes a
// TIME of other than ten digits as 00/00/00 00:00, so a blank or short clock would zero it.
std::optional<QString> clockRefusal(const QString &clockText);

// Bytes of a text in the unit's code page.
int wireLength(const QString &text);

// Whether the text is one the field's rule would have let the operator type, character by
// character (no character refused, never longer than the rule allows), a surrogate pair as one.
bool admitsText(const InputRule &rule, const QString &text);

} // namespace quorvex::form
