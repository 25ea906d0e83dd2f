// Tests of the simulated unit's engine: replies per command, passwords, framing of the byte
// stream, and SET commands reaching the right positions of the three parameter replies.
#include "sim/unit_engine.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QMap>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using quorvex::sim::FrameReader;
using quorvex::sim::UnitEngine;
using quorvex::sim::UnitState;

namespace {

using Fields = QMap<QByteArray, QByteArray>;

using support::frame;

// Where the values stand, written down here apart from the reply layout the simulated unit
// builds by: positions count from 1, a block's from p, where its marker starts.
namespace layout {
// A value's place and width. For the station the place is a position in the reply; in the other
// uses it is an offset from the position of the block's marker, so offset 3 is the first byte
// after a marker such as "VL:".
struct Run {
    int at;
    int length;
};
// PARAMETER1: station and clock from the start of the reply; a number from p+3 to its ",", the
// upload period code at p+4 when the number is empty.
constexpr Run Station{4, 3};
// Five pairs of digits. Positions 14, 17, 20 and 23 between the pairs are separators and are
// skipped, which gives ten digits in the form the TIME command takes.
constexpr int Clock[]{12, 13, 15, 16, 18, 19, 21, 22, 24, 25};
constexpr int NumberFrom = 3;
// One further than a number would start: the "," of the empty number stands at p+3.
constexpr int CodeWithoutNumber = 4;
// An alarm row's routing from r: SCS1 SCS2 "," BJIN1..4 "," OUT1..3.
constexpr int RoutingScs = 0;
// In "11,0000,000" the SCS digits are at 0 and 1, a comma at 2, the BJIN digits at 3 to 6, a comma
// at 7 and the OUT digits at 8 to 10.
constexpr int RoutingBjin = 3;
constexpr int RoutingOut = 8;
constexpr int RowTrigger = 3;
// Where the r of the routing offsets lies for an input row, counted from its K marker.
constexpr int RowRouting = 7;
// PARAMETER2.
constexpr Run SupplyThreshold{3, 4};
// From the VL marker; the threshold before it covers offsets 3 to 6.
constexpr int SupplyRouting = 10;
// From the A1 or A2 marker: range at 4 to 8, start at 10 to 14, enable at 16, high at 18 to 22,
// low at 24 to 28, and the routing from 32. A block that shifts by one byte is read wrongly in all
// of them.
constexpr Run AnalogRange{4, 5};
constexpr Run AnalogStart{10, 5};
constexpr int AnalogEnable = 16;
constexpr Run AnalogHigh{18, 5};
constexpr Run AnalogLow{24, 5};
constexpr int AnalogRouting = 32;
// PARAMETER3: "OTY:0000,0000,0000".
constexpr Run RelayDelays[]{{4, 4}, {9, 4}, {14, 4}};
} // namespace layout

// The replies, or "(silent)", for everything these bytes complete.
QByteArrayList replies(UnitEngine &engine, QByteArrayView bytes) {
    QByteArrayList list;
    for (const UnitEngine::Outcome &outcome : engine.feed(bytes))
        list.append(outcome.reply.value_or("(silent)"));
    return list;
}

// Sends one command under the default password. With no outcome or several it returns a text such
// as "(2 replies)", which matches no expected reply and shows the count in the failure message.
QByteArray ask(UnitEngine &engine, const QByteArray &body) {
    const QByteArrayList list = replies(engine, frame(body));
    return list.size() == 1 ? list.first() : "(" + QByteArray::number(list.size()) + " replies)";
}

// Reads a reply the way the setup tool does: every value at its 1-based position in the reply
// layout, counted from the start of the reply or from the first occurrence of its block's
// marker. Kept apart from the simulator's own building so that a misplaced value shows up here.
class LayoutReader {
public:
    // One reader serves one reply, since the out-of-range mark is never cleared.
    explicit LayoutReader(const QByteArray &reply) : m_reply(reply) {}

