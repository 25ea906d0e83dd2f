// A fleet from a list: the units file as spreadsheets save it, every row checked before anything is
// sent, and the batch report that a stop keeps and --resume reads back.
#include "cli/batch_report.h"
#include "cli/output.h"
#include "cli/units_file.h"
#include "profile/profile_file.h"
#include "profile/setting_table.h"
#include "protocol/masking.h"
#include "protocol/outside_text.h"
#include "support/full_folder.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace quorvex::cli;

namespace {

// The judgement --set gets: the key names a setting and the window would take its value.
std::optional<QString> unitsSettingCheck(const QStringList &sets) {
    // Settings are judged in the order given and the first refusal ends the loop, so one reason
    // comes back however many are wrong. No value returned means that all of them passed, which an
    // empty list does as well.
    for (const QString &set : sets) {
        const QString key = set.section(u'=', 0, 0);
        // Everything after the first '=' belongs to the value, so a text that holds '=' itself
        // stays whole: "a=b=c" gives the key "a" and the value "b=c".
        const QString value = set.section(u'=', 1);
        // "clock" is accepted before the setting table is asked, and with any value.
        // rowsBecomeSettings depends on this for its "clock=now".
        if (key == QLatin1String("clock"))
            continue;
        const auto *setting = quorvex::profile::settingForKey(key);
        if (!setting)
            return QStringLiteral("no setting is called '%1'").arg(key);
        // The parsed result is either a value or the reason it was refused. Only the reason
        // matters here; the value itself is dropped.
        const auto parsed = quorvex::profile::valueFromText(*setting, value);
        if (const QString *why = std::get_if<QString>(&parsed))
            return *why;
    }
    return std::nullopt;
}

// COM1 is /dev/ttyS0, as the port names have it; any other name is its own device.
QString unitsDevice(const QString &port) {
    // Two names for one device are what the duplicate check needs: "COM1" and "/dev/ttyS0" both
    // come out as "/dev/ttyS0", while "u1" stays "u1".
    return port == QLatin1String("COM1") ? QStringLiteral("/dev/ttyS0") : port;
}

// The tests that read a units file share these checks, so a change to either function above can
// change the messages expected in badFilesRefusedBeforeAnything.
const UnitsChecks unitsChecks{unitsSettingCheck, unitsDevice, {}};

// The reason a result holds, for a failed check's message; empty when it holds its value.
template <typename Result> QByteArray unitsWhy(const Result &result) {
    // A template, because the parsers here return different types that have only the QString
    // alternative in common. get_if gives null when the result holds something else, so asking a
    // good result is allowed.
    const QString *why = std::get_if<QString>(&result);
    return why ? why->toUtf8() : QByteArray();
}

// Station, profile stamp, start and duration are fixed, so the tests can spell out whole cells and
// compare stamps. The duration 1.25 has an exact binary form, which lets the JSON test compare it
// without a tolerance.
ReportRow reportRow(const QString &port, UnitResult result, const QString &values) {
    ReportRow row;
    row.port = port;
    row.station = QStringLiteral("017");
    row.profile = QStringLiteral("site.profile@0123abcd");
    row.values = values;
    row.result = result;
    row.started = QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC);
    row.seconds = 1.25;
    return row;
}

} // namespace

// Qt Test runs each slot ending in _data first and then its partner once per row added there, with
// QFETCH reading the columns by name. The class has no fields: a test that needs files makes its
// own folder, so the tests can run alone or in any order.
class TestCliUnits : public QObject {
    Q_OBJECT
private slots:
    void csvAsSpreadsheetsWriteIt_data();
    void csvAsSpreadsheetsWriteIt();
    void outsideTextIsUtf8OrGbk_data();
    void outsideTextIsUtf8OrGbk();
    void rowsBecomeSettings();
    void badFilesRefusedBeforeAnything_data();
    void badFilesRefusedBeforeAnything();
    void unitsFileFromDisk();
    void reportCells_data();
    void reportCells();
    void reportKeepsEveryRowAndResumes_data();
    void reportKeepsEveryRowAndResumes();
    void reportRefusesWhatIsNoFile();
    void cutReportIsMendedAndResumed_data();
    void cutReportIsMendedAndResumed();
    void onlyRowsThatHoldAreDone_data();
    void onlyRowsThatHoldAreDone();
    void otherFilesAreNeverAddedTo_data();
    void otherFilesAreNeverAddedTo();
    void fullDiskLeavesNoCutRow();
    void reportRowsMaskSecrets();
    void boardRedrawsItsLinesInPlace();
    void boardShowsWhatFits_data();
    void boardShowsWhatFits();
};

