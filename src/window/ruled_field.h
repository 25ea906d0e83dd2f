// A text field that applies its own input rule to every character the operator types, before
// the field takes it, and switches the SET button that follows its length.
#pragma once

#include "form/input_rules.h"
#include <QLineEdit>

class QPushButton;

namespace quorvex::window {

class RuledField : public QLineEdit {
    Q_OBJECT
public:
    explicit RuledField(QWidget *parent = nullptr);

    // The field's rule (its EditNKeyPress), or nullptr for a field that takes anything; the
    // button is the rule's switched SET button, when it has one.
    void setRule(const form::InputRule *rule, QPushButton *switchedButton);
    const form::InputRule *rule() const { return m_rule; }

    // The key-press handler: judges one typed character (one unit, or both halves of a surrogate
    // pair) against the text before it, and answers whether the field may take it.
    bool keyPress(const QString &textBefore, QStringView character);

signals:
    // A typed character the rule admits was refused because the field is full (a selection
    // typed over counts as the whole text, as the rule has it).
    void refusedAsFull();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString admittedText(const QString &typed);

    const form::InputRule *m_rule = nullptr;
    QPushButton *m_switchedButton = nullptr;
};

} // namespace quorvex::window
