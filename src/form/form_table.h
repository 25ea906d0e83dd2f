// The window as data: every control's kind, place, caption, items, what it shows at start and
// after Connect, when it is enabled and what may be typed into it. The window is built from this
// table, and FormCreate and Connect are loops over it.
#pragma once

#include "form/control.h"
#include "form/input_rules.h"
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

// The translation context of the table's words: its captions, tooltips and list items are marked
// with QT_TRANSLATE_NOOP("quorvex::form::FormTable", ...) and translated where the window shows
// them.
inline constexpr char TextContext[] = "quorvex::form::FormTable";

// A caption or tooltip as the table writes it: its English source, and the values of its %1, %2,
// each a text of its own (an alarm row's name) or a value no translation has (a digit, a keyword).
struct Words {
    Words() = default;
    Words(const char *text) : source(QString::fromUtf8(text)) {}
    Words(QString text, std::vector<Words> values = {})
        : source(std::move(text)), args(std::move(values)) {}
    QString source;
    std::vector<Words> args;
};
// The words in English, as the table's caption and toolTip hold them.
QString english(const Words &words);
// The words as the window shows them: each text translated in TextContext, then the values put in.
QString shown(const Words &words);
// A list item or a list's start text as shown: translated in TextContext; the item itself (a
// profile's value) stays English in the table.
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
    QString toolTip;    // in English
    Words captionWords; // caption and toolTip as they are translated where shown
    Words toolTipWords;
    // What the window calls a field or list: the caption that stands beside it ("Station NO.:"),
    // or for one without a caption of its own the captions that name its row and its column,
    // and its place under a column that heads several ("Alarm 3:", "[SMS/Alarm Dial>Phone]",
    // "2"). Each as the window shows it, colon and brackets included; empty for the controls
    // no caption names (buttons, the console).
    std::vector<Words> name;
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
