// Tests of the alarm texts table's rows: the length in the unit's bytes against the limit, the
// faults that keep a text from a frame, and what reads and sends leave in each row.
#include "form/command_table.h"
#include "profile/alarm_text_rows.h"
#include "protocol/command.h"
#include "support/test_registry.h"

#include <QTest>

using namespace quorvex;
using namespace quorvex::profile;

namespace {

using Kind = protocol::TextFault::Kind;

// "ALM3TEXT" for IN3: how Send all names a text's command.
QString commandOf(int source) {
    // The source counts from 0, so 2 gives the command of IN3. The setting is dereferenced
    // unchecked, so the source must be one that has an alarm text.
    return commandName(*alarmTextSetting(source));
}

// Rows with these texts; the others unknown.
AlarmTextRows rowsWith(const QMap<int, QString> &texts) {
    AlarmTextRows rows;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        rows.setText(it.key(), it.value());
    return rows;
}

// The outcomes come back in the order the sources are asked for, not in row order, so an expected
// list has to follow the same order as the call.
QList<TextOutcome> outcomes(const AlarmTextRows &rows, const QList<int> &sources) {
    QList<TextOutcome> found;
    for (int source : sources)
        found << rows.row(source).outcome;
    return found;
}

} // namespace

// QTest keeps the cells of a data table by metatype, so the column types are declared ahead of the
// data functions. The macro specialises a Qt template and therefore stands at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<Kind>)
Q_DECLARE_METATYPE(TextOutcome)

class TestAlarmTextRows : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a slot with its _data slot by name and runs the test once for each row, so the
    // two must be renamed together.
    void lengthAndFaults_data();
    void lengthAndFaults();
    void namesAreTheChannelList();
    void readTakesOnlyWholeTexts_data();
    void readTakesOnlyWholeTexts();
    void sendCarriesTheSetTextFrames();
    void sendEnds_data();
    void sendEnds();
    void aChangedTextLosesItsOutcome();
};

// A fault and an excess length are judged apart: a row can show either, both or neither. A text is
// sendable when it is known, has no fault and is not too long.
void TestAlarmTextRows::lengthAndFaults_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QString>("length");
    QTest::addColumn<std::optional<Kind>>("fault");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<bool>("sendable");

    // A typed empty value, because QTest checks that each cell has exactly the type of its column;
    // a bare std::nullopt would not match.
    const std::optional<Kind> none;
    const QString chinese = QString::fromUtf8("门"); // two bytes of GBK
    // An unknown text has no length at all, so the cell stays blank instead of reading 0/131. That
    // is what tells it from the empty text in the next row, which can be sent.
    QTest::newRow("unknown") << std::optional<QString>() << "" << none << false << false;
    QTest::newRow("empty is a text")
        << std::optional(QString()) << "0/131" << none << false << true;
    QTest::newRow("latin") << std::optional(QStringLiteral("door open")) << "9/131" << none << false
                           << true;
    // Four Chinese characters take 8 bytes, the blank 1 and "door" 4, which makes 13.
    QTest::newRow("chinese counts two a character")
        << std::optional(QString::fromUtf8("门磁报警 door")) << "13/131" << none << false << true;
    QTest::newRow("latin at the limit")
        << std::optional(QString(131, u'a')) << "131/131" << none << false << true;
    QTest::newRow("latin one over")
        << std::optional(QString(132, u'a')) << "132/131" << none << true << false;
    // 65 characters of two bytes are 130, and the letter fills the last byte. With two-byte
    // characters alone the limit of 131 is never met exactly: 65 give 130 and 66 give 132.
    QTest::newRow("chinese at the limit")
        << std::optional(chinese.repeated(65) + u'a') << "131/131" << none << false << true;
    QTest::newRow("chinese one byte over")
        << std::optional(chinese.repeated(66)) << "132/131" << none << true << false;
    QTest::newRow("percent") << std::optional(QStringLiteral("tank 90%")) << "8/131"
                             << std::optional(Kind::Percent) << false << false;
    QTest::newRow("XOFF") << std::optional(QStringLiteral("door\x13")) << "5/131"
                          << std::optional(Kind::ControlCharacter) << false << false;
    QTest::newRow("newline") << std::optional(QStringLiteral("door\nopen")) << "9/131"
                             << std::optional(Kind::ControlCharacter) << false << false;
    // The emoji is two UTF-16 units but counts as the single '?' the code page would give it: 5 +
    // 1 = 6 bytes. The length is therefore still shown for a text that cannot be sent.
    QTest::newRow("character GBK lacks")
        << std::optional(QString::fromUtf8("door \xF0\x9F\x9A\xAA")) << "6/131"
        << std::optional(Kind::OffCodePage) << false << false;
    // The fault must not hide the excess length, nor the length the fault: both are reported for
    // the same text.
    QTest::newRow("percent and too long") << std::optional(QString(140, u'%')) << "140/131"
                                          << std::optional(Kind::Percent) << true << false;
}

