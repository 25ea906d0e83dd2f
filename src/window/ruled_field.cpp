// A text field that applies its own input rule.
#include "window/ruled_field.h"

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

void RuledField::keyPress(const QString &textBefore, QChar &key) {
    if (!m_rule)
        return;
    const form::KeyDecision decision = form::decideKey(*m_rule, textBefore, key);
    if (!decision.admit)
        key = QChar(0);
    if (decision.buttonEnabled && m_switchedButton)
        m_switchedButton->setEnabled(*decision.buttonEnabled);
}

QString RuledField::admittedText(const QString &typed) {
    // Each character is judged on the text that the characters before it left: the first one
    // replaces the selection, the next ones follow it.
    QString current = text();
    int cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    QString admitted;
    bool first = true;
    for (QChar c : typed) {
        QChar key = c;
        keyPress(current, key);
        if (key.isNull())
            continue;
        if (first && hasSelectedText())
            current.remove(selectionStart(), int(selectedText().size()));
        first = false;
        current.insert(cursor++, key);
        admitted += key;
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
    if (typed.size() == 1) {
        QChar key = typed.front();
        keyPress(text(), key);
        if (!key.isNull()) // a refused character never reaches the field
            QLineEdit::keyPressEvent(event);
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
