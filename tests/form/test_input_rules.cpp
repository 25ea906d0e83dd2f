// Tests of the per-key input rules as pure logic: what each text field admits, how long typing
// can make it, and which SET button its length switches.
#include "form/input_rules.h"
#include "protocol/wire.h"
#include "support/test_registry.h"

#include <QTest>

using namespace quorvex::form;

namespace {

const QChar Backspace8(Backspace);
const QString Chinese = QStringLiteral("中"); // two bytes on the wire
const QString Emoji = QString::fromUtf8("😀"); // two UTF-16 units, one '?' on the wire
const QChar HighHalf(0xD83D);                 // the first half of that emoji, alone

const QString Digits = QStringLiteral("0123456789");
// Lower-case letters, other letters, blanks, punctuation and control codes (tab, carriage return,
// escape, delete, ^A): what the digit fields must refuse besides the point and "NUL".
const QString Others = QStringLiteral("nulaZx +-#*/,:;%\t\r") + QChar(27) + QChar(127) + QChar(1);

QString repeated(QChar c, int count) {
    return QString(count, c);
}

const InputRule &ruleOf(const QString &field) {
    const std::optional<Control> control = controlNamed(field);
    const InputRule *rule = control ? inputRuleFor(*control) : nullptr;
    if (!rule)
        qFatal("no input rule for %s", qPrintable(field));
    return *rule;
}

} // namespace

class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    void characters_data();
    void characters();
    void lengthLimit_data();
    void lengthLimit();
    void chineseCountsTwoBytes_data();
    void chineseCountsTwoBytes();
    void switchedButton_data();
    void switchedButton();
    void otherFieldsSwitchNothing();
    void fieldsWithoutRule();
    void clockButtonAfterChange_data();
    void clockButtonAfterChange();
    void clockRefusedUnlessTenDigits_data();
    void clockRefusedUnlessTenDigits();
    void wireLengthCountsBytes_data();
    void wireLengthCountsBytes();
    void surrogatePairIsOneCharacter_data();
    void surrogatePairIsOneCharacter();
    void admitsTextTakesPairsWhole_data();
    void admitsTextTakesPairsWhole();
    void charactersOffCodePage_data();
    void charactersOffCodePage();
};

// Every ruled field: the characters it admits and refuses on an empty text, and its N (a character
// is refused once the text holds more than N bytes).
static void addFieldTable() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("admitted");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("n");

    const QString digitsRefuse = QStringLiteral(".NUL") + Others + Chinese;
    const QString phone = Digits + QStringLiteral("NUL");
    const QString pointed = Digits + QStringLiteral(".");
    const QString anything = Digits + QStringLiteral(".NUL") + Others + Chinese;

    QTest::newRow("Edit1 station") << "Edit1" << Digits << digitsRefuse << 2;
    QTest::newRow("Edit4 clock") << "Edit4" << Digits << digitsRefuse << 9;
    QTest::newRow("Edit7 new password") << "Edit7" << anything << QString() << 3;
    QTest::newRow("Edit2 centre 1") << "Edit2" << Digits << digitsRefuse << 15;
    QTest::newRow("Edit3 centre 2") << "Edit3" << Digits << digitsRefuse << 15;
    for (const char *field : {"Edit6", "Edit15", "Edit9", "Edit8"})
        QTest::addRow("%s phone", field)
            << field << phone << QString(QStringLiteral(".") + Others + Chinese) << 15;
    QTest::newRow("Edit14 supply threshold")
        << "Edit14" << pointed << QString(QStringLiteral("NUL") + Others + Chinese) << 3;
    for (const char *field :
         {"Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25"})
        QTest::addRow("%s analog", field)
            << field << pointed << QString(QStringLiteral("NUL") + Others + Chinese) << 4;
    for (const char *field : {"Edit10", "Edit11", "Edit12"})
        QTest::addRow("%s relay delay", field) << field << Digits << digitsRefuse << 3;
    QTest::newRow("Edit5 SMS text") << "Edit5" << anything << QString() << 130;
}