void TestCliUnits::csvAsSpreadsheetsWriteIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    // The line on which each row starts, counted from 1 in the text. It can run ahead of the row's
    // index, and error messages need it to point at the right place in the file.
    QTest::addColumn<QList<int>>("lines");
    using Rows = QList<QStringList>;
    QTest::newRow("plain, LF") << QStringLiteral("port,station\nu1,017\n")
                               << Rows{{"port", "station"}, {"u1", "017"}} << QList<int>{1, 2};
    QTest::newRow("CR LF, no last line end")
        << QStringLiteral("port,station\r\nu1,017\r\nu2,018")
        << Rows{{"port", "station"}, {"u1", "017"}, {"u2", "018"}} << QList<int>{1, 2, 3};
    QTest::newRow("quoted comma, quote and line break")
        << QStringLiteral("port,alarmText.IN1\nu1,\"door, \"\"front\"\"\r\nopen\"\nu2,x\n")
        << Rows{{"port", "alarmText.IN1"}, {"u1", "door, \"front\"\r\nopen"}, {"u2", "x"}}
        << QList<int>{1, 2, 4};
    QTest::newRow("blank rows and rows of empty cells are skipped")
        << QStringLiteral("port,station\n\n,\nu1,017\n,,\n")
        << Rows{{"port", "station"}, {"u1", "017"}} << QList<int>{1, 4};
    // One filled cell is enough to keep a row. Its empty neighbours must stay, or "x" would slide
    // from column b to column a.
    QTest::newRow("empty cells kept in place")
        << QStringLiteral("a,b,c\n,x,\n") << Rows{{"a", "b", "c"}, {"", "x", ""}}
        << QList<int>{1, 2};
    // Quotes open a quoted cell only at its start. Here the 5 comes first, so the quote is plain
    // text and needs no closing partner.
    QTest::newRow("a quote inside an unquoted cell is a character")
        << QStringLiteral("a\n5\"\n") << Rows{{"a"}, {"5\""}} << QList<int>{1, 2};
}

void TestCliUnits::csvAsSpreadsheetsWriteIt() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    const auto parsed = parseCsv(text);
    QVERIFY2(std::holds_alternative<QList<CsvRow>>(parsed), unitsWhy(parsed).constData());
    const QList<CsvRow> &got = std::get<QList<CsvRow>>(parsed);
    // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps the
    // index below within the expected lists.
    QCOMPARE(got.size(), rows.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].cells, rows[i]);
        QCOMPARE(got[i].line, lines[i]);
    }
}

void TestCliUnits::outsideTextIsUtf8OrGbk_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    // For unreadable bytes this column and the next are placeholders: the test compares them only
    // when decoding gave a result.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gbk");
    const QString door = QString::fromUtf8("门磁报警");
    QTest::newRow("UTF-8") << door.toUtf8() << true << door << false;
    QTest::newRow("UTF-8 with its byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + door.toUtf8() << true << door << false;
    QTest::newRow("GBK") << QByteArray("\xC3\xC5\xB4\xC5\xB1\xA8\xBE\xAF") << true << door << true;
    // Three bytes make one two-byte character and half of the next. The whole input is refused;
    // the readable part is not handed back.
    QTest::newRow("GBK cut inside a character")
        << QByteArray("\xC3\xC5\xB4") << false << QString() << false;
    // 0x81 can only continue a character in UTF-8, and in GBK it needs a second byte after it. The
    // plain letters before it do not save the text.
    QTest::newRow("a lead byte alone at the end")
        << QByteArray("door\x81") << false << QString() << false;
    QTest::newRow("neither") << QByteArray("\xFF\xFF\x80") << false << QString() << false;
}

void TestCliUnits::outsideTextIsUtf8OrGbk() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QString, text);
    QFETCH(bool, gbk);
    const auto decoded = quorvex::protocol::decodeOutsideText(bytes);
    QCOMPARE(decoded.has_value(), readable);
    if (decoded) {
        QCOMPARE(decoded->text, text);
        QCOMPARE(decoded->readAsGbk, gbk);
    }
}

