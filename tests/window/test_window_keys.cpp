// Tests of the input rules on the window itself, driven by real key presses, input method commits,
// pastes and program writes into its text fields, and of the SET buttons those fields switch.
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

constexpr char16_t BackspaceKey = 8;          // "\b" in the typed sequences below
const QString Chinese = QStringLiteral("中"); // two bytes on the wire
const QString Emoji = QString::fromUtf8("😀"); // two UTF-16 units, one '?' on the wire

QString repeated(char16_t c, int count) {
    return QString(count, QChar(c));
}

// One key as the operator presses it; backspace is the key, not a character.
void press(QLineEdit *field, QChar key) {
    if (key == BackspaceKey)
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClick(field, key.toLatin1());
}

void type(QLineEdit *field, const QString &keys) {
    for (QChar key : keys)
        press(field, key);
}

// A text that an input method (a Chinese one, say) commits to the field at once.
void commit(QLineEdit *field, const QString &text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

// A row of the tables that put a field's start text, what arrives and the text that results.
void textRow(const char *name, const QString &field, const QString &start, const QString &arrives,
             const QString &text) {
    QTest::newRow(name) << field << start << arrives << text;
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wheelChangesOnlyTheFocusedList();
    void toolsHaveAccessKeyAndShortcuts_data();
    void toolsHaveAccessKeyAndShortcuts();
    void sendAllAndCompareHaveKeys_data();
    void sendAllAndCompareHaveKeys();
    void fullFieldSaysWhy_data();
    void fullFieldSaysWhy();

    void typedText_data();
    void typedText();
    void clockKeys_data();
    void clockKeys();
    void relayDelayKeys_data();
    void relayDelayKeys();
    void relayDelayFromItsStartValue_data();
    void relayDelayFromItsStartValue();
    void clockSetByProgram_data();
    void clockSetByProgram();
    void connectAndKeysWhicheverActsLast();
    void selectionDoesNotMakeRoom();
    void smsTextByTyping();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void severalCharactersAtOnce_data();
    void severalCharactersAtOnce();
    void emojiIsTakenWhole_data();
    void emojiIsTakenWhole();
    void navigationAndShortcutsPassUntouched();
    void modifiedKeys_data();
    void modifiedKeys();
    void pasteIsNotTested_data();
    void pasteIsNotTested();
    void programTextIsNotTested();

private:
    QLineEdit *focused(const char *name);

    std::unique_ptr<WindowFixture> f;
};

void TestWindowKeys::init() {
    f = std::make_unique<WindowFixture>();
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestWindowKeys::cleanup() {
    f.reset();
}

QLineEdit *TestWindowKeys::focused(const char *name) {
    QLineEdit *field = f->field(name);
    field->setFocus();
    return field;
}

void TestWindowKeys::typedText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start"); // set by the program before typing
    QTest::addColumn<QString>("keys");  // "\b" is backspace
    QTest::addColumn<QString>("text");

    // Each field filled past its longest text with characters it admits, then the ones it refuses.
    const QString digits = QStringLiteral("0123456789");
    struct Limit {
        const char *field;
        QString admitted;
        int longest;
        QString refused;
    };
    const QString phone = QStringLiteral("NUL") + digits;
    const QString pointed = QStringLiteral(".") + digits;
    const QString notDigits = QStringLiteral(".NULnula -#");
    const Limit limits[]{
        {"Edit1", digits, 3, notDigits},     {"Edit4", digits, 10, notDigits},
        {"Edit2", digits, 16, notDigits},    {"Edit3", digits, 16, notDigits},
        {"Edit6", phone, 16, "nul.a -#"},    {"Edit15", phone, 16, "nul.a -#"},
        {"Edit9", phone, 16, "nul.a -#"},    {"Edit8", phone, 16, "nul.a -#"},
        {"Edit14", pointed, 4, "NULnul -"},  {"Edit18", pointed, 5, "NULnul -"},
        {"Edit19", pointed, 5, "NULnul -"},  {"Edit20", pointed, 5, "NULnul -"},
        {"Edit21", pointed, 5, "NULnul -"},  {"Edit22", pointed, 5, "NULnul -"},
        {"Edit23", pointed, 5, "NULnul -"},  {"Edit24", pointed, 5, "NULnul -"},
        {"Edit25", pointed, 5, "NULnul -"},  {"Edit10", digits, 4, notDigits},
        {"Edit11", digits, 4, notDigits},    {"Edit12", digits, 4, notDigits},
        {"Edit7", "a#B!.N 9", 4, QString()}, {"Edit5", "x", 131, QString()},
    };
    for (const Limit &limit : limits) {
        const QString full = limit.admitted.repeated(limit.longest).left(limit.longest);
        QTest::addRow("%s fills to its longest", limit.field)
            << limit.field << QString() << QString(full + limit.admitted) << full;
        if (!limit.refused.isEmpty())
            QTest::addRow("%s refuses", limit.field)
                << limit.field << QString() << QString(limit.refused + "1" + limit.refused) << "1";
    }

    textRow("station: three digits refuse a fourth", "Edit1", "", "0174", "017");
    textRow("station: backspace deletes the last digit", "Edit1", "", "0174\b", "01");
    textRow("station: backspace always, then digits again", "Edit1", "", "017\b\b\b\b45", "45");
    textRow("phone: NUL in upper case", "Edit6", "", "NUL", "NUL");
    textRow("phone: nul in lower case refused", "Edit6", "", "nul", "");
    textRow("phone: letters anywhere and in any number", "Edit15", "", "1N2UULLL3NnuU",
            "1N2UULLL3NU");
    textRow("phone: after the start value", "Edit8", "NUL", "123", "NUL123");
    textRow("supply: points anywhere", "Edit14", "", "....", "....");
    textRow("supply: points between digits", "Edit14", "", "1..2.3", "1..2");
    textRow("analog: five points in a row", "Edit18", "", "......", ".....");
    textRow("analog: start value is already the longest", "Edit21", "00000", "1.\b9", "00009");
    textRow("password: letters and punctuation", "Edit7", "", "aZ#!?", "aZ#!");
    textRow("password: blank and point", "Edit7", "", " .x", " .x");
    const QString anything = QStringLiteral("nul.#aZ ").repeated(40);
    textRow("SENDTEXT takes anything of any length", "Edit13", "", anything, anything);
}

void TestWindowKeys::typedText() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);

    QLineEdit *edit = focused(field.toLatin1().constData());
    edit->setText(start);
    type(edit, keys);
    QCOMPARE(edit->text(), text);
}

