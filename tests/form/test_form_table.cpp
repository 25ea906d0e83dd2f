// Tests of the form table's hover texts: every code, number field and button explains itself,
// each names its own row and target, and each button names the command it really sends.
#include "form/form_table.h"
#include "protocol/command.h"
#include "support/test_registry.h"

#include <QTest>
#include <QTextDocument>

using namespace quorvex::form;
namespace protocol = quorvex::protocol;

namespace {

QString nameOf(const FormRow &row) {
    return row.control ? objectName(*row.control) : row.caption;
}

QString toolTipOf(Control control) {
    const FormRow *row = formRow(control);
    return row ? row->toolTip : QString();
}

// The keyword a command starts with: up to its ":" ("CTR1:"), or the whole body of a request
// without arguments ("PARAMETER&").
QString keywordOf(const protocol::Command &command) {
    const qsizetype colon = command.body.indexOf(':');
    return QString::fromLatin1(colon < 0 ? command.body : command.body.left(colon + 1));
}

const QStringList ColumnCaptions{"[Triggered by]", "[SMS>control Centrel]",
                                 "[SMS/Alarm Dial>Phone]", "[Alarm Triggered Relay Output]"};

const QList<Control> NumberFields{Control::Edit2, Control::Edit3, Control::Edit6, Control::Edit15,
                                  Control::Edit9, Control::Edit8, Control::Edit4};

bool isAlarmList(Control control) {
    return control >= Control::KG1CAI && control <= Control::KG11OUT3;
}

bool needsToolTip(const FormRow &row) {
    if (row.kind == ControlKind::SmallButton || row.kind == ControlKind::LargeButton)
        return true;
    if (row.kind == ControlKind::Label)
        return !row.control && ColumnCaptions.contains(row.caption);
    return row.control && (isAlarmList(*row.control) || NumberFields.contains(*row.control));
}

} // namespace

class TestFormTable : public QObject {
    Q_OBJECT

private slots:
    void everyCodeAndButtonExplainsItself();
    void alarmListNamesItsRowAndTarget_data();
    void alarmListNamesItsRowAndTarget();
    void numberFieldNamesItsNumber_data();
    void numberFieldNamesItsNumber();
    void buttonNamesItsCommand_data();
    void buttonNamesItsCommand();
};

// One pass over the whole window, so a control added without a hover text, or a text that Qt
// would take for markup and swallow its <placeholders>, is named in the failure.
void TestFormTable::everyCodeAndButtonExplainsItself() {
    QStringList missing;
    QStringList markup;
    int captionsSeen = 0;
    int alarmListsSeen = 0;
    for (const FormRow &row : formRows()) {
        if (!needsToolTip(row))
            continue;
        captionsSeen += row.kind == ControlKind::Label;
        alarmListsSeen += row.control && isAlarmList(*row.control);
        if (row.toolTip.trimmed().isEmpty())
            missing << nameOf(row);
        else if (Qt::mightBeRichText(row.toolTip))
            markup << nameOf(row);
    }
    // Guards the selection itself: the four captions and all 8 * 10 + 3 * 9 alarm lists.
    QCOMPARE(captionsSeen, ColumnCaptions.size());
    QCOMPARE(alarmListsSeen, 8 * AlarmColumnCount + 3 * (AlarmColumnCount - 1));
    QVERIFY2(missing.isEmpty(), qPrintable("no hover text: " + missing.join(", ")));
    QVERIFY2(markup.isEmpty(), qPrintable("shown as markup: " + markup.join(", ")));
}

// Every list of every row: the row's own name and the centre, number or relay of its column, so
// a row or column shifted by one in the loop shows up.
void TestFormTable::alarmListNamesItsRowAndTarget_data() {
    QTest::addColumn<Control>("list");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("target");
    const QStringList rowNames{"Alarm 1",
                               "Alarm 2",
                               "Alarm 3",
                               "Alarm 4",
                               "Alarm 5",
                               "Alarm 6",
                               "Alarm 7",
                               "Alarm 8",
                               "operating voltage alert",
                               "AD1 analog channel alarm",
                               "AD2 analog channel alarm"};
    const QStringList targets{"NA, NP, NC or SC", "control centre 1", "control centre 2",
                              "alarm number 1",   "alarm number 2",   "alarm number 3",
                              "alarm number 4",   "relay 1",          "relay 2",
                              "relay 3"};
    for (int row = 1; row <= AlarmRowCount; ++row) {
        for (int column = row <= RowsWithTrigger ? 0 : 1; column < AlarmColumnCount; ++column) {
            const Control list = alarmList(row, AlarmColumn(column));
            QTest::addRow("%s", qPrintable(quorvex::form::objectName(list)))
                << list << rowNames[row - 1] << targets[column];
        }
    }
}

void TestFormTable::alarmListNamesItsRowAndTarget() {
    QFETCH(Control, list);
    QFETCH(QString, rowName);
    QFETCH(QString, target);
    const QString tip = toolTipOf(list);
    QVERIFY2(tip.contains(rowName, Qt::CaseInsensitive), qPrintable(tip));
    QVERIFY2(tip.contains(target), qPrintable(tip));
}

