// The window itself: its fields and start values, Connect and the buttons it switches, the lost
// line, the error text rule and the receive path into the console.
#include "form/form_table.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/control_builder.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <algorithm>

using quorvex::window::ChoiceList;
using quorvex::window::errorMessageText;

namespace {
// The names of the 40 buttons whose enabled state the tests compare. Each is looked up through
// controlNamed(), so a misspelled name stops the test program instead of being passed over.
QStringList allButtons() {
    QStringList names;
    for (int i = 1; i <= 19; ++i)
        names << QStringLiteral("ENTER%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("Button%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("PARAMER%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("OUTKONG%1").arg(i);
    names << "READTEXT"
          << "SETTEXT"
          << "STATUS"
          << "SENDMS"
          << "CLEAREIVE"
          << "CLEARMS"
          << "Opencom";
    return names;
}

// Collects what is disabled across the whole list of buttons. Comparing the full set shows a
// button that is wrongly disabled as well as one that is wrongly enabled.
QSet<QString> disabledButtons(const WindowFixture &f) {
    QSet<QString> disabled;
    for (const QString &name : allButtons()) {
        if (!f.button(name)->isEnabled())
            disabled.insert(name);
    }
    return disabled;
}

// Buttons that Connect switches, as the operator sees them after start.
QSet<QString> disabledAtStart() {
    // These 9 names, the 19 ENTER buttons and the 4 PARAMER buttons make 32 of the 40. The other
    // 8, Button1, Button4, Button5, Button6, SENDMS, CLEAREIVE, CLEARMS and Opencom, can be
    // pressed before any Connect.
    QSet<QString> names{"READTEXT", "SETTEXT", "STATUS",  "OUTKONG1", "OUTKONG2",
                        "OUTKONG3", "Button2", "Button3", "Button7"};
    for (int i = 1; i <= 19; ++i)
        names.insert(QStringLiteral("ENTER%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        names.insert(QStringLiteral("PARAMER%1").arg(i));
    return names;
}
} // namespace

// Qt Test runs each private slot as a test and calls it once for each row of the slot of the same
// name ending in _data. The tests that need a window build their own WindowFixture, so typed text,
// timers and recorded errors do not pass from one test or row to the next.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void windowFrame();
    void placesOfControls_data();
    void placesOfControls();
    void startTexts_data();
    void startTexts();
    void startLists_data();
    void startLists();
    void alarmRowsStartAndOrder();
    void enabledStates_data();
    void enabledStates();
    void connectSelectsListsEveryTime();
    void consoleClearedOnDisconnectOnly();
    void choiceListTypedTextHasNoIndex();
    void choiceListIndexOutOfRange();
    void choiceListDropDownTakesItsFont_data();
    void choiceListDropDownTakesItsFont();
    void captionsFitTheirText();
    void firstClickIntoAnUntouchedList_data();
    void firstClickIntoAnUntouchedList();
    void failedConnectLooksConnected_data();
    void failedConnectLooksConnected();
    void lostLineIsReportedOnceAndReconnects();
    void errorMessageTextRule_data();
    void errorMessageTextRule();
    void timersAtStart();
    void receivePath_data();
    void receivePath();
    void receiveAppendsAndKeepsLastReply();
    void chunkAtStepZeroEndsAppendMode();
    void consoleKeepsItsLastLines();
    void clearReceiveBufferTouchesOnlyConsole();
    void chunkFromTheLineReachesTheConsole();
};

void TestWindow::windowFrame() {
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvex Setup Program"));
    QCOMPARE(f.window->size(), QSize(842, 696));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize()); // fixed: no resizing
    QCOMPARE(f.window->pos(), QPoint(186, 30));
    QCOMPARE(f.window->objectName(), QStringLiteral("GX26AA"));
    // The title is a plain label outside the fixture's lookups, so it is found by its object name;
    // a null result must stop the test before the label is read.
    auto *title = f.window->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Quorvex Setup"));
    QCOMPARE(title->font().pixelSize(), 21);
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(f.field("Edit1")->font().pixelSize(), 12);
    QCOMPARE(f.field("Edit5")->font().pixelSize(), 12);
    QCOMPARE(f.button("ENTER1")->font().pixelSize(), 14);
}

// The geometry is relative to the parent named in the row. Button1 at (640, 8) in GroupBox1, which
// itself stands at (8, 32), is at (648, 40) in the window. An empty caption means that the caption
// is not checked.
void TestWindow::placesOfControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("SPREALCOM") << "SPREALCOM"
                               << "GX26AA" << QRect(536, 8, 73, 23) << "";
    QTest::newRow("Opencom") << "Opencom"
                             << "GX26AA" << QRect(624, 8, 73, 25) << "Connect";
    QTest::newRow("Button5") << "Button5"
                             << "GX26AA" << QRect(704, 8, 81, 25) << "TEST CONT";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "GX26AA" << QRect(8, 32, 809, 185) << "";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "GX26AA" << QRect(8, 216, 649, 305) << "";
    QTest::newRow("GroupBox4") << "GroupBox4"
                               << "GX26AA" << QRect(664, 216, 153, 305) << "";
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "GX26AA" << QRect(8, 520, 809, 73) << "";
    QTest::newRow("Edit4") << "Edit4"
                           << "GroupBox1" << QRect(272, 16, 81, 23) << "";
    QTest::newRow("Button1") << "Button1"
                             << "GroupBox1" << QRect(640, 8, 105, 25) << "Read  parameter";
    QTest::newRow("ENTER6") << "ENTER6"
                            << "GroupBox1" << QRect(560, 72, 33, 17) << "SET";
    QTest::newRow("UPTIME2") << "UPTIME2"
                             << "GroupBox1" << QRect(696, 40, 57, 23) << "";
    QTest::newRow("Edit13") << "Edit13"
                            << "GroupBox1" << QRect(304, 152, 425, 23) << "";
    QTest::newRow("SENDMS") << "SENDMS"
                            << "GroupBox1" << QRect(736, 152, 65, 25) << "SENDSMS";
    QTest::newRow("KG1CAI") << "KG1CAI"
                            << "GroupBox3" << QRect(88, 32, 49, 23) << "";
    QTest::newRow("KG3BJIN2") << "KG3BJIN2"
                              << "GroupBox3" << QRect(328, 80, 41, 23) << "";
    QTest::newRow("KG11OUT3") << "KG11OUT3"
                              << "GroupBox3" << QRect(536, 272, 49, 23) << "";
    QTest::newRow("ENTER17") << "ENTER17"
                             << "GroupBox3" << QRect(592, 224, 49, 17) << "AD0SET";
    QTest::newRow("ENTER16") << "ENTER16"
                             << "GroupBox3" << QRect(592, 200, 49, 17) << "KG8SET";
    QTest::newRow("OUTKONG3") << "OUTKONG3"
                              << "GroupBox4" << QRect(72, 224, 73, 17) << "Relay 3 Test";
    QTest::newRow("Edit12") << "Edit12"
                            << "GroupBox4" << QRect(8, 272, 41, 23) << "";
    QTest::newRow("CHBJIN") << "CHBJIN"
                            << "GroupBox2" << QRect(248, 11, 73, 23) << "";
    QTest::newRow("Edit5") << "Edit5"
                           << "GroupBox2" << QRect(8, 40, 785, 20) << "";
    QTest::newRow("Memo1") << "Memo1"
                           << "GX26AA" << QRect(8, 608, 585, 81) << "";
    QTest::newRow("CLEAREIVE") << "CLEAREIVE"
                               << "GX26AA" << QRect(616, 672, 145, 17) << "Receiving Buffer Clear";
    QTest::newRow("PARAMER4") << "PARAMER4"
                              << "GX26AA" << QRect(712, 648, 97, 17) << "RESET";
}

void TestWindow::placesOfControls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    WindowFixture f;
    // The search goes through all levels of children, so the parent is compared separately;
    // otherwise a control in the wrong group box could pass with the right coordinates.
    auto *widget = f.window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // Give a caption only in rows for push buttons: the cast yields null for another kind of
    // widget, and the text is read from it without a test.
    if (!caption.isEmpty())
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), caption);
}

