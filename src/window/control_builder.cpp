// Builds the window's controls from the form table.
#include "window/control_builder.h"

#include "window/alarm_texts_dialog.h"
#include "window/button_keys.h"
#include "window/choice_list.h"
#include "window/clipped_text.h"
#include "window/port_picker.h"
#include "window/register_dialog.h"
#include "window/ruled_field.h"
#include "window/tgx26aa.h"
#include "window/unit_history_dialog.h"
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace quorvex::window {

namespace {
using form::Control;
using form::ControlKind;
using form::Face;
using form::FormRow;

// The first face of the list that this desktop has; asking for a missing face by name sends the
// font matcher through every fallback, which costs more than the window's own controls. Each face
// is looked up once: the two Chinese faces share their stand-ins.
QString installedFace(const QStringList &faces) {
    static QHash<QString, bool> installed;
    for (const QString &face : faces) {
        auto known = installed.constFind(face);
        if (known == installed.constEnd())
            known = installed.insert(face, QFontDatabase::hasFamily(face));
        if (*known)
            return face;
    }
    return faces.first();
}

QFont chinese(const QString &face, int pixels) {
    QFont font(
        installedFace({face, QStringLiteral("WenQuanYi Micro Hei"),
                       QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")}));
    font.setPixelSize(pixels);
    return font;
}

// The size QLabel::adjustSize() gives a caption on one line, measured once: QLabel measures it
// three times for its two size hints. The form's labels are plain text without frame, margin,
// indent or buddy; any other label is sized by QLabel itself.
void fitCaption(QLabel *label) {
    if (label->textFormat() != Qt::PlainText || label->frameWidth() != 0 || label->margin() != 0 ||
        label->indent() >= 0 || label->buddy() || label->wordWrap() ||
        label->alignment() != (Qt::AlignLeft | Qt::AlignVCenter) ||
        label->contentsMargins() != QMargins() || label->layoutDirection() != Qt::LeftToRight) {
        label->adjustSize();
        return;
    }
    const QRect text = label->fontMetrics().boundingRect(
        QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, label->text());
    label->resize(text.size().expandedTo(label->minimumSize()));
}

QFont faceOf(Face face) {
    switch (face) {
    case Face::Title:
        return arial(21);
    case Face::Song:
        return chinese(QStringLiteral("宋体"), 14);
    case Face::Li:
        return chinese(QStringLiteral("隶书"), 12);
    case Face::Window:
        break;
    }
    return arial(12);
}
} // namespace

QFont arial(int pixels) {
    // Liberation Sans has Arial's metrics, so the places fit where Arial is missing.
    static const QString face =
        installedFace({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

void setValue(QWidget *widget, const FormRow &row, const form::Value &value) {
    if (row.kind == ControlKind::TextField) {
        static_cast<QLineEdit *>(widget)->setText(value.text);
    } else if (row.kind == ControlKind::ChoiceList || row.kind == ControlKind::PortList) {
        auto *list = static_cast<ChoiceList *>(widget);
        if (value.index >= 0) {
            list->setItemIndex(value.index);
        } else {
            list->setCurrentIndex(-1); // the text alone, even where it is an item's text
            // A list's start text is shown as its items are; a port's name stays as it is.
            list->setText(row.kind == ControlKind::PortList ? value.text
                                                            : form::shownItem(value.text));
        }
    }
}

BuiltControls buildControls(QWidget *window, int consoleLines, int progressRange) {
    BuiltControls built;
    std::vector<QWidget *> &controls = built.controls;
    const auto control = [&controls](Control name) { return controls[size_t(name)]; };
    const QFont controlFont = arial(12);
    controls.assign(size_t(QMetaEnum::fromType<Control>().keyCount()), nullptr);
    for (const FormRow &row : form::formRows()) {
        QWidget *parent = row.parent ? control(*row.parent) : window;
        // The font comes before the content: a caption or a text measured in the window's own
        // face would be measured again, and a group's controls inherit its 12-pixel face instead
        // of each being told.
        const auto dressed = [&](auto *made) {
            if (row.face != Face::Window)
                made->setFont(faceOf(row.face));
            else if (parent == window)
                made->setFont(controlFont);
            if (row.face == Face::Title) {
                QPalette red = made->palette();
                red.setColor(QPalette::WindowText, Qt::red);
                made->setPalette(red);
            }
            return made;
        };
        QWidget *widget = nullptr;
        switch (row.kind) {
        case ControlKind::Group: {
            auto *group = dressed(new QGroupBox(parent));
            group->setTitle(row.captionWords.shown());
            widget = group;
            break;
        }
        case ControlKind::Label:
        case ControlKind::StatusLine:
        case ControlKind::ProgressLabel: {
            auto *label = new QLabel(parent);
            // Labels may show outside text (port and file names, replies): never as markup.
            label->setTextFormat(Qt::PlainText);
            dressed(label);
            if (row.kind == ControlKind::Label)
                label->setText(row.captionWords.shown());
            else if (row.kind == ControlKind::StatusLine)
                built.statusLine = label;
            else {
                built.progressLabel = label;
                label->hide();
            }
            if (row.kind != ControlKind::Label)
                showClippedTextWhole(label); // the link's state, a run's progress
            widget = label;
            break;
        }
        case ControlKind::TextField: {
            auto *edit = dressed(new RuledField(parent));
            edit->setText(row.start.text);
            widget = edit;
            break;
        }
        case ControlKind::ChoiceList:
        case ControlKind::PortList: {
            ChoiceList *list = dressed(row.kind == ControlKind::PortList ? new PortPicker(parent)
                                                                         : new ChoiceList(parent));
            // The items are shown translated and read by their index; the ports' names are
            // names.
            if (row.kind == ControlKind::PortList) {
                list->addItems(row.items);
            } else {
                QStringList shown;
                for (const QString &item : row.items)
                    shown << form::shownItem(item);
                list->addItems(shown);
                // Translated words shrink to fit rather than show cut; the table's own stay.
                if (shown != row.items)
                    list->setShrinksToFit(true);
            }
            setValue(list, row, row.start);
            widget = list;
            break;
        }
        case ControlKind::MenuButton:
        case ControlKind::SmallButton:
        case ControlKind::LargeButton: {
            auto *button = dressed(new QPushButton(parent));
            button->setAutoDefault(false);
            pressOnEnter(button);
            button->setText(row.captionWords.shown());
            if (row.kind == ControlKind::MenuButton)
                button->setMenu(buildToolsMenu(button));
            widget = button;
            break;
        }
        case ControlKind::Console:
            built.console = dressed(new QPlainTextEdit(parent));
            built.console->setReadOnly(true);
            built.console->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            built.console->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            built.console->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // The console keeps the last lines only, so a unit that never stops talking does
            // not fill the memory; a session log keeps the whole record.
            built.console->setMaximumBlockCount(consoleLines);
            widget = built.console;
            break;
        case ControlKind::ProgressBar:
            built.progressBar = dressed(new QProgressBar(parent));
            built.progressBar->setRange(0, progressRange);
            built.progressBar->setTextVisible(false);
            built.progressBar->hide();
            widget = built.progressBar;
            break;
        }
        if (row.kind == ControlKind::Label && row.width == 0)
            widget->move(row.x, row.y), fitCaption(static_cast<QLabel *>(widget));
        else
            widget->setGeometry(row.x, row.y, row.width, row.height);
        if (!row.toolTip.isEmpty())
            widget->setToolTip(row.toolTipWords.shown());
        if (row.control) {
            widget->setObjectName(form::objectName(*row.control));
            controls[size_t(*row.control)] = widget;
        }
    }
    for (const FormRow &row : form::formRows()) {
        if (row.rule)
            static_cast<RuledField *>(control(*row.control))
                ->setRule(row.rule,
                          row.rule->switchedButton
                              ? static_cast<QPushButton *>(control(*row.rule->switchedButton))
                              : nullptr);
    }
    return built;
}

// The Tools menu's texts are the window's (TGX26AA::tr): it names them again as they change.
QMenu *buildToolsMenu(QWidget *button) {
    auto *menu = new QMenu(button);
    const auto action = [&](const QString &name, const QString &text) {
        QAction *item = menu->addAction(text);
        item->setObjectName(name);
        return item;
    };
    action(QStringLiteral("AccessPassword"), TGX26AA::tr("Access password..."));
    action(QStringLiteral("LogToFile"), TGX26AA::tr("Log to file..."));
    menu->addSeparator();
    // The usual keys, also while the menu is closed: the button carries them in the window.
    const auto withKeys = [button](QAction *item, const QKeySequence &keys) {
        item->setShortcut(keys);
        button->addAction(item);
    };
    withKeys(action(QStringLiteral("OpenProfile"), TGX26AA::tr("Open profile...")),
             QKeySequence(Qt::CTRL | Qt::Key_O));
    menu->addMenu(TGX26AA::tr("Open recent"))->setObjectName(QStringLiteral("OpenRecent"));
    // Save writes to the open profile (a new one when none is open, or when the fields now hold
    // another unit's values); Save as always to a new one.
    withKeys(action(QStringLiteral("Save"), TGX26AA::tr("Save profile")),
             QKeySequence(Qt::CTRL | Qt::Key_S));
    withKeys(action(QStringLiteral("SaveProfile"), TGX26AA::tr("Save profile as...")),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The commissioning sheet of the fields, left in the unit's cabinet.
    withKeys(action(QStringLiteral("PrintSheet"), TGX26AA::tr("Print sheet...")),
             QKeySequence(Qt::CTRL | Qt::Key_P));
    // Send all as a mail is sent (it still asks first); Compare reads the unit anew, as the
    // desktop's refresh reads a view anew.
    withKeys(action(QStringLiteral("SendAll"), TGX26AA::tr("Send all")),
             QKeySequence(Qt::CTRL | Qt::Key_Return));
    action(QStringLiteral("SetClock"), TGX26AA::tr("Set clock to now on Send all"))
        ->setCheckable(true);
    withKeys(action(QStringLiteral("Compare"), TGX26AA::tr("Compare with unit")),
             QKeySequence(Qt::Key_F5));
    menu->addAction(AlarmTextsDialog::menuCaption())->setObjectName(QStringLiteral("AlarmTexts"));
    // The register of units: the runs of the unit on the port, and where runs are recorded.
    menu->addSeparator();
    menu->addAction(UnitHistoryDialog::menuCaption())->setObjectName(QStringLiteral("UnitHistory"));
    menu->addAction(RegisterDialog::menuCaption())->setObjectName(QStringLiteral("Register"));
    return menu;
}

} // namespace quorvex::window
