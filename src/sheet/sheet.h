// The commissioning sheet an installer leaves in the unit's cabinet: the station, the day, the
// profile's stamp, every setting grouped and named as the window shows it, the alarm SMS texts,
// and lines for the technician's name and signature. One A4 page, two when the texts are long.
// QtGui only: a text document drawn on a PDF writer or a printer.
#pragma once

#include "sheet/sheet_facts.h"
#include <QByteArray>
#include <QPageLayout>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace quorvex::sheet {

// The sheet as a text document, in the interface language; every text from the profile goes in
// as plain text ("<b>" stays those three characters).
std::unique_ptr<QTextDocument> sheetDocument(const SheetFacts &facts);

// Draws the sheet on the device's pages (its paint rectangle: a QPdfWriter's or a printer's
// paper, within its margins), each page with a footer naming the profile and the page. The pages
// it took, or 0 when the device cannot be painted on.
int drawSheet(const SheetFacts &facts, QPagedPaintDevice &device);

// The sheet as a PDF file: A4, its fonts embedded, so that every PDF reader shows the Chinese.
// pages, when given, is set to the pages it took. Empty when the PDF could not be made.
QByteArray sheetPdf(const SheetFacts &facts, int *pages = nullptr);

// A4 portrait within the sheet's margins: for the PDF, and for the printer the dialog sets up.
QPageLayout sheetPageLayout();

// The sheet's title for a document's metadata: "Commissioning sheet, station 017".
QString sheetTitle(const SheetFacts &facts);

} // namespace quorvex::sheet