// The row's name is the control's name, so a failure report says which field started with the
// wrong text.
void TestWindow::startTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char *, const char *>> texts{
        {"Edit1", ""},       {"Edit4", ""},       {"Edit7", ""},       {"Edit2", ""},
        {"Edit3", ""},       {"Edit6", "NUL"},    {"Edit15", "NUL"},   {"Edit9", "NUL"},
        {"Edit8", "NUL"},    {"Edit14", ""},      {"Edit18", "5.000"}, {"Edit19", "1.000"},
        {"Edit20", "5.000"}, {"Edit21", "00000"}, {"Edit22", "5.000"}, {"Edit23", "1.000"},
        {"Edit24", "5.000"}, {"Edit25", "00000"}, {"Edit13", ""},      {"Edit10", "0000"},
        {"Edit11", "0000"},  {"Edit12", "0000"},  {"Edit5", ""}};
    for (const auto &[name, text] : texts)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text);
}

void TestWindow::startTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowFixture f;
    QCOMPARE(f.field(name)->text(), text);
}

// An index of -1 beside a text means that the list shows the text without having an item selected.
// UPTIME1 starts so with "2hour", although its item 5 reads the same; AD1BAOJEN really has item 1
// selected.
void TestWindow::startLists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // Fourteen periods, index 0 to 13, with "2hour" at 5. The empty items added below give UPTIME1
    // 16 items and UPTIME2 17, and the tests of index limits rely on that difference.
    const QStringList periods{"NO UP", "5min",   "15min", "30min", "1hour", "2hour", "3hour",
                              "6hour", "12hour", "1day",  "2day",  "7day",  "15day", "1month"};
    QTest::newRow("SPREALCOM") << "SPREALCOM" << -1 << "COM1"
                               << QStringList{"COM1", "COM2", "COM3", "COM4", "COM5"};
    QTest::newRow("UPTIME1") << "UPTIME1" << -1 << "2hour" << periods + QStringList{"", ""};
    QTest::newRow("UPTIME2") << "UPTIME2" << -1 << "2hour" << periods + QStringList{"", "", ""};
    QTest::newRow("AD1BAOJEN") << "AD1BAOJEN" << 1 << "1" << QStringList{"0", "1"};
    QTest::newRow("AD2BAOJEN") << "AD2BAOJEN" << 1 << "1" << QStringList{"0", "1"};
    QTest::newRow("ALMPH") << "ALMPH" << 0 << "ALM1PH"
                           << QStringList{"ALM1PH", "ALM2PH", "ALM3PH", "ALM4PH"};
    QTest::newRow("NOMS") << "NOMS" << -1 << "STATUS"
                          << QStringList{"STATUS", "IN1", "IN2",    "IN3",   "IN4",   "IN5",  "IN6",
                                         "IN7",    "IN8", "EXESMS", "ADPOW", "ADCH1", "ADCH2"};
    QTest::newRow("CHBJIN") << "CHBJIN" << -1 << "IN1"
                            << QStringList{"IN1", "IN2", "IN3",   "IN4",   "IN5",   "IN6",
                                           "IN7", "IN8", "POWBL", "ADCH1", "ADCH2", ""};
    for (const char *relay : {"OUT1FALSE", "OUT2FALSE", "OUT3FALSE"})
        QTest::newRow(relay) << relay << 0 << "Close" << QStringList{"Close", "Open"};
}

