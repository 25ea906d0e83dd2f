// Every command button on a connected window puts its exact frame on a real serial line.
#include "form/input_rules.h"
#include "profile/send_all.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/profile_actions.h"
#include <QTest>
#include <functional>

namespace {
using Setup = std::function<void(WindowFixture &)>;

// Names that are not control names in the fixture are a mistake of the test; the text goes in with
// setText(), not by typed keys, so a test can put in text the keyboard path might not take.
void setText(WindowFixture &f, const char *field, const QString &text) {
    f.field(field)->setText(text);
}
// Index -1 leaves the list with no item chosen. Several rows below use it to pin down what a
// command sends for a list without a choice.
void pick(WindowFixture &f, const char *list, int index) {
    f.list(list)->setItemIndex(index);
}

void press(WindowFixture &f, const QString &button) {
    // QPushButton::click() does nothing on a disabled button, so the enabling has to come first.
    // The tests about which buttons are usable click the button themselves and stay away from this
    // helper, since it would hide a button that is switched off.
    QPushButton *push = f.button(button);
    push->setEnabled(true); // the key rules may have switched a SET button off; the frame matters
    push->click();
}

// What reached the unit before the frame of a STATUS pressed now: frames go out in press order,
// so whatever an earlier press sent comes first, and nothing the test waits for can come later.
QByteArray sentBefore(WindowFixture &f, PtyPair &pty) {
    // The handler is called directly, so the marker does not depend on whether the STATUS button
    // is enabled. A caller that has pressed STATUS itself must read that frame off first, because
    // the first frame that ends like the marker stops the loop.
    f.window->STATUSClick();
    // The password is taken from the fixture at the time of the call, so the marker still matches
    // in a row whose setup has changed it.
    const QByteArray status = "PWD:" + f.accessPassword + ",STATUS%";
    QByteArray before;
    for (;;) {
        // An empty frame means nothing more came. The text returned then can never equal an
        // expected empty result, so a dead line fails the test instead of passing for silence.
        const QByteArray frame = pty.receiveFrame();
        if (frame.isEmpty())
            return before + "(and no STATUS frame)";
        // The end is compared, not the whole frame, so stray bytes without a '%' that stuck to the
        // front of the marker are kept: "xPWD:qbxt,STATUS%" gives back "x".
        if (frame.endsWith(status))
            return before + frame.chopped(status.size());
        before += frame;
    }
}
} // namespace

// Qt Test runs the private slots as tests, takes the rows of a test from the slot with the same
// name plus _data, and calls init() and cleanup() around each row. A row therefore starts from a
// newly connected window with its starting values, and no row can lean on what an earlier one set.
class TestWindowCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonSendsExactFrame_data();
    void buttonSendsExactFrame();
    void nothingIsSentWhilePortClosed_data();
    void nothingIsSentWhilePortClosed();
    void clearMessageSendsNothing();
    void oversizedSmsFrameIsRefusedWhole();
    void accessPasswordSurvivesNewPassword();
    void frameReadsFieldsAtThePress();
    void textThatWouldBreakTheFrameIsRefused_data();
    void textThatWouldBreakTheFrameIsRefused();
    void refusalNamesEachCharacterOffTheCodePage_data();
    void refusalNamesEachCharacterOffTheCodePage();
    void keyOnAFocusedButtonSendsItsFrame_data();
    void keyOnAFocusedButtonSendsItsFrame();
    void clockOfOtherThanTenDigitsSendsNothing_data();
    void clockOfOtherThanTenDigitsSendsNothing();
    void everySetButtonSendsWhatSendAllSends();

private:
    // Members are destroyed in reverse order, so with the pair declared first the window goes
    // before the line it is connected to, the same order cleanup() keeps.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<WindowFixture> m_f;
};

// The pair has to exist before the window can connect, as its path is the port name. When the
// check at the end fails, Qt Test does not run the test body for that row, so the tests need not
// check the connection again.
void TestWindowCommands::init() {
    m_pty = std::make_unique<PtyPair>();
    m_f = std::make_unique<WindowFixture>();
    m_f->window->timer1()->stop(); // no read-back requests in between
    m_f->connectTo(m_pty->path());
    QVERIFY(m_f->link.isOpen());
}

// The window is released while its serial line still exists; the other order would pull the line
// away from under an open port.
void TestWindowCommands::cleanup() {
    m_f.reset();
    m_pty.reset();
}

