// Tests of the profile file: every setting written and read back, the lines people write by hand,
// one exact message for each kind of bad file, and saving whole or not at all.
#include "form/form_table.h"
#include "profile/profile_file.h"
#include "support/full_folder.h"
#include "support/profile_keys.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>

using namespace quorvex;
using namespace quorvex::profile;
using form::Control;

namespace {

using support::setting;

// The bare name given to read() as the file name, so messages from it start with "site.profile".
// The expected texts in badFile_data spell that name out and must change with it.
const QString FileName = QStringLiteral("site.profile");
// Mixes two-byte characters, an inner blank and Latin letters, but neither starts nor ends with a
// blank or a quote, so it is written to a file without quotes.
const QString Door = QStringLiteral("门磁报警 door");
// The longest SMS text the window takes: 65 Chinese characters of two bytes and one more byte.
const QString LongestSms = QString(65, QChar(u'门')) + u'x';

// Runs work on a thread of its own and gives its result, or nothing when it has not ended within
// the time: a call that hangs fails the test instead of stopping it (the thread is left behind).
template <typename Work> auto within(int milliseconds, Work work) {
    using Result = decltype(work());
    // The promise is held by a shared pointer that the thread's closure copies. A thread that ends
    // after the time limit can then still set its value, although this function has returned and
    // dropped its own copy.
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    // Detached because joining would wait for the very call that may hang, and destroying a thread
    // that is neither joined nor detached ends the whole process.
    std::thread([promise, work] { promise->set_value(work()); }).detach();
    std::optional<Result> result;
    // The future is read only when it is ready, since get() would otherwise block without limit.
    // On a timeout the result stays empty.
    if (future.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready)
        result = future.get();
    // Work that itself returns an optional, as saveProfile does, gives a nested one: the outer
    // level says whether the call ended, the inner one whether it reported an error.
    return result;
}

// Passed to within() by the tests that load or save where a call might block: the full file system
// and the paths that are no regular files.
constexpr int Bound = 5000; // milliseconds any load or save here may take

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison with
// content read earlier fails and shows the reason.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The window after Connect with a station number, so that no line of it is empty.
Profile baseProfile() {
    Profile profile = startProfile();
    profile.setText(Control::Edit1, QStringLiteral("017"));
    return profile;
}

// The writer itself makes the base file, so the reading tests follow the key table without a
// second copy of it. It ends with a line end, which appended() and the "no last line end" row rely
// on.
QByteArray baseFile() {
    return writeProfile(baseProfile());
}

// The line a profile file gives a setting: the version line is line 1.
int lineOf(const QString &key) {
    return setting(key).position + 2;
}

// The base file with the line of key replaced (or removed, for an empty replacement).
QByteArray replaced(const QString &key, const QByteArray &line) {
    // The base file ends with a line end, so the last element of this list is empty, and joining
    // the list again restores that line end.
    QList<QByteArray> lines = baseFile().split('\n');
    const int i = lineOf(key) - 1;
    // Removing a line moves the later ones up by one, so lineOf() no longer fits the keys after
    // it. Replacing a line keeps the numbering.
    if (line.isEmpty())
        lines.removeAt(i);
    else
        lines[i] = line;
    return lines.join('\n');
}

// The new line lands directly after the last line of the base file, which is the line number
// badFile_data calls last.
QByteArray appended(const QByteArray &line) {
    return baseFile() + line + '\n';
}

// Reads from memory without touching the disk, so the size limit and the file checks that
// loadProfile applies play no part here.
ReadResult read(const QByteArray &bytes) {
    return readProfile(bytes, FileName);
}

// The longest text a field's key rule lets the operator type, made of characters it admits.
QString longestText(const form::InputRule &rule) {
    // The limit is taken as one less than the longest length: a limit of 4 allows five characters.
    const int longest = rule.limit + 1;
    switch (rule.admitted) {
    case form::Admitted::Digits:
        // Nines rather than zeros, so the text also differs from starting values such as "0000".
        return QString(longest, u'9');
    case form::Admitted::DigitsAndPoint:
        // Exactly one point, and a last digit that shows whether the end was cut off. For a length
        // of 5, the first four characters "12.3" and the "6" make "12.36".
        return (QStringLiteral("12.345").left(longest - 1) + u'6');
    case form::Admitted::PhoneNumber:
        // Uses both the letters and the digits the rule admits. For a length of 16 the text is
        // "NUL0123456789012".
        return (QStringLiteral("NUL") + QStringLiteral("0123456789012345")).left(longest);
    case form::Admitted::AnyCharacter:
        // An SMS text is limited in bytes, not characters, so the length worked out above does not
        // apply and the text built for 131 bytes is used.
        break;
    }
    return LongestSms;
}

} // namespace

// Qt Test runs each private slot as a test and takes a test's rows from the slot of the same name
// ending in _data. The class has no fields: each test builds its own profile or folder, so none
// depends on another having run.
class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void everySettingRoundTrips_data();
    void everySettingRoundTrips();
    void fileLayout();
    void wholeProfileRoundTrips();
    void quotedValues_data();
    void quotedValues();
    void handWrittenLines_data();
    void handWrittenLines();
    void badFile_data();
    void badFile();
    void validateNamesTheSetting_data();
    void validateNamesTheSetting();
    void gbkFileOpens();
    void saveAndLoad();
    void failedSaveKeepsTheOldFile();
    void loadFailures_data();
    void loadFailures();
    void saveToFullFileSystemKeepsTheOldFile();
    void onlyRegularFilesAreReadOrReplaced_data();
    void onlyRegularFilesAreReadOrReplaced();
};

