// Tests of the command frames: every command the window sends, byte for byte.
#include "protocol/command.h"
#include "support/test_registry.h"

#include <QTest>

using namespace quorvex::protocol;

// Checks the frame builders against frames written out by hand. A builder returns a Command, a
// body with the kind of terminator it needs, and assembleFrame puts the password before it and the
// terminator after it. The large table covers the commands with starting values, edge cases and
// choices left open, where an index of -1 means no item is chosen. Smaller tests fix the number
// formats, the body lengths and the conversion between text and GBK bytes. The metatype
// declaration lets a Command stand in a column of the test table, and it has to be at global
// scope.
Q_DECLARE_METATYPE(quorvex::protocol::Command)

namespace {

// The default access password; the library holds none, the window passes it in.
const QByteArray AccessPassword = "qbxt";

// Starting values of the window after start and Connect.
constexpr int TwoHours = 5; // UPTIME1 / UPTIME2 item "2hour"
// "NUL" is three letters sent as text, not a zero byte.
const std::array<QByteArray, 4> StartingPhones{"NUL", "NUL", "NUL", "NUL"};
// The fields are in the order they are sent. The third is an index, written as a number, and the
// others are texts that go out as they are.
const AnalogChannel StartingAnalog{"5.000", "1.000", 1, "5.000", "00000"};
const AlarmRowChoices StartingRow{}; // CAI "NP", SCS "1", BJIN "0", OUT "0"

// A second statement of the terminator rule, kept apart from assembleFrame so that frames() does
// not check the builder against itself.
QByteArray terminatorBytes(Terminator terminator) {
    return terminator == Terminator::HashPercent ? "#%" : "%";
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once for each row.
class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void uploadPeriodCodes_data();
    void uploadPeriodCodes();
    void numbers_data();
    void numbers();
    void alarmRowBodyLengths();
    void emptyFieldsKeepTheirLiterals();
    void frameEndsWithItsTerminator();
    void accessPasswordOutlivesNewPassword();
    void chineseTextTravelsAsGbk();
    void asciiIsUnchangedOnTheWire();
    void wireDecodingKeepsNoStateBetweenCalls();
};

void TestProtocol::frames_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("frame");

    // Frame layout and its edge cases.
    QTest::newRow("Health check, 16 bytes") << status() << QByteArray("PWD:qbxt,STATUS%");
    // An empty value keeps its key and colon; the field is not dropped.
    QTest::newRow("Edit1 empty, shortest frame")
        << stationNumber("") << QByteArray("PWD:qbxt,SN:%");
    // The period code puts a "0" before any index below 10, and -1 is below 10: "0" and "-1" give
    // "0-1". Index 9 gives "09" and index 13 stays "13".
    QTest::newRow("Edit2 empty, UPTIME1 none")
        << controlCentre(1, "", -1) << QByteArray("PWD:qbxt,CTR1:,0-1#%");
    QTest::newRow("UPTIME1 1month")
        << controlCentre(1, "", 13) << QByteArray("PWD:qbxt,CTR1:,13#%");
    QTest::newRow("UPTIME1 1day") << controlCentre(1, "", 9) << QByteArray("PWD:qbxt,CTR1:,09#%");