void TestWindowCommands::buttonSendsExactFrame_data() {
    QTest::addColumn<QString>("button");
    // The setup is stored as a function because Qt Test fills the table before init() has built a
    // window. It runs later, in the test body, on the window of its own row.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("frame");
    const Setup none = [](WindowFixture &) {};

    // Starting values after Connect.
    QTest::newRow("ENTER1") << "ENTER1" << none << QByteArray("PWD:qbxt,SN:%");
    QTest::newRow("ENTER3") << "ENTER3" << none << QByteArray("PWD:qbxt,NEWPWD:%");
    // The list index goes out padded to two digits, here 5 as "05", and the centre's number is
    // empty, which leaves nothing between the colon and the comma.
    QTest::newRow("ENTER4") << "ENTER4" << none << QByteArray("PWD:qbxt,CTR1:,05#%");
    QTest::newRow("ENTER5") << "ENTER5" << none << QByteArray("PWD:qbxt,CTR2:,05#%");
    QTest::newRow("ENTER6") << "ENTER6" << none
                            << QByteArray("PWD:qbxt,ALMNU1:NUL,2:NUL,3:NUL,4:NUL#%");
    // The order is range, second field, index of the alarm list, fourth field, low threshold. The
    // list index sits between the texts, so the row without an alarm choice below shows -1 in
    // third place.
    QTest::newRow("ENTER7") << "ENTER7" << none
                            << QByteArray("PWD:qbxt,ADVALE1:5.000,1.000,1,5.000,00000%");
    QTest::newRow("ENTER8") << "ENTER8" << none
                            << QByteArray("PWD:qbxt,ADVALE2:5.000,1.000,1,5.000,00000%");
    QTest::newRow("Button7") << "Button7" << none << QByteArray("PWD:qbxt,POWVL:%");
    QTest::newRow("Button2") << "Button2" << none << QByteArray("PWD:qbxt,OUT1DLAY:0000%");
    QTest::newRow("Button3") << "Button3" << none << QByteArray("PWD:qbxt,OUT2DLAY:0000%");
    QTest::newRow("Button4") << "Button4" << none << QByteArray("PWD:qbxt,OUT3DLAY:0000%");
    // Alarm rows 1 to 8 belong to ENTER9 to ENTER16. After the row number come the trigger, two
    // SMS choices, four phone choices and three relay choices, each choice written as its list
    // index without separators inside a group.
    for (int row = 1; row <= 8; ++row)
        QTest::addRow("ENTER%d", 8 + row)
            << QStringLiteral("ENTER%1").arg(8 + row) << none
            << "PWD:qbxt,ALMLEVEL" + QByteArray::number(row) + ":1,11,0000,000%";
    // Rows 9 to 11 use another command that counts from 0 and has no trigger: row 9 is ENTER17 and
    // sends ADCOUT0, row 11 is ENTER19 and sends ADCOUT2.
    for (int row = 9; row <= 11; ++row)
        QTest::addRow("ENTER%d", 8 + row)
            << QStringLiteral("ENTER%1").arg(8 + row) << none
            << "PWD:qbxt,ADCOUT" + QByteArray::number(row - 9) + ":11,0000,000%";
    QTest::newRow("STATUS") << "STATUS" << none << QByteArray("PWD:qbxt,STATUS%");
    QTest::newRow("PARAMER1") << "PARAMER1" << none << QByteArray("PWD:qbxt,PARAMETER1%");
    QTest::newRow("PARAMER2") << "PARAMER2" << none << QByteArray("PWD:qbxt,PARAMETER2%");
    QTest::newRow("PARAMER3") << "PARAMER3" << none << QByteArray("PWD:qbxt,PARAMETER3%");
    QTest::newRow("PARAMER4 (RESET)") << "PARAMER4" << none << QByteArray("PWD:qbxt,PARAMETER&%");
    QTest::newRow("Button6") << "Button6" << none << QByteArray("PWD:qbxt,CHECKVR%");
    QTest::newRow("Button5") << "Button5" << none << QByteArray("PWD:qbxt,TESCONT%");
    QTest::newRow("OUTKONG1") << "OUTKONG1" << none << QByteArray("PWD:qbxt,COUT1:1%");
    QTest::newRow("OUTKONG2") << "OUTKONG2" << none << QByteArray("PWD:qbxt,COUT2:1%");
    QTest::newRow("OUTKONG3") << "OUTKONG3" << none << QByteArray("PWD:qbxt,COUT3:1%");
    QTest::newRow("SETTEXT") << "SETTEXT" << none << QByteArray("PWD:qbxt,ALM1TEXT:#%");
    QTest::newRow("READTEXT") << "READTEXT" << none << QByteArray("PWD:qbxt,READ1TEXT%");
    QTest::newRow("SENDMS") << "SENDMS" << none << QByteArray("PWD:qbxt,SENDMS1:0%");

    // Field values the operator has set.
    QTest::newRow("clock") << "ENTER2"
                           << Setup([](WindowFixture &f) { setText(f, "Edit4", "0611021720"); })
                           << QByteArray("PWD:qbxt,TIME:0611021720%");
    QTest::newRow("centre 1, 1month") << "ENTER4" << Setup([](WindowFixture &f) {
        setText(f, "Edit2", "12345678909");
        pick(f, "UPTIME1", 13);
    }) << QByteArray("PWD:qbxt,CTR1:12345678909,13#%");
    // List items without a caption still count: the command sends the index, not the text of the
    // item, so picking 14 sends "14".
    for (int index : {14, 15})
        QTest::addRow("UPTIME1 empty item %d", index)
            << "ENTER4" << Setup([index](WindowFixture &f) { pick(f, "UPTIME1", index); })
            << "PWD:qbxt,CTR1:," + QByteArray::number(index) + "#%";
    QTest::newRow("UPTIME2 empty item 16")
        << "ENTER5" << Setup([](WindowFixture &f) { pick(f, "UPTIME2", 16); })
        << QByteArray("PWD:qbxt,CTR2:,16#%");
    // Text typed into the list matches no item, so its index is -1. The padding puts a '0' before
    // a number below ten, which makes "0-1" of it.
    QTest::newRow("UPTIME1 typed text") << "ENTER4" << Setup([](WindowFixture &f) {
        f.list("UPTIME1")->setText(QStringLiteral("90min"));
    }) << QByteArray("PWD:qbxt,CTR1:,0-1#%");
    QTest::newRow("no alarm enable")
        << "ENTER7" << Setup([](WindowFixture &f) { pick(f, "AD1BAOJEN", -1); })
        << QByteArray("PWD:qbxt,ADVALE1:5.000,1.000,-1,5.000,00000%");
    // "NUL" is what the fields hold after Connect, not something the command puts in for an empty
    // one. A field the operator empties leaves nothing after its "2:".
    QTest::newRow("phone 2 emptied")
        << "ENTER6" << Setup([](WindowFixture &f) { setText(f, "Edit15", ""); })
        << QByteArray("PWD:qbxt,ALMNU1:NUL,2:,3:NUL,4:NUL#%");
    // Each group gets its own pattern so that swapped lists show: trigger 3, SMS 0 and 1 as "01",
    // phones 3, 0, 2, 1 as "3021", relays 1, 0, 1 as "101".
    QTest::newRow("row 3") << "ENTER11" << Setup([](WindowFixture &f) {
        pick(f, "KG3CAI", 3);
        pick(f, "KG3SCS1", 0);
        pick(f, "KG3SCS2", 1);
        pick(f, "KG3BJIN1", 3);
        pick(f, "KG3BJIN2", 0);
        pick(f, "KG3BJIN3", 2);
        pick(f, "KG3BJIN4", 1);
        pick(f, "KG3OUT1", 1);
        pick(f, "KG3OUT2", 0);
        pick(f, "KG3OUT3", 1);
    }) << QByteArray("PWD:qbxt,ALMLEVEL3:3,01,3021,101%");
    // The second phone list has index -1, so the group of four becomes 0, -1, 0, 0, written
    // without separators as "0-100", five characters long.
    QTest::newRow("row 1 phone choice typed") << "ENTER9" << Setup([](WindowFixture &f) {
        f.list("KG1BJIN2")->setText(QStringLiteral("x"));
    }) << QByteArray("PWD:qbxt,ALMLEVEL1:1,11,0-100,000%");
    // From item 8 on, the command changes from ALM to ACH and the number starts again at 0: item 8
    // gives ACH0TEXT and item 11 gives ACH3TEXT. Reading follows the same split with READ and
    // RDACH.
    QTest::newRow("POWBL text") << "SETTEXT" << Setup([](WindowFixture &f) {
        pick(f, "CHBJIN", 8);
        setText(f, "Edit5", "Power low");
    }) << QByteArray("PWD:qbxt,ACH0TEXT:Power low#%");
    QTest::newRow("POWBL read") << "READTEXT"
                                << Setup([](WindowFixture &f) { pick(f, "CHBJIN", 8); })
                                << QByteArray("PWD:qbxt,RDACH0TEXT%");
    QTest::newRow("empty source item write")
        << "SETTEXT" << Setup([](WindowFixture &f) { pick(f, "CHBJIN", 11); })
        << QByteArray("PWD:qbxt,ACH3TEXT:#%");
    QTest::newRow("empty source item read")
        << "READTEXT" << Setup([](WindowFixture &f) { pick(f, "CHBJIN", 11); })
        << QByteArray("PWD:qbxt,RDACH3TEXT%");
    // Below item 8 the number sent is the index plus one, as the starting READ1TEXT shows for the
    // first source. With no source chosen that is -1 + 1, hence READ0TEXT.
    QTest::newRow("no source read")
        << "READTEXT" << Setup([](WindowFixture &f) { pick(f, "CHBJIN", -1); })
        << QByteArray("PWD:qbxt,READ0TEXT%");
    // Two Chinese characters take two bytes each in GBK, so four bytes stand before the '#'. The
    // escape \xaf ends there because '#' is no hex digit; a text that went on with one would be
    // swallowed by the escape.
    QTest::newRow("Chinese SMS text as GBK") << "SETTEXT" << Setup([](WindowFixture &f) {
        f.field("Edit5")->setText(QString::fromUtf8("报警"));
    }) << QByteArray("PWD:qbxt,ALM1TEXT:\xb1\xa8\xbe\xaf#%");
    // The phone goes out as index plus one, so item 2 is phone 3. The message is a single
    // character that continues into letters after 9, so item 12 is "C".
    QTest::newRow("SMS ADCH2 to phone 3") << "SENDMS" << Setup([](WindowFixture &f) {
        pick(f, "ALMPH", 2);
        pick(f, "NOMS", 12);
    }) << QByteArray("PWD:qbxt,SENDMS3:C%");
    // Item 9 is the one that carries free text. It adds a comma, the text and a closing '#', and
    // keeps both signs when the text is empty; item 8 below sends just its number.
    QTest::newRow("EXESMS empty") << "SENDMS" << Setup([](WindowFixture &f) { pick(f, "NOMS", 9); })
                                  << QByteArray("PWD:qbxt,SENDMS1:9,#%");
    QTest::newRow("EXESMS text") << "SENDMS" << Setup([](WindowFixture &f) {
        pick(f, "NOMS", 9);
        setText(f, "Edit13", "Come home");
    }) << QByteArray("PWD:qbxt,SENDMS1:9,Come home#%");
    QTest::newRow("SMS IN8") << "SENDMS" << Setup([](WindowFixture &f) { pick(f, "NOMS", 8); })
                             << QByteArray("PWD:qbxt,SENDMS1:8%");
    // The value runs against the index: item 1 sends 0, while the starting choice above sends 1.
    // With no item chosen, as in the next row, nothing follows the colon.
    QTest::newRow("relay 2 open") << "OUTKONG2"
                                  << Setup([](WindowFixture &f) { pick(f, "OUT2FALSE", 1); })
                                  << QByteArray("PWD:qbxt,COUT2:0%");
    QTest::newRow("relay 2 none") << "OUTKONG2"
                                  << Setup([](WindowFixture &f) { pick(f, "OUT2FALSE", -1); })
                                  << QByteArray("PWD:qbxt,COUT2:%");
    QTest::newRow("station") << "ENTER1"
                             << Setup([](WindowFixture &f) { setText(f, "Edit1", "017"); })
                             << QByteArray("PWD:qbxt,SN:017%");
    // The password is changed after the window has connected, so the row shows that it is read
    // when the frame is built. The '#' in it goes out as it stands.
    QTest::newRow("new access password setting")
        << "STATUS" << Setup([](WindowFixture &f) { f.accessPassword = "k9#z"; })
        << QByteArray("PWD:k9#z,STATUS%");
}

