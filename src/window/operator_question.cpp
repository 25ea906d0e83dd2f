// Questions the window asks before an action the operator may regret.
#include "window/operator_question.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

namespace quorvex::window {

QMessageBox::StandardButton askOperator(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(
        QMessageBox::Question,
        QCoreApplication::translate("quorvex::window::OperatorQuestion", "Quorvex Setup"), text,
        buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

std::optional<session::SessionLog::Mode> askLogMode(QWidget *parent, const QString &path) {
    QMessageBox box(
        QMessageBox::Question,
        QCoreApplication::translate("quorvex::window::OperatorQuestion", "Quorvex Setup"),
        QCoreApplication::translate("quorvex::window::OperatorQuestion", "%1 already exists.")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QCoreApplication::translate(
        "quorvex::window::OperatorQuestion",
        "Add this session to the end of it, or replace what it holds?"));
    QPushButton *append =
        box.addButton(QCoreApplication::translate("quorvex::window::OperatorQuestion", "Append"),
                      QMessageBox::AcceptRole);
    QPushButton *replace =
        box.addButton(QCoreApplication::translate("quorvex::window::OperatorQuestion", "Replace"),
                      QMessageBox::DestructiveRole);
    box.setDefaultButton(append);
    box.exec();
    if (box.clickedButton() == append)
        return session::SessionLog::Mode::Append;
    if (box.clickedButton() == replace)
        return session::SessionLog::Mode::Replace;
    return std::nullopt;
}

} // namespace quorvex::window
