// The sheet on the operator's printer, or in a PDF file the print dialog names.
#include "window/sheet_printing.h"

#include "profile/profile_file.h"
#include "sheet/sheet.h"
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace quorvex::window {

namespace {

// The texts of printing a sheet.
class SheetPrinting {
    Q_DECLARE_TR_FUNCTIONS(quorvex::window::SheetPrinting)
};

} // namespace

void prepareSheetPrinter(QPrinter &printer, const QString &docName) {
    printer.setPageLayout(sheet::sheetPageLayout());
    printer.setDocName(docName);
    printer.setCreator(QStringLiteral("Quorvex Setup"));
}

bool choosePrinterInDialog(QWidget *parent, QPrinter &printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(SheetPrinting::tr("Print sheet"));
    // One sheet: a range of pages, or only the selection, would leave its lines for signing out.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> printSheet(const sheet::SheetFacts &facts, QPrinter &printer) {
    // A PDF is written as quorvex sheet writes it: A4, whole or not at all, every write checked
    // (the print system's own file writer says nothing of a full disk).
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        const QByteArray pdf = sheet::sheetPdf(facts);
        if (pdf.isEmpty())
            return SheetPrinting::tr("The sheet could not be drawn.");
        if (const std::optional<QString> why = profile::saveWhole(path, pdf))
            return SheetPrinting::tr("The sheet cannot be saved to %1: %2").arg(path, *why);
        return std::nullopt;
    }
    if (sheet::drawSheet(facts, printer) == 0)
        return SheetPrinting::tr("The sheet could not be printed on %1.")
            .arg(printer.printerName());
    return std::nullopt;
}

} // namespace quorvex::window