    // A position outside the reply gives '?' and leaves a lasting mark instead of stopping, so the
    // rest of the reply can still be read and the caller reports the problem once at the end.
    char at(qsizetype position) // 1-based
    {
        if (position < 1 || position > m_reply.size()) {
            m_outOfRange = true;
            return '?';
        }
        return m_reply[position - 1];
    }
    // Always returns exactly the asked length; bytes beyond the end come back as '?'.
    QByteArray run(qsizetype from, int length) {
        QByteArray text;
        for (int i = 0; i < length; ++i)
            text += at(from + i);
        return text;
    }
    // Adds the offset to the marker's position. The parameter hides the method of the same name,
    // hence the explicit this.
    QByteArray run(qsizetype p, layout::Run run) { return this->run(p + run.at, run.length); }
    qsizetype marker(const QByteArray &text) { return m_reply.indexOf(text) + 1; } // 0: none
    // Position of the first comma at or after p. Without one it is the position just past the end,
    // so a value that runs to the end of the reply still gets its full length.
    qsizetype commaFrom(qsizetype p) {
        const qsizetype q = m_reply.indexOf(',', p - 1);
        return q < 0 ? m_reply.size() + 1 : q + 1;
    }
    // Alarm channel row with its SCS1 digit at r, written as the SET command writes it.
    QByteArray row(qsizetype r) {
        using namespace layout;
        // Puts the commas in itself and leaves out those of the reply, so the result is always
        // shaped like "11,0000,000" whatever separators the unit sent.
        return run(r + RoutingScs, 2) + "," + run(r + RoutingBjin, 4) + "," +
               run(r + RoutingOut, 3);
    }
    bool outOfRange() const { return m_outOfRange; }

private:
    QByteArray m_reply;
    bool m_outOfRange = false;
};

// Splits the first reply into named values: station, clock, the two centres with their codes, and
// the four alarm numbers with their flags.
Fields readParameter1(const QByteArray &reply) {
    LayoutReader r(reply);
    Fields fields;
    fields["station"] = r.run(0, layout::Station);
    for (int digit : layout::Clock)
        fields["clock"] += r.at(digit);
    for (const QByteArray centre : {"F1", "F2"}) {
        const qsizetype p = r.marker(centre);
        const qsizetype q = r.commaFrom(p);
        // An empty number has its comma at p+3, so q - p is 3 and the code is read at p+4. With
        // 12345678909 the comma is at p+14: the number is the 14 - 3 = 11 bytes from p+3, and the
        // code follows the comma.
        const bool present = q - p > layout::NumberFrom;
        // mid() counts from 0 while p counts from 1, hence the p - 1.
        fields[centre + ".number"] =
            present ? reply.mid(p - 1 + layout::NumberFrom, q - p - layout::NumberFrom)
                    : QByteArray();
        fields[centre + ".code"] =
            present ? r.run(q + 1, 2) : r.run(p + layout::CodeWithoutNumber, 2);
    }
    for (const QByteArray slot : {"C1", "C2", "C3", "C4"}) {
        const qsizetype p = r.marker(slot);
        const qsizetype q = r.commaFrom(p);
        // A slot whose marker is missing reads as empty rather than from the start of the reply.
        // "NUL" counts as a number here, so it has a flag, while an empty slot has none.
        const bool present = p > 0 && q - p > layout::NumberFrom;
        fields[slot + ".number"] =
            present ? reply.mid(p - 1 + layout::NumberFrom, q - p - layout::NumberFrom)
                    : QByteArray();
        fields[slot + ".flag"] = present ? QByteArray(1, r.at(q + 1)) : QByteArray();
    }
    // The key exists only after a bad read, so comparing whole field maps also catches a reply
    // that has become too short.
    if (r.outOfRange())
        fields["outOfRange"] = "yes";
    return fields;
}

// Splits the second reply. It holds the supply row as row 9, the analog rows as 10 and 11, and
// input row 1; the other input rows come in the third reply.
Fields readParameter2(const QByteArray &reply) {
    LayoutReader r(reply);
    Fields fields;
    const qsizetype vl = r.marker("VL");
    fields["VL.threshold"] = r.run(vl, layout::SupplyThreshold);
    fields["row9"] = r.row(vl + layout::SupplyRouting);
    for (const QByteArray channel : {"A1", "A2"}) {
        const qsizetype p = r.marker(channel);
        fields[channel + ".range"] = r.run(p, layout::AnalogRange);
        fields[channel + ".start"] = r.run(p, layout::AnalogStart);
        fields[channel + ".enable"] = r.run(p + layout::AnalogEnable, 1);
        fields[channel + ".high"] = r.run(p, layout::AnalogHigh);
        fields[channel + ".low"] = r.run(p, layout::AnalogLow);
        fields[channel == "A1" ? "row10" : "row11"] = r.row(p + layout::AnalogRouting);
    }
    const qsizetype k1 = r.marker("K1");
    // Gives a text such as "1,11,0000,000", the same form as the values after "ALMLEVEL1:", so a
    // test can compare it with what it sent.
    fields["row1"] = r.run(k1 + layout::RowTrigger, 1) + "," + r.row(k1 + layout::RowRouting);
    if (r.outOfRange())
        fields["outOfRange"] = "yes";
    return fields;
}

// Splits the third reply into input rows 2 to 8 and the three relay delays, which share the one
// OTY marker and are told apart by their offsets alone.
Fields readParameter3(const QByteArray &reply) {
    LayoutReader r(reply);
    Fields fields;
    for (int row = 2; row <= 8; ++row) {
        const qsizetype p = r.marker("K" + QByteArray::number(row));
        fields["row" + QByteArray::number(row)] =
            r.run(p + layout::RowTrigger, 1) + "," + r.row(p + layout::RowRouting);
    }
    const qsizetype p = r.marker("OTY");
    for (int relay = 0; relay < int(std::size(layout::RelayDelays)); ++relay)
        fields["delay" + QByteArray::number(relay + 1)] = r.run(p, layout::RelayDelays[relay]);
    if (r.outOfRange())
        fields["outOfRange"] = "yes";
    return fields;
}

// Every value of the three replies, named "P1.station", "P2.row9", "P3.delay2" ...
Fields readAll(UnitEngine &engine) {
    // Asks for the three replies afresh at every call, so the result shows the engine's settings
    // at that moment. The prefix also keeps the outOfRange keys of the three readers apart.
    Fields all;
    const Fields parts[] = {readParameter1(ask(engine, "PARAMETER1")),
                            readParameter2(ask(engine, "PARAMETER2")),
                            readParameter3(ask(engine, "PARAMETER3"))};
    for (int n = 0; n < 3; ++n) {
        for (auto it = parts[n].cbegin(); it != parts[n].cend(); ++it)
            all.insert("P" + QByteArray::number(n + 1) + "." + it.key(), it.value());
    }
    return all;
}

// Assigning to a QByteArray is what runs the conversion. The alarm text test checks the size of
// the result before using it, so a Qt without this codec fails there and does not compare empty
// texts.
QByteArray gbk(const QString &text) {
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

using support::FactoryParameter1;
using support::FactoryParameter2;
using support::FactoryParameter3;

} // namespace

// Drives the engine directly through feed(), with no process or serial line. Each test function
// makes its own engine, so no setting carries over from one row to the next.
class TestUnitEngine : public QObject {
    Q_OBJECT

private slots:
    // The factory answers, and what the tool reads from them: its own start values.
    void factoryReplies() {
        // The replies are compared byte for byte first and then read by position. The second part
        // ties the layout offsets to known values, which the round-trip test relies on.
        UnitEngine engine;
        QCOMPARE(ask(engine, "PARAMETER1"), FactoryParameter1);
        QCOMPARE(ask(engine, "PARAMETER2"), FactoryParameter2);
        QCOMPARE(ask(engine, "PARAMETER3"), FactoryParameter3);

        const Fields fields = readAll(engine);
        // Asked with contains() because [] on a const map gives an empty value for a missing key
        // and would not tell the two apart.
        QVERIFY(!fields.contains("P1.outOfRange"));
        QVERIFY(!fields.contains("P2.outOfRange"));
        QVERIFY(!fields.contains("P3.outOfRange"));
        QCOMPARE(fields["P1.station"], "001");
        QCOMPARE(fields["P1.clock"], "0611021720");
        QCOMPARE(fields["P1.F1.number"], "");
        QCOMPARE(fields["P1.F2.code"], "05");
        QCOMPARE(fields["P1.C4.number"], "NUL");
        QCOMPARE(fields["P1.C4.flag"], "0");
        QCOMPARE(fields["P2.A2.low"], "00000");
        QCOMPARE(fields["P2.A1.enable"], "1");
        QCOMPARE(fields["P2.row11"], "11,0000,000");
        QCOMPARE(fields["P2.row1"], "1,11,0000,000");
        QCOMPARE(fields["P3.row8"], "1,11,0000,000");
        QCOMPARE(fields["P3.delay3"], "0000");
    }