// Each row sets one setting in an otherwise whole profile, writes it and reads it back; the
// setting's line must read as given and the profile must come back equal.
void TestProfileFile::everySettingRoundTrips_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("line"); // the setting's line in the file

    // The rows come from the key table itself, so a setting added there is tested without a change
    // here.
    for (const Setting &s : settings()) {
        if (s.kind == SettingKind::List) {
            // A list setting is stored as the index of its item in the window's list, while the
            // file holds the item's text.
            const QStringList &items = form::formRow(s.control)->items;
            for (int i = 0; i < items.size(); ++i) {
                // Blank items of a list cannot be read back: the reader refuses "" for an upload
                // period. They are skipped without renumbering, so i remains the index in the
                // window's list.
                if (items[i].isEmpty())
                    continue;
                // For example, index 0 of controlCentre1.uploadPeriod must give the line
                // "controlCentre1.uploadPeriod = NO UP" and come back as 0.
                QTest::addRow("%s %s", qPrintable(s.key), qPrintable(items[i]))
                    << s.key << Value(i) << s.key + QStringLiteral(" = ") + items[i];
            }
            continue;
        }
        // The rule is dereferenced without a check, so each setting that is no list must have an
        // input rule.
        const QString longest = longestText(*form::inputRuleFor(s.control));
        QTest::addRow("%s longest", qPrintable(s.key))
            << s.key << Value(longest) << s.key + QStringLiteral(" = ") + longest;
        // An empty text is written as a pair of quotes, which makes it visible in the file that
        // the setting is there and empty.
        QTest::addRow("%s empty", qPrintable(s.key))
            << s.key << Value(QString()) << s.key + QStringLiteral(" = \"\"");
    }

    // SMS texts: Chinese, and texts that need quotes to keep their blanks and characters.
    const auto text = [](const char *name, const QString &value, const QString &written) {
        // The base file has no line for this alarm text, so these rows also show that setting a
        // text adds its line.
        QTest::newRow(name) << QStringLiteral("alarmText.IN3") << Value(value)
                            << QStringLiteral("alarmText.IN3 = ") + written;
    };
    text("Chinese and Latin", Door, Door);
    // Only blanks at the ends would be lost when a line is read, so two blanks in the middle need
    // no quotes.
    text("inner blanks stay plain", QStringLiteral("door  open"), QStringLiteral("door  open"));
    text("leading blank", QStringLiteral(" door"), QStringLiteral("\" door\""));
    text("trailing blank", QStringLiteral("door "), QStringLiteral("\"door \""));
    // U+3000, the wide blank of Chinese text, counts as a blank too. Unquoted, it would be trimmed
    // off the end on reading.
    text("ideographic blank at the end", Door + QChar(0x3000), u'"' + Door + QChar(0x3000) + u'"');
    // A value that begins with a quote would be read as a quoted value, so it is quoted as a whole
    // and its own quotes are escaped.
    text("starts with a quote", QStringLiteral("\"door\" open"),
         QStringLiteral("\"\\\"door\\\" open\""));
    text("inner quote stays plain", QStringLiteral("the \"door\""), QStringLiteral("the \"door\""));
    // Escapes exist only inside quotes, so a backslash in a plain value stands for itself. In the
    // next row the leading blank forces quotes, and the backslash must then be doubled.
    text("backslash stays plain", QStringLiteral("a\\b"), QStringLiteral("a\\b"));
    text("backslash in a quoted value", QStringLiteral(" a\\b"), QStringLiteral("\" a\\\\b\""));
    // A line is a comment only when # is its first character after blanks. Here the key comes
    // first, so the # belongs to the value.
    text("hash is no comment after the key", QStringLiteral("# door"), QStringLiteral("# door"));
    // The first = ends the key, and a later one belongs to the value.
    text("equals sign", QStringLiteral("a = b"), QStringLiteral("a = b"));
    // Both texts are 131 bytes long in the unit's count, this one with 66 characters and the next
    // with 131. A limit counted in characters would treat them differently.
    text("longest in bytes", LongestSms, LongestSms);
    text("ASCII 131 bytes", QString(131, u'a'), QString(131, u'a'));
}

void TestProfileFile::everySettingRoundTrips() {
    QFETCH(QString, key);
    QFETCH(Value, value);
    QFETCH(QString, line);

    Profile profile = baseProfile();
    QVERIFY(profile.set(setting(key), value));
    const QByteArray bytes = writeProfile(profile);
    // Comparing whole lines rather than searching the text means that an extra blank or quote
    // fails the test. A failure prints the complete file.
    QVERIFY2(QString::fromUtf8(bytes).split(u'\n').contains(line), bytes.constData());

    const ReadResult result = read(bytes);
    // QFAIL returns from the test, so std::get below is reached only when the result holds a
    // profile.
    if (const auto *error = std::get_if<ProfileError>(&result))
        QFAIL(qPrintable(error->message));
    // Comparing whole profiles also catches a setting that changes another one on its way through
    // the file.
    QCOMPARE(std::get<Profile>(result), profile);
}