void TestWindow::startLists() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    WindowFixture f;
    ChoiceList *list = f.list(name);
    QCOMPARE(list->itemIndex(), index);
    QCOMPARE(list->text(), text);
    // The items are read back in order and compared as one list, so a missing, extra or misplaced
    // item fails, the empty ones at the end included.
    QStringList actual;
    for (int i = 0; i < list->count(); ++i)
        actual << list->itemText(i);
    QCOMPARE(actual, items);
    list->makeEditable(); // as when the operator reaches it: the same index and text
    QVERIFY(list->isEditable());
    QCOMPARE(list->itemIndex(), index);
    QCOMPARE(list->text(), text);
}

// Eleven alarm rows are checked, but only rows 1 to 8 have a CAI list; rows 9 to 11 must not have
// one.
void TestWindow::alarmRowsStartAndOrder() {
    WindowFixture f;
    for (int row = 1; row <= 11; ++row) {
        const bool trigger = row <= 8;
        // Looked up with findChild(), which gives null for a list that is not there. The fixture's
        // list() cannot test for absence, since an unknown name ends the whole program.
        QCOMPARE(f.window->findChild<ChoiceList *>(alarmListName(row, "CAI")) != nullptr, trigger);
        if (trigger) {
            ChoiceList *cai = f.list(alarmListName(row, "CAI"));
            QCOMPARE(cai->itemIndex(), 1);
            QCOMPARE(cai->text(), QStringLiteral("NP"));
        }
        for (const char *column : {"SCS1", "SCS2"})
            QCOMPARE(f.list(alarmListName(row, column))->itemIndex(), 1);
        for (const char *column : {"BJIN1", "BJIN2", "BJIN3", "BJIN4", "OUT1", "OUT2", "OUT3"})
            QCOMPARE(f.list(alarmListName(row, column))->itemIndex(), 0);
        QCOMPARE(f.list(alarmListName(row, "BJIN4"))->count(), 4);
    }
}

// Each row gives a series of presses and the exact set of buttons that must be disabled after the
// last one.
void TestWindow::enabledStates_data() {
    QTest::addColumn<QStringList>("presses"); // "connect", "disconnect", "fail"
    QTest::addColumn<QSet<QString>>("disabled");
    QSet<QString> afterDisconnect = disabledAtStart();
    // Disconnecting does not bring back the start state: Button6 can be pressed at the start but
    // not after a disconnect, so 33 buttons are disabled instead of 32.
    afterDisconnect.insert(QStringLiteral("Button6"));
    const QSet<QString> afterConnect{"Button2", "Button3"};
    QTest::newRow("after start") << QStringList{} << disabledAtStart();
    QTest::newRow("after connecting") << QStringList{"connect"} << afterConnect;
    QTest::newRow("after disconnecting") << QStringList{"connect", "disconnect"} << afterDisconnect;
    // A failed open leaves the same buttons usable as a successful one, so both rows expect the
    // same set.
    QTest::newRow("after a failed connect") << QStringList{"fail"} << afterConnect;
    QTest::newRow("failed, then pressed again")
        << QStringList{"fail", "disconnect"} << afterDisconnect;
    QTest::newRow("reconnected") << QStringList{"connect", "disconnect", "connect"} << afterConnect;
}