void TestAlarmTextRows::lengthAndFaults() {
    QFETCH(std::optional<QString>, text);
    QFETCH(QString, length);
    QFETCH(std::optional<Kind>, fault);
    QFETCH(bool, tooLong);
    QFETCH(bool, sendable);

    AlarmTextRows rows;
    rows.setText(4, text);
    QCOMPARE(rows.lengthText(4), length);
    const std::optional<protocol::TextFault> found = rows.fault(4);
    // The table names only the kind of fault, so the kind is taken out here; the comparison after
    // it covers the whole fault.
    QCOMPARE(found ? std::optional(found->kind) : std::nullopt, fault);
    // The one judgement of every text that goes into a frame.
    QCOMPARE(found, text ? protocol::frameTextFault(*text) : std::nullopt);
    QCOMPARE(rows.tooLong(4), tooLong);
    QCOMPARE(rows.sendable(4), sendable);
    // The limit is the SMS field's: its longest typed text is sendable, one byte more is not.
    if (text && !fault)
        QCOMPARE(rows.sendable(4), form::admitsText(form::Edit5KeyPress, *text));
    // Setting row 4 must leave its neighbour unknown.
    QVERIFY(!rows.row(3).text);
}

void TestAlarmTextRows::namesAreTheChannelList() {
    QStringList names;
    for (int source = 0; source < AlarmTextCount; ++source)
        names << AlarmTextRows::sourceName(source);
    // The position in this list is the source number used throughout these tests: IN1 to IN8 are 0
    // to 7, POWBL is 8, ADCH1 is 9 and ADCH2 is 10.
    QCOMPARE(names, (QStringList{"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8", "POWBL",
                                 "ADCH1", "ADCH2"}));
}

// A source that was asked for but brought nothing is judged by how the read ended: after a full
// run the unit gave no reply, after a stop the text was not read.
void TestAlarmTextRows::readTakesOnlyWholeTexts_data() {
    QTest::addColumn<bool>("ranToEnd");
    QTest::addColumn<TextOutcome>("unanswered");
    QTest::newRow("read to its end") << true << TextOutcome::NoReply;
    QTest::newRow("stopped") << false << TextOutcome::NotRead;
}

void TestAlarmTextRows::readTakesOnlyWholeTexts() {
    QFETCH(bool, ranToEnd);
    QFETCH(TextOutcome, unanswered);

    // IN1 read whole; IN2 came but not whole; IN3 not answered; IN4 read as empty; IN5 not asked.
    AlarmTextRows rows = rowsWith({{0, "old 1"}, {1, "old 2"}, {4, "old 5"}});
    // Starting a read marks just the sources asked for. IN5 keeps its outcome, and the finish
    // below relies on that to leave its text alone.
    rows.readStarted({0, 1, 2, 3});
    QCOMPARE(outcomes(rows, {0, 1, 2, 3, 4}),
             (QList<TextOutcome>{TextOutcome::Reading, TextOutcome::Reading, TextOutcome::Reading,
                                 TextOutcome::Reading, TextOutcome::None}));
    Profile read;
    read.setAlarmText(0, QString::fromUtf8("门磁 new"));
    read.setAlarmText(3, QString());
    read.setAlarmText(4, QStringLiteral("not asked")); // no part of this read
    // The second argument lists the sources whose reply came but not whole. The result names the
    // sources whose text was taken over, here 0 and 3: source 4 is in the profile but was not
    // asked for.
    const QList<int> taken = rows.readFinished(read, {1}, ranToEnd);

    QCOMPARE(taken, (QList<int>{0, 3}));
    QCOMPARE(rows.row(0).text, std::optional(QString::fromUtf8("门磁 new")));
    // A reply that is not whole must not overwrite the text already in the row.
    QCOMPARE(rows.row(1).text, std::optional(QStringLiteral("old 2")));
    QCOMPARE(rows.row(2).text, std::nullopt); // unknown stays unknown
    // Read as empty is a known text, unlike the row above, which still has none.
    QCOMPARE(rows.row(3).text, std::optional(QString()));
    QCOMPARE(rows.row(4).text, std::optional(QStringLiteral("old 5")));
    QCOMPARE(outcomes(rows, {0, 1, 2, 3, 4}),
             (QList<TextOutcome>{TextOutcome::Read, TextOutcome::NotReadWhole, unanswered,
                                 TextOutcome::Read, TextOutcome::None}));
}

