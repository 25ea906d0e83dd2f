// The window's controls as data: kind, name, place, caption and start value of each.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvex::window {

enum class ControlKind { Group, Label, TextField, ChoiceList, SmallButton, LargeButton, Console };

struct ControlSpec {
    ControlKind kind;
    QString name;   // objectName; empty for the plain labels
    QString parent; // group name, or empty for the window itself
    int x = 0;
    int y = 0;
    int width = 0;       // 0: labels take the width of their text
    int height = 0;      // groups only; the other kinds take the height of their kind
    QString text;        // caption, label or the text the definition gives
    QStringList items;   // choice lists
    int startIndex = -1; // choice lists: the item selected at start, -1 for text only
};

// Every control of the window, parents before their children.
const QList<ControlSpec> &windowControls();

// The eleven alarm channel rows: rows 9 to 11 have no trigger (CAI) list.
constexpr int AlarmRowCount = 11;
constexpr int RowsWithTrigger = 8;
QString alarmListName(int row, const char *column); // alarmListName(3, "BJIN2") == "KG3BJIN2"
QString alarmRowButton(int row);                    // ENTER9 .. ENTER19

constexpr int WindowWidth = 842; // pixels of the client area
constexpr int WindowHeight = 696;
constexpr int WindowX = 186;
constexpr int WindowY = 30;

} // namespace quorvex::window