// The clock field: the key rule looks at the text before the key, then the change rule at the
// text after it, whenever the key changed the text.
void TestWindowKeys::clockKeys_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("enabled");

    const auto row = [](const char *name, const QString &before, const QString &keys,
                        const QString &after, bool enabled) {
        QTest::newRow(name) << before << keys << after << enabled;
    };
    const QString nine = QStringLiteral("061102172");
    const QString ten = QStringLiteral("0611021720");
    row("9, digit: whole clock", nine, "0", ten, true);
    row("9, backspace", nine, "\b", "06110217", false);
    row("9, letter refused", nine, "x", nine, true);
    row("9, point refused", nine, ".", nine, true);
    row("10, digit refused", ten, "5", ten, false);
    row("10, letter refused", ten, "N", ten, false);
    row("10, backspace", ten, "\b", nine, false);
    row("8, digit", "06110217", "2", nine, false);
    row("8, backspace", "06110217", "\b", "0611021", false);
    row("8, letter refused", "06110217", "a", "06110217", false);
    row("empty, backspace", "", "\b", "", false);
    row("11 set by the program, digit refused", "06110217201", "3", "06110217201", false);
    row("11 set by the program, backspace makes 10", "06110217201", "\b", ten, true);
    row("typed from empty", "", "0611021720", ten, true);
    row("typed from empty, one too many", "", "06110217209", ten, false);
}

void TestWindowKeys::clockKeys() {
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(bool, enabled);

    QLineEdit *clock = focused("Edit4");
    QPushButton *set = f->button("ENTER2");
    clock->setText(before);
    set->setEnabled(!enabled); // as Connect or an earlier key may have left it
    type(clock, keys);
    QCOMPARE(clock->text(), after);
    QCOMPARE(set->isEnabled(), enabled);
}

static void addRelayDelayFields() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
}

void TestWindowKeys::relayDelayKeys_data() {
    addRelayDelayFields();
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("enabled");

    struct Case {
        const char *name, *before, *key, *after;
        bool enabled;
    };
    const Case cases[]{
        {"3, digit", "123", "4", "1234", true},
        {"3, backspace", "123", "\b", "12", true},
        {"3, letter refused", "123", "x", "123", true},
        {"4, digit refused", "1234", "5", "1234", false},
        {"4, letter refused", "1234", "N", "1234", false},
        {"4, backspace", "1234", "\b", "123", false},
        {"2, digit", "12", "3", "123", false},
        {"2, backspace", "12", "\b", "1", false},
        {"empty, backspace", "", "\b", "", false},
        {"empty, digit", "", "7", "7", false},
        {"5 set by the program, backspace", "12345", "\b", "1234", false},
    };
    const char *relays[][2]{{"Edit10", "Button2"}, {"Edit11", "Button3"}, {"Edit12", "Button4"}};
    for (const auto &relay : relays)
        for (const Case &c : cases)
            QTest::addRow("%s %s", relay[0], c.name)
                << relay[0] << relay[1] << c.before << c.key << c.after << c.enabled;
}

