// The sheet module: the part of quorvex that draws, loaded by "quorvex sheet" alone, so that no
// other command loads QtGui (quorvex runs on machines without a desktop and starts fast). What it
// offers, by name; the module and quorvex come from one build.
#pragma once

#include "sheet/sheet_facts.h"
#include <QByteArray>

class QCoreApplication;

namespace quorvex::sheet {

// The module's file: beside quorvex in a build tree, in quorvex's library folder when installed.
inline constexpr char ModuleFileName[] = "quorvex-sheet.so";
// Raised whenever what the functions take or give changes; quorvex refuses a module of another.
constexpr int ModuleInterface = 1;

// int (): the module's ModuleInterface.
using InterfaceFunction = int (*)();
inline constexpr char InterfaceSymbol[] = "quorvexSheetInterface";
// The application for "quorvex sheet": a QGuiApplication on the offscreen platform, which needs
// no display. argc and argv must outlive it.
using ApplicationFunction = QCoreApplication *(*)(int *argc, char **argv);
inline constexpr char ApplicationSymbol[] = "quorvexSheetApplication";
// The sheet as a PDF file's bytes and the pages it took; false when it could not be drawn (no
// QGuiApplication runs, or the page could not be painted).
using PdfFunction = bool (*)(const SheetFacts *facts, QByteArray *pdf, int *pages);
inline constexpr char PdfSymbol[] = "quorvexSheetPdf";

} // namespace quorvex::sheet