void TestInputRules::characters_data() {
    addFieldTable();
}

void TestInputRules::characters() {
    QFETCH(QString, field);
    QFETCH(QString, admitted);
    QFETCH(QString, refused);
    const InputRule &rule = ruleOf(field);

    for (QChar c : admitted)
        QVERIFY2(decideKey(rule, QString(), c).admit, qPrintable(QString(c)));
    for (QChar c : refused)
        QVERIFY2(!decideKey(rule, QString(), c).admit, qPrintable(QString(c)));
    // Backspace is never refused, also in an empty field.
    QVERIFY(decideKey(rule, QString(), Backspace8).admit);
}

void TestInputRules::lengthLimit_data() {
    addFieldTable();
}

void TestInputRules::lengthLimit() {
    QFETCH(QString, field);
    QFETCH(QString, admitted);
    QFETCH(int, n);
    const InputRule &rule = ruleOf(field);
    const QChar fill = admitted.front();

    // At N the last character still fits, so typing reaches N + 1 ...
    QVERIFY(decideKey(rule, repeated(fill, n - 1), fill).admit);
    QVERIFY(decideKey(rule, repeated(fill, n), fill).admit);
    // ... and there every character but backspace is refused.
    for (QChar c : admitted)
        QVERIFY2(!decideKey(rule, repeated(fill, n + 1), c).admit, qPrintable(QString(c)));
    QVERIFY(decideKey(rule, repeated(fill, n + 1), Backspace8).admit);
    // A longer text set by the program can still be shortened.
    QVERIFY(!decideKey(rule, repeated(fill, n + 20), fill).admit);
    QVERIFY(decideKey(rule, repeated(fill, n + 20), Backspace8).admit);
}

void TestInputRules::chineseCountsTwoBytes_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("admit");

    const auto row = [](const char *name, const QString &field, const QString &before,
                        const QString &typed,
                        bool admit) { QTest::newRow(name) << field << before << typed << admit; };
    const QString a = QStringLiteral("a");
    row("SMS 129 bytes, Chinese makes 131", "Edit5", repeated(u'a', 129), Chinese, true);
    row("SMS 130 bytes, Chinese refused whole", "Edit5", repeated(u'a', 130), Chinese, false);
    row("SMS 130 bytes, a letter fits", "Edit5", repeated(u'a', 130), a, true);
    row("SMS 65 Chinese are 130 bytes", "Edit5", Chinese.repeated(65), a, true);
    row("SMS 65 Chinese, one more refused", "Edit5", Chinese.repeated(65), Chinese, false);
    row("SMS 66 Chinese are 132 bytes", "Edit5", Chinese.repeated(66), a, false);
    row("SMS 64 Chinese and a letter, Chinese makes 131", "Edit5", Chinese.repeated(64) + a,
        Chinese, true);
    row("password 2 bytes, Chinese makes 4", "Edit7", "ab", Chinese, true);
    row("password 3 bytes, Chinese refused whole", "Edit7", "abc", Chinese, false);
    row("password one Chinese, Chinese makes 4", "Edit7", Chinese, Chinese, true);
    row("password two Chinese are 4 bytes", "Edit7", Chinese + Chinese, a, false);
    row("password Chinese and a letter are 3 bytes", "Edit7", Chinese + a, a, true);
}

void TestInputRules::chineseCountsTwoBytes() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, admit);
    QCOMPARE(decideKey(ruleOf(field), before, typed.front()).admit, admit);
}

void TestInputRules::switchedButton_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("enablingLength");

    QTest::newRow("clock") << QStringLiteral("Edit4") << QStringLiteral("ENTER2") << 9;
    QTest::newRow("relay 1 delay") << QStringLiteral("Edit10") << QStringLiteral("Button2") << 3;
    QTest::newRow("relay 2 delay") << QStringLiteral("Edit11") << QStringLiteral("Button3") << 3;
    QTest::newRow("relay 3 delay") << QStringLiteral("Edit12") << QStringLiteral("Button4") << 3;
}