void TestWindowCommands::buttonSendsExactFrame() {
    QFETCH(QString, button);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, frame);
    setup(*m_f);
    press(*m_f, button);
    // This reads just as many bytes as the expected frame has. A longer frame would match here and
    // leave its rest for sentBefore() to report. Reading first also keeps the STATUS row apart
    // from the marker that sentBefore() sends.
    QCOMPARE(m_pty->receive(frame.size()), frame);
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray()); // one press, one frame, nothing after it
}

void TestWindowCommands::nothingIsSentWhilePortClosed_data() {
    QTest::addColumn<bool>("failedOpen");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected without port") << true;
}

void TestWindowCommands::nothingIsSentWhilePortClosed() {
    QFETCH(bool, failedOpen);
    // OpencomClick() works as a toggle: init() has connected the window, so this call disconnects
    // it.
    m_f->window->OpencomClick();
    if (failedOpen)
        m_f->connectTo(QStringLiteral("/dev/quorvex-no-such-port"));
    // The list is copied after the failed open, so a message about the port itself does not count
    // against the presses that follow.
    const QStringList errorsBefore = m_f->errors;
    // The buttons are clicked as the closed window leaves them, without press(), which would
    // enable them.
    for (const char *name : {"ENTER1", "STATUS", "SENDMS", "Button6", "ENTER9", "SETTEXT"})
        m_f->button(QString::fromLatin1(name))->click();
    // Calling the handler goes past the state of the button, so the command itself has to stay
    // silent on a closed port, whether or not its button is usable.
    m_f->window->Button6Click(); // "Check Type" stays usable before the first connect
    // sentBefore() cannot be used here, as its STATUS marker would not get out over a closed port.
    // The line is drained instead.
    QCOMPARE(m_pty->drain(200), QByteArray());
    QCOMPARE(m_f->errors, errorsBefore); // and nothing is shown
}