    // Station configuration, starting values.
    QTest::newRow("ENTER1 SN") << stationNumber("") << QByteArray("PWD:qbxt,SN:%");
    QTest::newRow("ENTER2 TIME") << clock("") << QByteArray("PWD:qbxt,TIME:%");
    QTest::newRow("ENTER3 NEWPWD") << newPassword("") << QByteArray("PWD:qbxt,NEWPWD:%");
    QTest::newRow("ENTER4 CTR1") << controlCentre(1, "", TwoHours)
                                 << QByteArray("PWD:qbxt,CTR1:,05#%");
    QTest::newRow("ENTER5 CTR2") << controlCentre(2, "", TwoHours)
                                 << QByteArray("PWD:qbxt,CTR2:,05#%");
    // Only the first number has the ALMNU prefix; the others follow in the same frame as "2:",
    // "3:" and "4:".
    QTest::newRow("ENTER6 ALMNU1")
        << alarmNumbers(StartingPhones) << QByteArray("PWD:qbxt,ALMNU1:NUL,2:NUL,3:NUL,4:NUL#%");
    QTest::newRow("ENTER7 ADVALE1") << analogChannel(1, StartingAnalog)
                                    << QByteArray("PWD:qbxt,ADVALE1:5.000,1.000,1,5.000,00000%");
    QTest::newRow("ENTER8 ADVALE2") << analogChannel(2, StartingAnalog)
                                    << QByteArray("PWD:qbxt,ADVALE2:5.000,1.000,1,5.000,00000%");
    QTest::newRow("Button7 POWVL") << supplyThreshold("") << QByteArray("PWD:qbxt,POWVL:%");
    QTest::newRow("Button2 OUT1DLAY")
        << relayDelay(1, "0000") << QByteArray("PWD:qbxt,OUT1DLAY:0000%");
    QTest::newRow("Button3 OUT2DLAY")
        << relayDelay(2, "0000") << QByteArray("PWD:qbxt,OUT2DLAY:0000%");
    QTest::newRow("Button4 OUT3DLAY")
        << relayDelay(3, "0000") << QByteArray("PWD:qbxt,OUT3DLAY:0000%");

    // Station configuration: edge cases.
    QTest::newRow("CTR1 12345678909 1month")
        << controlCentre(1, "12345678909", 13) << QByteArray("PWD:qbxt,CTR1:12345678909,13#%");
    QTest::newRow("TIME 0611021720")
        << clock("0611021720") << QByteArray("PWD:qbxt,TIME:0611021720%");
    {
        // A copy, so the shared starting values stay as they are for the other rows. Here -1 is
        // written plainly as "-1", without the "0" that the period code adds.
        AnalogChannel noEnable = StartingAnalog;
        noEnable.alarmEnableIndex = -1;
        QTest::newRow("AD1BAOJEN none")
            << analogChannel(1, noEnable)
            << QByteArray("PWD:qbxt,ADVALE1:5.000,1.000,-1,5.000,00000%");
    }
    QTest::newRow("Edit15 emptied") << alarmNumbers({"NUL", "", "NUL", "NUL"})
                                    << QByteArray("PWD:qbxt,ALMNU1:NUL,2:,3:NUL,4:NUL#%");
    QTest::newRow("UPTIME2 item 16")
        << controlCentre(2, "", 16) << QByteArray("PWD:qbxt,CTR2:,16#%");
    QTest::newRow("Edit7 empty") << newPassword("") << QByteArray("PWD:qbxt,NEWPWD:%");

    // The eleven alarm channel rows at their starting values.
    for (int row = 1; row <= 8; ++row) {
        // After the colon come the cai choice, two single-digit choices, four bjin digits and
        // three output digits. The row number goes into the key unchanged.
        QTest::addRow("row %d ALMLEVEL%d starting", row, row)
            << alarmRow(row, StartingRow)
            << "PWD:qbxt,ALMLEVEL" + QByteArray::number(row) + ":1,11,0000,000%";
    }
    // Rows 9 to 11 use another key, numbered from 0 (row 9 gives ADCOUT0), and have no leading cai
    // field.
    QTest::newRow("row 9 ENTER17 AD0SET")
        << alarmRow(9, StartingRow) << QByteArray("PWD:qbxt,ADCOUT0:11,0000,000%");
    QTest::newRow("row 10 ENTER18 AD1SET")
        << alarmRow(10, StartingRow) << QByteArray("PWD:qbxt,ADCOUT1:11,0000,000%");
    QTest::newRow("row 11 ENTER19 AD2SET")
        << alarmRow(11, StartingRow) << QByteArray("PWD:qbxt,ADCOUT2:11,0000,000%");