// The start of the window's profile, and the end of one with alarm texts: a version line, then
// one setting a line in the key table's order.
void TestProfileFile::fileLayout() {
    // The later text is set first, so the expected tail shows that the order of the lines comes
    // from the key table and not from the order of the calls.
    Profile profile = baseProfile();
    profile.setAlarmText(10, QStringLiteral("AD2 high"));
    profile.setAlarmText(0, Door);
    const QList<QByteArray> lines = writeProfile(profile).split('\n');

    // Number fields are kept as the text typed: "017", "5.000" and "00000" keep their zeros. List
    // settings show the item's text, such as "2hour", and never its index.
    const QList<QByteArray> head{"quorvex-profile 1",
                                 "station = 017",
                                 "controlCentre1.number = \"\"",
                                 "controlCentre1.uploadPeriod = 2hour",
                                 "controlCentre2.number = \"\"",
                                 "controlCentre2.uploadPeriod = 2hour",
                                 "alarmNumber1 = NUL",
                                 "alarmNumber2 = NUL",
                                 "alarmNumber3 = NUL",
                                 "alarmNumber4 = NUL",
                                 "analog1.range = 5.000",
                                 "analog1.start = 1.000",
                                 "analog1.alarmEnable = 1",
                                 "analog1.thresholdHigh = 5.000",
                                 "analog1.thresholdLow = 00000",
                                 "analog2.range = 5.000",
                                 "analog2.start = 1.000",
                                 "analog2.alarmEnable = 1",
                                 "analog2.thresholdHigh = 5.000",
                                 "analog2.thresholdLow = 00000",
                                 "supplyThreshold = \"\"",
                                 "relay1.delay = 0000",
                                 "relay2.delay = 0000",
                                 "relay3.delay = 0000",
                                 "alarmRow1.trigger = NP",
                                 "alarmRow1.smsControlCentre1 = 1",
                                 "alarmRow1.smsControlCentre2 = 1",
                                 "alarmRow1.phone1 = 0",
                                 "alarmRow1.phone2 = 0",
                                 "alarmRow1.phone3 = 0",
                                 "alarmRow1.phone4 = 0",
                                 "alarmRow1.relay1 = 0",
                                 "alarmRow1.relay2 = 0",
                                 "alarmRow1.relay3 = 0",
                                 "alarmRow2.trigger = NP"};
    QCOMPARE(lines.mid(0, head.size()), head);

    // ADCH2 follows IN1 directly because an alarm text that was not set gets no line, unlike an
    // empty one. The last element is empty because the file ends with a line end.
    const QList<QByteArray> tail{"alarmRow11.smsControlCentre1 = 1",
                                 "alarmRow11.smsControlCentre2 = 1",
                                 "alarmRow11.phone1 = 0",
                                 "alarmRow11.phone2 = 0",
                                 "alarmRow11.phone3 = 0",
                                 "alarmRow11.phone4 = 0",
                                 "alarmRow11.relay1 = 0",
                                 "alarmRow11.relay2 = 0",
                                 "alarmRow11.relay3 = 0",
                                 "alarmText.IN1 = " + Door.toUtf8(),
                                 "alarmText.ADCH2 = AD2 high",
                                 ""};
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    QVERIFY(!lines.contains("alarmRow9.trigger = NP")); // rows 9 to 11 have no trigger
}

// A profile whose every setting differs from the window's start, with every alarm text.
void TestProfileFile::wholeProfileRoundTrips() {
    // Starts from an empty profile, not the window's, so a setting the loop leaves out would make
    // reading fail as missing.
    Profile profile;
    for (const Setting &s : settings()) {
        // Takes the last item that has a text. The window's own list can hold blank items, and the
        // reader would refuse one of those.
        if (s.kind == SettingKind::List)
            profile.set(s, int(itemTexts(s).size()) - 1);
        else
            profile.set(s, longestText(*form::inputRuleFor(s.control)));
    }
    // One alarm text unlike the others, so that a text stored under the wrong key shows in the
    // comparison.
    profile.setAlarmText(4, Door);
    const ReadResult result = read(writeProfile(profile));
    if (const auto *error = std::get_if<ProfileError>(&result))
        QFAIL(qPrintable(error->message));
    QCOMPARE(std::get<Profile>(result), profile);
}

// Values that cannot stand in a line as themselves are written quoted with escapes: also the
// ones reading then refuses, so that the message can show them.
void TestProfileFile::quotedValues_data() {
    // These rows call encodeValue() alone, because several of the texts are refused when a whole
    // profile is read.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << QStringLiteral("NO UP") << QStringLiteral("NO UP");
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    // Written as it is, the line break would split the setting into two lines, the second of them
    // with no key.
    QTest::newRow("line break") << QStringLiteral("door\nopen")
                                << QStringLiteral("\"door\\nopen\"");
    QTest::newRow("carriage return and tab")
        << QStringLiteral("a\rb\tc") << QStringLiteral("\"a\\rb\\tc\"");
    QTest::newRow("escape character")
        << QStringLiteral("a") + QChar(27) + u'b' << QStringLiteral("\"a\\u001bb\"");
    // The text is built from a QChar because a NUL in a literal could be taken for the end of the
    // text.
    QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("\"\\u0000\"");
    // U+2028 is no control character, but some editors show it as a line break, so it is escaped
    // as well.
    QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("\"\\u2028\"");
    // Half of a surrogate pair has no UTF-8 form and would be lost in the file. Only that half is
    // escaped, and the "a" after it stays plain.
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + u'a' << QStringLiteral("\"\\ud800a\"");
    // A complete pair has a UTF-8 form and needs no escape, even though an SMS text with this
    // character is refused later.
    QTest::newRow("surrogate pair stays") << QStringLiteral("🚪") << QStringLiteral("🚪");
}

void TestProfileFile::quotedValues() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(encodeValue(text), written);
}