void TestCliUnits::rowsBecomeSettings() {
    // The blanks around "port" and "station" in the header must be trimmed for the keys below to
    // match. The quoted port of the second unit holds a comma that must not split the cell.
    const auto units = unitsFromText(QStringLiteral("port , station,alarmNumber1,clock\n"
                                                    "/dev/ttyUSB0,017,13912345678,now\n"
                                                    "\"/tmp/a,b.tty\",018,,\n"),
                                     QStringLiteral("units.csv"), unitsChecks);
    QVERIFY2(std::holds_alternative<UnitsFile>(units), unitsWhy(units).constData());
    const QList<UnitRow> &rows = std::get<UnitsFile>(units).rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].port, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(rows[0].line, 2);
    QCOMPARE(rows[0].sets, (QStringList{"station=017", "alarmNumber1=13912345678", "clock=now"}));
    // An empty cell keeps the profile's value.
    QCOMPARE(rows[1].port, QStringLiteral("/tmp/a,b.tty"));
    // The cells under alarmNumber1 and clock are empty and give no entry at all. An entry such as
    // "alarmNumber1=" would ask for an empty value instead of leaving the profile's.
    QCOMPARE(rows[1].sets, QStringList{"station=018"});
    QCOMPARE(rows[1].valuesText(), QStringLiteral("station=018"));
}

void TestCliUnits::badFilesRefusedBeforeAnything_data() {
    QTest::addColumn<QString>("text");
    // Compared as the start of the message, so a row may stop before words that come from
    // elsewhere.
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << "units.csv holds no header and no unit.";
    QTest::newRow("header only") << QStringLiteral("port,station\n")
                                 << "units.csv names no unit: it holds the header only.";
    QTest::newRow("no port column") << QStringLiteral("station\n017\n")
                                    << "units.csv, line 1: the header has no \"port\" column.";
    // Columns count from 1. The name stands in double quotes here while unitsSettingCheck writes
    // single ones, so this is not that function's text passed on unchanged.
    QTest::newRow("unknown column")
        << QStringLiteral("port,statoin\nu1,017\n")
        << "units.csv, line 1, column 2: no setting is called \"statoin\"";
    QTest::newRow("column named twice")
        << QStringLiteral("port,station,station\nu1,017,018\n")
        << "units.csv, line 1, column 3: \"station\" is named twice.";
    // The first unit is good and the second is not: one bad row refuses the whole file. The
    // expected text ends at the colon because the reason after it comes from valueFromText.
    QTest::newRow("value the window refuses") << QStringLiteral("port,station\nu1,017\nu2,01x\n")
                                              << "units.csv, line 3, column \"station\": ";
    // The port cell holds a single blank, which counts as empty.
    QTest::newRow("unit without a port")
        << QStringLiteral("port,station\n ,017\n")
        << "units.csv, line 2, column \"port\": the unit has no port.";
    QTest::newRow("more cells than columns")
        << QStringLiteral("port,station\nu1,017,x\n")
        << "units.csv, line 2: 3 cells, but the header names 2 columns.";
    QTest::newRow("two rows on one device")
        << QStringLiteral("port,station\nCOM1,017\nu2,018\n/dev/ttyS0,019\n")
        << "units.csv, line 4, column \"port\": /dev/ttyS0 is the device of line 2 too";
    QTest::newRow("quote never closed")
        << QStringLiteral("port,alarmText.IN1\nu1,\"open\n")
        << "units.csv, line 3: a quote opened on line 2 is never closed.";
    QTest::newRow("text after a closing quote")
        << QStringLiteral("port,station\n\"u1\"x,017\n")
        << "units.csv, line 2: text after the closing quote of a cell.";
}

void TestCliUnits::badFilesRefusedBeforeAnything() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const auto units = unitsFromText(text, QStringLiteral("units.csv"), unitsChecks);
    QVERIFY(std::holds_alternative<QString>(units));
    QVERIFY2(std::get<QString>(units).startsWith(message), unitsWhy(units).constData());
}

void TestCliUnits::unitsFileFromDisk() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A Chinese spreadsheet's "ANSI" CSV: GBK, with an alarm text in it.
    const QString gbkPath = dir.filePath(QStringLiteral("units.csv"));
    QFile gbk(gbkPath);
    QVERIFY(gbk.open(QIODevice::WriteOnly));
    QVERIFY(gbk.write("port,alarmText.IN1\r\nu1,\xC3\xC5\xB4\xC5\xB1\xA8\xBE\xAF\r\n") > 0);
    // Closing writes out what QFile still buffers. Without it the reader below could find an empty
    // or partial file.
    gbk.close();
    const auto units = readUnitsFile(gbkPath, unitsChecks);
    QVERIFY2(std::holds_alternative<UnitsFile>(units), unitsWhy(units).constData());
    QVERIFY(std::get<UnitsFile>(units).readAsGbk);
    QCOMPARE(std::get<UnitsFile>(units).rows.first().sets,
             QStringList{QString::fromUtf8("alarmText.IN1=门磁报警")});

    // A named pipe is refused without waiting for a writer.
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // A plain open of a pipe for reading waits until someone opens it for writing, which nobody
    // does here. A reader that did not look at the kind of file first would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto refused = readUnitsFile(fifo, unitsChecks);
    QVERIFY(std::holds_alternative<QString>(refused));
    // Asking for this word shows that the pipe was refused for what it is and not for some other
    // failure.
    QVERIFY2(std::get<QString>(refused).contains(QLatin1String("FIFO")),
             unitsWhy(refused).constData());
}

