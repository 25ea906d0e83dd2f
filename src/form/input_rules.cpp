// Per-key input rules of the text fields.
#include "form/input_rules.h"

#include "form/form_table.h"
#include "protocol/wire.h"

namespace quorvex::form {

namespace {

bool inAdmittedSet(Admitted admitted, QChar c) {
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

} // namespace

const InputRule *inputRuleFor(Control field) {
    const FormRow *row = formRow(field);
    return row ? row->rule : nullptr;
}

int wireLength(const QString &text) {
    return int(protocol::toWire(text).size());
}

KeyDecision decideKey(const InputRule &rule, const QString &textBefore, QChar typed) {
    KeyDecision decision;
    const int length = wireLength(textBefore);
    if (inAdmittedSet(rule.admitted, typed)) {
        const int longest = rule.limit + 1;
        decision.admit = typed == Backspace ||
                         (length <= rule.limit && length + wireLength(QString(typed)) <= longest);
    }
    if (rule.switchedButton)
        decision.buttonEnabled = length == rule.switchLength;
    return decision;
}

bool clockButtonEnabled(const QString &clockText) {
    return wireLength(clockText) == ClockDigits;
}

bool admitsText(const InputRule &rule, const QString &text) {
    QString typed;
    for (QChar c : text) {
        if (c == Backspace || !decideKey(rule, typed, c).admit)
            return false;
        typed += c;
    }
    return true;
}

} // namespace quorvex::form