// What a technician may write by hand reads the same as what the program writes.
void TestProfileFile::handWrittenLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Value>("value");

    const QByteArray station = "station = 017";
    // Swaps the whole station line inside a copy of the base file. The text searched for must
    // match what the writer gives for baseProfile(), or nothing is replaced and the row tests the
    // plain file.
    const auto withStation = [&station](const QByteArray &line) {
        QByteArray bytes = baseFile();
        return bytes.replace(station, line);
    };
    QTest::newRow("comments and blank lines")
        << ("# unit at the north gate\n\n" + baseFile().replace("\nstation", "\n  # ok\n\nstation"))
        << QStringLiteral("station") << Value(QStringLiteral("017"));
    // The carriage return before each line end must not become part of the value, or the station
    // would read as "017" and one more character.
    QTest::newRow("Windows line ends") << baseFile().replace('\n', "\r\n")
                                       << QStringLiteral("station") << Value(QStringLiteral("017"));
    // Some editors put these three bytes before UTF-8 text. Left in place they would join the
    // first line, which would then not match the version line.
    QTest::newRow("byte order mark") << ("\xEF\xBB\xBF" + baseFile()) << QStringLiteral("station")
                                     << Value(QStringLiteral("017"));
    QTest::newRow("no last line end")
        << baseFile().chopped(1) << QStringLiteral("station") << Value(QStringLiteral("017"));
    QTest::newRow("no blanks around =")
        << withStation("station=018") << QStringLiteral("station") << Value(QStringLiteral("018"));
    // Blanks and tabs are trimmed around both the key and the value, which is why the writer must
    // quote a value whose own end blanks count.
    QTest::newRow("blanks and tabs around")
        << withStation(" \tstation \t=  018\t ") << QStringLiteral("station")
        << Value(QStringLiteral("018"));
    QTest::newRow("quoted plain value")
        << withStation("station = \"018\"") << QStringLiteral("station")
        << Value(QStringLiteral("018"));
    // Reads the same as the quoted form "", which the writer uses.
    QTest::newRow("empty without quotes")
        << withStation("station =") << QStringLiteral("station") << Value(QString());
    // The quotes are taken off before the item is looked up. "NO UP" is the first item, so the
    // value is index 0.
    QTest::newRow("list item in quotes")
        << baseFile().replace("controlCentre1.uploadPeriod = 2hour",
                              "controlCentre1.uploadPeriod = \"NO UP\"")
        << QStringLiteral("controlCentre1.uploadPeriod") << Value(0);
    // The station line is taken from its place and put at the end with another number. Reading 019
    // shows that the last line was used and that the order is free.
    QTest::newRow("settings in another order")
        << baseFile().replace("station = 017\n", "").append("station = 019\n")
        << QStringLiteral("station") << Value(QStringLiteral("019"));
    // Hexadecimal digits are taken in either case: the first escape has a small e, the second a
    // capital C.
    QTest::newRow("unicode escape")
        << appended("alarmText.POWBL = \"\\u95e8\\u78C1\"") << QStringLiteral("alarmText.POWBL")
        << Value(QStringLiteral("门磁"));
    // Only a quote at the start makes a value quoted, so these quotes are part of the text.
    QTest::newRow("quote inside a plain value")
        << appended("alarmText.IN2 = say \"hi\"") << QStringLiteral("alarmText.IN2")
        << Value(QStringLiteral("say \"hi\""));
}

void TestProfileFile::handWrittenLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(Value, value);

    const ReadResult result = read(bytes);
    if (const auto *error = std::get_if<ProfileError>(&result))
        QFAIL(qPrintable(error->message));
    const Profile &profile = std::get<Profile>(result);
    QCOMPARE(profile.value(setting(key)), std::optional<Value>(value));
    // Nothing else moved.
    Profile expected = baseProfile();
    // The same single change is made to the base profile. For rows that keep the station at 017
    // this changes nothing, and the file must equal the base profile itself.
    expected.set(setting(key), value);
    QCOMPARE(profile, expected);
}

