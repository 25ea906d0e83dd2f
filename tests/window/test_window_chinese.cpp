// The window in Chinese: every caption, button and list text fits its place in the fixed window,
// as the English ones do; the lists still select the right items where their items show in
// Chinese; and a text its place clips shows whole in its tooltip.
#include "form/form_table.h"
#include "i18n/translators.h"
#include "profile/profile_file.h"
#include "support/chinese_texts.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/clipped_text.h"
#include "window/differences_dialog.h"
#include "window/profile_actions.h"
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTranslator>

using quorvex::form::ControlKind;
using quorvex::form::FormRow;
using support::ChineseTexts;

namespace {

// A caption as the style draws it: "&Tools" shows "Tools".
QString drawnText(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

int textWidth(const QWidget *widget, const QString &text) {
    return widget->fontMetrics().horizontalAdvance(drawnText(text));
}

// Where the next control of a caption's row starts: the nearest sibling right of the caption
// whose height meets the caption's; the group's or the window's edge when none does.
int roomEnd(const QWidget *caption) {
    const QWidget *parent = caption->parentWidget();
    int end = parent->contentsRect().right() + 1;
    const QRect place = caption->geometry();
    for (const FormRow &row : quorvex::form::formRows()) {
        if (!row.control)
            continue;
        const QWidget *other =
            caption->window()->findChild<QWidget *>(quorvex::form::objectName(*row.control));
        if (!other || other == caption || other->parentWidget() != parent)
            continue;
        const QRect at(row.x, row.y, row.width, row.height);
        if (at.x() > place.x() && at.top() < place.bottom() && at.bottom() > place.top())
            end = qMin(end, at.x());
    }
    return end;
}

// Every plain caption of the form, beside its row (they have no objectName).
QList<QPair<QLabel *, const FormRow *>> captions(QWidget *window) {
    QList<QPair<QLabel *, const FormRow *>> found;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const FormRow &row : quorvex::form::formRows()) {
        if (row.kind != ControlKind::Label)
            continue;
        for (QLabel *label : labels) {
            const QWidget *parent =
                row.parent ? window->findChild<QWidget *>(quorvex::form::objectName(*row.parent))
                           : window;
            if (label->parentWidget() == parent && label->pos() == QPoint(row.x, row.y))
                found << qMakePair(label, &row);
        }
    }
    return found;
}

// A tooltip hides after a moment: the next hover starts with none.
void hideToolTip() {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        qFatal("the tooltip stays");
}

} // namespace

class TestWindowChinese : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyTextFitsItsPlace_data();
    void everyTextFitsItsPlace();
    void listsSelectTheirItemsInChinese();
    void profilesKeepTheItemsInEnglish();
    void differencesShowTheItemsAsTheListsDo();
    void clippedTextShowsWholeInItsTooltip_data();
    void clippedTextShowsWholeInItsTooltip();
    void aControlKeepsItsOwnTooltip();
    // Last: the translators stay installed for the rest of the program.
    void theTranslatorsOfAChineseLocaleTranslateTheWindow();
};

void TestWindowChinese::init() {
    QToolTip::hideText();
}

void TestWindowChinese::cleanup() {
    QToolTip::hideText();
}

void TestWindowChinese::everyTextFitsItsPlace_data() {
    QTest::addColumn<bool>("chinese");
    QTest::newRow("English") << false;
    QTest::newRow("Chinese") << true;
}