void TestWindowCommands::clearMessageSendsNothing() {
    m_f->field("Edit5")->setText(QStringLiteral("Door open"));
    m_f->button("CLEARMS")->click();
    QCOMPARE(m_f->field("Edit5")->text(), QString());
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
}

void TestWindowCommands::oversizedSmsFrameIsRefusedWhole() {
    m_f->list("NOMS")->setItemIndex(9);
    // The frame around the text, "PWD:qbxt,SENDMS1:9,#%", takes 21 bytes, so 70000 characters make
    // the 70021 that the message has to name beside the limit of 65535.
    m_f->field("Edit13")->setText(QString(70000, QLatin1Char('x')));
    m_f->button("SENDMS")->click();
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
    QCOMPARE(m_f->errors.size(), 1);
    QVERIFY(m_f->errors.first().contains(QLatin1String("70021")));
    QVERIFY(m_f->errors.first().contains(QLatin1String("65535")));
    // The longest frame that fits still goes out whole.
    const int fits = 65535 - int(QByteArray("PWD:qbxt,SENDMS1:9,#%").size());
    // 65535 less the 21 bytes around the text leaves 65514 characters, one byte short of a
    // refusal.
    m_f->field("Edit13")->setText(QString(fits, QLatin1Char('y')));
    m_f->button("SENDMS")->click();
    QCOMPARE(m_pty->receive(65535, 10000).size(), 65535);
    // The one message is still that of the first press; the frame that just fits adds none.
    QCOMPARE(m_f->errors.size(), 1);
}