    // Alarm channel rows: edge cases.
    QTest::newRow("row 3 SC 0 1 3021 101")
        << alarmRow(3, AlarmRowChoices{3, 0, 1, {3, 0, 2, 1}, {1, 0, 1}})
        << QByteArray("PWD:qbxt,ALMLEVEL3:3,01,3021,101%");
    {
        AlarmRowChoices noPhone2 = StartingRow;
        // The four choices 0, -1, 0, 0 are joined without separators into "0-100", so an open
        // choice makes the group five characters long.
        noPhone2.bjin[1] = -1;
        QTest::newRow("KG1BJIN2 none")
            << alarmRow(1, noPhone2) << QByteArray("PWD:qbxt,ALMLEVEL1:1,11,0-100,000%");
    }
    {
        // Rows 9 to 11 have no CAI list: whatever cai holds is not sent.
        AlarmRowChoices withCai = StartingRow;
        withCai.cai = 3;
        QTest::newRow("row 10 ignores cai")
            << alarmRow(10, withCai) << QByteArray("PWD:qbxt,ADCOUT1:11,0000,000%");
    }

    // Requests without arguments, relay tests, texts and SMS at starting values.
    QTest::newRow("STATUS") << status() << QByteArray("PWD:qbxt,STATUS%");
    QTest::newRow("PARAMER1") << parameter(1) << QByteArray("PWD:qbxt,PARAMETER1%");
    QTest::newRow("PARAMER2") << parameter(2) << QByteArray("PWD:qbxt,PARAMETER2%");
    QTest::newRow("PARAMER3") << parameter(3) << QByteArray("PWD:qbxt,PARAMETER3%");
    QTest::newRow("PARAMER4 RESET") << reset() << QByteArray("PWD:qbxt,PARAMETER&%");
    QTest::newRow("Button6 CHECKVR") << checkType() << QByteArray("PWD:qbxt,CHECKVR%");
    QTest::newRow("Button5 TESCONT") << testController() << QByteArray("PWD:qbxt,TESCONT%");
    // The list index is not the digit sent: index 0, Close, sends "1" and index 1, Open, sends
    // "0".
    QTest::newRow("OUTKONG1 Close") << relayTest(1, 0) << QByteArray("PWD:qbxt,COUT1:1%");
    QTest::newRow("OUTKONG2 Close") << relayTest(2, 0) << QByteArray("PWD:qbxt,COUT2:1%");
    QTest::newRow("OUTKONG3 Close") << relayTest(3, 0) << QByteArray("PWD:qbxt,COUT3:1%");
    // Source indexes start at 0 and the unit's numbers at 1, so index 0 is ALM1TEXT. With an empty
    // text the "#" still closes the field.
    QTest::newRow("SETTEXT IN1 empty")
        << writeAlarmText(0, "") << QByteArray("PWD:qbxt,ALM1TEXT:#%");
    QTest::newRow("READTEXT IN1") << readAlarmText(0) << QByteArray("PWD:qbxt,READ1TEXT%");
    QTest::newRow("SENDMS ALM1PH STATUS") << sendSms(0, 0, "") << QByteArray("PWD:qbxt,SENDMS1:0%");

    // Every alarm source of CHBJIN, for both text commands (the read-back sends all 12).
    for (int i = 0; i <= 7; ++i) {
        // Indexes 0 to 7 map to the numbers 1 to 8.
        const QByteArray n = QByteArray::number(i + 1);
        QTest::addRow("CHBJIN %d write ALM%sTEXT", i, n.constData())
            << writeAlarmText(i, "Alarm") << "PWD:qbxt,ALM" + n + "TEXT:Alarm#%";
        QTest::addRow("CHBJIN %d read READ%sTEXT", i, n.constData())
            << readAlarmText(i) << "PWD:qbxt,READ" + n + "TEXT%";
    }
    // From index 8 on the key changes and the numbers start again at 0: index 8 is ACH0TEXT and
    // index 11 is ACH3TEXT. The read command changes its form too, from READnTEXT to RDACHnTEXT.
    for (int i = 8; i <= 11; ++i) {
        const QByteArray n = QByteArray::number(i - 8);
        QTest::addRow("CHBJIN %d write ACH%sTEXT", i, n.constData())
            << writeAlarmText(i, "Alarm") << "PWD:qbxt,ACH" + n + "TEXT:Alarm#%";
        QTest::addRow("CHBJIN %d read RDACH%sTEXT", i, n.constData())
            << readAlarmText(i) << "PWD:qbxt,RDACH" + n + "TEXT%";
    }

