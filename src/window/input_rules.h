// Per-key input rules of the text fields: which characters each admits and how long it may grow.
#pragma once

#include <QString>
#include <optional>

namespace quorvex::window {

enum class Admitted { Digits, DigitsAndPoint, PhoneNumber, AnyCharacter };

struct InputRule {
    const char *field;
    Admitted admitted;
    int limit;                  // a character is refused once the text is longer than this
    const char *switchedButton; // SET button that follows the field's length, or nullptr
    int switchLength;           // length before the character that enables that button
};

// The rule of a text field, or nullptr for a field without one (SENDTEXT takes anything).
const InputRule *inputRuleFor(const QString &field);

constexpr char16_t Backspace = 8;

struct KeyDecision {
    bool admit = false;
    std::optional<bool> buttonEnabled; // for the clock and relay delay fields
};

// One typed character, given the field's text before it takes effect. Lengths count bytes of the
// unit's code page: a Chinese character takes two, and one that would pass the longest text by a
// byte is refused whole.
KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QChar typed);

// The clock's SET button after its text changed for any reason: ten digits make a whole clock.
bool clockButtonEnabled(const QString &clockText);

// Bytes of a text in the unit's code page.
int wireLength(const QString &text);

} // namespace quorvex::window
