// How errors raised out of a handler reach the operator.
#include "window/error_reporter.h"

#include <QMessageBox>

namespace quorvex::window {

QString errorMessageText(const QString &text) {
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void showErrorMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvex Setup"), errorMessageText(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quorvex::window