// Each kind of bad file gives one message naming the file, the line and the key, and no profile.
void TestProfileFile::badFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");

    const int last = int(baseFile().count('\n')) + 1; // the line after the base file
    const QString periods = QStringLiteral(
        "NO UP, 5min, 15min, 30min, 1hour, 2hour, 3hour, 6hour, 12hour, 1day, 2day, 7day, 15day, "
        "1month.");
    // A line of 0 stands for a problem of the whole file, and an empty key for a line whose key
    // could not be told.
    const auto bad = [](const char *name, const QByteArray &bytes, int line, const QString &key,
                        const QString &message) {
        QTest::newRow(name) << bytes << line << key << message;
    };

    // Values the window would not take.
    const QString uploadPeriod = QStringLiteral("controlCentre1.uploadPeriod");
    bad("upload period that is no item",
        replaced(uploadPeriod, "controlCentre1.uploadPeriod = 3hours"), 4, uploadPeriod,
        QStringLiteral("site.profile, line 4: \"controlCentre1.uploadPeriod\" is \"3hours\", which "
                       "is none of ") +
            periods);
    // The window's list has blank items, but a file may not choose one: the message lists only the
    // items with a text.
    bad("blank item of an upload period",
        replaced(uploadPeriod, "controlCentre1.uploadPeriod = \"\""), 4, uploadPeriod,
        QStringLiteral("site.profile, line 4: \"controlCentre1.uploadPeriod\" is \"\", which is "
                       "none of ") +
            periods);
    bad("item in another case", replaced(uploadPeriod, "controlCentre1.uploadPeriod = 2Hour"), 4,
        uploadPeriod,
        QStringLiteral("site.profile, line 4: \"controlCentre1.uploadPeriod\" is \"2Hour\", which "
                       "is none of ") +
            periods);
    bad("trigger as an index", replaced("alarmRow2.trigger", "alarmRow2.trigger = 1"),
        lineOf("alarmRow2.trigger"), "alarmRow2.trigger",
        QStringLiteral("site.profile, line 35: \"alarmRow2.trigger\" is \"1\", which is none of "
                       "NA, NP, NC, SC."));
    bad("phone choice out of its items", replaced("alarmRow11.phone4", "alarmRow11.phone4 = 4"),
        lineOf("alarmRow11.phone4"), "alarmRow11.phone4",
        QStringLiteral("site.profile, line %1: \"alarmRow11.phone4\" is \"4\", which is none of "
                       "0, 1, 2, 3.")
            .arg(lineOf("alarmRow11.phone4")));
    bad("station with a letter", replaced("station", "station = 01a"), 2, "station",
        QStringLiteral("site.profile, line 2: \"station\" is \"01a\", which the window does not "
                       "take: digits, at most 3."));
    bad("station too long", replaced("station", "station = 0170"), 2, "station",
        QStringLiteral("site.profile, line 2: \"station\" is \"0170\", which the window does not "
                       "take: digits, at most 3."));
    // With its plus the number has 14 characters, within the limit of 16, so it is the plus that
    // is refused and not the length.
    bad("control centre with a plus",
        replaced("controlCentre2.number", "controlCentre2.number = +8613800138000"), 5,
        "controlCentre2.number",
        QStringLiteral("site.profile, line 5: \"controlCentre2.number\" is \"+8613800138000\", "
                       "which the window does not take: digits, at most 16."));
    bad("alarm number in lower case", replaced("alarmNumber3", "alarmNumber3 = nul"), 9,
        "alarmNumber3",
        QStringLiteral("site.profile, line 9: \"alarmNumber3\" is \"nul\", which the window does "
                       "not take: digits and the letters N, U, L, at most 16."));
    // "5,000" has five characters, as many as the field takes, so only the comma can be the
    // reason.
    bad("analog range with a comma", replaced("analog2.range", "analog2.range = 5,000"), 16,
        "analog2.range",
        QStringLiteral("site.profile, line 16: \"analog2.range\" is \"5,000\", which the window "
                       "does not take: digits and \".\", at most 5."));
    bad("relay delay of five digits", replaced("relay3.delay", "relay3.delay = 00000"), 24,
        "relay3.delay",
        QStringLiteral("site.profile, line 24: \"relay3.delay\" is \"00000\", which the window "
                       "does not take: digits, at most 4."));
    // 66 characters of two bytes are 132 bytes, one over the limit. The message shows the first 60
    // characters of the value and three points.
    bad("SMS text one byte too long",
        appended("alarmText.ADCH1 = " + QString(66, QChar(u'门')).toUtf8()), last,
        "alarmText.ADCH1",
        QStringLiteral("site.profile, line %1: \"alarmText.ADCH1\" is \"%2...\", which the window "
                       "does not take: at most 131 bytes, a Chinese character counting two.")
            .arg(last)
            .arg(QString(60, QChar(u'门'))));
    bad("SMS text the code page cannot carry", appended("alarmText.IN8 = door 🚪"), last,
        "alarmText.IN8",
        QStringLiteral("site.profile, line %1: \"alarmText.IN8\" is \"door 🚪\", which holds \"🚪\", "
                       "a character the unit's code page cannot carry.")
            .arg(last));

    // SMS texts that would steer the unit's line rather than reach its memory.
    bad("percent in an SMS text", appended("alarmText.IN1 = x#%PWD:qbxt,PARAMETER&"), last,
        "alarmText.IN1",
        QStringLiteral("site.profile, line %1: \"alarmText.IN1\" is \"x#%PWD:qbxt,PARAMETER&\", "
                       "which holds \"%\"; on the unit's line \"%\" ends a command, and the rest "
                       "would reach the unit as a command of its own.")
            .arg(last));
    // The file holds an escape, so the line itself is plain text. The check must therefore look at
    // the decoded value, where the escape has become a control character.
    bad("XOFF in an SMS text", appended("alarmText.POWBL = \"a\\u0013b\""), last, "alarmText.POWBL",
        QStringLiteral("site.profile, line %1: \"alarmText.POWBL\" is \"a\\u0013b\", which holds "
                       "the control character \\u0013; an SMS text holds none.")
            .arg(last));
    bad("line break in an SMS text", appended("alarmText.ADCH2 = \"door\\nopen\""), last,
        "alarmText.ADCH2",
        QStringLiteral("site.profile, line %1: \"alarmText.ADCH2\" is \"door\\nopen\", which "
                       "holds the control character \\u000a; an SMS text holds none.")
            .arg(last));

    // U+200B has no visible form, so the message escapes it in both places. The door sign two rows
    // up can be seen and is shown as itself.
    bad("invisible character the code page cannot carry",
        appended("alarmText.IN8 = \"door\\u200b\""), last, "alarmText.IN8",
        QStringLiteral("site.profile, line %1: \"alarmText.IN8\" is \"door\\u200b\", which holds "
                       "\"\\u200b\", a character the unit's code page cannot carry.")
            .arg(last));

    // Lines that are no setting of a profile.
    bad("unknown key", appended("alarmNumber5 = NUL"), last, "alarmNumber5",
        QStringLiteral("site.profile, line %1: \"alarmNumber5\" is no setting of a profile.")
            .arg(last));
    // The password is no part of a profile, so a line that sets it is refused like any other
    // unknown key, rather than skipped.
    bad("the unit's password", appended("password = 1234"), last, "password",
        QStringLiteral("site.profile, line %1: \"password\" is no setting of a profile.")
            .arg(last));
    // Text from outside reaches a message, a terminal or a window escaped and cut, as values do.
    bad("unknown key of terminal escape sequences", appended("\x1b[2J\x1b]0;owned\x07 = 1"), last,
        "\\u001b[2J\\u001b]0;owned\\u0007",
        QStringLiteral("site.profile, line %1: \"\\u001b[2J\\u001b]0;owned\\u0007\" is no "
                       "setting of a profile.")
            .arg(last));
    // The bytes go straight to the reader, past the size limit of loadProfile. The key in the
    // error is cut to 60 characters and three points, just as in the message.
    bad("unknown key of a megabyte", appended(QByteArray(1024 * 1024, 'k') + " = 1"), last,
        QString(60, u'k') + QStringLiteral("..."),
        QStringLiteral("site.profile, line %1: \"%2...\" is no setting of a profile.")
            .arg(last)
            .arg(QString(60, u'k')));
    bad("markup as a key", appended("<h1>BIG TITLE</h1> = 1"), last, "<h1>BIG TITLE</h1>",
        QStringLiteral("site.profile, line %1: \"<h1>BIG TITLE</h1>\" is no setting of a "
                       "profile.")
            .arg(last));
    // The bytes hold a backslash followed by a real carriage return, not the letter r. The message
    // shows the backslash as it is and the carriage return as \r, which gives two backslashes and
    // an r.
    bad("control character escaped", appended("alarmText.IN1 = \"a\\\rb\""), last, "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has the "
                       "unknown escape \"\\\\r\"; a quoted value knows \\\" \\\\ \\n \\r "
                       "\\t \\uXXXX.")
            .arg(last));
    bad("key in another case", replaced("station", "Station = 017"), 2, "Station",
        QStringLiteral("site.profile, line 2: \"Station\" is no setting of a profile."));
    // The message names both lines, so that the reader can choose which to keep. Neither value
    // wins over the other.
    bad("repeated key", appended("station = 018"), last, "station",
        QStringLiteral("site.profile, line %1: \"station\" is set a second time; line 2 set it "
                       "first.")
            .arg(last));
    bad("line without =", replaced("station", "station 017"), 2, QString(),
        QStringLiteral("site.profile, line 2: \"station 017\" is no setting; a setting reads key = "
                       "value."));
    // There is an = but nothing before it, so there is no key to report. The message shows the
    // line without its leading blank.
    bad("value without a key", replaced("station", " = 017"), 2, QString(),
        QStringLiteral("site.profile, line 2: \"= 017\" is no setting; a setting reads key = "
                       "value."));
    // A # after a value starts no comment but belongs to the value, and the station then fails its
    // own rule.
    bad("comment after a value", replaced("station", "station = 017 # gate"), 2, "station",
        QStringLiteral("site.profile, line 2: \"station\" is \"017 # gate\", which the window does "
                       "not take: digits, at most 3."));

    // Quoted values.
    bad("quote not closed", appended("alarmText.IN1 = \"door"), last, "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has no "
                       "closing \".")
            .arg(last));
    // The backslash is the last character, so no escape follows it and no quote closes the value.
    // This counts as a missing quote, not as an unknown escape.
    bad("escape at the end", appended("alarmText.IN1 = \"door\\"), last, "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has no "
                       "closing \".")
            .arg(last));
    bad("unknown escape", appended("alarmText.IN1 = \"a\\qb\""), last, "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has the "
                       "unknown escape \"\\q\"; a quoted value knows \\\" \\\\ \\n \\r \\t "
                       "\\uXXXX.")
            .arg(last));
    bad("short unicode escape", appended("alarmText.IN1 = \"\\u95\""), last, "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has \"\\u\" "
                       "without four hexadecimal digits after it.")
            .arg(last));
    // Common number parsers, such as strtoul, accept a leading sign, so "+95e" would pass as a
    // number. Each of the four characters must be a digit itself.
    bad("unicode escape with a sign", appended("alarmText.IN1 = \"\\u+95e\""), last,
        "alarmText.IN1",
        QStringLiteral("site.profile, line %1: the quoted value of \"alarmText.IN1\" has \"\\u\" "
                       "without four hexadecimal digits after it.")
            .arg(last));
    bad("text after the closing quote", appended("alarmText.IN1 = \"door\" open"), last,
        "alarmText.IN1",
        QStringLiteral("site.profile, line %1: \"alarmText.IN1\" has more after its quoted value.")
            .arg(last));

    // The file as a whole.
    QByteArray noVersion = baseFile();
    // Cuts everything up to and including the first line end, which makes the station line the
    // first one.
    noVersion.remove(0, noVersion.indexOf('\n') + 1);
    bad("no version line", noVersion, 1, QString(),
        QStringLiteral("site.profile, line 1: \"station = 017\" is not the line \"quorvex-profile "
                       "1\" a profile starts with; this file is no Quorvex profile."));
    // A newer version is told apart from a wrong one, so that the message can advise a newer
    // program instead of calling the file broken.
    bad("newer version", QByteArray(baseFile()).replace("quorvex-profile 1", "quorvex-profile 2"),
        1, QString(),
        QStringLiteral("site.profile, line 1: profile version 2 is newer than this program reads "
                       "(version 1); open it with a newer Quorvex Setup."));
    // The number is larger than 32 bits can hold. It must still count as newer, and the message
    // must show the digits as they stand in the file.
    bad("version beyond any number",
        QByteArray(baseFile()).replace("quorvex-profile 1", "quorvex-profile 99999999999"), 1,
        QString(),
        QStringLiteral("site.profile, line 1: profile version 99999999999 is newer than this "
                       "program reads (version 1); open it with a newer Quorvex Setup."));
    bad("version that is no number",
        QByteArray(baseFile()).replace("quorvex-profile 1", "quorvex-profile one"), 1, QString(),
        QStringLiteral("site.profile, line 1: \"quorvex-profile one\" names no profile version "
                       "this program reads (version 1)."));
    // Zero is a number but not newer than 1, so it gets the message for a version that does not
    // exist.
    bad("version 0", QByteArray(baseFile()).replace("quorvex-profile 1", "quorvex-profile 0"), 1,
        QString(),
        QStringLiteral("site.profile, line 1: \"quorvex-profile 0\" names no profile version this "
                       "program reads (version 1)."));
    bad("empty file", QByteArray(), 0, QString(),
        QStringLiteral("site.profile: the file is empty; a profile starts with the line "
                       "\"quorvex-profile 1\"."));
    // Comments and blank lines are skipped before the version line is looked for, so nothing is
    // left and the file counts as empty.
    bad("only comments", QByteArray("# north gate\n\n"), 0, QString(),
        QStringLiteral("site.profile: the file is empty; a profile starts with the line "
                       "\"quorvex-profile 1\"."));
    // An empty replacement removes the line. No line can be named for something that is not there,
    // so the line is 0 while the key is still given.
    bad("one setting missing", replaced("relay2.delay", QByteArray()), 0, "relay2.delay",
        QStringLiteral("site.profile: \"relay2.delay\" is missing; a profile holds every setting "
                       "the SET buttons send."));
    // The first missing setting is named and the rest are counted: 23 settings before the alarm
    // rows, ten in each of rows 1 to 8 and nine in each of rows 9 to 11 make 130. Alarm texts are
    // not counted, as they may be left out.
    bad("only the version line", QByteArray("quorvex-profile 1\n"), 0, "station",
        QStringLiteral("site.profile: \"station\" and 129 other settings are missing; a profile "
                       "holds every setting the SET buttons send."));
    // The byte C3 starts a two-byte character in UTF-8, but 28 cannot continue one, nor can it be
    // the second byte of a GBK character. The line cannot be decoded, so no key is reported.
    bad("not UTF-8", replaced("alarmNumber1", "alarmNumber1 = \xC3\x28"), 7, QString(),
        QStringLiteral("site.profile, line 7: the line is not UTF-8 text."));
    // A lead byte cut off at the end is no GBK either: the file is refused where UTF-8 fails.
    bad("GBK cut inside a character", appended("alarmText.IN1 = \xC3\xC5\xB4"), last, QString(),
        QStringLiteral("site.profile, line %1: the line is not UTF-8 text.").arg(last));
}

