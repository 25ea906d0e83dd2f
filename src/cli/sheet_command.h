// quorvex sheet PROFILE -o SHEET.pdf: the printed commissioning sheet of a profile. The drawing is
// the sheet module's, loaded for this command alone: quorvex itself stays QtCore only.
#pragma once

#include "cli/command_line.h"
#include <QCoreApplication>
#include <memory>

namespace quorvex::cli {

// The application object: for "quorvex sheet" the sheet module's, a QGuiApplication on the
// offscreen platform (no display needed); for every other command, or when the module cannot be
// loaded (the command then says why), a QCoreApplication. argc and argv must outlive it.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv);

// Reads the profile by the profile rules and writes its sheet, whole or not at all.
int runSheet(const Invocation &invocation);

} // namespace quorvex::cli