void TestInputRules::switchedButton() {
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(int, enablingLength);
    const InputRule &rule = ruleOf(field);
    QVERIFY(rule.switchedButton.has_value());
    QCOMPARE(quorvex::form::objectName(*rule.switchedButton), button);

    // The button follows the length before the character, whether the character is admitted,
    // refused or a backspace.
    for (int length = 0; length <= enablingLength + 3; ++length) {
        const QString before = repeated(u'1', length);
        for (QChar typed : {QChar(u'7'), QChar(u'x'), QChar(u'.'), Backspace8}) {
            const KeyDecision decision = decideKey(rule, before, typed);
            QVERIFY(decision.buttonEnabled.has_value());
            QVERIFY2(
                *decision.buttonEnabled == (length == enablingLength),
                qPrintable(QStringLiteral("length %1, key %2").arg(length).arg(typed.unicode())));
        }
    }
}

void TestInputRules::otherFieldsSwitchNothing() {
    for (const char *field : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                              "Edit9", "Edit14", "Edit15", "Edit18", "Edit21", "Edit25"}) {
        const InputRule &rule = ruleOf(QString::fromLatin1(field));
        QVERIFY2(!rule.switchedButton, field);
        for (const QString &before :
             {QString(), QStringLiteral("123"), QStringLiteral("123456789")})
            QVERIFY2(!decideKey(rule, before, u'1').buttonEnabled.has_value(), field);
    }
}

void TestInputRules::fieldsWithoutRule() {
    // SENDTEXT takes any text of any length; the choice lists are not tested either.
    for (const Control control : {Control::Edit13, Control::SPREALCOM, Control::UPTIME1,
                                  Control::NOMS, Control::ENTER2, Control::Memo1})
        QVERIFY2(!inputRuleFor(control), qPrintable(quorvex::form::objectName(control)));
    // The operator's documentation knows no Edit16 or Edit17, and names are spelled as written.
    for (const char *name : {"Edit16", "Edit17", "", "edit1"})
        QVERIFY2(!controlNamed(QString::fromLatin1(name)), name);
}

void TestInputRules::clockButtonAfterChange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("9 digits") << "061102172" << false;
    QTest::newRow("10 digits") << "0611021720" << true;
    QTest::newRow("11 digits") << "06110217201" << false;
    QTest::newRow("10 characters of anything") << "ab.NUL -#x" << true;
}

void TestInputRules::clockButtonAfterChange() {
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QCOMPARE(clockButtonEnabled(text), enabled);
}

// The clock's SET may be usable with any text (Connect enables it), so the press itself checks:
// only ten digits go out, anything else would set the unit's clock wrong or to zero.
void TestInputRules::clockRefusedUnlessTenDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: sent

    QTest::newRow("ten digits") << "0611021720"
                                << "";
    QTest::newRow("empty") << ""
                           << "The clock is empty; the unit would set its clock to 00/00/00 00:00, "
                              "so nothing was sent";
    QTest::newRow("one digit") << "0"
                               << "The clock holds 1 digit, not the ten of YYMMDDhhmm; the unit "
                                  "would set a wrong time, so nothing was sent";
    QTest::newRow("nine digits") << "061102172"
                                 << "The clock holds 9 digits, not the ten of YYMMDDhhmm; the unit "
                                    "would set a wrong time, so nothing was sent";
    QTest::newRow("eleven digits") << "06110217201"
                                   << "The clock holds 11 digits, not the ten of YYMMDDhhmm; the "
                                      "unit would set a wrong time, so nothing was sent";
    // Ten bytes that the SET button's length rule lets through are still no clock.
    QTest::newRow("ten characters of anything")
        << "ab.NUL -#x"
        << "The clock holds characters other than digits, not the ten of YYMMDDhhmm; the unit "
           "would set a wrong time, so nothing was sent";
    QTest::newRow("five Chinese characters, ten bytes")
        << QString::fromUtf8("一二三四五")
        << "The clock holds characters other than digits, not the ten of YYMMDDhhmm; the unit "
           "would set a wrong time, so nothing was sent";
    QTest::newRow("full-width digits") << QString::fromUtf8("０６１１０２１７２０")
                                       << "The clock holds characters other than digits, not the "
                                          "ten of YYMMDDhhmm; the unit would set a wrong time, so "
                                          "nothing was sent";
}

