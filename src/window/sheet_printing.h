// Tools > "Print sheet...": the commissioning sheet of the window's values, on a printer the
// operator picks in the print dialog, or as a PDF file saved whole or not at all.
#pragma once

#include "sheet/sheet_facts.h"
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace quorvex::window {

// A printer set up for the sheet: A4 with the sheet's margins, the job named docName
// ("site.profile": the print dialog offers "site.pdf" to print to a file).
void prepareSheetPrinter(QPrinter &printer, const QString &docName);

// The print dialog; false when the operator cancels.
bool choosePrinterInDialog(QWidget *parent, QPrinter &printer);

// Prints the sheet on the printer the dialog set up: to its PDF file (written whole, every write
// checked) when the operator chose one, else on the printer. Why it failed, or nothing.
std::optional<QString> printSheet(const sheet::SheetFacts &facts, QPrinter &printer);

} // namespace quorvex::window