    // Every content code of NOMS.
    for (int i = 0; i <= 8; ++i) {
        // The text passed in must not reach the frame. Item 9 is missing from this loop because it
        // is the one that carries a text; it has its own rows below.
        QTest::addRow("NOMS %d decimal", i)
            << sendSms(0, i, "ignored") << "PWD:qbxt,SENDMS1:" + QByteArray::number(i) + "%";
    }
    // Items 10, 11 and 12 go out as the single characters A, B and C, not as two digits.
    QTest::newRow("NOMS ADPOW") << sendSms(0, 10, "ignored") << QByteArray("PWD:qbxt,SENDMS1:A%");
    QTest::newRow("NOMS ADCH1") << sendSms(0, 11, "ignored") << QByteArray("PWD:qbxt,SENDMS1:B%");
    QTest::newRow("NOMS ADCH2") << sendSms(0, 12, "ignored") << QByteArray("PWD:qbxt,SENDMS1:C%");
    // An open choice is sent as "-1" here, while an open phone choice in the next row becomes 0,
    // because the phone index has 1 added to it.
    QTest::newRow("NOMS none") << sendSms(0, -1, "ignored") << QByteArray("PWD:qbxt,SENDMS1:-1%");
    QTest::newRow("ALMPH none") << sendSms(-1, 0, "") << QByteArray("PWD:qbxt,SENDMS0:0%");

    // Queries, texts and SMS: edge cases.
    QTest::newRow("POWBL SET") << writeAlarmText(8, "Power low")
                               << QByteArray("PWD:qbxt,ACH0TEXT:Power low#%");
    QTest::newRow("POWBL READ") << readAlarmText(8) << QByteArray("PWD:qbxt,RDACH0TEXT%");
    QTest::newRow("empty item SET") << writeAlarmText(11, "") << QByteArray("PWD:qbxt,ACH3TEXT:#%");
    QTest::newRow("empty item READ") << readAlarmText(11) << QByteArray("PWD:qbxt,RDACH3TEXT%");
    // -1 takes the path of the first eight sources: -1 + 1 gives READ0TEXT, not an RDACH key.
    QTest::newRow("CHBJIN none READ") << readAlarmText(-1) << QByteArray("PWD:qbxt,READ0TEXT%");
    QTest::newRow("CHBJIN none SET")
        << writeAlarmText(-1, "x") << QByteArray("PWD:qbxt,ALM0TEXT:x#%");
    QTest::newRow("ALM3PH ADCH2") << sendSms(2, 12, "") << QByteArray("PWD:qbxt,SENDMS3:C%");
    // Item 9 adds a comma and the text, and ends with "#%" where the other items end with "%". The
    // comma stays even when the text is empty.
    QTest::newRow("EXESMS Edit13 empty")
        << sendSms(0, 9, "") << QByteArray("PWD:qbxt,SENDMS1:9,#%");
    QTest::newRow("EXESMS with text")
        << sendSms(0, 9, "Come home") << QByteArray("PWD:qbxt,SENDMS1:9,Come home#%");
    QTest::newRow("NOMS IN8") << sendSms(0, 8, "") << QByteArray("PWD:qbxt,SENDMS1:8%");
    QTest::newRow("NOMS STATUS") << sendSms(0, 0, "") << QByteArray("PWD:qbxt,SENDMS1:0%");
    QTest::newRow("OUT2FALSE Open") << relayTest(2, 1) << QByteArray("PWD:qbxt,COUT2:0%");
    // An index that is neither 0 nor 1 leaves the value empty, and the frame is still built.
    QTest::newRow("OUT2FALSE none") << relayTest(2, -1) << QByteArray("PWD:qbxt,COUT2:%");
    QTest::newRow("OUT2FALSE typed item 2") << relayTest(2, 2) << QByteArray("PWD:qbxt,COUT2:%");
    QTest::newRow("RESET") << reset() << QByteArray("PWD:qbxt,PARAMETER&%");
}

