// Per-key input rules of the text fields.
#include "window/input_rules.h"

#include "protocol/command.h"
#include <array>

namespace quorvex::window {

namespace {
// Length of a whole clock text. The Edit4 rule uses one less, because a rule sees the text before
// the typed digit, while clockButtonEnabled() sees it afterwards.
constexpr int ClockDigits = 10;
// clang-format off
constexpr std::array Rules{
    InputRule{"Edit1",  Admitted::Digits,         2,   nullptr,   0},
    InputRule{"Edit4",  Admitted::Digits,         9,   "ENTER2",  ClockDigits - 1},
    InputRule{"Edit7",  Admitted::AnyCharacter,   3,   nullptr,   0},
    InputRule{"Edit2",  Admitted::Digits,         15,  nullptr,   0},
    InputRule{"Edit3",  Admitted::Digits,         15,  nullptr,   0},
    InputRule{"Edit6",  Admitted::PhoneNumber,    15,  nullptr,   0},
    InputRule{"Edit15", Admitted::PhoneNumber,    15,  nullptr,   0},
    InputRule{"Edit9",  Admitted::PhoneNumber,    15,  nullptr,   0},
    InputRule{"Edit8",  Admitted::PhoneNumber,    15,  nullptr,   0},
    InputRule{"Edit14", Admitted::DigitsAndPoint, 3,   nullptr,   0},
    InputRule{"Edit18", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit19", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit20", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit21", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit22", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit23", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit24", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit25", Admitted::DigitsAndPoint, 4,   nullptr,   0},
    InputRule{"Edit10", Admitted::Digits,         3,   "Button2", 3},
    InputRule{"Edit11", Admitted::Digits,         3,   "Button3", 3},
    InputRule{"Edit12", Admitted::Digits,         3,   "Button4", 3},
    InputRule{"Edit5",  Admitted::AnyCharacter,   130, nullptr,   0},
};
// clang-format on

bool isDigit(QChar c) {
    // Compared by range because QChar::isDigit() would also admit the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool inAdmittedSet(Admitted admitted, QChar c) {
    // Backspace arrives as a typed character like the others, and must pass in every field or the
    // operator could not correct the text.
    if (c == Backspace)
        return true;
    switch (admitted) {
    case Admitted::Digits:
        return isDigit(c);
    case Admitted::DigitsAndPoint:
        return isDigit(c) || c == u'.';
    case Admitted::PhoneNumber: // the letters of the placeholder "NUL", upper case only
        // Each letter is admitted by itself, at any place; the order that spells the placeholder
        // is not checked here.
        return isDigit(c) || c == u'N' || c == u'U' || c == u'L';
    case Admitted::AnyCharacter:
        return true;
    }
    return false;
}
} // namespace

const InputRule *inputRuleFor(const QString &field) {
    // Names must match exactly, case included. The pointer leads into the constant table, so it
    // stays valid and the caller does not free it.
    for (const auto &rule : Rules) {
        if (field == QLatin1String(rule.field))
            return &rule;
    }
    return nullptr;
}

int wireLength(const QString &text) {
    return int(protocol::toWire(text).size());
}

KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QChar typed) {
    KeyDecision decision;
    const int length = wireLength(textBefore);
    if (inAdmittedSet(rule.admitted, typed)) {
        // The longest text is one byte more than the limit: limit 2 in Edit1 allows three digits.
        // In Edit7, with limit 3 and so four bytes, a two-byte character fits after two bytes but
        // is refused after three.
        const int longest = rule.limit + 1;
        // Backspace skips the length test, so a text that is already full or too long can still be
        // shortened.
        decision.admit = typed == Backspace ||
                         (length <= rule.limit && length + wireLength(QString(typed)) <= longest);
    }
    // Compares the length before the key: nine digits in Edit4 mean that the tenth enables ENTER2.
    // For fields without a button the value stays unset, which tells the caller to leave buttons
    // alone, unlike false.
    if (rule.switchedButton)
        decision.buttonEnabled = length == rule.switchLength;
    return decision;
}

bool clockButtonEnabled(const QString &clockText) {
    // Counts the text after the change, so a clock filled in by other means than typing switches
    // the button too.
    return wireLength(clockText) == ClockDigits;
}

} // namespace quorvex::window
