// Questions the window asks before an action the operator may regret.
#include "window/operator_question.h"

namespace quorvex::window {

QMessageBox::StandardButton askOperator(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvex Setup"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace quorvex::window