void TestProtocol::frames() {
    QFETCH(Command, command);
    QFETCH(QByteArray, frame);
    // Compares the assembled bytes with the literal. The check after it also fixes where the body
    // stops: a "#" moved from the terminator into the body would pass here and fail there.
    QCOMPARE(assembleFrame(AccessPassword, command), frame);
    // The pieces follow each other with nothing between or after them.
    QCOMPARE(frame, "PWD:qbxt," + command.body + terminatorBytes(command.terminator));
}

void TestProtocol::uploadPeriodCodes_data() {
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QByteArray>("code");
    // Written out, not computed, so the test does not repeat the padding rule it checks. There are
    // 17 entries for the indexes 0 to 16, and the loop bound has to change along with them.
    const char *codes[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08",
                           "09", "10", "11", "12", "13", "14", "15", "16"};
    QTest::newRow("no item") << -1 << QByteArray("0-1");
    for (int i = 0; i <= 16; ++i)
        QTest::addRow("item %d", i) << i << QByteArray(codes[i]);
}

void TestProtocol::uploadPeriodCodes() {
    QFETCH(int, itemIndex);
    QFETCH(QByteArray, code);
    QCOMPARE(uploadPeriodCode(itemIndex), code);
    // The same code seen through controlCentre, which shows that the frame uses it unchanged
    // between the comma and "#%".
    QCOMPARE(assembleFrame(AccessPassword, controlCentre(2, "", itemIndex)),
             "PWD:qbxt,CTR2:," + code + "#%");
}

// Plain decimal without padding, unlike the period code: 7 is "7" here and "07" there.
void TestProtocol::numbers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("no item") << -1 << QByteArray("-1");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("one digit") << 7 << QByteArray("7");
    QTest::newRow("no leading zeros") << 13 << QByteArray("13");
    QTest::newRow("negative") << -12 << QByteArray("-12");
}

void TestProtocol::numbers() {
    QFETCH(int, value);
    QFETCH(QByteArray, written);
    QCOMPARE(number(value), written);
}

// With every choice a single digit the lengths are fixed. "ALMLEVEL1:" has 10 bytes and
// "1,11,0000,000" has 13, 23 together; "ADCOUT0:" has 8 and "11,0000,000" has 11, 19 together.
void TestProtocol::alarmRowBodyLengths() {
    for (int row = 1; row <= 8; ++row)
        QCOMPARE(alarmRow(row, StartingRow).body.size(), 23);
    for (int row = 9; row <= 11; ++row) {
        const QByteArray body = alarmRow(row, StartingRow).body;
        QCOMPARE(body.size(), 19);
        // Two commas separate three groups, one group fewer than in rows 1 to 8.
        QCOMPARE(body.count(','), 2);
    }
}

void TestProtocol::emptyFieldsKeepTheirLiterals() {
    QCOMPARE(assembleFrame(AccessPassword, alarmNumbers({"", "", "", ""})),
             QByteArray("PWD:qbxt,ALMNU1:,2:,3:,4:#%"));
    // The four text fields vanish but their commas stay, and the index still writes its "0", which
    // gives ",,0,,".
    QCOMPARE(assembleFrame(AccessPassword, analogChannel(2, AnalogChannel{"", "", 0, "", ""})),
             QByteArray("PWD:qbxt,ADVALE2:,,0,,%"));
    QCOMPARE(assembleFrame(AccessPassword, relayDelay(1, "")), QByteArray("PWD:qbxt,OUT1DLAY:%"));
    // Field texts are not checked for the separators either.
    QCOMPARE(assembleFrame(AccessPassword, stationNumber(",:#%")), QByteArray("PWD:qbxt,SN:,:#%%"));
}

void TestProtocol::frameEndsWithItsTerminator() {
    const QByteArray percentFrame = assembleFrame(AccessPassword, status());
    // "PWD:qbxt," is 9 bytes, "STATUS" is 6 and "%" is 1.
    QCOMPARE(percentFrame.size(), 16);
    QCOMPARE(percentFrame.back(), '%');
    const QByteArray hashFrame = assembleFrame(AccessPassword, controlCentre(1, "1", 0));
    QVERIFY(hashFrame.endsWith("#%"));
    // The first '%' is also the last byte, so a reader that stops at '%' gets the whole frame.
    QCOMPARE(hashFrame.indexOf('%'), hashFrame.size() - 1);
    // The terminator alone ends a frame: no line end and no closing zero byte may be added to it.
    for (const QByteArray &frame : {percentFrame, hashFrame}) {
        QVERIFY(!frame.contains('\r'));
        QVERIFY(!frame.contains('\n'));
        QVERIFY(!frame.contains('\0'));
    }
}