void TestWindowKeys::relayDelayKeys() {
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(bool, enabled);

    QLineEdit *delay = focused(field.toLatin1().constData());
    QPushButton *set = f->button(button.toLatin1().constData());
    delay->setText(before);
    set->setEnabled(!enabled);
    type(delay, key);
    QCOMPARE(delay->text(), after);
    QCOMPARE(set->isEnabled(), enabled);
}

void TestWindowKeys::relayDelayFromItsStartValue_data() {
    addRelayDelayFields();
    QTest::addColumn<bool>("enabledAtStart");

    QTest::newRow("relay 1") << QStringLiteral("Edit10") << QStringLiteral("Button2") << false;
    QTest::newRow("relay 2") << QStringLiteral("Edit11") << QStringLiteral("Button3") << false;
    QTest::newRow("relay 3") << QStringLiteral("Edit12") << QStringLiteral("Button4") << true;
}

void TestWindowKeys::relayDelayFromItsStartValue() {
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(bool, enabledAtStart);

    QLineEdit *delay = focused(field.toLatin1().constData());
    QPushButton *set = f->button(button.toLatin1().constData());
    QCOMPARE(delay->text(), QStringLiteral("0000"));
    QCOMPARE(set->isEnabled(), enabledAtStart);

    press(delay, u'5'); // the start value is already the longest text
    QCOMPARE(delay->text(), QStringLiteral("0000"));
    QVERIFY(!set->isEnabled());
    press(delay, BackspaceKey);
    QCOMPARE(delay->text(), QStringLiteral("000"));
    QVERIFY(!set->isEnabled());
    press(delay, u'5');
    QCOMPARE(delay->text(), QStringLiteral("0005"));
    QVERIFY(set->isEnabled());

    // A text set by the program (a read-back) leaves the button alone, whatever its length.
    delay->setText(QStringLiteral("12"));
    QVERIFY(set->isEnabled());
    press(delay, u'3');
    QVERIFY(!set->isEnabled());
    delay->setText(QStringLiteral("1234"));
    QVERIFY(!set->isEnabled());
    delay->setText(QStringLiteral("012"));
    QVERIFY(!set->isEnabled());
    delay->setText(QStringLiteral("12"));

    press(delay, u'3');
    QCOMPARE(delay->text(), QStringLiteral("123"));
    QVERIFY(!set->isEnabled());
    press(delay, u'4');
    QCOMPARE(delay->text(), QStringLiteral("1234"));
    QVERIFY(set->isEnabled());
    press(delay, u'5');
    QCOMPARE(delay->text(), QStringLiteral("1234"));
    QVERIFY(!set->isEnabled());
}

// A read-back writes the clock field: only a text that differs from the present one runs the
// change rule.
void TestWindowKeys::clockSetByProgram_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("enabled");

    const QString ten = QStringLiteral("0611021720");
    QTest::newRow("same text, disabled stays") << ten << false << ten << false;
    QTest::newRow("same text, enabled stays") << "0611" << true << "0611" << true;
    QTest::newRow("other 10 digits") << ten << false << "0712311159" << true;
    QTest::newRow("10 digits into empty") << "" << false << ten << true;
    QTest::newRow("9 digits") << ten << true << "061102172" << false;
    QTest::newRow("11 digits") << "" << true << "06110217201" << false;
    QTest::newRow("emptied") << ten << true << "" << false;
}

void TestWindowKeys::clockSetByProgram() {
    QFETCH(QString, before);
    QFETCH(bool, enabledBefore);
    QFETCH(QString, written);
    QFETCH(bool, enabled);

    QLineEdit *clock = f->field("Edit4");
    QPushButton *set = f->button("ENTER2");
    clock->setText(before);
    set->setEnabled(enabledBefore);
    clock->setText(written);
    QCOMPARE(clock->text(), written);
    QCOMPARE(set->isEnabled(), enabled);
}