void TestInputRules::clockRefusedUnlessTenDigits() {
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QCOMPARE(quorvex::form::clockRefusal(text).value_or(QString()), refusal);
}

void TestInputRules::wireLengthCountsBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ASCII") << "NUL 017." << 8;
    QTest::newRow("one Chinese") << Chinese << 2;
    QTest::newRow("mixed") << "报警 A1" << 7;
    // A character outside the code page goes out as '?', one byte; a lone surrogate too, also
    // at the very end where the encoder would wait for its other half.
    QTest::newRow("outside the code page") << QString::fromUtf8("🚨₽") << 2;
    QTest::newRow("lone high surrogate at the end") << QString(QChar(0xD800)) << 1;
    QTest::newRow("lone high surrogate inside") << QString(QChar(0xD800)) + u'a' << 2;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << 1;
    // Some characters the code page cannot hold vanish instead: a variation selector takes none.
    QTest::newRow("variation selector takes no byte") << "a" + QString(QChar(0xFE00)) + "b" << 2;
    QTest::newRow("emoji is one '?'") << Emoji << 1;
}

void TestInputRules::wireLengthCountsBytes() {
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(wireLength(text), bytes);
    // Typed one character at a time, the SMS text never ends past its longest text.
    QString typed = QString(130, u'x');
    for (QChar c : text) {
        if (decideKey(Edit5KeyPress, typed, c).admit)
            typed += c;
    }
    QVERIFY(wireLength(typed) <= 131);
}

// An emoji is one character of two UTF-16 units: admitted whole or refused whole, counted as the
// one '?' the code page gives it. A half that arrives alone is judged on its own, as one byte.
void TestInputRules::surrogatePairIsOneCharacter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("admit");

    const auto row = [](const char *name, const QString &field, const QString &before,
                        const QString &typed,
                        bool admit) { QTest::newRow(name) << field << before << typed << admit; };
    row("password 3 bytes, emoji makes 4", "Edit7", "abc", Emoji, true);
    row("password 4 bytes, emoji refused", "Edit7", "abcd", Emoji, false);
    row("password Chinese and a letter, emoji makes 4", "Edit7", Chinese + u'a', Emoji, true);
    row("password three emoji, a fourth makes 4", "Edit7", Emoji.repeated(3), Emoji, true);
    row("SMS 130 bytes, emoji makes 131", "Edit5", repeated(u'a', 130), Emoji, true);
    row("SMS 131 bytes, emoji refused", "Edit5", repeated(u'a', 131), Emoji, false);
    row("SMS 65 Chinese, emoji makes 131", "Edit5", Chinese.repeated(65), Emoji, true);
    row("station refuses an emoji", "Edit1", "", Emoji, false);
    row("phone refuses an emoji", "Edit6", "NUL", Emoji, false);
    row("analog refuses an emoji", "Edit18", "1.", Emoji, false);
    row("lone high half, one byte of room", "Edit7", "abc", QString(HighHalf), true);
    row("lone high half at the longest", "Edit7", "abcd", QString(HighHalf), false);
    row("lone high half in a digit field", "Edit1", "", QString(HighHalf), false);
    row("two letters are not one character", "Edit7", "", "ab", false);
    row("low half before high half is no pair", "Edit7", "", QString(Emoji.back()) + Emoji.front(),
        false);
    row("nothing typed", "Edit7", "", "", false);
}