    // One command for a fresh unit in each row. An accepted setting is answered with the command's
    // name and " OK".
    void commandReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("reply");

        QTest::newRow("status") << QByteArray("STATUS") << QByteArray("SYSTEM NORMAL");
        QTest::newRow("check type") << QByteArray("CHECKVR") << QByteArray("QUORVEX SIM V1.0");
        QTest::newRow("test cont") << QByteArray("TESCONT") << QByteArray("TESCONT OK");
        // The one accepted command here whose OK reply does not repeat its own name.
        QTest::newRow("reset") << QByteArray("PARAMETER&") << QByteArray("RESET OK");
        QTest::newRow("station") << QByteArray("SN:017") << QByteArray("SN OK");
        // An empty value is accepted; the round-trip test shows that it is stored as 000.
        QTest::newRow("empty station") << QByteArray("SN:") << QByteArray("SN OK");
        QTest::newRow("clock") << QByteArray("TIME:0611021720") << QByteArray("TIME OK");
        QTest::newRow("new password") << QByteArray("NEWPWD:abcd") << QByteArray("NEWPWD OK");
        QTest::newRow("centre 1") << QByteArray("CTR1:12345678909,13#") << QByteArray("CTR1 OK");
        // A centre may go without a number, but the code and the closing "#" are still required.
        QTest::newRow("centre 2 empty") << QByteArray("CTR2:,05#") << QByteArray("CTR2 OK");
        QTest::newRow("alarm numbers")
            << QByteArray("ALMNU1:NUL,2:,3:NUL,4:NUL#") << QByteArray("ALMNU1 OK");
        QTest::newRow("analog 2") << QByteArray("ADVALE2:5.000,1.000,1,5.000,00000")
                                  << QByteArray("ADVALE2 OK");
        QTest::newRow("supply") << QByteArray("POWVL:12.0") << QByteArray("POWVL OK");
        QTest::newRow("delay 3") << QByteArray("OUT3DLAY:0000") << QByteArray("OUT3DLAY OK");
        QTest::newRow("row 3") << QByteArray("ALMLEVEL3:3,01,3021,101")
                               << QByteArray("ALMLEVEL3 OK");
        QTest::newRow("row 10") << QByteArray("ADCOUT1:11,0000,000") << QByteArray("ADCOUT1 OK");
        QTest::newRow("relay open") << QByteArray("COUT2:0") << QByteArray("COUT2 OK");
        QTest::newRow("sms about AD CH2") << QByteArray("SENDMS3:C") << QByteArray("SENDMS3 OK");
        // Content 9 carries a free text, which may be empty but must end in "#"; the refused rows
        // have the same command without it.
        QTest::newRow("sms empty free text")
            << QByteArray("SENDMS1:9,#") << QByteArray("SENDMS1 OK");
        QTest::newRow("sms free text")
            << QByteArray("SENDMS4:9,call me#") << QByteArray("SENDMS4 OK");
        QTest::newRow("text write") << QByteArray("ALM8TEXT:abc#") << QByteArray("ALM8TEXT OK");
        QTest::newRow("empty text write") << QByteArray("ACH3TEXT:#") << QByteArray("ACH3TEXT OK");
        // A fresh unit has no texts, so the reply is only its prefix. The prefix is the name of
        // the writing command, not of the reading one.
        QTest::newRow("text read") << QByteArray("READ1TEXT") << QByteArray("ALM1TEXT:");
        QTest::newRow("channel text read") << QByteArray("RDACH3TEXT") << QByteArray("ACH3TEXT:");

