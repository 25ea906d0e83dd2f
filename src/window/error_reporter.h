// How errors raised out of a handler reach the operator: one message box with an error icon.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quorvex::window {

using ErrorReporter = std::function<void(const QString &text)>;

// The text as shown: a full stop is added when the last character sorts after ".".
QString errorMessageText(const QString &text);

// Shows the message box (error icon, OK) over the given window.
void showErrorMessage(QWidget *parent, const QString &text);

} // namespace quorvex::window