void TestWindowKeys::connectAndKeysWhicheverActsLast() {
    QLineEdit *clock = focused("Edit4");
    QPushButton *clockSet = f->button("ENTER2");
    QPushButton *relaySet = f->button("Button2");
    QVERIFY(!clockSet->isEnabled());
    QVERIFY(!relaySet->isEnabled());

    // Typing the tenth digit while disconnected enables the clock's SET button.
    type(clock, QStringLiteral("0611021720"));
    QVERIFY(clockSet->isEnabled());
    press(clock, BackspaceKey);
    QVERIFY(!clockSet->isEnabled());

    // Connecting enables it whatever the clock holds, even on a port that fails to open.
    f->connectTo(QStringLiteral("/nonexistent/quorvex-port"));
    QVERIFY(f->window->Connected());
    QCOMPARE(f->errors.size(), 1);
    QVERIFY(clockSet->isEnabled());
    QVERIFY(!relaySet->isEnabled()); // Connect leaves the relay delay buttons alone

    // A key afterwards decides again.
    press(clock, u'x');
    QVERIFY(clockSet->isEnabled()); // nine digits before the refused letter
    press(clock, BackspaceKey);
    QVERIFY(!clockSet->isEnabled());
    clock->clear();
    f->window->OpencomClick(); // disconnect
    f->window->OpencomClick(); // connect again, with an empty clock
    QVERIFY(clockSet->isEnabled());
    press(clock, u'1');
    QCOMPARE(clock->text(), QStringLiteral("1"));
    QVERIFY(!clockSet->isEnabled());

    // Disconnecting disables it even with a whole clock; typing into the relay delay field
    // while connected switches its button, and disconnecting leaves that alone.
    type(clock, QStringLiteral("611021720"));
    QVERIFY(clockSet->isEnabled());
    QLineEdit *delay = focused("Edit10");
    type(delay, QStringLiteral("\b9"));
    QVERIFY(relaySet->isEnabled());
    f->window->OpencomClick();
    QVERIFY(!f->window->Connected());
    QVERIFY(!clockSet->isEnabled());
    QVERIFY(relaySet->isEnabled());
}

void TestWindowKeys::selectionDoesNotMakeRoom() {
    // The length test looks at the whole text: a field at its longest refuses a digit typed over
    // a selection; the operator deletes first.
    QLineEdit *station = focused("Edit1");
    station->setText(QStringLiteral("017"));
    station->setSelection(1, 1);
    press(station, u'5');
    QCOMPARE(station->text(), QStringLiteral("017"));
    QVERIFY(station->hasSelectedText());
    press(station, BackspaceKey);
    QCOMPARE(station->text(), QStringLiteral("07"));
    press(station, u'5');
    QCOMPARE(station->text(), QStringLiteral("057"));

    // Below the limit a digit typed over a selection replaces it.
    station->setText(QStringLiteral("01"));
    station->selectAll();
    press(station, u'9');
    QCOMPARE(station->text(), QStringLiteral("9"));

    // The clock at its longest: the refused digit disables its SET button, backspace over the
    // selection shortens the text and the change rule keeps it disabled.
    QLineEdit *clock = focused("Edit4");
    clock->setText(QStringLiteral("0611021720"));
    QVERIFY(f->button("ENTER2")->isEnabled());
    clock->setSelection(8, 2);
    press(clock, u'5');
    QCOMPARE(clock->text(), QStringLiteral("0611021720"));
    QVERIFY(!f->button("ENTER2")->isEnabled());
    press(clock, BackspaceKey);
    QCOMPARE(clock->text(), QStringLiteral("06110217"));
    QVERIFY(!f->button("ENTER2")->isEnabled());
}

void TestWindowKeys::smsTextByTyping() {
    QLineEdit *sms = focused("Edit5");
    type(sms, repeated(u'a', 140));
    QCOMPARE(sms->text(), repeated(u'a', 131));

    // Now only backspace gets through, whatever arrives.
    press(sms, u'.');
    commit(sms, QStringLiteral("b"));
    commit(sms, Chinese);
    QCOMPARE(sms->text(), repeated(u'a', 131));
    press(sms, BackspaceKey);
    QCOMPARE(sms->text(), repeated(u'a', 130));
    press(sms, u'z');
    QCOMPARE(sms->text(), repeated(u'a', 130) + u'z');
}