// Plays the presses of the row on one window. "connect" and "fail" type a port before they press
// the button; "disconnect" presses it with the port text left as it is.
void TestWindow::enabledStates() {
    QFETCH(QStringList, presses);
    QFETCH(QSet<QString>, disabled);
    PtyPair pty;
    WindowFixture f;
    for (const QString &press : presses) {
        if (press == QLatin1String("fail"))
            f.connectTo(QStringLiteral("/dev/quorvex-no-such-port"));
        else if (press == QLatin1String("connect"))
            f.connectTo(pty.path());
        else
            f.window->OpencomClick();
    }
    QCOMPARE(disabledButtons(f), disabled);
    // Each press flips the connected state, whether or not the port opened, so an odd number of
    // presses ends connected: {"fail"} is connected, {"fail", "disconnect"} is not.
    QCOMPARE(f.window->Connected(), presses.size() % 2 == 1);
    // The link itself is open only when that last press also found a real port. The size is tested
    // first, so last() is not called on the empty list of the first row.
    QCOMPARE(f.link.isOpen(),
             presses.size() % 2 == 1 && presses.last() == QLatin1String("connect"));
    // The caption stays the same in the connected state too, so it cannot be used to tell the two
    // states apart.
    QCOMPARE(f.button("Opencom")->text(), QStringLiteral("Connect"));
}

// Connect puts the lists back to fixed items, whatever they showed before. The test moves them
// away by index and by typed text, connects, and then does it again on a second connect.
void TestWindow::connectSelectsListsEveryTime() {
    PtyPair pty;
    WindowFixture f;
    f.list("UPTIME1")->setItemIndex(13);
    f.list("UPTIME2")->setText(QStringLiteral("typed"));
    f.list("ALMPH")->setItemIndex(3);
    // After this press "2hour" is a selected item with index 5, unlike at the start, where the
    // same text had index -1.
    f.connectTo(pty.path());
    QCOMPARE(f.list("UPTIME1")->itemIndex(), 5);
    QCOMPARE(f.list("UPTIME1")->text(), QStringLiteral("2hour"));
    QCOMPARE(f.list("UPTIME2")->itemIndex(), 5);
    QCOMPARE(f.list("ALMPH")->itemIndex(), 0);
    QCOMPARE(f.list("CHBJIN")->itemIndex(), 0);
    QCOMPARE(f.list("NOMS")->itemIndex(), 0);
    // This press disconnects. The lists are reset by the connecting press further down, which must
    // bring UPTIME1 back from 9, "1day", to 5.
    f.window->OpencomClick();
    f.list("UPTIME1")->setItemIndex(9); // as a read-back would
    f.window->OpencomClick();
    QCOMPARE(f.list("UPTIME1")->itemIndex(), 5);
    QCOMPARE(f.list("SPREALCOM")->text(), pty.path()); // never set by the program
}

void TestWindow::consoleClearedOnDisconnectOnly() {
    PtyPair pty;
    WindowFixture f;
    // The chunk is handed straight to the receive handler, so the console has text before a port
    // is open. Connecting must keep that text and the next press must clear it.
    f.window->Comm1ReceiveData("SN OK");
    f.connectTo(pty.path());
    QCOMPARE(f.console(), QStringLiteral("SN OK"));
    f.window->OpencomClick();
    QCOMPARE(f.console(), QString());
}

void TestWindow::choiceListTypedTextHasNoIndex() {
    WindowFixture f;
    f.window->show();
    // Qt gives a widget the keyboard focus only in an active window; without this wait setFocus()
    // might not make the list editable in time for the checks.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ChoiceList *list = f.list("ALMPH");
    QCOMPARE(list->itemIndex(), 0);
    QVERIFY(!list->isEditable()); // built light; the text box comes when the operator arrives
    list->setFocus();
    QVERIFY(list->isEditable());
    QCOMPARE(list->itemIndex(), 0);
    QCOMPARE(list->text(), QStringLiteral("ALM1PH"));
    // With the old text selected, the first key replaces it; otherwise the typed letters would be
    // added to "ALM1PH".
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("ALM9PH"));
    QCOMPARE(list->text(), QStringLiteral("ALM9PH"));
    // The typed text matches no item, so the index must drop to -1 and not stay at the item shown
    // before.
    QCOMPARE(list->itemIndex(), -1);
    list->setItemIndex(2);
    QCOMPARE(list->itemIndex(), 2);
    QCOMPARE(list->text(), QStringLiteral("ALM3PH"));
    // A list that shows a text of no item keeps it when it becomes editable.
    ChoiceList *period = f.list("UPTIME1");
    period->setFocus();
    QCOMPARE(period->text(), QStringLiteral("2hour"));
    QCOMPARE(period->itemIndex(), -1);
}