void TestCliUnits::reportCells_data() {
    QTest::addColumn<QString>("detail");
    // The commas on both sides belong to the check: they prove that the cell ends where it should
    // and whether it was quoted.
    QTest::addColumn<QByteArray>("csvHas");
    QTest::newRow("plain words") << QStringLiteral("PASSWORD ERROR")
                                 << QByteArray(",PASSWORD ERROR,");
    // A cell with a comma or a quote is put in quotes and each quote inside is doubled, so no "C4"
    // is written as no ""C4"".
    QTest::newRow("comma and quote")
        << QStringLiteral("no \"C4\", cut") << QByteArray(",\"no \"\"C4\"\", cut\",");
    // A spreadsheet takes a cell that starts with '=' for a formula, so an apostrophe goes in
    // front of it. The usual quoting follows, because the text also holds quotes.
    QTest::newRow("a formula from the unit is shown, not run")
        << QStringLiteral("=HYPERLINK(\"x\")") << QByteArray(",\"'=HYPERLINK(\"\"x\"\")\",");
    // The break is kept inside the quotes, so one CSV row can span two lines. A reader therefore
    // cannot find rows by splitting at line ends.
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray(",\"a\r\nb\",");
}

void TestCliUnits::reportCells() {
    QFETCH(QString, detail);
    QFETCH(QByteArray, csvHas);
    ReportRow row = reportRow(QStringLiteral("/dev/ttyUSB0"), UnitResult::Refused, {});
    row.detail = detail;
    const QByteArray csv = reportLine(row, BatchReport::Format::Csv);
    QVERIFY2(csv.contains(csvHas), csv.constData());
    // Cells with nothing to say are written empty and not left out, which keeps the later ones
    // under their headings.
    QVERIFY(csv.startsWith("/dev/ttyUSB0,,,017,site.profile@0123abcd,,refused,"));
    // 1.25 lies exactly between 1.2 and 1.3, so either rounding to one decimal is accepted. The Z
    // marks the start time as UTC.
    QVERIFY(csv.endsWith(",2026-12-16T09:30:00Z,1.2") || csv.endsWith(",2026-12-16T09:30:00Z,1.3"));
    // JSON keeps the words as they are, one object on one line.
    const QByteArray json = reportLine(row, BatchReport::Format::JsonLines);
    // The row with a line break in its detail is the one that tests this: the break has to be
    // escaped, or one object would become two broken lines.
    QVERIFY(!json.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    QCOMPARE(object.value(QLatin1String("detail")).toString(), detail);
    QCOMPARE(object.value(QLatin1String("result")).toString(), QStringLiteral("refused"));
    QCOMPARE(object.value(QLatin1String("seconds")).toDouble(), 1.25);
}

void TestCliUnits::reportKeepsEveryRowAndResumes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << QStringLiteral("report.csv");
    QTest::newRow("json lines") << QStringLiteral("report.jsonl");
}

void TestCliUnits::reportKeepsEveryRowAndResumes() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    {
        // The block destroys the report before the path is opened again, so the second block meets
        // the file as a new run would.
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
        // The values hold a comma, which a CSV cell must quote. They have to come back unchanged,
        // since they are part of what identifies a finished unit.
        QCOMPARE(report.write(reportRow(QStringLiteral("u1"), UnitResult::Holds,
                                        QStringLiteral("station=017; alarmText.IN1=a, b"))),
                 std::nullopt);
        QCOMPARE(report.write(reportRow(QStringLiteral("u2"), UnitResult::NoAnswer,
                                        QStringLiteral("station=018"))),
                 std::nullopt);
    }
    {
        // The batch resumed: the same file goes on, its header not written twice.
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
        // This adds a second row for u2 and leaves its "no answer" row in place. The later row
        // that holds is enough to make the unit done.
        QCOMPARE(report.write(reportRow(QStringLiteral("u2"), UnitResult::Holds,
                                        QStringLiteral("station=018"))),
                 std::nullopt);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header is counted by its opening words. JSON lines have no header, so there the count is
    // 0 and not 1.
    QCOMPARE(bytes.count("port,adaptor"), name.endsWith(QLatin1String(".csv")) ? 1 : 0);

    const auto done = readDoneUnits(path);
    QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(done), unitsWhy(done).constData());
    const QString stamp = QStringLiteral("site.profile@0123abcd");
    // A finished unit is known by port, profile stamp and values together. The same port with
    // other values would be a different entry.
    QCOMPARE(std::get<QSet<DoneUnit>>(done),
             (QSet<DoneUnit>{{"u1", stamp, "station=017; alarmText.IN1=a, b"},
                             {"u2", stamp, "station=018"}}));
}

