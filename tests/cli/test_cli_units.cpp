// A fleet from a list: the units file as spreadsheets save it, every row checked before anything is
// sent, and the batch report that a stop keeps and --resume reads back.
#include "cli/batch_report.h"
#include "cli/output.h"
#include "cli/units_file.h"
#include "profile/profile_file.h"
#include "profile/setting_table.h"
#include "protocol/outside_text.h"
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
    for (const QString &set : sets) {
        const QString key = set.section(u'=', 0, 0);
        const QString value = set.section(u'=', 1);
        if (key == QLatin1String("clock"))
            continue;
        const auto *setting = quorvex::profile::settingForKey(key);
        if (!setting)
            return QStringLiteral("no setting is called '%1'").arg(key);
        const auto parsed = quorvex::profile::valueFromText(*setting, value);
        if (const QString *why = std::get_if<QString>(&parsed))
            return *why;
    }
    return std::nullopt;
}

// COM1 is /dev/ttyS0, as the port names have it; any other name is its own device.
QString unitsDevice(const QString &port) {
    return port == QLatin1String("COM1") ? QStringLiteral("/dev/ttyS0") : port;
}

const UnitsChecks unitsChecks{unitsSettingCheck, unitsDevice};

// The reason a result holds, for a failed check's message; empty when it holds its value.
template <typename Result> QByteArray unitsWhy(const Result &result) {
    const QString *why = std::get_if<QString>(&result);
    return why ? why->toUtf8() : QByteArray();
}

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
    void boardRedrawsItsLinesInPlace();
};

void TestCliUnits::csvAsSpreadsheetsWriteIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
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
    QTest::newRow("empty cells kept in place")
        << QStringLiteral("a,b,c\n,x,\n") << Rows{{"a", "b", "c"}, {"", "x", ""}}
        << QList<int>{1, 2};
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
    QCOMPARE(got.size(), rows.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].cells, rows[i]);
        QCOMPARE(got[i].line, lines[i]);
    }
}

void TestCliUnits::outsideTextIsUtf8OrGbk_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gbk");
    const QString door = QString::fromUtf8("门磁报警");
    QTest::newRow("UTF-8") << door.toUtf8() << true << door << false;
    QTest::newRow("UTF-8 with its byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + door.toUtf8() << true << door << false;
    QTest::newRow("GBK") << QByteArray("\xC3\xC5\xB4\xC5\xB1\xA8\xBE\xAF") << true << door << true;
    QTest::newRow("GBK cut inside a character")
        << QByteArray("\xC3\xC5\xB4") << false << QString() << false;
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
    QCOMPARE(rows[1].sets, QStringList{"station=018"});
    QCOMPARE(rows[1].valuesText(), QStringLiteral("station=018"));
}

void TestCliUnits::badFilesRefusedBeforeAnything_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << "units.csv holds no header and no unit.";
    QTest::newRow("header only") << QStringLiteral("port,station\n")
                                 << "units.csv names no unit: it holds the header only.";
    QTest::newRow("no port column") << QStringLiteral("station\n017\n")
                                    << "units.csv, line 1: the header has no \"port\" column.";
    QTest::newRow("unknown column")
        << QStringLiteral("port,statoin\nu1,017\n")
        << "units.csv, line 1, column 2: no setting is called \"statoin\"";
    QTest::newRow("column named twice")
        << QStringLiteral("port,station,station\nu1,017,018\n")
        << "units.csv, line 1, column 3: \"station\" is named twice.";
    QTest::newRow("value the window refuses") << QStringLiteral("port,station\nu1,017\nu2,01x\n")
                                              << "units.csv, line 3, column \"station\": ";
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
    gbk.close();
    const auto units = readUnitsFile(gbkPath, unitsChecks);
    QVERIFY2(std::holds_alternative<UnitsFile>(units), unitsWhy(units).constData());
    QVERIFY(std::get<UnitsFile>(units).readAsGbk);
    QCOMPARE(std::get<UnitsFile>(units).rows.first().sets,
             QStringList{QString::fromUtf8("alarmText.IN1=门磁报警")});

    // A named pipe is refused without waiting for a writer.
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto refused = readUnitsFile(fifo, unitsChecks);
    QVERIFY(std::holds_alternative<QString>(refused));
    QVERIFY2(std::get<QString>(refused).contains(QLatin1String("FIFO")),
             unitsWhy(refused).constData());
}