// Input method commits pass the rule character by character, in bytes of the wire code page.
void TestWindowKeys::inputMethodCommit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");

    const QString a = QStringLiteral("a");
    const QString twoChinese = Chinese + QStringLiteral("文");
    const QString bytes129 = repeated(u'a', 129);
    const QString bytes130 = repeated(u'a', 130);
    textRow("SMS: two Chinese", "Edit5", "", twoChinese, twoChinese);
    textRow("SMS: 129 bytes, a Chinese makes 131", "Edit5", bytes129, Chinese, bytes129 + Chinese);
    textRow("SMS: 130 bytes, one byte of room, Chinese refused whole", "Edit5", bytes130, Chinese,
            bytes130);
    textRow("SMS: 130 bytes, Chinese refused, then a letter fits", "Edit5", bytes130, Chinese + a,
            bytes130 + a);
    textRow("SMS: 65 Chinese are 130 bytes", "Edit5", Chinese.repeated(65), twoChinese,
            Chinese.repeated(65));
    textRow("SMS: 66 Chinese typed, the last refused", "Edit5", "", Chinese.repeated(66),
            Chinese.repeated(65));
    textRow("SMS: 64 Chinese and a letter, then one more Chinese", "Edit5",
            Chinese.repeated(64) + a, twoChinese, Chinese.repeated(64) + a + Chinese);
    textRow("password: two Chinese are 4 bytes", "Edit7", "", twoChinese + a, twoChinese);
    textRow("password: 3 bytes, Chinese refused whole", "Edit7", "abc", Chinese, "abc");
    textRow("station: only the digits", "Edit1", "", "1中2x3", "123");
    textRow("clock: a whole clock at once", "Edit4", "", "0611021720", "0611021720");
    textRow("SENDTEXT: no rule", "Edit13", "", Chinese.repeated(200), Chinese.repeated(200));
}

void TestWindowKeys::inputMethodCommit() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, committed);
    QFETCH(QString, text);

    QLineEdit *edit = focused(field.toLatin1().constData());
    edit->setText(start);
    commit(edit, committed);
    QCOMPARE(edit->text(), text);
    if (field == QLatin1String("Edit4"))
        QCOMPARE(f->button("ENTER2")->isEnabled(), text.size() == 10);
}

// A commit, or a key that types several characters (a dead accent and the next key, say), is
// judged character by character on the text the ones before it leave: the first replaces the
// selection, the next follow it.
void TestWindowKeys::severalCharactersAtOnce_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("startSelected");
    QTest::addColumn<bool>("byKey"); // one key event, else an input method commit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const auto rows = [](const char *what, const QString &field, const QString &start,
                         bool startSelected, const QString &typed, const QString &text) {
        for (bool byKey : {false, true})
            QTest::addRow("%s %s", byKey ? "key" : "commit", what)
                << field << start << startSelected << byKey << typed << text;
    };
    const QString bytes130 = repeated(u'a', 130);
    rows("over a selection", "Edit1", "01", true, "456", "456");
    rows("over a selection at the longest", "Edit1", "017", true, "45", "017");
    rows("after a refused accent", "Edit1", "0", false, "´12", "012");
    rows("into the SMS text with one byte of room", "Edit5", bytes130, false, Chinese + u'b',
         bytes130 + u'b');
    QTest::newRow("key of one Chinese with one byte of room")
        << QStringLiteral("Edit5") << bytes130 << false << true << Chinese << bytes130;
}

void TestWindowKeys::severalCharactersAtOnce() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(bool, startSelected);
    QFETCH(bool, byKey);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QLineEdit *edit = focused(field.toLatin1().constData());
    edit->setText(start);
    if (startSelected)
        edit->selectAll();
    if (byKey)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
    else
        commit(edit, typed);
    QCOMPARE(edit->text(), text);
}