// A profile saved by an editor in a Chinese desktop's default code page: GBK, its alarm text in
// it, read as the same text and said to be GBK; the same file in UTF-8 is not.
void TestProfileFile::gbkFileOpens() {
    const QString door = QString::fromUtf8("门磁报警");
    bool gbk = false;
    // The third argument receives whether the bytes were read as GBK. The eight bytes after the =
    // are four characters of two bytes each.
    const ReadResult result =
        readProfile(appended("alarmText.IN1 = \xC3\xC5\xB4\xC5\xB1\xA8\xBE\xAF"), FileName, &gbk);
    QVERIFY(std::holds_alternative<Profile>(result));
    QCOMPARE(std::get<Profile>(result).alarmText(0), door);
    QVERIFY(gbk);
    // The flag is still true from the first call, so the check below also shows that reading UTF-8
    // sets it back to false.
    const ReadResult utf8 =
        readProfile(appended("alarmText.IN1 = " + door.toUtf8()), FileName, &gbk);
    QCOMPARE(std::get<Profile>(utf8), std::get<Profile>(result));
    QVERIFY(!gbk);
}

void TestProfileFile::badFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, key);
    QFETCH(QString, message);

    const ReadResult result = read(bytes);
    // This check must come before std::get, which throws when the result holds a profile.
    QVERIFY2(std::holds_alternative<ProfileError>(result), "the bad file was read");
    const ProfileError &error = std::get<ProfileError>(result);
    QCOMPARE(error.message, message);
    QCOMPARE(error.fileName, FileName);
    QCOMPARE(error.line, line);
    QCOMPARE(error.key, key);
}

