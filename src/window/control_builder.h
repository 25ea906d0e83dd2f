// Builds the window's controls from the form table: faces, places, captions, items, start values,
// input rules, and the actions of the Tools menu.
#pragma once

#include "form/form_table.h"
#include <QFont>
#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace quorvex::window {

struct BuiltControls {
    std::vector<QWidget *> controls; // by form::Control
    QPlainTextEdit *console = nullptr;
    QLabel *progressLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *statusLine = nullptr;
};

// Every row of the form table as a widget of the window, the console keeping its last
// consoleLines lines.
BuiltControls buildControls(QWidget *window, int consoleLines, int progressRange);

// The Tools button's menu: its actions, each by its objectName, for the window to connect.
QMenu *buildToolsMenu(QWidget *button);

// Sets a field's text or a list's item (or its text alone) as the program sets them.
void setValue(QWidget *widget, const form::FormRow &row, const form::Value &value);

// The window's face at a pixel height: Arial, or Liberation Sans with its metrics.
QFont arial(int pixels);

} // namespace quorvex::window