// Sending a new password to the unit must not change the password the window puts in front of its
// own frames. The STATUS that follows still starts with "qbxt", not "abcd".
void TestWindowCommands::accessPasswordSurvivesNewPassword() {
    m_f->field("Edit7")->setText(QStringLiteral("abcd"));
    m_f->button("ENTER3")->click();
    m_f->button("STATUS")->click();
    const QByteArray expected = "PWD:qbxt,NEWPWD:abcd%PWD:qbxt,STATUS%";
    QCOMPARE(m_pty->receive(expected.size()), expected);
}

// Nothing is read between the two presses, so the first frame may still be waiting when the field
// changes. Had it been built late, both frames would carry 002.
void TestWindowCommands::frameReadsFieldsAtThePress() {
    m_f->field("Edit1")->setText(QStringLiteral("001"));
    m_f->button("ENTER1")->click();
    m_f->field("Edit1")->setText(QStringLiteral("002"));
    m_f->button("ENTER1")->click();
    const QByteArray expected = "PWD:qbxt,SN:001%PWD:qbxt,SN:002%";
    QCOMPARE(m_pty->receive(expected.size()), expected);
}

void TestWindowCommands::textThatWouldBreakTheFrameIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name"); // what the message calls the field

    // Every text field that goes into a frame, with the button that sends it.
    const struct {
        const char *field;
        const char *button;
        const char *name;
    } fields[]{
        {"Edit1", "ENTER1", "station number"},
        {"Edit4", "ENTER2", "clock"},
        {"Edit7", "ENTER3", "new password"},
        {"Edit2", "ENTER4", "number of control centre #1"},
        {"Edit3", "ENTER5", "number of control centre #2"},
        {"Edit6", "ENTER6", "phone number 1"},
        {"Edit15", "ENTER6", "phone number 2"},
        {"Edit9", "ENTER6", "phone number 3"},
        {"Edit8", "ENTER6", "phone number 4"},
        {"Edit18", "ENTER7", "AD CH1 range"},
        {"Edit21", "ENTER7", "AD CH1 low threshold"},
        {"Edit22", "ENTER8", "AD CH2 range"},
        {"Edit25", "ENTER8", "AD CH2 low threshold"},
        {"Edit14", "Button7", "POW threshold"},
        {"Edit10", "Button2", "relay 1 delay"},
        {"Edit11", "Button3", "relay 2 delay"},
        {"Edit12", "Button4", "relay 3 delay"},
        {"Edit5", "SETTEXT", "SMS text"},
        {"Edit13", "SENDMS", "SENDTEXT text"},
    };
    // The fields of one command have rows of their own, such as the four phone numbers of ENTER6.
    // The name column thus checks that the refusal points to the field at fault and not just to
    // the command.
    for (const auto &f : fields)
        QTest::newRow(f.field) << f.field << f.button << f.name;
}

