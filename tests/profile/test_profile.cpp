// Tests of the key table and the profile: which controls a profile keeps under which key, how the
// window and a unit's read-back fill it, and comparing a profile with a unit.
#include "form/form_table.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "protocol/wire.h"
#include "replies/decoders.h"
#include "support/profile_keys.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QSet>
#include <QTest>

using namespace quorvex;
using namespace quorvex::profile;
using form::Control;
using replies::FieldWrite;

// QTest::addColumn and QFETCH carry their values through Qt's metatype system, which has to know
// both types by their full names. The macro specialises a Qt template, so it belongs at global
// scope, outside the namespace below, and ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(quorvex::form::Control)
Q_DECLARE_METATYPE(quorvex::replies::FieldWrite)

namespace {

using support::setting;

// What a unit holds after a read-back of its three parameter replies.
Profile readBack(const QByteArray &p1, const QByteArray &p2, const QByteArray &p3) {
    // The three replies land in one Profile, so together they can fill what no single reply holds.
    // The result of apply is dropped on purpose: it is false for a control that a profile does not
    // keep, such as the clock Edit4, and that is no failure of a read-back.
    Profile unit;
    unit.apply(replies::decodeParameter1(p1).writes);
    unit.apply(replies::decodeParameter2(p2).writes);
    unit.apply(replies::decodeParameter3(p3).writes);
    return unit;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named X_data first builds the rows that X
// then fetches by column name. Renaming one of a pair without the other cuts the test off from its
// rows. The class has no fields and the slots build their own profiles, so no test depends on
// another having run.
class TestProfile : public QObject {
    Q_OBJECT

private slots:
    void keysOfControls_data();
    void keysOfControls();
    void controlsAProfileNeverKeeps_data();
    void controlsAProfileNeverKeeps();
    void keyTableCoversEverySetButton();
    void valuesOfTheWrongKind();
    void alarmTexts();
    void readBackWrites_data();
    void readBackWrites();
    void aFactoryUnitReadBack();
    void aConfiguredUnitReadBackSaves();
    void startProfileIsTheWindowAfterConnect();
    void blankSettings_data();
    void blankSettings();
    void compareByItemTexts();
    void compareWithAUnitThatLacksSettings();
    void compareNumbersByValue_data();
    void compareNumbersByValue();
    void compareTooLongTextItReported();
    void summary_data();
    void summary();
};

// Spot checks of the pairing that the file, the window and "Send all" all rely on.
void TestProfile::keysOfControls_data() {
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("key");

    // The numbers in the control names do not follow the order of the keys: alarm numbers 1 to 4
    // sit in Edit6, Edit15, Edit9 and Edit8. Pairing them by counting would store a phone number
    // under the wrong key, which is why these are spelled out one by one.
    QTest::newRow("Edit1") << Control::Edit1 << "station";
    QTest::newRow("Edit2") << Control::Edit2 << "controlCentre1.number";
    QTest::newRow("UPTIME2") << Control::UPTIME2 << "controlCentre2.uploadPeriod";
    QTest::newRow("Edit6") << Control::Edit6 << "alarmNumber1";
    QTest::newRow("Edit15") << Control::Edit15 << "alarmNumber2";
    QTest::newRow("Edit9") << Control::Edit9 << "alarmNumber3";
    QTest::newRow("Edit8") << Control::Edit8 << "alarmNumber4";
    QTest::newRow("Edit20") << Control::Edit20 << "analog1.thresholdHigh";
    QTest::newRow("Edit21") << Control::Edit21 << "analog1.thresholdLow";
    QTest::newRow("AD2BAOJEN") << Control::AD2BAOJEN << "analog2.alarmEnable";
    QTest::newRow("Edit25") << Control::Edit25 << "analog2.thresholdLow";
    QTest::newRow("Edit14") << Control::Edit14 << "supplyThreshold";
    QTest::newRow("Edit12") << Control::Edit12 << "relay3.delay";
    // In the alarm rows the number after KG is the row of the key and the ending picks the column:
    // KG3BJIN2 is row 3 with phone2, KG8OUT3 is row 8 with relay3. Rows 9 and 11 check that the
    // pattern holds for later rows and two-digit numbers.
    QTest::newRow("KG1CAI") << Control::KG1CAI << "alarmRow1.trigger";
    QTest::newRow("KG3BJIN2") << Control::KG3BJIN2 << "alarmRow3.phone2";
    QTest::newRow("KG8OUT3") << Control::KG8OUT3 << "alarmRow8.relay3";
    QTest::newRow("KG9SCS1") << Control::KG9SCS1 << "alarmRow9.smsControlCentre1";
    QTest::newRow("KG11SCS2") << Control::KG11SCS2 << "alarmRow11.smsControlCentre2";
    QTest::newRow("KG11OUT1") << Control::KG11OUT1 << "alarmRow11.relay1";
}

void TestProfile::keysOfControls() {
    QFETCH(Control, control);
    QFETCH(QString, key);

    const Setting *byControl = settingFor(control);
    QVERIFY(byControl);
    QCOMPARE(byControl->key, key);
    // This compares pointers, so the lookup by key and the lookup by control must reach the same
    // entry of the table; an equal copy would fail.
    QCOMPARE(settingForKey(key), byControl);
    // The kind of a setting has to agree with the form table: a ChoiceList control such as UPTIME2
    // is kept as a List, and other controls, such as Edit1, as Text. A mismatch would make setText
    // or setIndex refuse the field.
    QCOMPARE(byControl->kind, form::formRow(control)->kind == form::ControlKind::ChoiceList
                                  ? SettingKind::List
                                  : SettingKind::Text);
}

// Secrets and the clock stay out of a profile; so do the controls no SET button sends from.
void TestProfile::controlsAProfileNeverKeeps_data() {
    QTest::addColumn<Control>("control");
    QTest::newRow("clock Edit4") << Control::Edit4;
    QTest::newRow("unit's password Edit7") << Control::Edit7;
    QTest::newRow("tools menu") << Control::Tools;
    // Edit5 does appear in the key table, as the control of the alarm texts, but it stands for
    // eleven of them. The control alone cannot tell which one is meant, so settingFor finds
    // nothing and the texts are reached through setAlarmText or their keys.
    QTest::newRow("SMS text field Edit5") << Control::Edit5;
    QTest::newRow("free SMS Edit13") << Control::Edit13;
    QTest::newRow("alarm channel CHBJIN") << Control::CHBJIN;
    QTest::newRow("relay test OUT1FALSE") << Control::OUT1FALSE;
    QTest::newRow("SMS dispatch ALMPH") << Control::ALMPH;
    QTest::newRow("port SPREALCOM") << Control::SPREALCOM;
    QTest::newRow("a SET button") << Control::ENTER4;
}

void TestProfile::controlsAProfileNeverKeeps() {
    QFETCH(Control, control);
    QCOMPARE(settingFor(control), nullptr);
    // All three ways of storing by control are tried: text, item index and a unit's read-back. A
    // refusal must also leave no trace, so the profile still equals an empty one and the refused
    // text does not turn up in the written file.
    Profile profile;
    QVERIFY(!profile.setText(control, QStringLiteral("1234")));
    QVERIFY(!profile.setIndex(control, 0));
    QVERIFY(!profile.apply(FieldWrite{control, QByteArray("0611021720")}));
    QCOMPARE(profile, Profile());
    QVERIFY(!writeProfile(profile).contains("1234"));
}

// Every text field and list that a SET button of the window reads, but the clock and the unit's
// password, has exactly one key; the alarm texts are the only optional ones.
void TestProfile::keyTableCoversEverySetButton() {
    // This list is written out by hand and not taken from settings(), so that a setting lost from
    // or added to the key table shows up as a difference between the two sets at the end.
    QSet<Control> expected{Control::Edit1,   Control::Edit2,     Control::UPTIME1,  Control::Edit3,
                           Control::UPTIME2, Control::Edit6,     Control::Edit15,   Control::Edit9,
                           Control::Edit8,   Control::Edit14,    Control::Edit18,   Control::Edit19,
                           Control::Edit20,  Control::Edit21,    Control::Edit22,   Control::Edit23,
                           Control::Edit24,  Control::Edit25,    Control::Edit10,   Control::Edit11,
                           Control::Edit12,  Control::AD1BAOJEN, Control::AD2BAOJEN};
    for (int row = 1; row <= form::AlarmRowCount; ++row) {
        // Column 0 is the trigger list, which exists only in rows 1 to RowsWithTrigger; later rows
        // start at column 1.
        for (int c = row <= form::RowsWithTrigger ? 0 : 1; c < form::AlarmColumnCount; ++c)
            expected.insert(form::alarmList(row, form::AlarmColumn(c)));
    }
    QSet<Control> held;
    QSet<QString> keys;
    QSet<int> sources;
    for (const Setting &s : settings()) {
        QVERIFY2(!keys.contains(s.key), qPrintable(s.key));
        keys.insert(s.key);
        // The position stored in a setting must be its own index in settings(). Comparing
        // addresses proves that the index leads back to this very entry.
        QCOMPARE(&settings()[s.position], &s);
        // A source of 0 or more marks an alarm text. These entries share Edit5, so they skip the
        // check for duplicate controls below, where the second of them would fail.
        if (s.alarmSource >= 0) {
            QVERIFY(!s.required);
            QCOMPARE(s.control, Control::Edit5);
            sources.insert(s.alarmSource);
            // The set of sources would hide two settings with the same number. This line does not:
            // alarmTextSetting returns one entry for a number, so the other entry of such a pair
            // would fail here.
            QCOMPARE(alarmTextSetting(s.alarmSource), &s);
            continue;
        }
        QVERIFY(s.required);
        QVERIFY2(!held.contains(s.control), qPrintable(s.key));
        held.insert(s.control);
    }
    // Equality works in both directions: a control that is expected but has no key fails, and so
    // does a key whose control is not in the list.
    QCOMPARE(held, expected);
    QCOMPARE(sources, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(settingForKey(u"alarmText.ADCH2")->alarmSource, 10);
    QCOMPARE(settingForKey(u"alarmText.POWBL")->alarmSource, 8);
    QCOMPARE(alarmTextSetting(11), nullptr); // CHBJIN's blank last item holds no text
}

void TestProfile::valuesOfTheWrongKind() {
    Profile profile;
    // A value must fit the kind of its setting and is not converted: an index is refused for a
    // text field, the text "2hour" for a list even though it is the text of one of its items, and
    // a number for an alarm text. The profile stays empty after all three.
    QVERIFY(!profile.setIndex(Control::Edit1, 3));
    QVERIFY(!profile.setText(Control::UPTIME1, QStringLiteral("2hour")));
    QVERIFY(!profile.set(setting(QStringLiteral("alarmText.IN1")), 0));
    QCOMPARE(profile, Profile());
    // The text is kept as typed, leading zero included. Asking for it with the accessor of the
    // other kind gives nullopt, not 17 or a default index, and a removed setting reads as nullopt
    // too.
    QVERIFY(profile.setText(Control::Edit1, QStringLiteral("017")));
    QCOMPARE(profile.text(Control::Edit1), QStringLiteral("017"));
    QCOMPARE(profile.index(Control::Edit1), std::nullopt);
    QVERIFY(profile.setIndex(Control::UPTIME1, 13));
    QCOMPARE(profile.index(Control::UPTIME1), 13);
    QCOMPARE(profile.text(Control::UPTIME1), std::nullopt);
    profile.remove(setting(QStringLiteral("station")));
    QCOMPARE(profile.text(Control::Edit1), std::nullopt);
}

void TestProfile::alarmTexts() {
    Profile profile;
    // Source 9 and the key alarmText.ADCH1 name the same value, so a text stored by number is
    // found by key. Its neighbour 8 stays unset, and the numbers on either side of the valid range
    // 0 to 10 are refused.
    QVERIFY(profile.setAlarmText(9, QStringLiteral("门磁报警 door")));
    QCOMPARE(profile.alarmText(9), QStringLiteral("门磁报警 door"));
    QCOMPARE(profile.value(setting(QStringLiteral("alarmText.ADCH1"))),
             std::optional<Value>(QStringLiteral("门磁报警 door")));
    QCOMPARE(profile.alarmText(8), std::nullopt);
    QVERIFY(!profile.setAlarmText(11, QStringLiteral("x")));
    QVERIFY(!profile.setAlarmText(-1, QStringLiteral("x")));
    // Alarm texts are no part of a whole profile's need.
    QVERIFY(!profile.missingKeys().contains(QStringLiteral("alarmText.IN1")));
}

// A read-back write lands as the window would show it: the unit's GBK bytes up to the first NUL,
// an item index as it comes (also one that names no item).
void TestProfile::readBackWrites_data() {
    QTest::addColumn<FieldWrite>("write");
    QTest::addColumn<Value>("value");

    QTest::newRow("digits") << FieldWrite{Control::Edit2, QByteArray("13800138000")}
                            << Value(QStringLiteral("13800138000"));
    // The literal is split because "\07" would be read as one octal escape, not as a NUL followed
    // by the digit 7. The explicit length 4 is needed as well: without it QByteArray would stop at
    // the NUL itself and the test would not show that apply cuts the text.
    QTest::newRow("ends at NUL") << FieldWrite{Control::Edit1, QByteArray("01\0"
                                                                          "7",
                                                                          4)}
                                 << Value(QStringLiteral("01"));
    // The NUL in this text is three letters and not a zero byte, so the value must come through
    // whole. In the next row an empty reply field is stored as a blank text, which differs from
    // having no value.
    QTest::newRow("GBK") << FieldWrite{Control::Edit6, protocol::toWire(QStringLiteral("门NUL"))}
                         << Value(QStringLiteral("门NUL"));
    QTest::newRow("empty") << FieldWrite{Control::Edit14, QByteArray()} << Value(QString());
    QTest::newRow("item") << FieldWrite{Control::KG10BJIN3, 3} << Value(3);
    QTest::newRow("no item") << FieldWrite{Control::UPTIME1, -1} << Value(-1);
}

void TestProfile::readBackWrites() {
    QFETCH(FieldWrite, write);
    QFETCH(Value, value);
    Profile profile;
    QVERIFY(profile.apply(write));
    QCOMPARE(profile.value(*settingFor(write.control)), std::optional<Value>(value));
}

// A unit fresh from the factory differs from the window after Connect only in the station number
// and the supply threshold the window starts without; its clock stays out of the profile.
void TestProfile::aFactoryUnitReadBack() {
    const Profile unit = readBack(support::FactoryParameter1, support::FactoryParameter2,
                                  support::FactoryParameter3);
    // The factory replies together must supply each required setting. When one is absent, the
    // message names the missing keys.
    QVERIFY2(unit.isComplete(), qPrintable(unit.missingKeys().join(u' ')));
    const QList<Difference> differences = compare(startProfile(), unit);
    // A Difference lists the key, the control, the text of the wanted profile, the text of the
    // unit, and whether the unit's value is known. The wanted profile is the first argument of
    // compare, so the window's blanks stand on the left and "001" and "11.5" on the right.
    const QList<Difference> expected{
        {QStringLiteral("station"), Control::Edit1, QString(), QStringLiteral("001"), true},
        {QStringLiteral("supplyThreshold"), Control::Edit14, QString(), QStringLiteral("11.5"),
         true}};
    QCOMPARE(differences, expected);
}

// A configured unit read back saves as a profile that opens to the same values.
void TestProfile::aConfiguredUnitReadBackSaves() {
    const Profile unit = readBack(support::Parameter1, support::Parameter2, support::Parameter3);
    QCOMPARE(validateProfile(unit), std::nullopt);
    QCOMPARE(unit.text(Control::Edit1), QStringLiteral("017"));
    QCOMPARE(unit.index(Control::UPTIME2), 0);
    const ReadResult again = readProfile(writeProfile(unit), QStringLiteral("unit.profile"));
    // readProfile returns either a Profile or some other result. QVERIFY leaves the test on
    // failure, so std::get below is reached only when a Profile is there and cannot throw.
    QVERIFY(std::holds_alternative<Profile>(again));
    QCOMPARE(std::get<Profile>(again), unit);
}

void TestProfile::startProfileIsTheWindowAfterConnect() {
    const Profile start = startProfile();
    // Complete means that each required setting has a value, not that the value is filled in:
    // station and supplyThreshold are blank here and still count. The alarm texts may be absent
    // altogether, as the last check shows.
    QVERIFY(start.isComplete());
    QCOMPARE(validateProfile(start), std::nullopt);
    QCOMPARE(start.index(Control::UPTIME1), 5); // Connect selects "2hour"
    QCOMPARE(start.index(Control::UPTIME2), 5);
    QCOMPARE(start.text(Control::Edit6), QStringLiteral("NUL"));
    QCOMPARE(start.index(Control::KG9SCS1), 1);
    QCOMPARE(start.alarmText(0), std::nullopt);
}

void TestProfile::compareByItemTexts() {
    const Profile wanted = startProfile();
    QCOMPARE(compare(wanted, wanted), QList<Difference>());

    // The four changes are made in a different order from the one expected below. UPTIME2 is set
    // last but reported second, because differences follow the order of the key table and not the
    // order of the edits.
    Profile unit = wanted;
    unit.setIndex(Control::UPTIME1, 13);
    unit.setIndex(Control::KG2CAI, 3);
    unit.setText(Control::Edit9, QStringLiteral("13912345678"));
    // The report shows item texts, so index 5 reads "2hour" and 13 reads "1month". Item 14 has no
    // text to show, and the report falls back to "(item 14)" so that the line is not left empty.
    unit.setIndex(Control::UPTIME2, 14); // a blank item the unit can report
    const QList<Difference> expected{
        {QStringLiteral("controlCentre1.uploadPeriod"), Control::UPTIME1, QStringLiteral("2hour"),
         QStringLiteral("1month"), true},
        {QStringLiteral("controlCentre2.uploadPeriod"), Control::UPTIME2, QStringLiteral("2hour"),
         QStringLiteral("(item 14)"), true},
        {QStringLiteral("alarmNumber3"), Control::Edit9, QStringLiteral("NUL"),
         QStringLiteral("13912345678"), true},
        {QStringLiteral("alarmRow2.trigger"), Control::KG2CAI, QStringLiteral("NP"),
         QStringLiteral("SC"), true}};
    QCOMPARE(compare(wanted, unit), expected);
}

// The read-back brings no alarm texts: they show as not read, never as equal.
void TestProfile::compareWithAUnitThatLacksSettings() {
    Profile wanted = startProfile();
    wanted.setAlarmText(2, QStringLiteral("门磁报警 door"));
    Profile unit = startProfile();
    // A setting the unit does not hold is still reported, with an empty unit text and unitKnown
    // false. That flag is what separates a value that was not read from one that was read as
    // blank.
    unit.remove(setting(QStringLiteral("relay2.delay")));
    unit.setAlarmText(5, QStringLiteral("not wanted")); // only what the wanted profile holds counts

    const QList<Difference> expected{
        {QStringLiteral("relay2.delay"), Control::Edit11, QStringLiteral("0000"), QString(), false},
        {QStringLiteral("alarmText.IN3"), Control::Edit5, QStringLiteral("门磁报警 door"),
         QString(), false}};
    QCOMPARE(compare(wanted, unit), expected);
}

// A number the unit reports at a fixed width is the profile's number however it is padded; any
// other text, a phone number above all, compares as it is written.
void TestProfile::compareNumbersByValue_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("same");
    QTest::newRow("station 1") << "station"
                               << "1"
                               << "001" << true;
    QTest::newRow("station 01") << "station"
                                << "01"
                                << "001" << true;
    // Padding counts on the left of a whole number, so 77 equals 077 but not 770. With a decimal
    // point, zeros at the end are padding as well: 5 equals 5.000, while 5.001 differs.
    QTest::newRow("station 77 is not 770") << "station"
                                           << "77"
                                           << "770" << false;
    QTest::newRow("station 1 is not 002") << "station"
                                          << "1"
                                          << "002" << false;
    QTest::newRow("threshold 9") << "supplyThreshold"
                                 << "9"
                                 << "0009" << true;
    QTest::newRow("threshold 11.5") << "supplyThreshold"
                                    << "11.5"
                                    << "11.5" << true;
    QTest::newRow("threshold 9 is not 0090") << "supplyThreshold"
                                             << "9"
                                             << "0090" << false;
    QTest::newRow("relay delay 5") << "relay1.delay"
                                   << "5"
                                   << "0005" << true;
    QTest::newRow("relay delay 01") << "relay3.delay"
                                    << "01"
                                    << "0001" << true;
    // A blank is not a number, so it does not equal 0, even though blankText tells the user that
    // the unit would take it as zeros.
    QTest::newRow("relay delay 0 and blank") << "relay2.delay"
                                             << "0"
                                             << "" << false;
    QTest::newRow("analog range 5") << "analog1.range"
                                    << "5"
                                    << "5.000" << true;
    QTest::newRow("analog 5 is not 5.001") << "analog1.range"
                                           << "5"
                                           << "5.001" << false;
    QTest::newRow("letters compare as written") << "station"
                                                << "1a"
                                                << "01a" << false;
    QTest::newRow("a sign is no plain number") << "relay1.delay"
                                               << "+5"
                                               << "0005" << false;
    QTest::newRow("phone number keeps its zeros") << "alarmNumber1"
                                                  << "013912345678"
                                                  << "13912345678" << false;
    // Every short number field of the window (the station, the supply threshold, the analog
    // values, the relay delays) is one the unit reports padded to its full width: 5 is 0005.
    for (const form::FormRow &row : form::formRows()) {
        // A row may have no rule, so the pointer is tested before use. The bound on the limit and
        // the two admitted kinds pick out the short number fields and pass over longer ones.
        const form::InputRule *rule = row.rule;
        if (row.kind != form::ControlKind::TextField || !rule || rule->limit > 4 ||
            (rule->admitted != form::Admitted::Digits &&
             rule->admitted != form::Admitted::DigitsAndPoint))
            continue;
        const Setting *number = settingFor(*row.control);
        const QString name = form::objectName(*row.control);
        // The padded width is one more than the limit: a limit of 3 gives "0005". Taking it from
        // the rule adds a row by itself for a new field of this sort.
        const QString padded = QStringLiteral("5").rightJustified(rule->limit + 1, u'0');
        // A number field without a setting gets an empty key here in place of a null dereference,
        // and compareNumbersByValue then fails on that row with a clear message.
        QTest::addRow("%s padded to %d", qPrintable(name), int(padded.size()))
            << (number ? number->key : QString()) << "5" << padded << true;
    }
}

void TestProfile::compareNumbersByValue() {
    QFETCH(QString, key);
    QFETCH(QString, wanted);
    QFETCH(QString, unit);
    QFETCH(bool, same);
    QVERIFY2(!key.isEmpty(), "a number field the profile keeps no setting for");
    // Both profiles start out the same, so the setting under test is the one place where they can
    // differ. sameValue and compare must then give the same verdict. A unit text of "" still
    // counts as known, because the unit does hold a value.
    Profile want = startProfile();
    Profile has = startProfile();
    QVERIFY(want.set(setting(key), wanted));
    QVERIFY(has.set(setting(key), unit));
    QCOMPARE(sameValue(setting(key), wanted, unit), same);
    const QList<Difference> differences = compare(want, has);
    QCOMPARE(differences.isEmpty(), same);
    if (!same) {
        QCOMPARE(differences.first().key, key);
        QVERIFY(differences.first().unitKnown);
    }
}

// A text the unit reported is compared even when it is longer than a profile may hold.
void TestProfile::compareTooLongTextItReported() {
    Profile wanted = startProfile();
    wanted.setAlarmText(0, QStringLiteral("door"));
    Profile unit = startProfile();
    // Storing the text does not enforce the length limit, and the difference must carry all 150
    // characters, not a shortened text or a "not read" mark.
    unit.setAlarmText(0, QString(150, u'x'));
    const QList<Difference> differences = compare(wanted, unit);
    QCOMPARE(differences.size(), 1);
    QCOMPARE(differences.first().unitText, QString(150, u'x'));
    QVERIFY(differences.first().unitKnown);
}

void TestProfile::summary_data() {
    QTest::addColumn<int>("differing");
    QTest::addColumn<int>("notRead");
    QTest::addColumn<QString>("text");
    // The two counts choose their wording separately: 1 takes "setting differs" and "was", larger
    // numbers take "settings differ" and "were". The second half is left out when there is nothing
    // unread.
    QTest::newRow("same") << 0 << 0 << "No setting differs.";
    QTest::newRow("one") << 1 << 0 << "1 setting differs.";
    QTest::newRow("three") << 3 << 0 << "3 settings differ.";
    QTest::newRow("one not read") << 0 << 1 << "No setting differs; 1 was not read from the unit.";
    QTest::newRow("both") << 3 << 11 << "3 settings differ; 11 were not read from the unit.";
}

void TestProfile::summary() {
    QFETCH(int, differing);
    QFETCH(int, notRead);
    QFETCH(QString, text);
    QList<Difference> differences;
    // The first entries have unitKnown true and count as differing; the rest are false and count
    // as not read. With 3 and 11 that makes 14 entries. They share one key, so the summary must
    // count entries and not distinct keys.
    for (int i = 0; i < differing + notRead; ++i)
        differences.append({QStringLiteral("k"), Control::Edit1, {}, {}, i < differing});
    QCOMPARE(differenceSummary(differences), text);
}

// A profile saved from a fresh window holds a blank station and threshold, which a unit takes as
// 000 and 0000; a blank control centre number means no centre, and the SMS texts may be blank.
void TestProfile::blankSettings_data() {
    QTest::addColumn<QStringList>("blanked"); // set to "" over a whole, filled-in profile
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing blank") << QStringList{} << QStringList{} << QString();
    QTest::newRow("as a fresh window saves it")
        << QStringList{"station", "supplyThreshold"} << QStringList{"station", "supplyThreshold"}
        << "\"station\" and \"supplyThreshold\" are blank, and the unit would take them as zeros";
    QTest::newRow("a blank control centre is none")
        << QStringList{"controlCentre1.number", "controlCentre2.number"} << QStringList{}
        << QString();
    QTest::newRow("blank SMS text") << QStringList{"alarmText.IN1"} << QStringList{} << QString();
    QTest::newRow("one, named alone")
        << QStringList{"relay2.delay"} << QStringList{"relay2.delay"}
        << "\"relay2.delay\" is blank, and the unit would take it as zeros";
    // The keys come back in table order, not in the order they were blanked, and the text joins
    // them with commas and a final "and". A single key takes "is" and "it" instead.
    QTest::newRow("in file order, whatever the order blanked")
        << QStringList{"relay3.delay", "analog2.thresholdLow", "alarmNumber4", "station"}
        << QStringList{"station", "alarmNumber4", "analog2.thresholdLow", "relay3.delay"}
        << "\"station\", \"alarmNumber4\", \"analog2.thresholdLow\" and \"relay3.delay\" are "
           "blank, and the unit would take them as zeros";
}

void TestProfile::blankSettings() {
    QFETCH(QStringList, blanked);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    // The start profile has a blank station and threshold, so they are filled first, and alarm
    // text 0 gets a value that the IN1 row can blank. The check for no blank keys proves this
    // baseline; without it, a leftover blank could pass for the effect of a row.
    Profile profile = startProfile();
    profile.setText(Control::Edit1, QStringLiteral("017"));
    profile.setText(Control::Edit14, QStringLiteral("11.5"));
    profile.setText(Control::Edit2, QStringLiteral("13800138000"));
    profile.setAlarmText(0, QStringLiteral("door"));
    QCOMPARE(profile.blankKeys(), QStringList());
    for (const QString &key : blanked)
        QVERIFY(profile.set(setting(key), QString()));
    QCOMPARE(profile.blankKeys(), keys);
    // blankText is asked only when there are keys to name; rows without keys carry an empty text
    // that is not compared.
    if (!keys.isEmpty())
        QCOMPARE(blankText(keys), text);
    // A blank text is still a value a profile file keeps: the file layout is not the judge.
    QCOMPARE(validateProfile(profile), std::nullopt);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class. Without it the meta-object code would be missing and
// the link would fail.
QUORVEX_TEST_APPLESS_MAIN(TestProfile)
#include "test_profile.moc"