// Building a NEWPWD command changes nothing here. assembleFrame takes the password as an argument
// each time, so the next frame still carries the old one until the caller passes another.
void TestProtocol::accessPasswordOutlivesNewPassword() {
    QCOMPARE(assembleFrame(AccessPassword, newPassword("abcd")),
             QByteArray("PWD:qbxt,NEWPWD:abcd%"));
    QCOMPARE(assembleFrame(AccessPassword, status()), QByteArray("PWD:qbxt,STATUS%"));
    // The password is whatever the caller passes, verbatim.
    QCOMPARE(assembleFrame("9999", status()), QByteArray("PWD:9999,STATUS%"));
}

void TestProtocol::chineseTextTravelsAsGbk() {
    const QString chinese = QStringLiteral("中文");
    // Two bytes for each character, written as numbers so that the expected value does not depend
    // on the conversion under test.
    const QByteArray gbk("\xd6\xd0\xce\xc4");
    QCOMPARE(toWire(chinese), gbk);
    QCOMPARE(fromWire(gbk), chinese);
    QCOMPARE(assembleFrame(AccessPassword, writeAlarmText(0, toWire(chinese))),
             QByteArray("PWD:qbxt,ALM1TEXT:\xd6\xd0\xce\xc4#%"));
    // The expected side calls toWire as well, so this checks where the text stands in the frame,
    // not its encoding.
    QCOMPARE(assembleFrame(AccessPassword, sendSms(0, 9, toWire(QStringLiteral("报警 A1")))),
             "PWD:qbxt,SENDMS1:9," + toWire(QStringLiteral("报警 A1")) + "#%");
    // Separators and Chinese characters together: the conversion must neither change nor escape
    // the ",", ":", "#" and "%" of a frame.
    const QString mixed = QStringLiteral("IN1 门磁报警 NUL,2:#%");
    QCOMPARE(fromWire(toWire(mixed)), mixed);
    QCOMPARE(toWire(mixed).size(), 21); // 13 ASCII bytes, 4 Chinese characters of 2 bytes each
}

void TestProtocol::asciiIsUnchangedOnTheWire() {
    QByteArray ascii;
    // Covers all 128 values, the zero byte included. Appending one char at a time keeps that byte,
    // where a C string would end at it.
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    const QString text = QString::fromLatin1(ascii);
    QCOMPARE(toWire(text), ascii);
    QCOMPARE(fromWire(ascii), text);
    // Qt treats null and empty strings as equal in a comparison, so these two lines ask for an
    // empty result, not for a null one.
    QCOMPARE(toWire(QString()), QByteArray());
    QCOMPARE(fromWire(QByteArray()), QString());
}

void TestProtocol::wireDecodingKeepsNoStateBetweenCalls() {
    // Half a Chinese character must not join the next field's text: 0xd6 0x41 would be one
    // GBK character if the decoder remembered the first byte.
    QVERIFY(!fromWire(QByteArray("\xd6")).contains(QLatin1Char('A')));
    // "A" is 0x41, just the byte that would complete the 0xd6 left by the call before. With a
    // remembered byte the result would be one Chinese character and "B".
    QCOMPARE(fromWire(QByteArray("AB")), QStringLiteral("AB"));
    // Half a surrogate pair likewise.
    toWire(QString(QChar(0xd83d)));
    // The result of the call above is dropped on purpose, since only what it might leave behind
    // matters. A kept half pair would show up in these bytes.
    QCOMPARE(toWire(QStringLiteral("AB")), QByteArray("AB"));
}

QUORVEX_TEST_GUILESS_MAIN(TestProtocol)
#include "test_protocol.moc"