void TestWindowCommands::textThatWouldBreakTheFrameIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QString, name);
    // The list is set for each row, though it matters to the Edit13 row alone: with another item
    // chosen that text would not enter the frame and there would be nothing to refuse.
    m_f->list(Control::NOMS)->setItemIndex(9); // EXESMS sends the SENDTEXT text

    // A '%' would end the frame early, and the rest would reach the unit as a frame of its own
    // (here the factory reset).
    m_f->field(field)->setText(QStringLiteral("1%PWD:qbxt,PARAMETER&%"));
    // Let through by ENTER1, the text would put "PWD:qbxt,SN:1%PWD:qbxt,PARAMETER&%%" on the line.
    // press() is used so that the command has to refuse it even where the key rules would have
    // switched the button off.
    press(*m_f, button);
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
    // Comparing whole lists also proves that one press gives exactly one message.
    QCOMPARE(m_f->errors, QStringList{QStringLiteral("The %1 holds '%', which ends a frame on the "
                                                     "unit's line; nothing was sent")
                                          .arg(name)});

    // Characters GBK cannot hold would go out as '?'.
    m_f->errors.clear();
    // The siren stands in the text twice and is named once. The Chinese character is left out of
    // the message because GBK can hold it.
    m_f->field(field)->setText(QString::fromUtf8("door 🚨 open ₽ 门 🚨"));
    press(*m_f, button);
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
    QCOMPARE(m_f->errors,
             QStringList{QString::fromUtf8("The %1 holds characters the unit's code page cannot "
                                           "hold (🚨 ₽); nothing was sent")
                             .arg(name)});

    // The next press with a sound text goes out as before (the clock needs all ten digits).
    m_f->errors.clear();
    m_f->field(field)->setText(field == "Edit4" ? QStringLiteral("0611021720")
                                                : QStringLiteral("1"));
    press(*m_f, button);
    // The body differs from row to row and has its exact check in buttonSendsExactFrame(), so the
    // start is enough here to show that a refusal does not block the next press.
    QVERIFY(sentBefore(*m_f, *m_pty).startsWith("PWD:qbxt,"));
    QVERIFY(m_f->errors.isEmpty());
}

// The refusal names what the operator must take out of the field: each character once, in the
// order it stands, an emoji whole, a half of one left alone as a character of its own (never
// joined with another half into a character the text does not hold), and characters that would
// vanish on the line.
void TestWindowCommands::refusalNamesEachCharacterOffTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    // An emoji outside the basic plane is two UTF-16 units in a QString, so front() gives the high
    // half alone, which is no character by itself.
    const QString emoji = QString::fromUtf8("😀");
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    const QString selector(QChar(0xFE00));
    QTest::newRow("emoji, then half of one")
        << "door " + emoji + emoji.front() << QString(emoji + u' ' + emoji.front());
    // Of the four units the middle two form a real pair, so three characters are named: the lone
    // high half, the pair, the lone low half. The spaces between them keep the lone halves from
    // joining with a neighbour in the message.
    QTest::newRow("lone halves around the pair they would make")
        << high + high + low + low << QString(high + u' ' + high + low + u' ' + low);
    QTest::newRow("lone halves apart")
        << "1" + high + "2" + low + "3" << QString(high + u' ' + low);
    // The selector would simply disappear in the conversion and leave no '?' behind, so looking
    // for '?' in the converted bytes would not find it. It stands in the text twice and is named
    // once.
    QTest::newRow("variation selector, which takes no byte")
        << "Door" + selector + " open" + selector << selector;
}

void TestWindowCommands::refusalNamesEachCharacterOffTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QString, named);

    m_f->field("Edit5")->setText(text);
    press(*m_f, QStringLiteral("SETTEXT"));
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
    QCOMPARE(m_f->errors,
             QStringList{QStringLiteral("The SMS text holds characters the unit's code "
                                        "page cannot hold (%1); nothing was sent")
                             .arg(named)});
}