void TestAlarmTextRows::sendCarriesTheSetTextFrames() {
    // Unknown and faulty texts are left out; the rest go as SETTEXT sends them.
    AlarmTextRows rows = rowsWith({{0, QString::fromUtf8("门磁报警")},
                                   {2, "50%"},
                                   {8, "supply low"},
                                   {10, QString()},
                                   {5, QString(132, u'a')}});
    // Of the six sources asked for, 1 has no text, 2 holds a percent sign and 5 is one byte over
    // the limit. That leaves 0, 8 and 10, in the order asked.
    const QList<NamedCommand> commands = rows.sendStarted({0, 1, 2, 5, 8, 10});
    const form::CommandRow &setText = *form::commandRow(form::Control::SETTEXT);
    const QList<NamedCommand> expected{
        {"ALM1TEXT", setText.command({0, protocol::toWire(QString::fromUtf8("门磁报警"))})},
        {"ACH0TEXT", setText.command({8, QByteArray("supply low")})},
        {"ACH2TEXT", setText.command({10, QByteArray()})},
    };
    QCOMPARE(commands, expected);
    QCOMPARE(protocol::assembleFrame("qbxt", commands[1].command),
             QByteArray("PWD:qbxt,ACH0TEXT:supply low#%"));
    // The rows left out must not show Sending, since no command goes out for them.
    QCOMPARE(outcomes(rows, {0, 1, 2, 5, 8, 10}),
             (QList<TextOutcome>{TextOutcome::Sending, TextOutcome::None, TextOutcome::None,
                                 TextOutcome::None, TextOutcome::Sending, TextOutcome::Sending}));
}

Q_DECLARE_METATYPE(SendAllResult)
Q_DECLARE_METATYPE(std::optional<Profile>)

void TestAlarmTextRows::sendEnds_data() {
    // IN1, IN3 and ADCH2 go, in that order.
    QTest::addColumn<SendAllResult>("result");
    // What sendFinished returns: whether a check by reading back follows. In these rows that is so
    // only when all three commands went out with no refusal, stop or echo.
    QTest::addColumn<bool>("checked");
    QTest::addColumn<std::optional<Profile>>("unit"); // what the check read
    QTest::addColumn<QList<int>>("notWhole");
    QTest::addColumn<QList<TextOutcome>>("expected");
    QTest::addColumn<int>("held");

    SendAllResult whole;
    whole.total = whole.sent = 3;
    Profile holds;
    holds.setAlarmText(0, QStringLiteral("door"));
    holds.setAlarmText(2, QString::fromUtf8("门磁"));
    holds.setAlarmText(10, QString());
    using O = TextOutcome;
    QTest::newRow("held") << whole << true << std::optional(holds) << QList<int>{}
                          << QList<O>{O::Held, O::Held, O::Held} << 3;

    // IN3 comes back with another text and ADCH2 is missing from the profile. A missing text
    // proves nothing about the unit, so it counts as not checked instead of not held.
    Profile other = holds;
    other.setAlarmText(2, QStringLiteral("window"));
    other.remove(*alarmTextSetting(10));
    QTest::newRow("one held otherwise, one not reported")
        << whole << true << std::optional(other) << QList<int>{}
        << QList<O>{O::Held, O::NotHeld, O::NotChecked} << 1;
    // The profile has the right text for IN1, but its reply was not whole, so the match does not
    // count and 2 are held instead of 3.
    QTest::newRow("a reply not whole") << whole << true << std::optional(holds) << QList<int>{0}
                                       << QList<O>{O::NotChecked, O::Held, O::Held} << 2;
    QTest::newRow("the check could not read")
        << whole << true << std::optional<Profile>() << QList<int>{}
        << QList<O>{O::NotChecked, O::NotChecked, O::NotChecked} << 0;

    // The refused command counts among those sent: with 2 sent, IN1 went through, IN3 was the one
    // refused and ADCH2 never went.
    SendAllResult refused;
    refused.total = 3;
    refused.sent = 2;
    refused.refused = CommandRefusal{commandOf(2), "ERROR"};
    QTest::newRow("refused") << refused << false << std::optional<Profile>() << QList<int>{}
                             << QList<O>{O::NotChecked, O::Refused, O::NotSent} << 0;
    SendAllResult stopped;
    stopped.total = 3;
    stopped.sent = 1;
    stopped.stopped = true;
    QTest::newRow("stopped") << stopped << false << std::optional<Profile>() << QList<int>{}
                             << QList<O>{O::NotChecked, O::NotSent, O::NotSent} << 0;
    // The echo names the first command, which did go out, so IN1 ends as not checked and the two
    // after it as not sent.
    SendAllResult echoed;
    echoed.total = 3;
    echoed.sent = 1;
    echoed.echoed = commandOf(0);
    QTest::newRow("echoed") << echoed << false << std::optional<Profile>() << QList<int>{}
                            << QList<O>{O::NotChecked, O::NotSent, O::NotSent} << 0;
}