// An emoji is one character to the operator but two UTF-16 units: whether it comes from one key,
// with other characters from one key, or from an input method, the field takes both halves or
// neither, and never keeps half of it. A half committed alone is judged on its own, as one byte.
void TestWindowKeys::emojiIsTakenWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectionStart"); // -1: no selection, the caret at the end
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("byKey"); // one key event, else an input method commit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const auto rows = [](const char *what, const QString &field, const QString &start,
                         int selectionStart, int selectionLength, const QString &typed,
                         const QString &text) {
        for (bool byKey : {true, false})
            QTest::addRow("%s %s", byKey ? "key" : "commit", what)
                << field << start << selectionStart << selectionLength << byKey << typed << text;
    };
    const QString bytes130 = repeated(u'a', 130);
    const QString bytes131 = repeated(u'a', 131);
    rows("password: 3 bytes, emoji fits", "Edit7", "abc", -1, 0, Emoji, "abc" + Emoji);
    rows("password: 4 bytes, emoji refused", "Edit7", "abcd", -1, 0, Emoji, "abcd");
    rows("password: emoji, then nothing fits", "Edit7", "abc", -1, 0, Emoji + Emoji + u'x',
         "abc" + Emoji);
    rows("password: emoji and a letter fill it", "Edit7", "ab", -1, 0, Emoji + u'c',
         "ab" + Emoji + u'c');
    rows("password: Chinese, emoji, Chinese refused", "Edit7", "", -1, 0, Chinese + Emoji + Chinese,
         Chinese + Emoji);
    rows("SMS: one byte short, emoji fits", "Edit5", bytes130, -1, 0, Emoji, bytes130 + Emoji);
    rows("SMS: at its longest, emoji refused", "Edit5", bytes131, -1, 0, Emoji, bytes131);
    rows("SMS: one byte short, emoji then a letter", "Edit5", bytes130, -1, 0, Emoji + u'b',
         bytes130 + Emoji);
    rows("station: emoji refused", "Edit1", "01", -1, 0, Emoji + u'7', "017");
    rows("password: emoji over a selected letter", "Edit7", "abc", 2, 1, Emoji, "ab" + Emoji);
    rows("password: emoji over a selection at the longest", "Edit7", "abcd", 1, 2, Emoji, "abcd");
    rows("SMS: emoji over everything selected", "Edit5", bytes130, 0, 130, Emoji, Emoji);
    rows("password: emoji over a letter before an emoji", "Edit7", "ab" + Emoji, 0, 1, Emoji,
         Emoji + u'b' + Emoji);
    // A key whose text is half an emoji types nothing in the field, whatever the rule says; an
    // input method may commit one, and then it counts one byte like any character off the code
    // page.
    const QString highHalf = Emoji.left(1);
    QTest::newRow("commit password: lone high half with one byte of room")
        << "Edit7"
        << "abc" << -1 << 0 << false << highHalf << "abc" + highHalf;
    QTest::newRow("commit password: lone high half at the longest")
        << "Edit7"
        << "abcd" << -1 << 0 << false << highHalf << "abcd";
    QTest::newRow("commit SMS: lone high half, then a letter refused")
        << "Edit5" << bytes130 << -1 << 0 << false << highHalf + u'b' << bytes130 + highHalf;
}

void TestWindowKeys::emojiIsTakenWhole() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(bool, byKey);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QLineEdit *edit = focused(field.toLatin1().constData());
    edit->setText(start);
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    if (byKey)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
    else
        commit(edit, typed);
    QCOMPARE(edit->text(), text);
}

void TestWindowKeys::navigationAndShortcutsPassUntouched() {
    // Keys that type no character move the caret or act on the text, at the longest text too,
    // and switch no button.
    QLineEdit *delay = focused("Edit10");
    QPushButton *set = f->button("Button2");
    delay->setText(QStringLiteral("123"));
    QVERIFY(!set->isEnabled());
    QTest::keyClick(delay, Qt::Key_Home);
    QCOMPARE(delay->cursorPosition(), 0);
    QTest::keyClick(delay, Qt::Key_Right);
    QTest::keyClick(delay, Qt::Key_Right);
    QCOMPARE(delay->cursorPosition(), 2);
    QTest::keyClick(delay, Qt::Key_Left);
    QTest::keyClick(delay, Qt::Key_End);
    QCOMPARE(delay->cursorPosition(), 3);
    QTest::keyClick(delay, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(delay->selectedText(), QStringLiteral("123"));
    QTest::keyClick(delay, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
    QTest::keyClick(delay, Qt::Key_Home);
    QTest::keyClick(delay, Qt::Key_Delete);
    QCOMPARE(delay->text(), QStringLiteral("23"));
    QVERIFY(!set->isEnabled());

    QLineEdit *station = focused("Edit1");
    station->setText(QStringLiteral("017"));
    QTest::keyClick(station, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(station->selectedText(), QStringLiteral("017"));
    QTest::keyClick(station, Qt::Key_Backspace);
    QCOMPARE(station->text(), QString());

    // Backspace at the start of the clock deletes nothing: the key rule's decision stands.
    QLineEdit *clock = focused("Edit4");
    clock->setText(QStringLiteral("061102172"));
    QTest::keyClick(clock, Qt::Key_Home);
    press(clock, BackspaceKey);
    QCOMPARE(clock->text(), QStringLiteral("061102172"));
    QVERIFY(f->button("ENTER2")->isEnabled());
}

// A key held with a modifier types its character unless it is a Ctrl shortcut; whatever the field
// would type passes the rule. Ctrl+Alt is AltGr on many keyboards.
void TestWindowKeys::modifiedKeys_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("keypad digit typed")
        << "01" << int(Qt::Key_5) << "5" << Qt::KeyboardModifiers(Qt::KeypadModifier) << "015";
    QTest::newRow("keypad digit at the longest")
        << "017" << int(Qt::Key_5) << "5" << Qt::KeyboardModifiers(Qt::KeypadModifier) << "017";
    QTest::newRow("shifted letter refused")
        << "01" << int(Qt::Key_N) << "N" << Qt::KeyboardModifiers(Qt::ShiftModifier) << "01";
    QTest::newRow("Alt+digit at the longest")
        << "017" << int(Qt::Key_5) << "5" << Qt::KeyboardModifiers(Qt::AltModifier) << "017";
    QTest::newRow("AltGr letter refused")
        << "01" << int(Qt::Key_Q) << "@" << (ctrl | Qt::AltModifier) << "01";
    QTest::newRow("AltGr digit at the longest")
        << "017" << int(Qt::Key_5) << "5" << (ctrl | Qt::AltModifier) << "017";
    QTest::newRow("Meta+letter refused")
        << "01" << int(Qt::Key_A) << "a" << Qt::KeyboardModifiers(Qt::MetaModifier) << "01";
    QTest::newRow("Ctrl+keypad digit at the longest")
        << "017" << int(Qt::Key_5) << "5" << (ctrl | Qt::KeypadModifier) << "017";
    QTest::newRow("Ctrl+letter shortcut types nothing")
        << "01" << int(Qt::Key_B) << "b" << ctrl << "01";
}

void TestWindowKeys::modifiedKeys() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    QLineEdit *station = focused("Edit1");
    station->setText(start);
    QTest::sendKeyEvent(QTest::Click, station, Qt::Key(key), keyText, modifiers);
    QCOMPARE(station->text(), text);
}

// Pasted text reaches the field untested; the clock's change rule still runs.
void TestWindowKeys::pasteIsNotTested_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    const QString bytes131 = repeated(u'a', 131);
    textRow("station: letters and more than 3", "Edit1", "", "12345abc", "12345abc");
    textRow("station at its longest", "Edit1", "017", "9", "0179");
    textRow("phone: lower case", "Edit6", "", "nul#1", "nul#1");
    textRow("relay delay past 4", "Edit10", "0000", "55", "000055");
    textRow("SMS past 131 bytes", "Edit5", bytes131, Chinese.repeated(3),
            bytes131 + Chinese.repeated(3));
    textRow("clock: a whole clock", "Edit4", "", "0611021720", "0611021720");
    textRow("clock: past 10", "Edit4", "0611021720", "1", "06110217201");
}