// ALMPH has four items, 0 to 3, so -1, 4 and 99 lie below, just past and far past the range. Each
// must clear both the selection and the text.
void TestWindow::choiceListIndexOutOfRange() {
    WindowFixture f;
    for (int index : {-1, 4, 99}) {
        ChoiceList *list = f.list("ALMPH");
        // A valid item is selected first in each round, so that the index of -1 comes from the
        // call under test and is not left over from the round before.
        list->setItemIndex(1);
        list->setItemIndex(index);
        QCOMPARE(list->itemIndex(), -1);
        QCOMPARE(list->text(), QString());
    }
    // The last, empty items are ordinary items with their own index.
    f.list("UPTIME1")->setItemIndex(15);
    QCOMPARE(f.list("UPTIME1")->itemIndex(), 15);
    f.list("UPTIME2")->setItemIndex(16);
    QCOMPARE(f.list("UPTIME2")->itemIndex(), 16);
    // The same number that selects the last of UPTIME2's 17 items is one past the end of UPTIME1's
    // 16, so here it clears the selection.
    f.list("UPTIME1")->setItemIndex(16);
    QCOMPARE(f.list("UPTIME1")->itemIndex(), -1);
}

// The rows vary what exists when the font is set: no drop-down yet, a drop-down already built, or
// a text box already in place.
void TestWindow::choiceListDropDownTakesItsFont_data() {
    QTest::addColumn<bool>("dropDownFirst");
    QTest::addColumn<bool>("editable");
    // The window gives its lists their font before their drop-downs exist; later, the desktop or
    // the operator's first click may have built them.
    QTest::newRow("font before the drop-down") << false << false;
    QTest::newRow("font after the drop-down") << true << false;
    QTest::newRow("font on an editable list") << false << true;
}

void TestWindow::choiceListDropDownTakesItsFont() {
    QFETCH(bool, dropDownFirst);
    QFETCH(bool, editable);
    QWidget parent;
    // The parent's 14 pixels are what the list inherits. A part that misses the later change to 12
    // would still show 14, which makes the fault visible.
    parent.setFont(quorvex::window::arial(14));
    auto *list = new ChoiceList(&parent);
    list->addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
    // Asking Qt for the view builds the drop-down if there is none, so this line prepares the case
    // as well as checking the inherited size.
    if (dropDownFirst)
        QCOMPARE(list->view()->font().pixelSize(), 14);
    if (editable)
        list->makeEditable();
    list->setFont(quorvex::window::arial(12));
    QCOMPARE(list->font().pixelSize(), 12);
    // In the rows that have not asked for the view before, this call may be what builds it, so a
    // late drop-down must pick up the 12 pixels as well.
    QCOMPARE(list->view()->font().pixelSize(), 12);
    if (editable)
        QCOMPARE(list->lineEdit()->font().pixelSize(), 12);
}

void TestWindow::captionsFitTheirText() {
    // A caption placed without a width is as wide and as high as its text, as adjustSize() makes
    // it, in every face the window uses.
    WindowFixture f;
    // Counts the captions that were really compared. Without the check at the end, a table with no
    // matching rows would let the test pass without testing anything.
    int fitted = 0;
    for (const quorvex::form::FormRow &row : quorvex::form::formRows()) {
        // A width of 0 marks a caption that takes its size from its text; rows with a width of
        // their own, and other kinds of control, are left out.
        if (row.kind != quorvex::form::ControlKind::Label || row.width != 0)
            continue;
        const QList<QLabel *> labels = f.window->findChildren<QLabel *>();
        // Both the text and the place must match, so that a caption used twice is paired with the
        // label of its own row.
        const auto label = std::find_if(labels.begin(), labels.end(), [&row](QLabel *candidate) {
            return candidate->text() == row.caption && candidate->pos() == QPoint(row.x, row.y);
        });
        QVERIFY2(label != labels.end(), qPrintable(row.caption));
        // sizeHint() is the size the label asks for with its present font and text. A font given
        // after the label was sized would make the two differ.
        QCOMPARE((*label)->size(), (*label)->sizeHint());
        ++fitted;
    }
    QVERIFY(fitted > 0);
}

void TestWindow::firstClickIntoAnUntouchedList_data() {
    QTest::addColumn<bool>("onArrow");
    QTest::addColumn<QString>("textAfterTyping");
    // A click into the text places the caret there and the keys edit the text; a click on the
    // arrow opens the drop-down, as on a list the operator has reached before.
    QTest::newRow("into the text") << false << QStringLiteral("IN91");
    QTest::newRow("on the arrow") << true << QStringLiteral("IN1");
}

