// Questions the window asks before an action the operator may regret.
#include "window/operator_question.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

namespace quorvex::window {

namespace {

// The texts of a question put to the operator.
class OperatorQuestionTexts {
    // The quoted context is what translations are looked up under, not the name of this class. The
    // macro ends in a private section, so title() needs the "public:" below.
    Q_DECLARE_TR_FUNCTIONS(quorvex::window::OperatorQuestion)

public:
    // The title of every question.
    static QString title() { return tr("Quorvex Setup"); }
};

} // namespace

QMessageBox::StandardButton askOperator(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::Question, OperatorQuestionTexts::title(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // The default is the button that Enter presses, so it should be one of those passed in
    // buttons.
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

std::optional<session::SessionLog::Mode> askLogMode(QWidget *parent, const QString &path) {
    // Cancel is the only standard button, and so also the answer when the box is closed or Esc is
    // pressed.
    QMessageBox box(QMessageBox::Question, OperatorQuestionTexts::title(),
                    OperatorQuestionTexts::tr("%1 already exists.").arg(QFileInfo(path).fileName()),
                    QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(
        OperatorQuestionTexts::tr("Add this session to the end of it, or replace what it holds?"));
    QPushButton *append =
        box.addButton(OperatorQuestionTexts::tr("Append"), QMessageBox::AcceptRole);
    QPushButton *replace =
        box.addButton(OperatorQuestionTexts::tr("Replace"), QMessageBox::DestructiveRole);
    // Enter appends, which keeps what the file already holds; replacing takes a deliberate choice.
    box.setDefaultButton(append);
    box.exec();
    // Append and Replace are custom buttons, for which exec() returns no standard value, so the
    // button clicked is compared instead.
    if (box.clickedButton() == append)
        return session::SessionLog::Mode::Append;
    if (box.clickedButton() == replace)
        return session::SessionLog::Mode::Replace;
    // Cancel ends here, and the caller must then leave the file as it is.
    return std::nullopt;
}

} // namespace quorvex::window