void TestCliUnits::reportRefusesWhatIsNoFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BatchReport report;
    // The name ends in neither .csv nor .jsonl, the two endings that the other tests open with
    // success.
    QVERIFY(report.open(dir.filePath(QStringLiteral("report.txt"))).has_value());
    // A named pipe with no reader: refused at once, nothing waits.
    const QString fifo = dir.filePath(QStringLiteral("report.csv"));
    // Opening a pipe for writing can wait for a reader just as reading waits for a writer, so a
    // careless open would block here.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    BatchReport toPipe;
    const std::optional<QString> why = toPipe.open(fifo);
    QVERIFY(why.has_value());
    QVERIFY(!toPipe.isOpen());
    QCOMPARE(readDoneUnits(QStringLiteral("-")).index(), size_t(1));
}

// A report whose last row a crash or a full disk cut, anywhere in it: the row counts as not
// written, the report is mended before the next row goes on (never merged with it), and every
// later resume reads it.
void TestCliUnits::cutReportIsMendedAndResumed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cut"); // where, in the second row
    QTest::addColumn<bool>("firstDone");
    for (const char *name : {"report.csv", "report.jsonl"}) {
        // Two names times three cuts give six cases, and in all of them the first row is whole and
        // must survive.
        for (const char *cut : {"inside the row", "before its line end", "inside a character"})
            QTest::addRow("%s, %s", name, cut) << QString::fromLatin1(name) << cut << true;
    }
    // Only CSV is tried here, because JSON escapes the break and has no raw line end inside a row.
    QTest::newRow("report.csv, after a line break inside quotes")
        << QStringLiteral("report.csv") << QStringLiteral("inside quotes") << true;
    QTest::newRow("report.csv, inside the header")
        << QStringLiteral("report.csv") << QStringLiteral("inside the header") << false;
    QTest::newRow("report.jsonl, inside the first row")
        << QStringLiteral("report.jsonl") << QStringLiteral("inside the first row") << false;
}

