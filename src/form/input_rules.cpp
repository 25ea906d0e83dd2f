// Per-key input rules of the text fields.
#include "form/input_rules.h"

#include "form/form_table.h"
#include "protocol/wire.h"
#include <QCoreApplication>
#include <algorithm>

namespace quorvex::form {

namespace {

// The texts of what a field holds.
class InputRules {
    Q_DECLARE_TR_FUNCTIONS(quorvex::form::InputRules)
};

} // namespace

namespace {

bool inAdmittedSet(Admitted admitted, QChar c) {
    // Backspace passes every set, so a field limited to digits can still be corrected.
    if (c == Backspace)
        return true;
    const char16_t u = c.unicode();
    switch (admitted) {
    case Admitted::Digits:
        return protocol::isDigit(u);
    case Admitted::DigitsAndPoint:
        return protocol::isDigit(u) || u == u'.';
    case Admitted::PhoneNumber: // the letters of the placeholder "NUL", upper case only
        return protocol::isDigit(u) || u == u'N' || u == u'U' || u == u'L';
    case Admitted::AnyCharacter:
        return true;
    }
    return false;
}

// A surrogate pair is a character beyond the digits, points and letters of the narrow fields.
bool inAdmittedSet(Admitted admitted, QStringView character) {
    // A single unit goes to the overload above; a longer character can pass only where everything
    // is admitted.
    if (character.size() == 1)
        return inAdmittedSet(admitted, character.front());
    return admitted == Admitted::AnyCharacter;
}

bool isOneCharacter(QStringView typed) {
    // The empty check comes first, so characterUnits is not asked about index 0 of an empty view.
    return !typed.isEmpty() && protocol::characterUnits(typed, 0) == typed.size();
}

} // namespace

const InputRule *inputRuleFor(Control field) {
    const FormRow *row = formRow(field);
    return row ? row->rule : nullptr;
}

int wireLength(const QString &text) {
    return int(protocol::toWire(text).size());
}

KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QChar typed) {
    // The view points at this function's own parameter, which lives until the call returns.
    return decideKey(rule, textBefore, QStringView(&typed, 1));
}

KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QStringView typed) {
    KeyDecision decision;
    const int length = wireLength(textBefore);
    if (isOneCharacter(typed) && inAdmittedSet(rule.admitted, typed)) {
        // The limit is tested before the key, so a text can end one byte above it. With limit 3,
        // three bytes take one more Latin letter (4), but not a two-byte Chinese character (5).
        const int longest = rule.limit + 1;
        // Backspace skips the length test; otherwise a full field could not be shortened.
        decision.admit = (typed.size() == 1 && typed.front() == Backspace) ||
                         (length <= rule.limit && length + wireLength(typed.toString()) <= longest);
    }
    // Judged by the length before the key: with switchLength 9, the button is enabled when a key
    // arrives at nine bytes. Without a switchedButton, buttonEnabled stays unset, which differs
    // from false.
    if (rule.switchedButton)
        decision.buttonEnabled = length == rule.switchLength;
    return decision;
}

bool clockButtonEnabled(const QString &clockText) {
    return wireLength(clockText) == ClockDigits;
}

std::optional<QString> clockRefusal(const QString &clockText) {
    if (clockText.isEmpty())
        return InputRules::tr("The clock is empty; the unit would set its clock to 00/00/00 "
                              "00:00, so nothing was sent");
    const bool digitsOnly = std::all_of(clockText.cbegin(), clockText.cend(),
                                        [](QChar c) { return protocol::isDigit(c.unicode()); });
    if (digitsOnly && clockText.size() == ClockDigits)
        return std::nullopt;
    // Wrong characters are reported ahead of a wrong count, so the digit count is given only for
    // text that is all digits, such as 8 for "25010112".
    const QString held = !digitsOnly
                             ? InputRules::tr("characters other than digits")
                             : InputRules::tr("%n digit(s)", nullptr, int(clockText.size()));
    return InputRules::tr("The clock holds %1, not the ten of YYMMDDhhmm; the unit would set a "
                          "wrong time, so nothing was sent")
        .arg(held);
}

// Replays the text through decideKey, each character against the prefix already accepted. With
// limit 2, "1234" fails at the 4, because "123" is already longer than 2. An empty text passes.
bool admitsText(const InputRule &rule, const QString &text) {
    QString typed;
    for (qsizetype at = 0; at < text.size();) {
        const QStringView character =
            QStringView(text).sliced(at, protocol::characterUnits(text, at));
        at += character.size();
        // Backspace is refused here explicitly, since decideKey would admit it as a key although
        // it cannot be part of a text.
        if (character.front() == Backspace || !decideKey(rule, typed, character).admit)
            return false;
        typed += character;
    }
    return true;
}

} // namespace quorvex::form
