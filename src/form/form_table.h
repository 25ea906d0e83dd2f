// The window as data: every control's kind, place, caption, items, what it shows at start and
// after Connect, when it is enabled and what may be typed into it. The window is built from this
// table, and FormCreate and Connect are loops over it.
#pragma once

#include "form/control.h"
#include "form/input_rules.h"
#include "i18n/words.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quorvex::form {

enum class ControlKind {
    Group,
    Label,
    TextField,
    ChoiceList,
    PortList, // the "COM:" list: a choice list that also offers the ports present
    SmallButton,
    MenuButton,
    LargeButton,
    Console,
    ProgressLabel,
    ProgressBar,
    StatusLine
};

// Faces other than the window's 12-pixel Arial: the red title, and two Chinese faces.
enum class Face { Window, Title, Song, Li };

// What a control shows: a list selects the item at index, or shows the text with no item
// selected when index is -1; a text field shows the text.
struct Value {
    int index = -1;
    QString text;
};

// A list item or a list's start text as shown: translated as the table's words are; the item
// itself (a profile's value) stays English in the table.
QString shownItem(const QString &item);

struct FormRow {
    ControlKind kind = ControlKind::Label;
    std::optional<Control> control; // none for the plain labels
    std::optional<Control> parent;  // the group it sits in; none for the window itself
    int x = 0;                      // pixels from the parent's top left
    int y = 0;
    int width = 0;                   // 0: a label takes the width of its text
    int height = 0;                  // the kind's own height unless the row says otherwise
    QString caption;                 // group, label and button captions, in English
    QStringList items;               // choice lists
    Value start;                     // what FormCreate shows
    std::optional<int> onConnect;    // the item a list selects when Connect opens the port
    bool enabledAtStart = true;      // buttons: enabled when FormCreate has run
    bool followsConnect = false;     // buttons: enabled while connected, disabled after disconnect
    const InputRule *rule = nullptr; // text fields with a key rule (EditNKeyPress)
    Face face = Face::Window;
    QString toolTip;          // in English
    i18n::Words captionWords; // caption and toolTip as they are translated where shown
    i18n::Words toolTipWords;
    // What the window calls a field or list: the caption that stands beside it ("Station NO.:"),
    // or for one without a caption of its own the captions that name its row and its column,
    // and its place under a column that heads several ("Alarm 3:", "[SMS/Alarm Dial>Phone]",
    // "2"). Each as the window shows it, colon and brackets included; empty for the controls
    // no caption names (buttons, the console).
    std::vector<i18n::Words> name;
};

// Every control of the window, parents before their children, in the order they are built.
const QList<FormRow> &formRows();
// The row of a control; every Control has one.
const FormRow *formRow(Control control);

// The heights a kind takes unless its row says otherwise, in pixels.
constexpr int FieldHeight = 23; // text fields and choice lists
constexpr int SmallButtonHeight = 17;
constexpr int LargeButtonHeight = 25;
constexpr int ConsoleHeight = 81;

constexpr int WindowWidth = 842; // pixels of the client area
constexpr int WindowHeight = 696;
constexpr int WindowX = 186;
constexpr int WindowY = 30;

} // namespace quorvex::form