// The alarm numbers stand on the window as 1, 2, 3, 4 = Edit6, Edit15, Edit9, Edit8: easy to
// swap the last two.
void TestFormTable::numberFieldNamesItsNumber_data() {
    QTest::addColumn<Control>("field");
    QTest::addColumn<QStringList>("mentions");
    QTest::addRow("Edit2") << Control::Edit2 << QStringList{"control centre 1"};
    QTest::addRow("Edit3") << Control::Edit3 << QStringList{"control centre 2"};
    QTest::addRow("Edit6") << Control::Edit6 << QStringList{"Alarm number 1", "NUL"};
    QTest::addRow("Edit15") << Control::Edit15 << QStringList{"Alarm number 2", "NUL"};
    QTest::addRow("Edit9") << Control::Edit9 << QStringList{"Alarm number 3", "NUL"};
    QTest::addRow("Edit8") << Control::Edit8 << QStringList{"Alarm number 4", "NUL"};
    QTest::addRow("Edit4") << Control::Edit4
                           << QStringList{"YYMMDDhhmm", "0611021720", "2006-11-02 17:20",
                                          "ten digits"};
}

void TestFormTable::numberFieldNamesItsNumber() {
    QFETCH(Control, field);
    QFETCH(QStringList, mentions);
    const QString tip = toolTipOf(field);
    for (const QString &mention : mentions)
        QVERIFY2(tip.contains(mention), qPrintable(mention + " not in: " + tip));
}

// The keyword each button's hover text names is taken from the command the protocol library
// builds for that button, so the text cannot drift from what goes to the unit.
void TestFormTable::buttonNamesItsCommand_data() {
    QTest::addColumn<Control>("button");
    QTest::addColumn<QString>("keyword");
    const auto add = [](const char *row, Control button, const protocol::Command &command) {
        QTest::addRow("%s", row) << button << keywordOf(command);
    };
    add("ENTER1 station", Control::ENTER1, protocol::stationNumber({}));
    add("ENTER2 clock", Control::ENTER2, protocol::clock({}));
    add("ENTER3 password", Control::ENTER3, protocol::newPassword({}));
    add("ENTER4 centre 1", Control::ENTER4, protocol::controlCentre(1, {}, 5));
    add("ENTER5 centre 2", Control::ENTER5, protocol::controlCentre(2, {}, 5));
    add("ENTER6 alarm numbers", Control::ENTER6, protocol::alarmNumbers({}));
    add("ENTER7 channel 1", Control::ENTER7, protocol::analogChannel(1, {}));
    add("ENTER8 channel 2", Control::ENTER8, protocol::analogChannel(2, {}));
    add("Button7 supply", Control::Button7, protocol::supplyThreshold({}));
    add("Button2 delay 1", Control::Button2, protocol::relayDelay(1, {}));
    add("Button4 delay 3", Control::Button4, protocol::relayDelay(3, {}));
    for (int row = 1; row <= AlarmRowCount; ++row) {
        const Control button = alarmRowButton(row);
        QTest::addRow("%s alarm row %d", qPrintable(quorvex::form::objectName(button)), row)
            << button << keywordOf(protocol::alarmRow(row, {}));
    }
    add("OUTKONG1 relay test", Control::OUTKONG1, protocol::relayTest(1, 0));
    add("OUTKONG3 relay test", Control::OUTKONG3, protocol::relayTest(3, 0));
    add("SETTEXT IN1", Control::SETTEXT, protocol::writeAlarmText(0, {}));
    add("SETTEXT IN8", Control::SETTEXT, protocol::writeAlarmText(7, {}));
    add("SETTEXT POWBL", Control::SETTEXT, protocol::writeAlarmText(8, {}));
    add("SETTEXT ADCH2", Control::SETTEXT, protocol::writeAlarmText(10, {}));
    add("READTEXT IN1", Control::READTEXT, protocol::readAlarmText(0));
    add("READTEXT ADCH2", Control::READTEXT, protocol::readAlarmText(10));
    add("SENDMS ALM1PH", Control::SENDMS, protocol::sendSms(0, 0, {}));
    add("SENDMS ALM4PH", Control::SENDMS, protocol::sendSms(3, 0, {}));
    add("STATUS", Control::STATUS, protocol::status());
    add("PARAMER1", Control::PARAMER1, protocol::parameter(1));
    add("PARAMER3", Control::PARAMER3, protocol::parameter(3));
    add("PARAMER4 reset", Control::PARAMER4, protocol::reset());
    add("Button6 type", Control::Button6, protocol::checkType());
    add("Button5 controller test", Control::Button5, protocol::testController());
    add("Button1 read-back", Control::Button1, protocol::parameter(1));
}

void TestFormTable::buttonNamesItsCommand() {
    QFETCH(Control, button);
    QFETCH(QString, keyword);
    const QString tip = toolTipOf(button);
    QVERIFY2(tip.contains(keyword), qPrintable(keyword + " not in: " + tip));
}

QUORVEX_TEST_GUILESS_MAIN(TestFormTable)
#include "test_form_table.moc"