// Sends a real mouse click to a list that has no text box yet. The list must become editable
// during that click and still act on the click's position.
void TestWindow::firstClickIntoAnUntouchedList() {
    QFETCH(bool, onArrow);
    QFETCH(QString, textAfterTyping);
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    ChoiceList *list = f.list(Control::CHBJIN);
    QVERIFY(!list->isEditable()); // not reached yet
    // The width of "IN" plus 3 pixels falls just inside the "1" of "IN1", so the nearest caret
    // place is between the "N" and the "1". Measuring the text keeps this right with another font.
    const int between = list->fontMetrics().horizontalAdvance(QStringLiteral("IN")) + 3;
    // Six pixels in from the right edge is on the arrow; the height is the middle of the list in
    // both rows.
    const QPoint point(onArrow ? list->width() - 6 : between, list->height() / 2);
    QTest::mouseClick(list, Qt::LeftButton, {}, point);
    QVERIFY(list->isEditable());
    QCOMPARE(list->view()->isVisible(), onArrow);
    if (onArrow) {
        // The drop-down is closed again with Escape, which must leave "IN1" unchanged. Closing may
        // take a few events, so the next line waits for it.
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
    } else {
        QVERIFY(list->hasFocus());
        QCOMPARE(list->lineEdit()->cursorPosition(), 2); // the caret where the click was
        // The key goes to whichever widget has the focus, as from a keyboard, which also tests
        // that the focus ended in the right place. With the caret at 2, "IN1" becomes "IN91".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    }
    QCOMPARE(list->text(), textAfterTyping);
}

void TestWindow::failedConnectLooksConnected_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message"); // the first line, as the operator knows it
    QTest::addColumn<QString>("cause");   // what the lines after it say
    QTest::newRow("no such port") << "/dev/quorvex-no-such-port"
                                  << "Error opening serial port"
                                  << "There is no device /dev/quorvex-no-such-port.";
    // The device number is one below the COM number, so COM77 is looked for as /dev/ttyS76.
    QTest::newRow("COM7 that does not exist") << "COM77"
                                              << "Error opening serial port"
                                              << "There is no device /dev/ttyS76.";
    // "FILE" stands for a temporary file whose path is known only when the test runs. That is why
    // the expected cause leaves the path out and is searched for within the message.
    QTest::newRow("an ordinary file") << "FILE"
                                      << "Error opening serial port"
                                      << "is an ordinary file, not a serial device.";
}

void TestWindow::failedConnectLooksConnected() {
    QFETCH(QString, port);
    QFETCH(QString, message);
    QFETCH(QString, cause);
    QTemporaryFile file;
    // Opening creates the file on disk, and it stays there until the object goes at the end of the
    // test, so the connect finds an existing path that is no serial device.
    QVERIFY(file.open());
    WindowFixture f;
    const QString name = port == QLatin1String("FILE") ? file.fileName() : port;
    f.connectTo(name);
    QCOMPARE(f.errors.size(), 1);
    // The message has two paragraphs with an empty line between them: the fixed first line, then
    // the cause. Exactly two are expected, so an extra paragraph fails as well.
    const QStringList paragraphs = f.errors.first().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(paragraphs.first(), message);
    QVERIFY2(paragraphs.last().contains(cause), qPrintable(paragraphs.last()));
    QCOMPARE(quorvex::window::errorMessageText(f.errors.first()).section(u'\n', 0, 0),
             errorMessageText(message)); // the full stop goes after the first line
    // The next Connect only resets: the status line says so, and that the one after it retries.
    QCOMPARE(f.window->statusLine()->text(),
             name + QStringLiteral(": could not be opened; press Connect twice to try again"));
    // The window counts as connected although the link is closed, and the buttons are switched on
    // as after a real connect.
    QVERIFY(f.window->Connected());
    QVERIFY(!f.link.isOpen());
    QVERIFY(f.button("ENTER1")->isEnabled());
    QCOMPARE(f.list("UPTIME1")->itemIndex(), 5); // the steps before the open took effect
}

void TestWindow::lostLineIsReportedOnceAndReconnects() {
    // Held by pointer so that the pair can be closed and destroyed in the middle of the test,
    // before the second pair is made.
    auto pty = std::make_unique<PtyPair>();
    const QString lostPath = pty->path();
    WindowFixture f;
    f.connectTo(lostPath);
    QVERIFY(f.link.isOpen());
    pty->closeUnit(); // the unit's adaptor is pulled out
    // The loss is noticed while events are being handled, so the test keeps the event loop running
    // for up to 3 seconds until the message arrives.
    QTRY_COMPARE_WITH_TIMEOUT(f.errors.size(), 1, 3000);
    QCOMPARE(f.errors.first(),
             QStringLiteral("Serial port %1 is no longer available").arg(lostPath));
    // More event handling, to give a repeated report the time to show itself; the number of errors
    // must still be 1 after it.
    QTest::qWait(300);
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.window->Connected()); // connected without a port, as after a failed open
    pty.reset();

    PtyPair back;
    // The window still counts as connected after the loss, so this press only disconnects.
    // connectTo() then types the new port and presses once more to open it.
    f.window->OpencomClick();
    f.connectTo(back.path());
    QVERIFY(f.link.isOpen());
    f.window->STATUSClick();
    // The expected request is 16 bytes long. Its arrival at the new pair shows that the reopened
    // link really carries data, which isOpen() alone would not show.
    QCOMPARE(back.receive(16), QByteArray("PWD:qbxt,STATUS%"));
}