void TestCliUnits::cutReportIsMendedAndResumed() {
    QFETCH(QString, name);
    QFETCH(QString, cut);
    QFETCH(bool, firstDone);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const QString door = QString::fromUtf8("alarmText.IN1=门磁报警");
    {
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
        QCOMPARE(report.write(reportRow(QStringLiteral("u1"), UnitResult::Holds, {})),
                 std::nullopt);
        ReportRow second = reportRow(QStringLiteral("u2"), UnitResult::Holds, door);
        // This break puts a line end in the middle of the second CSV row, where a search for the
        // last line end would wrongly see the row as complete.
        second.differences = QStringLiteral("a\r\nb");
        QCOMPARE(report.write(second), std::nullopt);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const bool csv = name.endsWith(QLatin1String(".csv"));
    // Finds where the second row starts, past the line end before it: two bytes for CSV's CR LF,
    // one for JSON's LF. The first JSON object stands at the very start of the file with no line
    // end before it, so the first match is the second row.
    const qsizetype second = bytes.indexOf(csv ? "\r\nu2" : "\n{") + (csv ? 2 : 1);
    qsizetype at = -1;
    // Picks how many bytes to keep. Dropping only the last byte leaves a JSON object that is
    // complete but has no line end, and it still counts as cut. One byte past the start of the
    // Chinese character keeps one of its three UTF-8 bytes. Three bytes into "a\r\nb" end just
    // after the break inside the quotes.
    if (cut == QLatin1String("inside the row"))
        at = second + 10;
    else if (cut == QLatin1String("before its line end"))
        at = bytes.size() - 1;
    else if (cut == QLatin1String("inside a character"))
        at = bytes.indexOf(QString::fromUtf8("磁").toUtf8()) + 1;
    else if (cut == QLatin1String("inside quotes"))
        at = bytes.indexOf("a\r\nb") + 3;
    else if (cut == QLatin1String("inside the header"))
        at = 9;
    else
        at = 20;
    // The cut must keep at least one byte and lose at least one, or there would be nothing to
    // mend.
    QVERIFY(at > 0 && at < bytes.size());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.left(at)), at);
    file.close();

    const QString stamp = QStringLiteral("site.profile@0123abcd");
    // The second row is damaged in all cases, so u1 is the most that can be done. When the cut
    // falls in the header or the first row, nothing is.
    const QSet<DoneUnit> before = firstDone ? QSet<DoneUnit>{{"u1", stamp, {}}} : QSet<DoneUnit>{};
    // Read as it is: the cut row is no unit done, and no fault of the report.
    auto done = readDoneUnits(path);
    QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(done), unitsWhy(done).constData());
    QCOMPARE(std::get<QSet<DoneUnit>>(done), before);
    // The batch goes on in it: the cut row goes, the next one is whole.
    {
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
        // Opening is what mends the file, before any row is added, and the message names the file
        // so that the user learns which report was shortened.
        QVERIFY(report.mended().contains(path));
        QCOMPARE(report.write(reportRow(QStringLiteral("u3"), UnitResult::Holds, {})),
                 std::nullopt);
    }
    // u2 is missing on purpose: its row was cut, so it must be run again.
    const QSet<DoneUnit> after = before + QSet<DoneUnit>{{"u3", stamp, {}}};
    // Two passes, because opening must leave a whole report as it is. If the first open changed
    // anything, the second pass would read other units or report another mending.
    for (int resume = 0; resume < 2; ++resume) {
        done = readDoneUnits(path);
        QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(done), unitsWhy(done).constData());
        QCOMPARE(std::get<QSet<DoneUnit>>(done), after);
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
        QCOMPARE(report.mended(), QString()); // whole now
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray mended = file.readAll();
    // A leftover byte of the cut character would make the whole file unreadable as text, so this
    // fails if the mending kept any part of it.
    QVERIFY(quorvex::protocol::decodeOutsideText(mended).has_value());
    // After a cut inside the header the count must still be 1: the broken header is replaced, not
    // left standing and not doubled.
    QCOMPARE(mended.count("port,adaptor"), csv ? 1 : 0);
}

// Only a row that says the unit holds makes it done; a unit refused, not run, unchecked or
// failed is run again.
void TestCliUnits::onlyRowsThatHoldAreDone_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("done");
    QTest::newRow("holds") << int(UnitResult::Holds) << true;
    QTest::newRow("refused") << int(UnitResult::Refused) << false;
    QTest::newRow("not run") << int(UnitResult::NotRun) << false;
    QTest::newRow("sent, not checked") << int(UnitResult::SentNotChecked) << false;
    QTest::newRow("differs") << int(UnitResult::Differs) << false;
    QTest::newRow("no answer") << int(UnitResult::NoAnswer) << false;
    QTest::newRow("port lost") << int(UnitResult::PortLost) << false;
    QTest::newRow("failed") << int(UnitResult::Failed) << false;
}

void TestCliUnits::onlyRowsThatHoldAreDone() {
    QFETCH(int, result);
    QFETCH(bool, done);
    const ReportRow row = reportRow(QStringLiteral("u1"), UnitResult(result), {});
    for (const auto format : {BatchReport::Format::Csv, BatchReport::Format::JsonLines}) {
        // reportLine gives no line end, and a row without one counts as cut. Without the "\n" even
        // the row that holds would read back as not done.
        QByteArray bytes = reportLine(row, format) + "\n";
        // CSV is read by its header, so one is put in front. JSON lines name their fields in each
        // row and need none.
        if (format == BatchReport::Format::Csv)
            bytes.prepend(reportHeader() + "\r\n");
        const auto read = doneUnitsFrom(bytes, format);
        QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(read), unitsWhy(read).constData());
        QCOMPARE(std::get<QSet<DoneUnit>>(read).size(), done ? 1 : 0);
    }
}