// A profile filled from the window or a unit is checked before it is saved, by the same rules.
void TestProfileFile::validateNamesTheSetting_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("message");

    // An empty key leaves the base profile as it is, and an empty message means that no error is
    // expected.
    QTest::newRow("whole") << QString() << Value() << QString();
    // The last character is the capital letter O and not a zero. The length is within 16, so the
    // letter alone is refused.
    QTest::newRow("pasted letters")
        << QStringLiteral("controlCentre1.number") << Value(QStringLiteral("1380013800O"))
        << QStringLiteral("\"controlCentre1.number\" is \"1380013800O\", which the window does not "
                          "take: digits, at most 16.");
    // An index of -1 means that nothing is selected. It has no item text, so the message shows a
    // placeholder.
    QTest::newRow("no item selected")
        << QStringLiteral("analog1.alarmEnable") << Value(-1)
        << QStringLiteral("\"analog1.alarmEnable\" is \"(no item)\", which is none of 0, 1.");
    // Index 16 exists in the window's list but is blank, so the message gives the index in place
    // of a text.
    QTest::newRow("blank upload period")
        << QStringLiteral("controlCentre2.uploadPeriod") << Value(16)
        << QStringLiteral("\"controlCentre2.uploadPeriod\" is \"(item 16)\", which is none of NO "
                          "UP, 5min, 15min, 30min, 1hour, 2hour, 3hour, 6hour, 12hour, 1day, 2day, "
                          "7day, 15day, 1month.");
    // In this C++ literal \b is the backspace, character 8, so the text is an a, the backspace and
    // a b.
    QTest::newRow("backspace in a text read from a unit")
        << QStringLiteral("alarmText.IN1") << Value(QStringLiteral("a\bb"))
        << QStringLiteral("\"alarmText.IN1\" is \"a\\u0008b\", which holds the control "
                          "character \\u0008; an SMS text holds none.");
}

void TestProfileFile::validateNamesTheSetting() {
    QFETCH(QString, key);
    QFETCH(Value, value);
    QFETCH(QString, message);

    Profile profile = baseProfile();
    if (!key.isEmpty())
        profile.set(setting(key), value);
    // These messages name neither file nor line, because a profile in memory has none. saveProfile
    // puts its own words and the path in front.
    const std::optional<ProfileError> error = validateProfile(profile);
    QCOMPARE(error ? error->message : QString(), message);
    if (error) {
        QCOMPARE(error->key, key);
        // A profile that fails the check writes a file that reading refuses: never a file that
        // reads as something else.
        QVERIFY(std::holds_alternative<ProfileError>(read(writeProfile(profile))));
    }
}

void TestProfileFile::saveAndLoad() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("north gate.profile"));
    Profile profile = baseProfile();
    profile.setAlarmText(0, Door);

    // An empty optional means that the save succeeded; otherwise it holds the message.
    QCOMPARE(saveProfile(path, profile), std::nullopt);
    const ReadResult loaded = loadProfile(path);
    QVERIFY(std::holds_alternative<Profile>(loaded));
    QCOMPARE(std::get<Profile>(loaded), profile);

    // Saving again replaces the file whole; no temporary file stays behind.
    profile.setText(Control::Edit1, QStringLiteral("018"));
    QCOMPARE(saveProfile(path, profile), std::nullopt);
    QCOMPARE(std::get<Profile>(loadProfile(path)), profile);
    // Hidden files are listed too, so a leftover temporary file would show even if its name began
    // with a point.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("north gate.profile")});
}

void TestProfileFile::failedSaveKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.profile"));
    QCOMPARE(saveProfile(path, baseProfile()), std::nullopt);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the file can be opened again by its path after the failed save. A handle kept
    // open would go on reading the old file even if a new one had taken its name.
    file.close();

    Profile incomplete = baseProfile();
    // Taking the setting out is not the same as making it empty: an empty delay would be written
    // as "", but a missing one makes the profile incomplete.
    incomplete.remove(setting(QStringLiteral("relay1.delay")));
    const std::optional<QString> error = saveProfile(path, incomplete);
    // The refused profile gives "was not saved" and the reason from the check. A failure of the
    // file system, tested below, reads "cannot be saved" instead.
    QCOMPARE(error, QStringLiteral("The profile was not saved to %1: \"relay1.delay\" is missing; "
                                   "a profile holds every setting the SET buttons send.")
                        .arg(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);

    // The folder "gone" does not exist, and saving must not create it.
    const QString nowhere = dir.filePath(QStringLiteral("gone/site.profile"));
    const std::optional<QString> cannot = saveProfile(nowhere, baseProfile());
    QVERIFY(cannot);
    // Only the start is compared, because the reason after it depends on the system.
    QVERIFY2(cannot->startsWith(QStringLiteral("The profile cannot be saved to %1: ").arg(nowhere)),
             qPrintable(*cannot));
    QVERIFY(!QFile::exists(nowhere));
}

