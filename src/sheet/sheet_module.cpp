// The sheet module's three functions, over the sheet library.
#include "sheet/sheet_module.h"

#include "sheet/sheet.h"
#include <QGuiApplication>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's own notes while the application starts ("XDG_RUNTIME_DIR not set" under cron or sudo) are
// not the command's business: its stderr says what the command did.
void quietStart(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg && previousHandler)
        previousHandler(type, context, message);
}

} // namespace

extern "C" Q_DECL_EXPORT int quorvexSheetInterface() {
    return quorvex::sheet::ModuleInterface;
}

extern "C" Q_DECL_EXPORT QCoreApplication *quorvexSheetApplication(int *argc, char **argv) {
    // The sheet is drawn in memory: no display, whichever the session names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietStart);
    auto *application = new QGuiApplication(*argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}

extern "C" Q_DECL_EXPORT bool quorvexSheetPdf(const quorvex::sheet::SheetFacts *facts,
                                              QByteArray *pdf, int *pages) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    *pdf = quorvex::sheet::sheetPdf(*facts, pages);
    return !pdf->isEmpty();
}