void TestInputRules::surrogatePairIsOneCharacter() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, admit);
    const InputRule &rule = ruleOf(field);
    QCOMPARE(decideKey(rule, before, QStringView(typed)).admit, admit);
    if (admit)
        QVERIFY(wireLength(before + typed) <= rule.limit + 1);
}

void TestInputRules::admitsTextTakesPairsWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("password, emoji as the fourth byte") << "Edit7"
                                                        << "abc" + Emoji << true;
    QTest::newRow("password, four emoji") << "Edit7" << Emoji.repeated(4) << true;
    QTest::newRow("password, five emoji") << "Edit7" << Emoji.repeated(5) << false;
    QTest::newRow("password, emoji past 4 bytes") << "Edit7"
                                                  << "abcd" + Emoji << false;
    QTest::newRow("password, emoji between letters") << "Edit7"
                                                     << "a" + Emoji + "bc" << true;
    QTest::newRow("SMS, emoji as byte 131") << "Edit5" << repeated(u'a', 130) + Emoji << true;
    QTest::newRow("SMS, emoji past 131 bytes") << "Edit5" << repeated(u'a', 131) + Emoji << false;
    QTest::newRow("station, digits and an emoji") << "Edit1"
                                                  << "1" + Emoji << false;
    QTest::newRow("password, a lone half as a byte")
        << "Edit7" << QString(QStringLiteral("ab") + HighHalf + u'c') << true;
}

void TestInputRules::admitsTextTakesPairsWhole() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, admitted);
    QCOMPARE(admitsText(ruleOf(field), text), admitted);
}

// What a field holds that the unit's code page cannot, as the window names it before refusing a
// press: each character once, in the order it first stands, an emoji whole, and a half without
// its other half as a character of its own, never joined with another half into a pair.
void TestInputRules::charactersOffCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("off");

    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    const QString u10000 = high + low; // U+10000, a whole pair
    const QString selector(QChar(0xFE00));
    const QString zeroWidthSpace(QChar(0x200B));
    QTest::newRow("all held") << QStringLiteral("NUL 门磁报警 017.") << QStringList();
    // The codec writes it as the byte 0x80, which starts no character a read takes back.
    QTest::newRow("euro sign") << QStringLiteral("017 €") << QStringList{QStringLiteral("€")};
    QTest::newRow("each once, in order")
        << QString::fromUtf8("door 🚨 open ₽ 门 🚨") << QStringList{"🚨", "₽"};
    QTest::newRow("emoji, then a lone half of one")
        << Emoji + HighHalf << QStringList{Emoji, QString(HighHalf)};
    QTest::newRow("lone half, then the emoji")
        << HighHalf + Emoji << QStringList{QString(HighHalf), Emoji};
    QTest::newRow("lone halves around the pair they would make")
        << high + u10000 + low << QStringList{high, u10000, low};
    QTest::newRow("lone halves apart are no pair") << high + u'a' + low << QStringList{high, low};
    QTest::newRow("the same lone half twice") << high + u'a' + high << QStringList{high};
    QTest::newRow("lone high half at the end") << "ab" + high << QStringList{high};
    QTest::newRow("lone low half first") << low + "ab" << QStringList{low};
    QTest::newRow("characters that take no byte")
        << "a" + selector + "b" + zeroWidthSpace + "c" + selector
        << QStringList{selector, zeroWidthSpace};
}

void TestInputRules::charactersOffCodePage() {
    QFETCH(QString, text);
    QFETCH(QStringList, off);
    QCOMPARE(quorvex::protocol::charactersOffCodePage(text), off);
}

QUORVEX_TEST_GUILESS_MAIN(TestInputRules)
#include "test_input_rules.moc"