void TestWindowChinese::everyTextFitsItsPlace() {
    QFETCH(bool, chinese);
    ChineseTexts texts(chinese);
    WindowFixture f;
    QWidget *window = f.window.get();
    if (chinese) // the texts are the translation's, not the table's English
        QCOMPARE(f.button(Control::Opencom)->text(), QStringLiteral("连接"));

    // A caption ends before the next control of its row, inside its group.
    const auto labels = captions(window);
    QVERIFY(labels.size() > 40);
    for (const auto &[label, row] : labels) {
        const int end = label->x() + textWidth(label, label->text());
        QVERIFY2(end <= roomEnd(label), qPrintable(QStringLiteral("%1 ends at %2, room to %3")
                                                       .arg(label->text())
                                                       .arg(end)
                                                       .arg(roomEnd(label))));
    }

    for (const FormRow &row : quorvex::form::formRows()) {
        if (!row.control)
            continue;
        QWidget *widget = f.window->control(*row.control);
        const QString name = quorvex::form::objectName(*row.control);
        switch (row.kind) {
        case ControlKind::Group: {
            // The title stands on the frame, between its corners.
            auto *group = static_cast<QGroupBox *>(widget);
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            QVERIFY2(title.right() < group->width() - 8, qPrintable(group->title()));
            break;
        }
        case ControlKind::SmallButton:
        case ControlKind::LargeButton:
        case ControlKind::MenuButton: {
            // A translated text within the button's width less its frame (and the menu's arrow).
            // The names kept in every language (KG1SET, SENDSMS) are as they always were.
            auto *button = static_cast<QPushButton *>(widget);
            if (button->text() == row.caption)
                break;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QStyle *style = button->style();
            int room =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
                style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            if (button->menu())
                room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
            const int width = textWidth(button, button->text());
            QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 pixels, room %4")
                                                   .arg(name, button->text())
                                                   .arg(width)
                                                   .arg(room)));
            break;
        }
        case ControlKind::ChoiceList: {
            // Any item may be the one shown: each translated item shows whole in the list's text
            // box, in a smaller size of its font where it must (never cut to a word that reads as
            // another: "2小" for "2小时"). The unit's own words (ALM1PH, STATUS) and the English
            // items are as the window always showed them, some wider than their box; a clipped
            // one shows whole in its tooltip.
            auto *list = static_cast<quorvex::window::ChoiceList *>(widget);
            QCOMPARE(list->count(), row.items.size());
            for (int item = 0; item < list->count(); ++item) {
                if (list->itemText(item) == row.items[item])
                    continue;
                const QFont fitted = list->fittedFont(list->itemText(item));
                QVERIFY(QFontInfo(fitted).pixelSize() >=
                        quorvex::window::ChoiceList::MinimumPixels);
                const int width =
                    QFontMetrics(fitted).horizontalAdvance(drawnText(list->itemText(item)));
                QVERIFY2(width <= list->textRoom(),
                         qPrintable(QStringLiteral("%1 \"%2\": %3 pixels, room %4")
                                        .arg(name, list->itemText(item))
                                        .arg(width)
                                        .arg(list->textRoom())));
            }
            break;
        }
        default:
            break;
        }
    }
}

// Typed text, the start text, Connect, a read-back and a comparison's "take" select the same
// items in Chinese as in English.
void TestWindowChinese::listsSelectTheirItemsInChinese() {
    ChineseTexts texts(true);
    WindowFixture f;
    quorvex::window::ChoiceList *upload = f.list(Control::UPTIME1);
    QCOMPARE(upload->text(), QStringLiteral("2小时")); // the start text, no item selected
    QCOMPARE(upload->itemIndex(), -1);
    QCOMPARE(f.list(Control::OUT1FALSE)->text(), QStringLiteral("闭合"));
    QCOMPARE(f.list(Control::OUT1FALSE)->itemIndex(), 0);
    QCOMPARE(f.list(Control::NOMS)->text(), QStringLiteral("STATUS")); // the unit's own words
    QCOMPARE(f.list(Control::CHBJIN)->itemText(8), QStringLiteral("POWBL"));

    // Typed as shown and confirmed with Enter, a text selects its item; the English word does
    // not, as a word that is no item never does.
    upload->makeEditable();
    upload->lineEdit()->clear();
    upload->lineEdit()->insert(QStringLiteral("12小时")); // as an input method commits it
    QTest::keyClick(upload->lineEdit(), Qt::Key_Return);
    QCOMPARE(upload->itemIndex(), 8);
    upload->lineEdit()->clear();
    QTest::keyClicks(upload->lineEdit(), QStringLiteral("12hour"));
    QCOMPARE(upload->itemIndex(), -1);

    f.list(Control::SPREALCOM)->setText(QStringLiteral("ttyQ9")); // no such port: it fails
    f.window->OpencomClick(); // and the lists take their items all the same
    QCOMPARE(upload->itemIndex(), 5);
    QCOMPARE(upload->text(), QStringLiteral("2小时"));
    f.window->OpencomClick();

    emit f.window->session().fieldWrites(
        {{Control::UPTIME2, 13}, {Control::OUT2FALSE, 1}, {Control::UPTIME1, 0}});
    QCOMPARE(f.list(Control::UPTIME2)->text(), QStringLiteral("1个月"));
    QCOMPARE(f.list(Control::UPTIME2)->itemIndex(), 13);
    QCOMPARE(f.list(Control::OUT2FALSE)->text(), QStringLiteral("断开"));
    QCOMPARE(upload->text(), QStringLiteral("不上传"));

    quorvex::profile::Profile unit = f.window->profiles().windowProfile();
    QVERIFY(unit.setIndex(Control::UPTIME1, 9));
    f.window->profiles().take(unit);
    QCOMPARE(upload->itemIndex(), 9);
    QCOMPARE(upload->text(), QStringLiteral("1天"));
}