// A full stop is added when the text ends in a letter or a digit. After a blank, a quote or a full
// stop the text stays as it is, and an empty text stays empty.
void TestWindow::errorMessageTextRule_data() {
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Error opening serial port"
                                      << "Error opening serial port.";
    QTest::newRow("ends in a blank") << "File handle is not a comm handle "
                                     << "File handle is not a comm handle ";
    QTest::newRow("conversion error") << "'1x' is not a valid integer value"
                                      << "'1x' is not a valid integer value.";
    QTest::newRow("ends in a quote") << "value '1x'"
                                     << "value '1x'";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in a digit") << "code 0"
                                     << "code 0.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWindow::errorMessageTextRule() {
    QFETCH(QString, raised);
    QFETCH(QString, shown);
    QCOMPARE(errorMessageText(raised), shown);
}

// Before anything is pressed Timer1 runs at one second and Timer2 is stopped with its 300 ms
// already set; no read-back is under way. Tests that must not have ticks of their own therefore
// stop Timer1 first.
void TestWindow::timersAtStart() {
    WindowFixture f;
    QVERIFY(f.window->timer1()->isActive());
    QCOMPARE(f.window->timer1()->interval(), 1000);
    QVERIFY(!f.window->timer2()->isActive());
    QCOMPARE(f.window->timer2()->interval(), 300);
    QCOMPARE(f.window->sequencer().readStep(), 0);
    QVERIFY(!f.window->sequencer().appendMode());
    QVERIFY(!f.window->Connected());
}

void TestWindow::receivePath_data() {
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QString>("shown");
    QByteArray longChunk;
    // 300 letters running through the alphabet, so a cut at the wrong place changes the text as
    // well as the length. The last byte kept is number 254 counted from 0, and 254 % 26 = 20 gives
    // "u".
    for (int i = 0; i < 300; ++i)
        longChunk += char('a' + i % 26);
    QTest::newRow("plain") << QByteArray("STATUS OK") << "STATUS OK";
    QTest::newRow("300 bytes keep 255") << longChunk << QString::fromLatin1(longChunk.left(255));
    // The length of 7 is given because a QByteArray made from the bare literal would end at the
    // NUL, and the bytes after it would not be part of the test.
    QTest::newRow("NUL at byte 3") << QByteArray("OK\0MORE", 7) << "OK";
    QTest::newRow("CR LF starts a new line") << QByteArray("LINE1\r\nLINE2") << "LINE1\nLINE2";
    QTest::newRow("GBK text") << QByteArray("\xb1\xa8\xbe\xaf") << QString::fromUtf8("报警");
}

void TestWindow::receivePath() {
    QFETCH(QByteArray, chunk);
    QFETCH(QString, shown);
    WindowFixture f;
    f.window->Comm1ReceiveData("EARLIER");
    f.window->timer1()->stop(); // a chunk before the first tick stops Timer1; start it again
    f.window->timer1()->start();
    // The handler is called directly, so the test does not wait a second for the timer.
    f.window->Timer1Timer(); // the first tick after start turns append mode on
    QVERIFY(f.window->sequencer().appendMode());
    // Removes "EARLIER"; in append mode it would otherwise stand above the chunk under test.
    f.window->CLEAREIVEClick();
    f.window->Comm1ReceiveData(chunk);
    QCOMPARE(f.console(), shown);
    // The stored reply is the raw chunk cut to 255 bytes. It is not cut at a NUL as the console
    // text is: for "OK\0MORE" the console shows "OK" while all 7 bytes are kept here.
    QCOMPARE(f.window->sequencer().lastReply(), chunk.left(255));
    // The handler asks for a wait of 150 ms, which the fixture records in place of sleeping.
    QCOMPARE(f.waits.last(), 150);
}