        // Refused: unknown or malformed, including what the tool sends for a list with no item.
        const QByteArray error = "ERROR";
        // One byte over the limit. The alarm text test writes a text of exactly the limit, so the
        // two together fix the boundary.
        const QByteArray longText(UnitEngine::MaxTextLength + 1, 'x');
        // A list with no item chosen contributes -1. In "0-1" it takes the place of the code's
        // second digit, and in "0-100" the four phone digits read 0, -1, 0, 0, which makes five
        // characters where four belong. The other rows break one rule each, such as a wrong
        // separator, a missing "#" or a number out of range.
        const QList<QPair<const char *, QByteArray>> refused = {
            {"unknown", "FOO"},
            {"empty body", ""},
            {"lower case", "status"},
            {"status with hash", "STATUS#"},
            {"parameter 4", "PARAMETER4"},
            {"read text 0", "READ0TEXT"},
            {"read channel 4", "RDACH4TEXT"},
            {"station letter", "SN:1a"},
            {"clock dashes", "TIME:06-11"},
            {"empty new password", "NEWPWD:"},
            {"long new password", "NEWPWD:123456789"},
            {"centre no upload item", "CTR1:,0-1#"},
            {"centre without hash", "CTR1:123,05"},
            {"centre letter", "CTR1:12a,05#"},
            {"centre 17 digits", "CTR1:12345678901234567,05#"},
            {"centre 3", "CTR3:123,05#"},
            {"three alarm numbers", "ALMNU1:NUL,2:NUL,3:NUL#"},
            {"alarm number slot label", "ALMNU1:NUL,2:NUL,5:NUL,4:NUL#"},
            {"bad fourth alarm number", "ALMNU1:123,2:456,3:789,4:12x#"},
            {"analog no enable item", "ADVALE1:5.000,1.000,-1,5.000,00000"},
            {"analog enable 2", "ADVALE1:5.000,1.000,2,5.000,00000"},
            {"analog letter", "ADVALE1:5.0a0,1.000,1,5.000,00000"},
            {"analog four values", "ADVALE1:5.000,1.000,1,5.000"},
            {"supply letter", "POWVL:1x.5"},
            {"delay dot", "OUT1DLAY:0.10"},
            {"row no phone item", "ALMLEVEL1:1,11,0-100,000"},
            {"row trigger 4", "ALMLEVEL1:4,11,0000,000"},
            {"row sms 2", "ALMLEVEL2:1,21,0000,000"},
            {"row relay 2", "ALMLEVEL2:1,11,0000,002"},
            {"row short", "ALMLEVEL2:1,11,000,000"},
            {"row 9 as input", "ALMLEVEL9:1,11,0000,000"},
            {"supply row with trigger", "ADCOUT0:1,11,0000,000"},
            {"analog row 3", "ADCOUT3:11,0000,000"},
            {"relay no item", "COUT1:"},
            {"relay 4", "COUT4:1"},
            {"sms no phone item", "SENDMS0:0"},
            {"sms no content item", "SENDMS1:-1"},
            {"sms free text without hash", "SENDMS1:9,text"},
            {"sms content D", "SENDMS1:D"},
            {"text without hash", "ALM1TEXT:abc"},
            {"text 9", "ALM9TEXT:x#"},
            {"text too long", "ALM1TEXT:" + longText + "#"},
        };
        for (const auto &[name, body] : refused)
            QTest::newRow(name) << body << error;
    }