// A profile holds the items as the table writes them, whatever the window shows.
void TestWindowChinese::profilesKeepTheItemsInEnglish() {
    ChineseTexts texts(true);
    QTemporaryDir dir;
    WindowFixture f;
    quorvex::profile::Profile site = f.window->profiles().windowProfile();
    QVERIFY(site.setText(Control::Edit1, QStringLiteral("017")));
    QVERIFY(site.setText(Control::Edit14, QStringLiteral("11.5")));
    QVERIFY(site.setIndex(Control::UPTIME1, 8));
    QVERIFY(site.setIndex(Control::UPTIME2, 1));
    const QString path = dir.filePath(QStringLiteral("site.profile"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(quorvex::profile::writeProfile(site)) > 0);
    file.close();
    QVERIFY(quorvex::profile::writeProfile(site).contains("12hour"));

    f.window->openProfileFile(path);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
    QCOMPARE(f.list(Control::UPTIME1)->text(), QStringLiteral("12小时"));
    QCOMPARE(f.list(Control::UPTIME1)->itemIndex(), 8);
    QCOMPARE(f.list(Control::UPTIME2)->text(), QStringLiteral("5分钟"));

    const QString copy = dir.filePath(QStringLiteral("copy.profile"));
    QCOMPARE(f.window->profiles().saveProfile(copy), std::nullopt);
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), quorvex::profile::writeProfile(site));
}

// Compare's list and the marks name a setting by the window's Chinese label (the key in the
// row's tooltip) and a list's value as the list shows it.
void TestWindowChinese::differencesShowTheItemsAsTheListsDo() {
    ChineseTexts texts(true);
    WindowFixture f;
    const quorvex::profile::Difference upload{QStringLiteral("controlCentre1.uploadPeriod"),
                                              Control::UPTIME1, QStringLiteral("2hour"),
                                              QStringLiteral("12hour")};
    const quorvex::profile::Difference station{QStringLiteral("station"), Control::Edit1,
                                               QStringLiteral("2hour"), QStringLiteral("042")};
    quorvex::window::DifferencesDialog &dialog = f.window->differences();
    dialog.show({upload, station});
    QCOMPARE(dialog.table()->item(0, 0)->text(), QStringLiteral("监控中心1 上传周期"));
    QCOMPARE(dialog.table()->item(0, 0)->toolTip(), upload.key);
    QCOMPARE(dialog.table()->item(1, 0)->text(), QStringLiteral("站号"));
    QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("2小时"));
    QCOMPARE(dialog.table()->item(0, 2)->text(), QStringLiteral("12小时"));
    QCOMPARE(dialog.table()->item(1, 1)->text(), QStringLiteral("2hour")); // a field's text
    QCOMPARE(quorvex::window::notHeldText(upload, {}),
             QStringLiteral("监控中心1 上传周期：已发送 2小时，设备中为 12小时"));
    dialog.hide();
}

void TestWindowChinese::clippedTextShowsWholeInItsTooltip_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("clipped");
    const QString longPort =
        QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00");
    QTest::newRow("a long port name") << false << longPort << true;
    QTest::newRow("a long port name, Chinese") << true << longPort << true;
    QTest::newRow("a port name that fits") << false << QStringLiteral("ttyQ9") << false;
    QTest::newRow("a port name that fits, Chinese") << true << QStringLiteral("ttyQ8") << false;
}