void TestWindow::receiveAppendsAndKeepsLastReply() {
    WindowFixture f;
    // Outside append mode the second chunk replaces the first.
    f.window->timer1()->stop();
    f.window->Comm1ReceiveData("FIRST");
    f.window->Comm1ReceiveData("SECOND");
    QCOMPARE(f.console(), QStringLiteral("SECOND"));
    // Outside append mode a chunk is shown but not stored as the last reply.
    QVERIFY(f.window->sequencer().lastReply().isEmpty());

    f.window->Button1Click(); // a read-back: append mode
    f.window->timer1()->stop();
    // Starting the read-back empties the console, so "SECOND" from the first half is gone before
    // the replies come in.
    QCOMPARE(f.console(), QString());
    f.window->Comm1ReceiveData("FIRST");
    // A reply during the read-back starts Timer2 and sets the countdown to 2. Both are checked
    // before the second chunk arrives.
    QVERIFY(f.window->timer2()->isActive());
    QCOMPARE(f.window->sequencer().readCountdown(), 2);
    f.window->Comm1ReceiveData("SECOND");
    QCOMPARE(f.console(), QStringLiteral("FIRST\nSECOND"));
    QCOMPARE(f.window->sequencer().lastReply(), QByteArray("SECOND"));
    // Four chunks gave four waits of the same length, two outside append mode and two inside it.
    QCOMPARE(f.waits, (QList<int>{150, 150, 150, 150}));
}

void TestWindow::consoleKeepsItsLastLines() {
    WindowFixture f;
    f.window->Button1Click(); // a read-back: every reply becomes a console line
    f.window->timer1()->stop();
    // 5200 one-line replies and the two lines below make 5202. The console keeps 5000, so the
    // first 202 are dropped and "reply 203" becomes the first line.
    for (int n = 1; n <= 5200; ++n)
        f.window->Comm1ReceiveData("reply " + QByteArray::number(n));
    // A reply of several lines counts as several.
    f.window->Comm1ReceiveData("two\r\nlines");
    const QStringList lines = f.console().split(u'\n');
    QCOMPARE(lines.size(), 5000);
    QCOMPARE(lines.first(), QStringLiteral("reply 203"));
    // The last two lines are "two" and "lines", which puts "reply 5200" third from the end.
    QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("reply 5200"));
    QCOMPARE(lines.last(), QStringLiteral("lines"));
}

void TestWindow::chunkAtStepZeroEndsAppendMode() {
    WindowFixture f;
    f.window->timer1()->stop();
    f.window->Button1Click();
    // Walk the read-back up to the last text request, the unit answering each at once.
    while (f.window->sequencer().readStep() > 0) {
        f.window->Comm1ReceiveData("REPLY");
        // The ticks are called by hand, two after each reply. The loop ends only because these
        // calls move the step on until it comes back to 0.
        f.window->Timer1Timer();
        f.window->Timer1Timer();
    }
    // At step 0 the mode is still on, since the reply to the last request has yet to come. That
    // reply, sent next, must end the mode and stop both timers.
    QVERIFY(f.window->sequencer().appendMode());
    f.window->Comm1ReceiveData("RDACH2 TEXT");
    QVERIFY(!f.window->sequencer().appendMode());
    QVERIFY(!f.window->timer1()->isActive());
    QVERIFY(!f.window->timer2()->isActive());
    f.window->Comm1ReceiveData("AFTER");
    QCOMPARE(f.console(), QStringLiteral("AFTER")); // replaced, no longer appended
}

void TestWindow::clearReceiveBufferTouchesOnlyConsole() {
    WindowFixture f;
    f.window->timer1()->stop();
    f.window->Button1Click();
    f.window->Comm1ReceiveData("PARAM REPLY");
    // Noted just before the clearing, so that the comparison holds whatever step the read-back has
    // reached by then.
    const int step = f.window->sequencer().readStep();
    f.window->CLEAREIVEClick();
    QCOMPARE(f.console(), QString());
    QCOMPARE(f.window->sequencer().lastReply(), QByteArray("PARAM REPLY"));
    QCOMPARE(f.window->sequencer().readStep(), step);
    QVERIFY(f.window->sequencer().appendMode());
    QVERIFY(f.window->timer1()->isActive());
    f.window->Comm1ReceiveData("NEXT");
    // The console was empty, so the next reply stands alone without an empty line above it,
    // although append mode is still on.
    QCOMPARE(f.console(), QStringLiteral("NEXT"));
}

void TestWindow::chunkFromTheLineReachesTheConsole() {
    PtyPair pty;
    WindowFixture f;
    f.window->timer1()->stop(); // keep the window out of append mode
    f.connectTo(pty.path());
    // Here the text goes through the pseudo-terminal and the link, not straight to the handler. It
    // arrives while events are handled, hence the wait of up to 2 seconds.
    pty.send("TIME OK");
    QTRY_COMPARE_WITH_TIMEOUT(f.console(), QStringLiteral("TIME OK"), 2000);
    // A single recorded wait shows that the handler ran once, so the link passed the text on as
    // one chunk.
    QCOMPARE(f.waits, QList<int>{150});
}

QUORVEX_TEST_MAIN(TestWindow)
#include "test_window.moc"
