// How errors raised out of a handler reach the operator.
#include "window/error_reporter.h"

#include "session/problem.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

namespace quorvex::window {

namespace {

// The texts of a reported error.
class ErrorReporterTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::window::ErrorReporter)
};

} // namespace

namespace {
const QString DetailSeparator = QStringLiteral("\n\n");
using session::withFullStop;
// The label QMessageBox shows its informative text in; it has no text format of its own.
constexpr char InformativeLabel[] = "qt_msgbox_informativelabel";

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

std::unique_ptr<QMessageBox> errorMessageBox(QWidget *parent, const QString &text) {
    const QString shown = errorMessageText(text);
    const qsizetype split = shown.indexOf(DetailSeparator);
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, ErrorReporterTexts::tr("Quorvex Setup"),
        split < 0 ? shown : shown.left(split), QMessageBox::Ok, parent);
    // Messages quote profiles, replies, paths and port names: shown as text, never as markup
    // (an "<img src=/dev/zero>" in a profile would have Qt read /dev/zero for a picture).
    box->setTextFormat(Qt::PlainText);
    if (split >= 0) {
        box->setInformativeText(shown.mid(split + DetailSeparator.size()));
        if (auto *informative = box->findChild<QLabel *>(InformativeLabel))
            informative->setTextFormat(Qt::PlainText);
    }
    return box;
}

void showErrorMessage(QWidget *parent, const QString &text) {
    errorMessageBox(parent, text)->exec();
}

} // namespace quorvex::window
