// How errors raised out of a handler reach the operator.
#include "window/error_reporter.h"

#include "session/problem.h"
#include <QMessageBox>

namespace quorvex::window {

namespace {
const QString DetailSeparator = QStringLiteral("\n\n");
using session::withFullStop;
} // namespace

QString withDetail(const QString &text, const QString &detail) {
    return detail.isEmpty() ? text : text + DetailSeparator + detail;
}

QString errorMessageText(const QString &text) {
    const qsizetype split = text.indexOf(DetailSeparator);
    if (split < 0)
        return withFullStop(text);
    return withFullStop(text.left(split)) + text.mid(split);
}

void showErrorMessage(QWidget *parent, const QString &text) {
    const QString shown = errorMessageText(text);
    const qsizetype split = shown.indexOf(DetailSeparator);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvex Setup"),
                    split < 0 ? shown : shown.left(split), QMessageBox::Ok, parent);
    if (split >= 0)
        box.setInformativeText(shown.mid(split + DetailSeparator.size()));
    box.exec();
}

} // namespace quorvex::window