void TestAlarmTextRows::sendEnds() {
    QFETCH(SendAllResult, result);
    QFETCH(bool, checked);
    QFETCH(std::optional<Profile>, unit);
    QFETCH(QList<int>, notWhole);
    QFETCH(QList<TextOutcome>, expected);
    QFETCH(int, held);

    AlarmTextRows rows =
        rowsWith({{0, "door"}, {2, QString::fromUtf8("门磁")}, {10, QString()}, {5, "kept"}});
    // The send has to start first, as it marks the rows that the finish and the check then settle.
    // IN6 holds a text but is not asked for, so its outcome must stay None to the end.
    QCOMPARE(rows.sendStarted({0, 2, 10}).size(), 3);
    QCOMPARE(rows.sendFinished(result), checked);
    if (checked)
        QCOMPARE(rows.checkFinished(unit, notWhole), held);
    QCOMPARE(outcomes(rows, {0, 2, 10, 5}), expected + QList<TextOutcome>{TextOutcome::None});
    // Index 1 is IN3, the second of the three sources sent. Only these outcomes carry something
    // from the unit: the text it holds instead, or the words of its refusal.
    if (expected[1] == TextOutcome::NotHeld)
        QCOMPARE(rows.row(2).unitText, QStringLiteral("window"));
    if (expected[1] == TextOutcome::Refused)
        QCOMPARE(rows.row(2).unitWords, QByteArray("ERROR"));
    // The texts are the window's still, whatever the unit holds.
    QCOMPARE(rows.row(2).text, std::optional(QString::fromUtf8("门磁")));
}

void TestAlarmTextRows::aChangedTextLosesItsOutcome() {
    AlarmTextRows rows = rowsWith({{0, "door"}, {1, "gate"}});
    rows.sendStarted({0, 1});
    // The operator changes IN2 while it goes: the check is not about the new text.
    QVERIFY(rows.setText(1, QStringLiteral("gate 2")));
    // Setting an equal text must also keep the outcome, or IN1 would drop out of the check that
    // follows.
    QVERIFY(!rows.setText(0, QStringLiteral("door"))); // the same text again changes nothing
    SendAllResult whole;
    whole.total = whole.sent = 2;
    QVERIFY(rows.sendFinished(whole));
    Profile unit;
    unit.setAlarmText(0, QStringLiteral("door"));
    unit.setAlarmText(1, QStringLiteral("gate"));
    // The unit holds "gate" as it was sent, but IN2 now reads "gate 2", so only IN1 counts as held
    // and IN2 gets no verdict, not even NotHeld.
    QCOMPARE(rows.checkFinished(unit, {}), 1);
    QCOMPARE(outcomes(rows, {0, 1}), (QList<TextOutcome>{TextOutcome::Held, TextOutcome::None}));
    // A text that becomes unknown again (a profile without it) drops what was found too.
    QVERIFY(rows.setText(0, std::nullopt));
    QCOMPARE(rows.row(0).outcome, TextOutcome::None);
    QCOMPARE(rows.lengthText(0), QString());
}

QUORVEX_TEST_APPLESS_MAIN(TestAlarmTextRows)

#include "test_alarm_text_rows.moc"
