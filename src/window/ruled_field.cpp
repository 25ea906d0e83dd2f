// A text field that applies its own input rule.
#include "window/ruled_field.h"

#include "protocol/wire.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <limits>

namespace quorvex::window {

RuledField::RuledField(QWidget *parent) : QLineEdit(parent) {
    // The fields have no length limit of their own (QLineEdit cuts at 32767): the SENDTEXT
    // field takes any length, and the frame length is checked on sending.
    setMaxLength(std::numeric_limits<int>::max());
}

void RuledField::setRule(const form::InputRule *rule, QPushButton *switchedButton) {
    m_rule = rule;
    m_switchedButton = switchedButton;
}

bool RuledField::keyPress(const QString &textBefore, QStringView character) {
    if (!m_rule)
        return true;
    const form::KeyDecision decision = form::decideKey(*m_rule, textBefore, character);
    if (decision.buttonEnabled && m_switchedButton)
        m_switchedButton->setEnabled(*decision.buttonEnabled);
    return decision.admit;
}

QString RuledField::admittedText(const QString &typed) {
    // Each character is judged on the text that the characters before it left: the first one
    // replaces the selection, the next ones follow it. An emoji is one character of two units,
    // taken or dropped whole, so no half of it is ever left in the field.
    QString current = text();
    qsizetype cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    QString admitted;
    bool first = true;
    for (qsizetype at = 0; at < typed.size();) {
        const QStringView character =
            QStringView(typed).sliced(at, protocol::characterUnits(typed, at));
        at += character.size();
        if (!keyPress(current, character))
            continue;
        if (first && hasSelectedText())
            current.remove(selectionStart(), selectedText().size());
        first = false;
        current.insert(cursor, character);
        cursor += character.size();
        admitted += character;
    }
    return admitted;
}

void RuledField::keyPressEvent(QKeyEvent *event) {
    // Navigation, Delete and shortcuts (select all, copy, paste) type no character. Only Ctrl or
    // Ctrl+Shift alone make a shortcut: the field types what comes with Alt, Meta, Ctrl+Alt (AltGr
    // on many keyboards) or Ctrl on the keypad, so those keys pass the rule like any other.
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!m_rule || typed.isEmpty() || shortcut || event->key() == Qt::Key_Delete ||
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (protocol::characterUnits(typed, 0) == typed.size()) {
        // One character: one unit, or an emoji's two halves, which the field takes together.
        if (keyPress(text(), typed)) // a refused character never reaches the field
            QLineEdit::keyPressEvent(event);
        else if (form::decideKey(*m_rule, QString(), typed).admit)
            emit refusedAsFull(); // a character of its kind, but no room for it
        return;
    }
    // Several characters from one key (a compose sequence) pass the rule one by one.
    const QString admitted = admittedText(typed);
    if (!admitted.isEmpty())
        insert(admitted);
}

void RuledField::inputMethodEvent(QInputMethodEvent *event) {
    // Text committed by an input method (Chinese into the SMS text, say) is typed text.
    const QString commit = event->commitString();
    if (!m_rule || commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString admitted = admittedText(commit);
    if (admitted == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(admitted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

} // namespace quorvex::window
