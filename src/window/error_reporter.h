// How errors raised out of a handler reach the operator: one message box with an error icon.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace quorvex::window {

using ErrorReporter = std::function<void(const QString &text)>;

// A message and the lines that explain it (the cause and the fix), after a blank line: the
// message stays as it was raised, so an operator who knows it recognises it.
QString withDetail(const QString &text, const QString &detail);

// The text as shown: a full stop is added when the last character of the message (before any
// detail) sorts after ".".
QString errorMessageText(const QString &text);

// The message box (error icon, OK) over the given window, the detail below the message, both as
// plain text; and showing it until the operator closes it.
std::unique_ptr<QMessageBox> errorMessageBox(QWidget *parent, const QString &text);
void showErrorMessage(QWidget *parent, const QString &text);

} // namespace quorvex::window