void TestWindowKeys::pasteIsNotTested() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);

    QLineEdit *edit = focused(field.toLatin1().constData());
    QPushButton *relaySet = f->button("Button2");
    edit->setText(start);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    QVERIFY(!relaySet->isEnabled());
    QCOMPARE(f->button("ENTER2")->isEnabled(),
             field == QLatin1String("Edit4") && text.size() == 10);

    // The same through the field's own paste command.
    edit->setText(start);
    edit->paste();
    QCOMPARE(edit->text(), text);
}

void TestWindowKeys::programTextIsNotTested() {
    const QString twenty = QStringLiteral("12345678901234567890");
    QLineEdit *station = focused("Edit1");
    station->setText(twenty);
    QCOMPARE(station->text(), twenty);
    press(station, u'1');
    QCOMPARE(station->text(), twenty);
    press(station, BackspaceKey);
    QCOMPARE(station->text(), twenty.left(19));

    QLineEdit *phone = f->field("Edit9");
    phone->setText(QStringLiteral("nul#abc"));
    QCOMPARE(phone->text(), QStringLiteral("nul#abc"));
    QLineEdit *sms = f->field("Edit5");
    sms->setText(Chinese.repeated(100));
    QCOMPARE(sms->text(), Chinese.repeated(100));
}

// Over the window in its scroll frame (a small screen), the wheel scrolls the frame: a list under
// the pointer keeps its item (Alarm 3's trigger stays NP) unless the operator gave it the focus.
void TestWindowKeys::wheelChangesOnlyTheFocusedList() {
    QScrollArea frame;
    frame.resize(400, 300);
    frame.setWidget(f->window.get());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    quorvex::window::ChoiceList *trigger = f->list("KG3CAI");
    QCOMPARE(trigger->text(), QStringLiteral("NP"));
    frame.ensureWidgetVisible(trigger, 0, 0);
    // As the mouse sends it: the toolkit passes a wheel the list leaves on to its parents.
    const auto wheelDown = [trigger] {
        const QPointF at = trigger->rect().center();
        QWheelEvent wheel(at, trigger->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(trigger, &wheel); // sendEvent would make it ours
    };

    const int scrolled = frame.verticalScrollBar()->value();
    wheelDown();
    QCOMPARE(trigger->text(), QStringLiteral("NP"));
    QVERIFY(frame.verticalScrollBar()->value() > scrolled); // the frame scrolled instead

    trigger->setFocus();
    QTRY_VERIFY(trigger->hasFocus());
    wheelDown();
    QCOMPARE(trigger->text(), QStringLiteral("NC"));
    frame.takeWidget();
}

// Alt+T opens the Tools menu; Ctrl+O and Ctrl+Shift+S open and save a profile while the menu is
// closed.
void TestWindowKeys::toolsHaveAccessKeyAndShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("save");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << false;
    QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                  << true;
}