void TestProfileFile::loadFailures_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("messageStart");

    QTest::newRow("no such file") << QByteArray()
                                  << QStringLiteral(": the profile cannot be opened: ");
    // One byte over the limit of 1048576. The content is a single long comment, so without the
    // size check the message would say that the file is empty.
    QTest::newRow("far too large") << QByteArray(1024 * 1024 + 1, '#')
                                   << QStringLiteral(": the file is larger than 1048576 bytes, far "
                                                     "more than a profile holds; it is no Quorvex "
                                                     "profile.");
    // The same message as for bytes in memory, but with the full path in place of the bare file
    // name.
    QTest::newRow("bad line names the path")
        << QByteArray("quorvex-profile 1\nstation = x\n")
        << QStringLiteral(", line 2: \"station\" is \"x\", which the window does not take: "
                          "digits, at most 3.");
}

void TestProfileFile::loadFailures() {
    QFETCH(QByteArray, content);
    QFETCH(QString, messageStart);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.profile"));
    if (!content.isEmpty()) {
        // The file object ends with this block, which writes out and closes the file before it is
        // loaded.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const ReadResult result = loadProfile(path);
    QVERIFY(std::holds_alternative<ProfileError>(result));
    const QString message = std::get<ProfileError>(result).message;
    // The start is enough because a file that cannot be opened ends its message with the system's
    // own reason.
    QVERIFY2(message.startsWith(path + messageStart), qPrintable(message));
}

// A full file system fails the write of the new file: the old profile stays whole, the error says
// why, and no half-written file is left beside it.
void TestProfileFile::saveToFullFileSystemKeepsTheOldFile() {
    FullFolder folder;
    if (!folder.isValid())
        QSKIP("mounting a small tmpfs needs root");
    const QString path = folder.filePath(FileName);
    // The first save needs room and so must come before the folder is filled.
    QCOMPARE(saveProfile(path, baseProfile()), std::nullopt);
    const QByteArray before = contentOf(path);
    QVERIFY(folder.fill());

    Profile changed = baseProfile();
    changed.setText(Control::Edit1, QStringLiteral("018"));
    // The result is an optional inside an optional, which is why the checks below come in two
    // steps: first that the save ended, then that it reported an error.
    const auto error = within(Bound, [&] { return saveProfile(path, changed); });
    QVERIFY2(error, "the save did not end");
    QVERIFY(error->has_value());
    QCOMPARE(
        **error,
        QStringLiteral("The profile cannot be saved to %1: No space left on device").arg(path));
    QCOMPARE(contentOf(path), before);
    // The list is sorted by name, and "filler" is the file that took up the space. A third name
    // would be a part of the new file left behind.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), FileName}));
}

// Profiles come from technicians' mail and shared folders: only a regular file (or a new name, or
// a link to a regular file) is read or replaced; anything else is refused at once, untouched.
void TestProfileFile::onlyRegularFilesAreReadOrReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // empty: taken
    // Opening a pipe for reading normally waits until someone writes to it, so the kind must be
    // found out without a plain open.
    QTest::newRow("FIFO") << "fifo"
                          << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a regular file";
    // The kind is itself the path here. Reading this device never reaches an end, so a load that
    // tried would not finish.
    QTest::newRow("device") << "/dev/zero"
                            << "it is a character device, not a regular file";
    // An empty reason marks the one kind that must be accepted.
    QTest::newRow("link to a profile") << "link" << QString();
}

void TestProfileFile::onlyRegularFilesAreReadOrReplaced() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("real.profile"));
    // Saved in each row, though only the link row uses it: it is the file behind the link.
    QCOMPARE(saveProfile(real, baseProfile()), std::nullopt);
    QString path = dir.filePath(FileName);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(real, path));
    else
        path = kind;
    // lstat looks at the path itself and does not follow a link. The state before is kept to show
    // later that nothing was replaced.
    struct stat before {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);

    // Both calls run under a time limit, because the failure to guard against is waiting without
    // end on a pipe or a device.
    const auto loaded = within(Bound, [&] { return loadProfile(path); });
    QVERIFY2(loaded, "the load did not end");
    Profile changed = baseProfile();
    changed.setText(Control::Edit1, QStringLiteral("018"));
    const auto saved = within(Bound, [&] { return saveProfile(path, changed); });
    QVERIFY2(saved, "the save did not end");
    if (why.isEmpty()) {
        // The load ran before the save, so it must show the base profile and not the changed
        // station.
        QCOMPARE(std::get<Profile>(*loaded), baseProfile());
        QCOMPARE(*saved, std::nullopt);
        // A save that renamed a new file onto this path would turn the link into a regular file
        // and leave the real profile as it was.
        QVERIFY(QFileInfo(path).isSymLink()); // the link stays, the profile behind it changed
        QCOMPARE(std::get<Profile>(loadProfile(real)), changed);
        return;
    }
    // The load's message ends with a full stop and the save's does not, so the two texts cannot be
    // built from one pattern.
    QCOMPARE(std::get<ProfileError>(*loaded).message,
             QStringLiteral("%1: the profile cannot be opened: %2.").arg(path, why));
    QCOMPARE(*saved, QStringLiteral("The profile cannot be saved to %1: %2").arg(path, why));
    struct stat after {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
    // The mode holds the kind of file as well as its permissions, so a pipe turned into a regular
    // file would show here.
    QCOMPARE(after.st_mode, before.st_mode);
    // The same inode means that the path still leads to the same object, and not to a new one of
    // the same kind.
    QCOMPARE(after.st_ino, before.st_ino);
}

// The include after this line brings in the code moc generates. It is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QUORVEX_TEST_APPLESS_MAIN(TestProfileFile)
#include "test_profile_file.moc"