// A file that is not one of our reports is refused as it stands: no row added, nothing mended.
void TestCliUnits::otherFilesAreNeverAddedTo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a units file") << QStringLiteral("units.csv")
                                  << QByteArray("port,station\r\nu1,017\r\n");
    QTest::newRow("another spreadsheet")
        << QStringLiteral("prices.csv") << QByteArray("item,price\n1,2\n");
    // The hardest case to tell apart: it starts with "port," and has no line end, much like a
    // report cut inside its header. Mending it would destroy someone's file.
    QTest::newRow("a CSV line without its end")
        << QStringLiteral("list.csv") << QByteArray("port,station");
    // Valid JSON is not enough to pass; the object has none of a report's fields.
    QTest::newRow("another program's JSON lines")
        << QStringLiteral("events.jsonl") << QByteArray("{\"event\":\"start\"}\n");
    QTest::newRow("text without a line end")
        << QStringLiteral("notes.jsonl") << QByteArray("hello");
    // The first line is a real row, so looking at the start alone would accept the file. The bad
    // line has its line end, so it is no cut row that could be mended away.
    QTest::newRow("our rows, then another's line")
        << QStringLiteral("mixed.jsonl")
        << reportLine(reportRow(QStringLiteral("u1"), UnitResult::Holds, {}),
                      BatchReport::Format::JsonLines) +
               "\nnot json\n";
}

void TestCliUnits::otherFilesAreNeverAddedTo() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    BatchReport report;
    const std::optional<QString> why = report.open(path);
    QVERIFY(why.has_value());
    QVERIFY2(why->startsWith(QLatin1String("it is no quorvex report")), qPrintable(*why));
    QVERIFY(!report.isOpen());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte after the refusal, which also catches an open that truncated or
    // mended first and refused later.
    QCOMPARE(file.readAll(), bytes);
}

// A row the disk could take only in part is taken back out: the report holds whole rows, and the
// units of those rows read back as done.
void TestCliUnits::fullDiskLeavesNoCutRow() {
    FullFolder folder;
    if (!folder.isValid())
        QSKIP("mounting a small file system needs root");
    const QString path = folder.filePath(QStringLiteral("report.csv"));
    BatchReport report;
    // The report is opened while there is still room, so that the failure falls on a row and not
    // on creating the file.
    QCOMPARE(report.open(path), std::nullopt);
    QVERIFY(folder.fill());
    std::optional<QString> failed;
    int written = 0;
    // Some rows may still fit into space the file already has, so rows are added until one fails.
    // The x's alone come to 12,800 bytes over 64 rows, and the limit keeps the loop from running
    // on if the disk is not really full.
    for (int n = 0; n < 64 && !failed; ++n) {
        const QString values = QStringLiteral("alarmText.IN1=%1").arg(QString(200, u'x'));
        // Each row has its own port, so the set read back later has one entry per row and its size
        // can be compared with the count.
        failed = report.write(reportRow(QStringLiteral("u%1").arg(n), UnitResult::Holds, values));
        written += failed ? 0 : 1;
    }
    QVERIFY2(failed.has_value(), "the full disk took every row");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The end of the last whole row must be the end of the file, which leaves no room for a
    // partial row behind it.
    QCOMPARE(wholeRowsEnd(bytes, BatchReport::Format::Csv), bytes.size());
    const auto done = readDoneUnits(path);
    QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(done), unitsWhy(done).constData());
    // Equal counts show both things: the failed row left no trace, and taking it out cost none of
    // the rows before it.
    QCOMPARE(std::get<QSet<DoneUnit>>(done).size(), written);
}

// What a report keeps never shows the access password nor a new unit password, wherever the
// unit's words or the values put them; a row with no secret in it is kept as it is.
void TestCliUnits::reportRowsMaskSecrets() {
    // Two secrets are registered. The third one looked for below, "qbxt", is not, so it can only
    // be masked because it follows "PWD:" in the unit's words.
    quorvex::protocol::Secrets secrets;
    secrets.add("k7q2");
    secrets.add("9876");
    ReportRow row = reportRow(QStringLiteral("u1"), UnitResult::Differs,
                              QStringLiteral("alarmText.IN1=door k7q2"));
    row.detail = QStringLiteral("ALM1TEXT:PWD:qbxt,READ1TEXT");
    // Here the secret stands against other characters, "NEWPWD:" before it and "%" after it, with
    // no blanks to mark it as a word.
    row.differences = QStringLiteral("alarmText.IN2: profile \"\", unit NEWPWD:9876%");
    const ReportRow masked = row.masked(secrets);
    for (const auto format : {BatchReport::Format::Csv, BatchReport::Format::JsonLines}) {
        const QByteArray line = reportLine(masked, format);
        for (const char *secret : {"k7q2", "9876", "qbxt"})
            QVERIFY2(!line.contains(secret), line.constData());
    }
    // Only the password goes: the comma and the command after it stay readable. A mask that ran to
    // the end of the text would hide what the unit said.
    QCOMPARE(masked.detail, QStringLiteral("ALM1TEXT:PWD:****,READ1TEXT"));
    QCOMPARE(masked.values, QStringLiteral("alarmText.IN1=door ****"));
    const ReportRow plain =
        reportRow(QStringLiteral("u2"), UnitResult::Holds, QStringLiteral("station=017"));
    QCOMPARE(reportLine(plain.masked(secrets), BatchReport::Format::JsonLines),
             reportLine(plain, BatchReport::Format::JsonLines));
}