void TestWindowKeys::toolsHaveAccessKeyAndShortcuts() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, save);
    QCOMPARE(QKeySequence::mnemonic(f->button(Control::Tools)->text()),
             QKeySequence(Qt::ALT | Qt::Key_T));
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QStringList asked;
    f->window->setFileChooser([&](const QString &caption, bool saving) {
        asked << caption + (saving ? " (save)" : "");
        return QString(); // cancelled
    });
    f->field("Edit1")->setFocus();
    QTest::keyClick(f->field("Edit1"), Qt::Key(key), modifiers);
    QCOMPARE(asked, QStringList{save ? "Save the settings as a site profile (save)"
                                     : "Open a site profile"});
    QCOMPARE(f->field("Edit1")->text(), QString()); // the key went to no field
}

// Send all and Compare without the menu: the desktop's keys, shown beside them in the Tools menu.
void TestWindowKeys::sendAllAndCompareHaveKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Send all: Ctrl+Return")
        << "SendAll" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Compare: F5") << "Compare" << int(Qt::Key_F5)
                                 << Qt::KeyboardModifiers(Qt::NoModifier);
}

void TestWindowKeys::sendAllAndCompareHaveKeys() {
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QCOMPARE(f->window->toolsAction(action)->shortcut(), QKeySequence(key | int(modifiers)));
    PtyPair unit;
    f->window->timer1()->stop();
    f->field("Edit1")->setText(QStringLiteral("042"));
    f->field("Edit14")->setText(QStringLiteral("11.5"));
    f->connectTo(unit.path());
    f->answer = QMessageBox::Cancel;
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    f->field("Edit1")->setFocus();
    QTest::keyClick(f->field("Edit1"), Qt::Key(key), modifiers);
    if (action == QLatin1String("SendAll")) {
        QCOMPARE(f->questions.size(), 1); // asked first, as from the menu
        QVERIFY(f->questions.first().startsWith(QLatin1String("Send ")));
    } else {
        QCOMPARE(f->window->session().run(), quorvex::session::RunKind::ReadUnit);
        f->window->session().stopRun();
    }
    QCOMPARE(f->field("Edit1")->text(), QStringLiteral("042")); // the key went to no field
}

// A key a full field refuses is still refused (the operator deletes a character first), and the
// status line says why until the text changes; a key refused for what it is says nothing.
void TestWindowKeys::fullFieldSaysWhy_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("hint");
    const QString stationFull = QStringLiteral("Station NO. is full: delete a character first");
    QTest::newRow("station full") << "Edit1"
                                  << "017" << false << QChar(u'4') << "017" << stationFull;
    QTest::newRow("station full, typed over a selection")
        << "Edit1"
        << "017" << true << QChar(u'4') << "017" << stationFull;
    QTest::newRow("station full, a letter") << "Edit1"
                                            << "017" << false << QChar(u'x') << "017"
                                            << "";
    QTest::newRow("station with room") << "Edit1"
                                       << "01" << false << QChar(u'7') << "017"
                                       << "";
    QTest::newRow("new password full") << "Edit7"
                                       << "abcd" << false << QChar(u'e') << "abcd"
                                       << "New Password is full: delete a character first";
    QTest::newRow("relay delay full") << "Edit11"
                                      << "0000" << false << QChar(u'1') << "0000"
                                      << "out2daly is full: delete a character first";
}

void TestWindowKeys::fullFieldSaysWhy() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QChar, key);
    QFETCH(QString, after);
    QFETCH(QString, hint);
    QLineEdit *edit = focused(qPrintable(field));
    edit->setText(start);
    if (selectAll)
        edit->selectAll();
    press(edit, key);
    QCOMPARE(edit->text(), after); // the rule stands
    QCOMPARE(f->result(), hint);
    if (hint.isEmpty())
        return;
    QCOMPARE(f->window->statusLine()->text(), QStringLiteral("No port open · ") + hint);
    edit->setCursorPosition(int(start.size()));
    press(edit, BackspaceKey);
    QCOMPARE(f->result(), QString());
}

QUORVEX_TEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