void TestCliUnits::reportCells_data() {
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QByteArray>("csvHas");
    QTest::newRow("plain words") << QStringLiteral("PASSWORD ERROR")
                                 << QByteArray(",PASSWORD ERROR,");
    QTest::newRow("comma and quote")
        << QStringLiteral("no \"C4\", cut") << QByteArray(",\"no \"\"C4\"\", cut\",");
    QTest::newRow("a formula from the unit is shown, not run")
        << QStringLiteral("=HYPERLINK(\"x\")") << QByteArray(",\"'=HYPERLINK(\"\"x\"\")\",");
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray(",\"a\r\nb\",");
}

void TestCliUnits::reportCells() {
    QFETCH(QString, detail);
    QFETCH(QByteArray, csvHas);
    ReportRow row = reportRow(QStringLiteral("/dev/ttyUSB0"), UnitResult::Refused, {});
    row.detail = detail;
    const QByteArray csv = reportLine(row, BatchReport::Format::Csv);
    QVERIFY2(csv.contains(csvHas), csv.constData());
    QVERIFY(csv.startsWith("/dev/ttyUSB0,,,017,site.profile@0123abcd,,refused,"));
    QVERIFY(csv.endsWith(",2026-12-16T09:30:00Z,1.2") || csv.endsWith(",2026-12-16T09:30:00Z,1.3"));
    // JSON keeps the words as they are, one object on one line.
    const QByteArray json = reportLine(row, BatchReport::Format::JsonLines);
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
        BatchReport report;
        QCOMPARE(report.open(path), std::nullopt);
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
        QCOMPARE(report.write(reportRow(QStringLiteral("u2"), UnitResult::Holds,
                                        QStringLiteral("station=018"))),
                 std::nullopt);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("port,adaptor"), name.endsWith(QLatin1String(".csv")) ? 1 : 0);

    const auto done = readDoneUnits(path);
    QVERIFY2(std::holds_alternative<QSet<DoneUnit>>(done), unitsWhy(done).constData());
    const QString stamp = QStringLiteral("site.profile@0123abcd");
    QCOMPARE(std::get<QSet<DoneUnit>>(done),
             (QSet<DoneUnit>{{"u1", stamp, "station=017; alarmText.IN1=a, b"},
                             {"u2", stamp, "station=018"}}));
}

void TestCliUnits::reportRefusesWhatIsNoFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BatchReport report;
    QVERIFY(report.open(dir.filePath(QStringLiteral("report.txt"))).has_value());
    // A named pipe with no reader: refused at once, nothing waits.
    const QString fifo = dir.filePath(QStringLiteral("report.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    BatchReport toPipe;
    const std::optional<QString> why = toPipe.open(fifo);
    QVERIFY(why.has_value());
    QVERIFY(!toPipe.isOpen());
    QCOMPARE(readDoneUnits(QStringLiteral("-")).index(), size_t(1));
}

// The terminal's lines of several units: drawn afresh over the last frame, one terminal line each
// whatever a unit's text holds, the unit's bytes unable to steer the terminal.
void TestCliUnits::boardRedrawsItsLinesInPlace() {
    const QStringList lines{QStringLiteral("u1  011  Sending 3 of 32: CTR1"),
                            QStringLiteral("u2  012  refused: \x1b" "c\nERROR")};
    QCOMPARE(UnitBoard::frame(lines, 0, 80),
             QByteArray("\033[Ku1  011  Sending 3 of 32: CTR1\n"
                        "\033[Ku2  012  refused: \\u001bc ERROR\n"));
    QVERIFY(UnitBoard::frame(lines, 2, 80).startsWith("\033[2A\r\033[K"));
    QCOMPARE(UnitBoard::frame({QStringLiteral("u1  011  Reading 14 of 15: RDACH2TEXT")}, 0, 20),
             QByteArray("\033[Ku1  011  Reading...\n"));
}

QUORVEX_TEST_GUILESS_MAIN(TestCliUnits)
#include "test_cli_units.moc"