// The terminal's lines of several units: drawn afresh over the last frame, one terminal line each
// whatever a unit's text holds, the unit's bytes unable to steer the terminal.
void TestCliUnits::boardRedrawsItsLinesInPlace() {
    // The second line holds an escape followed by "c", which resets a terminal, and a line break.
    // The literal is split after \x1b because C++ would otherwise read the "c" as one more hex
    // digit of the escape.
    const QStringList lines{QStringLiteral("u1  011  Sending 3 of 32: CTR1"),
                            QStringLiteral("u2  012  refused: \x1b"
                                           "c\nERROR")};
    QCOMPARE(UnitBoard::frame(lines, 0, 80),
             QByteArray("\033[Ku1  011  Sending 3 of 32: CTR1\n"
                        "\033[Ku2  012  refused: \\u001bc ERROR\n"));
    // With two lines already drawn, the cursor goes up two rows and back to the first column
    // before anything is written, so the new frame covers the old one.
    QVERIFY(UnitBoard::frame(lines, 2, 80).startsWith("\033[2A\r\033[K"));
    // At a width of 20 the text is cut to 16 characters and three dots, 19 in all. The line stays
    // short of the last column and cannot wrap, which would upset the count of rows to move up.
    QCOMPARE(UnitBoard::frame({QStringLiteral("u1  011  Reading 14 of 15: RDACH2TEXT")}, 0, 20),
             QByteArray("\033[Ku1  011  Reading...\n"));
}

// A board on a terminal of few lines: a batch that fits shows every unit; a larger one shows the
// running units first, then those that ended last, and counts the rest on its last line.
void TestCliUnits::boardShowsWhatFits_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<QList<int>>("running");
    QTest::addColumn<QList<int>>("ended"); // in the order they ended
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("shown");
    // Three units fit into ten lines, so there is no counting line, and they stand in unit order
    // although u1 has ended and the others have not.
    QTest::newRow("all fit") << 3 << QList<int>{0, 2} << QList<int>{1} << 10
                             << QStringList{"u0", "u1 ended", "u2"};
    // Five lines leave four for units after the count. The running u3 and u4 take two, and the two
    // that ended last, u2 and then u1, take the others; u0 ended first and is dropped. The chosen
    // lines are then shown in unit order. Waiting: 1200 - 3 - 2 = 1195.
    QTest::newRow("units waiting their turn")
        << 1200 << QList<int>{3, 4} << QList<int>{0, 2, 1} << 5
        << QStringList{"u1 ended", "u2 ended", "u3", "u4",
                       "3 of 1200 units ended, 2 running, 1195 waiting"};
    // Three lines are left after the count, and five units are running, so the first three of
    // those are shown and the ended u0 gets no line. Waiting: 600 - 1 - 5 = 594.
    QTest::newRow("more running than lines")
        << 600 << QList<int>{10, 11, 12, 13, 14} << QList<int>{0} << 4
        << QStringList{"u10", "u11", "u12", "1 of 600 units ended, 5 running, 594 waiting"};
}

void TestCliUnits::boardShowsWhatFits() {
    QFETCH(int, units);
    QFETCH(QList<int>, running);
    QFETCH(QList<int>, ended);
    QFETCH(int, room);
    QFETCH(QStringList, shown);
    // Keyed by unit number, so the map itself keeps unit order. Waiting units have no entry, which
    // is why the total is passed to fitted separately.
    QMap<int, UnitBoard::Line> lines;
    for (int unit : running)
        lines.insert(unit, {QStringLiteral("u%1").arg(unit), false, 0});
    // The last member is the unit's place in the order of ending, and by it the board can tell
    // which units ended last. Running units carry 0 there with the flag false.
    for (qsizetype i = 0; i < ended.size(); ++i)
        lines.insert(ended[i], {QStringLiteral("u%1 ended").arg(ended[i]), true, i});
    QCOMPARE(UnitBoard::fitted(lines, units, int(ended.size()), room), shown);
}

QUORVEX_TEST_GUILESS_MAIN(TestCliUnits)
#include "test_cli_units.moc"