// The "COM:" field, the status line and a list show a text their place clips whole on hover,
// as plain text; a text that fits shows no tooltip.
void TestWindowChinese::clippedTextShowsWholeInItsTooltip() {
    QFETCH(bool, chinese);
    QFETCH(QString, port);
    QFETCH(bool, clipped);
    ChineseTexts texts(chinese);
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const auto hover = [](QWidget *widget) {
        hideToolTip();
        const QPoint at = widget->rect().center();
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    quorvex::window::ChoiceList *com = f.list(Control::SPREALCOM);
    com->setText(port);
    QCOMPARE(hover(com), clipped ? port : QString());
    com->makeEditable(); // the operator has reached it: the text box gets the pointer first
    QHelpEvent onText(QEvent::ToolTip, QPoint(4, 4), com->lineEdit()->mapToGlobal(QPoint(4, 4)));
    hideToolTip();
    QCoreApplication::sendEvent(com->lineEdit(), &onText);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), clipped ? port : QString());

    // The status line names the port that could not be opened.
    f.window->OpencomClick();
    QLabel *status = f.window->statusLine();
    const bool statusClipped =
        status->fontMetrics().horizontalAdvance(status->text()) > status->width();
    QCOMPARE(statusClipped, clipped);
    if (statusClipped)
        QCOMPARE(hover(status), status->text());

    // A list's typed text, and markup shown as itself.
    quorvex::window::ChoiceList *channel = f.list(Control::CHBJIN);
    const QString typed = clipped ? QStringLiteral("<b>IN1 and the door of the north gate</b>")
                                  : QStringLiteral("IN1");
    channel->setText(typed);
    const QString shown = hover(channel);
    if (clipped) {
        QTextDocument document;
        document.setHtml(shown);
        QCOMPARE(document.toPlainText(), typed);
    } else {
        QCOMPARE(shown, QString());
    }
    QCOMPARE(quorvex::window::clippedText(channel, channel->rect().center()),
             clipped ? typed : QString());
}

// A control with a tooltip of its own keeps it, clipped or not; a drop-down's item wider than
// its place shows whole.
void TestWindowChinese::aControlKeepsItsOwnTooltip() {
    ChineseTexts texts(true);
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    quorvex::window::ChoiceList *trigger = f.list(Control::KG3CAI);
    trigger->setText(QStringLiteral("a trigger typed far wider than the list"));
    const QPoint at = trigger->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, trigger->mapToGlobal(at));
    QCoreApplication::sendEvent(trigger, &event);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), trigger->toolTip());
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("报警3的触发方式")));

    // The drop-down's items: one wider than the drop-down shows whole, one that fits shows none.
    quorvex::window::ChoiceList *upload = f.list(Control::UPTIME1);
    upload->addItem(QStringLiteral("an item far wider than any drop-down of this list"));
    upload->showPopup();
    QAbstractItemView *items = upload->view();
    QTRY_VERIFY(items->isVisible());
    items->setFixedWidth(upload->width());
    const auto itemTip = [items](int row) {
        hideToolTip();
        const QPoint at = items->visualRect(items->model()->index(row, 0)).center();
        QHelpEvent hover(QEvent::ToolTip, at, items->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(items->viewport(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(itemTip(upload->count() - 1), upload->itemText(upload->count() - 1));
    QCOMPARE(itemTip(1), QString());
    upload->hidePopup();
}

// What the program installs under zh_CN gives the window its Chinese, Qt's buttons too.
void TestWindowChinese::theTranslatorsOfAChineseLocaleTranslateTheWindow() {
    QVERIFY(quorvex::i18n::installTranslators(QLocale(QLocale::Chinese, QLocale::China)));
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvex 设置程序"));
    QCOMPARE(f.button(Control::Button1)->text(), QStringLiteral("读取参数"));
    QCOMPARE(f.window->toolsAction(QStringLiteral("SendAll"))->text(), QStringLiteral("全部发送"));
    QCOMPARE(f.list(Control::UPTIME2)->itemText(0), QStringLiteral("不上传"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

QUORVEX_TEST_MAIN(TestWindowChinese)
#include "test_window_chinese.moc"