    // Every reply; a refused command also leaves the unit exactly as it was.
    void commandReplies() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, reply);
        UnitEngine engine;
        const QList<UnitEngine::Outcome> outcomes = engine.feed(frame(body));
        // Each frame must give exactly one outcome, even when its command is refused or its body
        // is empty.
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes.first().reply.value_or("(silent)"), reply);
        // The masked form of a frame must not give away the access password, whether or not the
        // command was accepted.
        QVERIFY(!outcomes.first().maskedFrame.contains("qbxt"));
        // A new engine can serve as the reference only because this one has been fed nothing but
        // the refused command.
        if (reply == "ERROR")
            QVERIFY(engine.state() == UnitEngine().state());
    }

    // Each row names only the fields that its command changes, under the keys readAll() gives
    // them. Any other difference makes the test fail.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Fields>("changed");

        auto row = [](const char *name, const QByteArray &body, const Fields &changed) {
            QTest::newRow(name) << body << changed;
        };
        row("station", "SN:017", {{"P1.station", "017"}});
        // The station is three digits wide: 7 is filled up on the left to 007, 12345 keeps its
        // first three digits, and an empty value becomes 000.
        row("short station padded", "SN:7", {{"P1.station", "007"}});
        row("long station cut", "SN:12345", {{"P1.station", "123"}});
        row("empty station", "SN:", {{"P1.station", "000"}});
        row("clock", "TIME:0701151230", {{"P1.clock", "0701151230"}});
        row("centre 1", "CTR1:12345678909,13#",
            {{"P1.F1.number", "12345678909"}, {"P1.F1.code", "13"}});
        // Only the code is listed, because the number is already empty in the factory state.
        row("centre 2 empty number", "CTR2:,00#", {{"P1.F2.code", "00"}});
        row("centre 2 longest number", "CTR2:1234567890123456,16#",
            {{"P1.F2.number", "1234567890123456"}, {"P1.F2.code", "16"}});
        // Slot 2 is sent as NUL and not listed, so it must keep its factory value. Slots with
        // digits get flag 1, and the emptied slot 3 loses its flag altogether.
        row("alarm numbers", "ALMNU1:123,2:NUL,3:,4:4567890123456789#",
            {{"P1.C1.number", "123"},
             {"P1.C1.flag", "1"},
             {"P1.C3.number", ""},
             {"P1.C3.flag", ""},
             {"P1.C4.number", "4567890123456789"},
             {"P1.C4.flag", "1"}});
        row("supply", "POWVL:12.5", {{"P2.VL.threshold", "12.5"}});
        // Zeros are added on the left up to the width of four, without regard to a decimal point.
        row("short supply padded", "POWVL:5", {{"P2.VL.threshold", "0005"}});
        row("analog 1", "ADVALE1:4.500,0.500,0,4.000,0.100",
            {{"P2.A1.range", "4.500"},
             {"P2.A1.start", "0.500"},
             {"P2.A1.enable", "0"},
             {"P2.A1.high", "4.000"},
             {"P2.A1.low", "0.100"}});
        // Analog values are five wide and filled up in the same way, dot included: 10 becomes
        // 00010, 9.5 becomes 009.5 and 1.25 becomes 01.25.
        row("analog 2", "ADVALE2:10,2,0,9.5,1.25",
            {{"P2.A2.range", "00010"},
             {"P2.A2.start", "00002"},
             {"P2.A2.enable", "0"},
             {"P2.A2.high", "009.5"},
             {"P2.A2.low", "01.25"}});
        // ADCOUT0 to ADCOUT2 set rows 9 to 11. The digits differ from the factory row in several
        // places, so a swapped or shifted group shows up.
        row("supply alert row", "ADCOUT0:01,3021,101", {{"P2.row9", "01,3021,101"}});
        row("AD1 row", "ADCOUT1:10,0100,001", {{"P2.row10", "10,0100,001"}});
        row("AD2 row", "ADCOUT2:00,3333,111", {{"P2.row11", "00,3333,111"}});
        row("input 1 row", "ALMLEVEL1:3,01,3021,101", {{"P2.row1", "3,01,3021,101"}});
        // Inputs 2 to 8 are read back from the third reply, input 1 from the second.
        row("input 2 row", "ALMLEVEL2:0,10,0100,100", {{"P3.row2", "0,10,0100,100"}});
        row("input 5 row", "ALMLEVEL5:3,00,0001,001", {{"P3.row5", "3,00,0001,001"}});
        row("input 8 row", "ALMLEVEL8:2,10,3000,010", {{"P3.row8", "2,10,3000,010"}});
        row("delay 1", "OUT1DLAY:0010", {{"P3.delay1", "0010"}});
        // Delays are four wide: 300 becomes 0300, and 12345 keeps its first four digits.
        row("short delay 2 padded", "OUT2DLAY:300", {{"P3.delay2", "0300"}});
        row("long delay 3 cut", "OUT3DLAY:12345", {{"P3.delay3", "1234"}});
    }

    // A SET shows in the next parameter replies at exactly its positions, and nowhere else.
    void roundTrip() {
        QFETCH(QByteArray, body);
        QFETCH(Fields, changed);
        UnitEngine engine;
        // Starts from every field of the untouched unit and then applies the row's changes, so the
        // final comparison also covers all the fields that must stay.
        Fields expected = readAll(engine);
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
            // Stops a mistyped key in the table, which the assignment below would otherwise add to
            // the map as a new field.
            QVERIFY2(expected.contains(it.key()), it.key());
            expected[it.key()] = it.value();
        }
        QVERIFY(ask(engine, body).endsWith(" OK"));
        QCOMPARE(readAll(engine), expected);
    }

    // The tool takes the first occurrence of each marker, so none may turn up ahead of its
    // block, whatever the settings hold; and the tool keeps only 255 bytes of a reply.
    void markersStayUnique_data() {
        // Commands sent in order to one engine before its three replies are searched.
        QTest::addColumn<QByteArrayList>("settings");
        QTest::newRow("factory") << QByteArrayList{};
        // Fills the fields to their full width with what they accept, including runs of the
        // letters of NUL and values made of dots alone, to test the reply length and stray marker
        // letters together.
        QTest::newRow("longest values") << QByteArrayList{
            "SN:999",
            "TIME:9999999999",
            "CTR1:1234567890123456,16#",
            "CTR2:2222222222222222,13#",
            "ALMNU1:NULNULNULNULNULN,2:1111111111111111,3:LLLLLLLLLLLLLLLL,4:4444444444444444#",
            "POWVL:99.9",
            "ADVALE1:12345,12345,1,12345,12345",
            "ADVALE2:.....,.....,0,.....,....."};
        // Digits placed where they could follow a letter in the reply and so look like a marker
        // such as C1 or F2.
        QTest::newRow("digits that follow marker letters")
            << QByteArrayList{"SN:123",
                              "TIME:1234567812",
                              "CTR1:1,23#",
                              "CTR2:2,34#",
                              "ALMNU1:1,2:2,3:3,4:4#",
                              "ALMLEVEL1:3,11,3333,111",
                              "ADCOUT0:11,3333,111",
                              "OUT1DLAY:5678"};
    }

    void markersStayUnique() {
        QFETCH(QByteArrayList, settings);
        UnitEngine engine;
        // The expected reply is the command's name up to the colon, so SN:999 must give "SN OK". A
        // refused setting would leave the search below with less to find.
        for (const QByteArray &body : settings)
            QCOMPARE(ask(engine, body), body.left(body.indexOf(':')) + " OK");
        // Entry n - 1 lists the markers that the readers look for in the reply to PARAMETERn.
        const QList<QByteArrayList> markers = {{"F1", "F2", "C1", "C2", "C3", "C4"},
                                               {"VL", "A1", "A2", "K1"},
                                               {"K2", "K3", "K4", "K5", "K6", "K7", "K8", "OTY"}};
        for (int n = 1; n <= 3; ++n) {
            const QByteArray reply = ask(engine, "PARAMETER" + QByteArray::number(n));
            QVERIFY2(reply.size() <= UnitEngine::MaxReplyLength, reply);
            // A count of one rules out a missing marker as well as a second one.
            for (const QByteArray &marker : markers[n - 1])
                QVERIFY2(reply.count(marker) == 1, marker + " in " + reply);
        }
    }

    // Near misses of the right password in case, length and a trailing blank, so only an exact
    // match may pass. The last row tries a command that would clear all settings.
    void wrongPassword_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("other") << frame("SN:999", "abcd");
        QTest::newRow("empty") << frame("SN:999", "");
        QTest::newRow("upper case") << frame("SN:999", "QBXT");
        QTest::newRow("shorter") << frame("SN:999", "qbx");
        QTest::newRow("trailing blank") << frame("SN:999", "qbxt ");
        QTest::newRow("reset") << frame("PARAMETER&", "abcd");
    }

    void wrongPassword() {
        QFETCH(QByteArray, bytes);
        UnitEngine engine;
        // Moves the unit away from its factory state first; otherwise a reset carried out under a
        // wrong password would change nothing and go unnoticed.
        QCOMPARE(ask(engine, "SN:123"), "SN OK");
        const UnitState before = engine.state();
        const QList<UnitEngine::Outcome> outcomes = engine.feed(bytes);
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes.first().reply.value_or("(silent)"), "PASSWORD ERROR");
        QVERIFY(engine.state() == before);
        // The rejected password is masked too, not just the right one.
        QVERIFY(outcomes.first().maskedFrame.startsWith("PWD:****,"));
    }

    void customAccessPassword() {
        // The constructor's password replaces the default for access and is also the starting
        // value of the unit's own password.
        UnitEngine engine("1234");
        QCOMPARE(ask(engine, "STATUS"), "PASSWORD ERROR");
        QCOMPARE(replies(engine, frame("STATUS", "1234")), QByteArrayList{"SYSTEM NORMAL"});
        QCOMPARE(engine.state().unitPassword, "1234");
    }

    // NEWPWD changes the unit's own password only; the tool goes on sending the access password.
    void newPassword() {
        UnitEngine engine;
        // The comma inside the new password must not split it: only the first comma of a frame
        // ends the access password.
        const QList<UnitEngine::Outcome> outcomes = engine.feed(frame("NEWPWD:ab,d"));
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes.first().reply.value_or("(silent)"), "NEWPWD OK");
        // Both passwords are hidden, while the command's name stays readable.
        QCOMPARE(outcomes.first().maskedFrame, "PWD:****,NEWPWD:****%");
        QCOMPARE(engine.state().unitPassword, "ab,d");

        QCOMPARE(replies(engine, frame("STATUS", "ab,d")), QByteArrayList{"PASSWORD ERROR"});
        QCOMPARE(ask(engine, "STATUS"), "SYSTEM NORMAL");
        // A reset also puts the unit's own password back to its starting value.
        QCOMPARE(ask(engine, "PARAMETER&"), "RESET OK");
        QCOMPARE(engine.state().unitPassword, "qbxt");
    }

    // Any cut of the byte stream gives the same replies as the whole of it.
    void splitFeeds() {
        // Holds everything a cut could harm: two-byte characters, noise between frames, and
        // replies that depend on earlier commands. The four frames give four replies and the noise
        // gives none.
        const QByteArray stream =
            frame("SN:042") + frame("ALM2TEXT:" + gbk(QString::fromUtf8("门磁报警 door")) + "#") +
            "noise" + frame("READ2TEXT") + frame("PARAMETER1");
        UnitEngine whole;
        const QByteArrayList expected = replies(whole, stream);
        QCOMPARE(expected.size(), 4);
        QVERIFY(expected[3].startsWith("SN:042,"));

        // Cuts after every byte but the last, so both pieces always hold something. Each cut gets
        // a new engine, since stored settings would hide a lost command.
        for (qsizetype cut = 1; cut < stream.size(); ++cut) {
            UnitEngine engine;
            QByteArrayList got = replies(engine, QByteArrayView(stream).first(cut));
            got += replies(engine, QByteArrayView(stream).sliced(cut));
            QVERIFY2(got == expected, QByteArray("cut at " + QByteArray::number(cut)));
        }
        // The extreme case, where every byte arrives in a feed of its own.
        UnitEngine engine;
        QByteArrayList got;
        for (const char byte : stream)
            got += replies(engine, QByteArrayView(&byte, 1));
        QCOMPARE(got, expected);
    }

    void framing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("expected");

        // The length is given because the bytes begin with a NUL, which would otherwise end the
        // string. The noise stops in "PWD" right before a real frame, so the reader must drop the
        // false start and still recognise the true one.
        QTest::newRow("noise before") << QByteArray("\x00\xff\r\nhello PWD", 13) + frame("STATUS")
                                      << QByteArrayList{"SYSTEM NORMAL"};
        // The unfinished frame at the end must produce no outcome at all.
        QTest::newRow("noise between and after")
            << frame("STATUS") + "\r\n%%#" + frame("TESCONT") + "PWD:qbxt,ST"
            << QByteArrayList{"SYSTEM NORMAL", "TESCONT OK"};
        QTest::newRow("only percent signs") << QByteArray("%%%#%") << QByteArrayList{};
        QTest::newRow("lower-case prefix") << QByteArray("pwd:qbxt,STATUS%") << QByteArrayList{};
        // Once the prefix has been seen, a "%" completes a frame and earns an answer even if
        // nothing useful is inside. Without the prefix, as in the lower-case row, the bytes are
        // ignored.
        QTest::newRow("no comma") << QByteArray("PWD:qbxt%") << QByteArrayList{"ERROR"};
        QTest::newRow("empty") << QByteArray("PWD:%") << QByteArrayList{"ERROR"};
        // Before the comma a new prefix starts the frame over; after the comma, as in the row
        // about a prefix inside a text, it is ordinary content.
        QTest::newRow("restart inside password")
            << "PWD:qb" + frame("STATUS") << QByteArrayList{"SYSTEM NORMAL"};
        // The body ends as "ALM1TEXT:50" and lacks its "#", so it is refused. The "#%" left behind
        // is noise and gets no second reply.
        QTest::newRow("frame ends at the first percent")
            << frame("ALM1TEXT:50%#") << QByteArrayList{"ERROR"};
        QTest::newRow("prefix inside a text is text")
            << frame("ALM1TEXT:PWD:x,y#") + frame("READ1TEXT")
            << QByteArrayList{"ALM1TEXT OK", "ALM1TEXT:PWD:x,y"};
        // The bytes 0x11 and 0x13 (XON and XOFF) are dropped even in the middle of the password or
        // the command.
        QTest::newRow("flow control bytes are not data")
            << QByteArray("PWD:qb\x11xt,STA\x13TUS%") << QByteArrayList{"SYSTEM NORMAL"};
    }

    void framing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, expected);
        UnitEngine engine;
        QCOMPARE(replies(engine, bytes), expected);
    }

    // A frame that never ends, or noise that never starts one, cannot make the unit hoard bytes.
    void inputStaysBounded() {
        UnitEngine engine;
        QByteArrayList got;
        // Opens a valid frame that is then fed 10,000 more bytes without an end.
        got += replies(engine, "PWD:qbxt,ALM1TEXT:");
        for (int i = 0; i < 100; ++i) {
            got += replies(engine, QByteArray(100, 'x'));
            QVERIFY(engine.pendingBytes() < FrameReader::MaxFrameLength);
        }
        // The overlong frame is answered once, not once for every further piece.
        QCOMPARE(got, QByteArrayList{"ERROR"});
        // The rest of the runaway frame is noise up to its "%"; the next frame is heard again.
        QCOMPARE(replies(engine, "xx#%" + frame("READ1TEXT")), QByteArrayList{"ALM1TEXT:"});

        // Each round ends in the first three bytes of the prefix, which the reader must keep
        // because the next feed could complete it.
        for (int i = 0; i < 100; ++i)
            QVERIFY(replies(engine, QByteArray(1000, 'P') + "PWD").isEmpty());
        QVERIFY(engine.pendingBytes() <= 3);
        // The colon completes the "PWD" kept from the last round, so the frame is heard although
        // its start came at the end of the noise.
        QCOMPARE(replies(engine, ":qbxt,STATUS%"), QByteArrayList{"SYSTEM NORMAL"});
    }

    // Each source is paired with a neighbour in otherRead, where a text stored one place off would
    // turn up. Input 8 and channel 0 check each other across the border between the two kinds of
    // source.
    void alarmTexts_data() {
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("otherRead");
        QTest::newRow("input 1") << QByteArray("ALM1TEXT:") << QByteArray("READ1TEXT")
                                 << QByteArray("READ2TEXT");
        QTest::newRow("input 8") << QByteArray("ALM8TEXT:") << QByteArray("READ8TEXT")
                                 << QByteArray("RDACH0TEXT");
        QTest::newRow("supply") << QByteArray("ACH0TEXT:") << QByteArray("RDACH0TEXT")
                                << QByteArray("READ8TEXT");
        QTest::newRow("last channel")
            << QByteArray("ACH3TEXT:") << QByteArray("RDACH3TEXT") << QByteArray("RDACH2TEXT");
    }

    // Texts come back byte for byte (GBK, with "#" and "," in them) and only from their source.
    void alarmTexts() {
        QFETCH(QByteArray, write);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, otherRead);
        const QString original = QString::fromUtf8("三号门被打开, 请检查 #2");
        const QByteArray text = gbk(original);
        // The text takes 23 bytes, two for each Chinese character, so this fails if the encoding
        // produced nothing.
        QVERIFY(text.size() > 20);
        UnitEngine engine;
        // Dropping the colon turns the prefix into the command's name for the OK reply. The "#"
        // inside the text must not end it; only the last one does.
        QCOMPARE(ask(engine, write + text + "#"), write.chopped(1) + " OK");
        const QByteArray reply = ask(engine, read);
        QCOMPARE(reply, write + text);
        QStringDecoder decoder("GBK");
        QCOMPARE(QString(decoder.decode(reply.mid(write.size()))), original);
        // The other source is still empty, so its reply ends right after the prefix.
        QVERIFY(ask(engine, otherRead).endsWith("TEXT:"));

        // A text of exactly the allowed length, made of bytes above 127, must replace the earlier
        // one and come back uncut.
        const QByteArray longest(UnitEngine::MaxTextLength, '\xb0');
        QCOMPARE(ask(engine, write + longest + "#"), write.chopped(1) + " OK");
        QCOMPARE(ask(engine, read), write + longest);
    }

    void resetRestoresFactoryState() {
        UnitEngine engine;
        for (const QByteArray body :
             {"SN:017", "CTR1:123,13#", "ALMLEVEL4:0,00,1111,111", "OUT2DLAY:0300", "ALM3TEXT:x#",
              "COUT1:1", "NEWPWD:abcd", "ADVALE1:1,1,0,1,1"})
            QVERIFY(ask(engine, body).endsWith(" OK"));
        // Shows that the commands did change something; without this the check after the reset
        // would pass even if the reset did nothing.
        QVERIFY(!(engine.state() == UnitEngine().state()));
        QCOMPARE(ask(engine, "PARAMETER&"), "RESET OK");
        QVERIFY(engine.state() == UnitEngine().state());
        QCOMPARE(ask(engine, "PARAMETER1"), FactoryParameter1);
    }

    // The simulator's test hooks change the reply only; the frame still takes effect.
    void silentAndAnswerHooks() {
        UnitEngine engine;
        engine.addSilent("PARAMETER2");
        engine.addAnswer("SN:", "SN FAILED");
        // An empty answer is still a reply, one of no bytes, and differs from the silence set for
        // PARAMETER2.
        engine.addAnswer("STATUS", "");
        QCOMPARE(ask(engine, "PARAMETER2"), "(silent)");
        QCOMPARE(ask(engine, "PARAMETER1"), FactoryParameter1);
        QCOMPARE(ask(engine, "SN:017"), "SN FAILED");
        // The station was stored although the reply claimed a failure.
        QCOMPARE(engine.state().station, "017");
        QCOMPARE(ask(engine, "SN"), "ERROR"); // "SN:" matches bodies that start with it only
        QCOMPARE(ask(engine, "STATUS"), "");
        // The password is checked before the hooks apply, so a silenced command still gets the
        // password error.
        QCOMPARE(replies(engine, frame("PARAMETER2", "nope")), QByteArrayList{"PASSWORD ERROR"});
    }
};

QUORVEX_TEST_GUILESS_MAIN(TestUnitEngine)
#include "test_unit_engine.moc"
