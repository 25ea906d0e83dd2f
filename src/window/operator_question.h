// Questions the window asks before an action the operator may regret: saving a profile with
// blank settings, closing with edits that differ from the open profile.
#pragma once

#include "session/session_log.h"
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace quorvex::window {

// Asks the text with the buttons given; the button the operator pressed (the escape button when
// the box is closed some other way).
using OperatorQuestion = std::function<QMessageBox::StandardButton(
    const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)>;

// A question box over the window; the text is shown as plain text (it may name a file).
QMessageBox::StandardButton askOperator(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);

// An existing file chosen for the session log: appended to or replaced; nothing when the operator
// cancels.
std::optional<session::SessionLog::Mode> askLogMode(QWidget *parent, const QString &path);

} // namespace quorvex::window