// After Connect the clock's SET is usable whatever the clock holds; a blank or short clock would
// set the unit's clock to zero or to a wrong time, so the press sends nothing and says why.
void TestWindowCommands::clockOfOtherThanTenDigitsSendsNothing_data() {
    QTest::addColumn<QString>("clock");
    QTest::newRow("empty, as after Connect") << QString();
    QTest::newRow("eight digits") << QStringLiteral("06110217");
}

void TestWindowCommands::clockOfOtherThanTenDigitsSendsNothing() {
    QFETCH(QString, clock);
    // Typed before Connect: Connect makes SET usable whatever the clock holds.
    m_f->window->OpencomClick();
    // The port is closed at this point; the second OpencomClick() connects again with the clock
    // already filled in.
    m_f->field("Edit4")->setText(clock);
    m_f->window->OpencomClick();
    QVERIFY(m_f->button("ENTER2")->isEnabled());
    // A plain click() is used, since press() would enable the button itself and make the check
    // above worthless.
    m_f->button("ENTER2")->click();
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
    // The expected text comes from the rule itself, so window and rule cannot drift apart. The
    // result is dereferenced without a check, so a new row must hold a clock that the rule
    // refuses.
    QCOMPARE(m_f->errors, QStringList{*quorvex::form::clockRefusal(clock)});
    QVERIFY(m_f->errors.first().endsWith(QLatin1String("nothing was sent")));

    m_f->errors.clear();
    m_f->field("Edit4")->setText(QStringLiteral("2612161030"));
    m_f->button("ENTER2")->click();
    QCOMPARE(m_pty->receive(25), QByteArray("PWD:qbxt,TIME:2612161030%"));
    QVERIFY(m_f->errors.isEmpty());
}

// An operator who reaches SET with Tab presses it with Enter as with Space; Enter with Ctrl or
// Alt held is no press.
void TestWindowCommands::keyOnAFocusedButtonSendsItsFrame_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("sends");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    // The keypad key arrives with a modifier of its own, so the window cannot simply turn away
    // Enter with any modifier set; Ctrl has to be told apart from the keypad.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
}

void TestWindowCommands::keyOnAFocusedButtonSendsItsFrame() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, sends);
    // A widget can take the keyboard focus for real only in a window that is shown.
    m_f->window->show();
    m_f->field("Edit2")->setText(QStringLiteral("13800138000"));
    QPushButton *set = m_f->button("ENTER4");
    set->setFocus();
    QTest::keyClick(set, Qt::Key(key), modifiers);
    // For Ctrl+Return the empty result comes with a STATUS that did arrive, so it means that the
    // key sent nothing and not that the line was dead.
    QCOMPARE(sentBefore(*m_f, *m_pty),
             sends ? QByteArray("PWD:qbxt,CTR1:13800138000,05#%") : QByteArray());

    // A button that is not usable takes no key.
    m_f->window->OpencomClick();
    QTest::keyClick(set, Qt::Key(key), modifiers);
    m_f->window->OpencomClick(); // connected again: nothing of the key comes late either
    // The timer is stopped again after the second connect, as in init(), so that no read-back
    // request can land among the bytes sentBefore() returns.
    m_f->window->timer1()->stop();
    QVERIFY(m_f->link.isOpen());
    QCOMPARE(sentBefore(*m_f, *m_pty), QByteArray());
}

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included here, after
// the class is complete. The last test can follow it because its slot is declared in the class.
QUORVEX_TEST_MAIN(TestWindowCommands)
#include "test_window_commands.moc"

// Every field typed with a value of its own, every list on an item that tells its row and column
// apart, every SET button clicked: the frames are the documented ones, and the ones Send all
// sends for the same window. A field read by the wrong command, or in the wrong place, shows.
void TestWindowCommands::everySetButtonSendsWhatSendAllSends() {
    using quorvex::form::AlarmColumn;
    const QList<std::pair<Control, const char *>> texts{
        {Control::Edit1, "017"},         {Control::Edit2, "13800138000"},
        {Control::Edit3, "13900139000"}, {Control::Edit6, "111"},
        {Control::Edit15, "222"},        {Control::Edit9, "333"},
        {Control::Edit8, "444"},         {Control::Edit18, "1.111"},
        {Control::Edit19, "2.222"},      {Control::Edit20, "3.333"},
        {Control::Edit21, "4.444"},      {Control::Edit22, "5.555"},
        {Control::Edit23, "6.666"},      {Control::Edit24, "7.777"},
        {Control::Edit25, "8.888"},      {Control::Edit14, "11.5"},
        {Control::Edit10, "0001"},       {Control::Edit11, "0002"},
        {Control::Edit12, "0003"}};
    for (const auto &[field, text] : texts) {
        m_f->field(field)->clear();
        // The text is typed key by key, so it passes whatever checks input, which setText() would
        // go around. The comparison after it catches a key that was turned away or changed before
        // it can confuse the frames further down.
        QTest::keyClicks(m_f->field(field), QString::fromLatin1(text));
        QCOMPARE(m_f->field(field)->text(), QString::fromLatin1(text));
    }
    m_f->list(Control::UPTIME1)->setItemIndex(13);
    m_f->list(Control::UPTIME2)->setItemIndex(9);
    // The two alarm lists get different items, so a command that read the other channel's list
    // would send the wrong digit.
    m_f->list(Control::AD1BAOJEN)->setItemIndex(0);
    m_f->list(Control::AD2BAOJEN)->setItemIndex(1);
    // Row r: trigger r % 4, SMS r % 2 and (r + 1) % 2, phone n bit n of r, relay n bit n of r + 1.
    QList<QByteArray> expected{"SN:017",
                               "CTR1:13800138000,13#",
                               "CTR2:13900139000,09#",
                               "ALMNU1:111,2:222,3:333,4:444#",
                               "ADVALE1:1.111,2.222,0,3.333,4.444",
                               "ADVALE2:5.555,6.666,1,7.777,8.888",
                               "POWVL:11.5",
                               "OUT1DLAY:0001",
                               "OUT2DLAY:0002",
                               "OUT3DLAY:0003"};
    // Row 3 is 0011 in binary and 3 + 1 is 0100, so with the lowest bit first it gives
    // "ALMLEVEL3:3,10,1100,001". Row 11 gives "ADCOUT2:10,1101,001". Taking the relays from row +
    // 1 keeps their pattern apart from that of the phones.
    for (int row = 1; row <= quorvex::form::AlarmRowCount; ++row) {
        // The column is reached by adding n to the first of its group, so BJIN1 to BJIN4 and OUT1
        // to OUT3 must stay next to each other and in order in AlarmColumn.
        const auto pick = [&](AlarmColumn column, int n, int index) {
            m_f->list(quorvex::form::alarmList(row, AlarmColumn(int(column) + n)))
                ->setItemIndex(index);
        };
        QByteArray body = row <= 8 ? "ALMLEVEL" + QByteArray::number(row) + ":" +
                                         QByteArray::number(row % 4) + ","
                                   : "ADCOUT" + QByteArray::number(row - 9) + ":";
        // The trigger is set for rows 1 to 8 only, matching the body above, which has no trigger
        // for the ADCOUT rows.
        if (row <= 8)
            pick(AlarmColumn::CAI, 0, row % 4);
        pick(AlarmColumn::SCS1, 0, row % 2);
        pick(AlarmColumn::SCS2, 0, (row + 1) % 2);
        body += QByteArray::number(row % 2) + QByteArray::number((row + 1) % 2) + ",";
        for (int n = 0; n < 4; ++n) {
            pick(AlarmColumn::BJIN1, n, (row >> n) & 1);
            body += QByteArray::number((row >> n) & 1);
        }
        body += ",";
        for (int n = 0; n < 3; ++n) {
            pick(AlarmColumn::OUT1, n, ((row + 1) >> n) & 1);
            body += QByteArray::number(((row + 1) >> n) & 1);
        }
        expected.append(body);
    }

    QList<QByteArray> sent;
    for (const quorvex::form::CommandRow &row : quorvex::form::commandRows()) {
        // The clock and the new password are not in the expected list, so commandRows() must not
        // mark them as settings. Its order counts too, since the lists are compared item by item.
        if (!row.setting)
            continue;
        QPushButton *button = m_f->button(row.button);
        // The button must be usable by itself after the typing above. A mouse click on a disabled
        // one would do nothing, and the failure would show up later as a missing frame without the
        // name of its command.
        QVERIFY2(button->isEnabled(), qPrintable(row.name));
        QTest::mouseClick(button, Qt::LeftButton);
        sent.append(m_pty->receiveFrame());
    }
    QList<QByteArray> documented;
    for (const QByteArray &body : expected)
        documented.append("PWD:qbxt," + body + "%"); // a body that ends in "#" ends "#%"
    QCOMPARE(sent, documented);
    QList<QByteArray> sendAll;
    // These frames are built from the window's current profile and not put on the line. The fields
    // have not changed since the clicks, so any difference lies between the two ways of making a
    // command.
    for (const auto &command :
         quorvex::profile::commandsFor(m_f->window->profiles().windowProfile(), std::nullopt))
        sendAll.append(quorvex::protocol::assembleFrame("qbxt", command.command));
    QCOMPARE(sent, sendAll);
    QVERIFY(m_f->errors.isEmpty());
}
