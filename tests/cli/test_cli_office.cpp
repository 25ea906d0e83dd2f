// A site set up from a spreadsheet, as an office makes it: the batch report as a spreadsheet
// opens it (a CSV file with its byte-order mark, a workbook read back by openpyxl, a reader this
// project did not write), the report alone on stdout with --report -, a password file a unit, and
// column names in the interface language.
#include "cli/batch_report.h"
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using quorvex::cli::BatchReport;
using quorvex::cli::ReportRow;
using quorvex::cli::UnitResult;
using support::SimUnit;

namespace {

// Debian's own Python, where python3-openpyxl is installed (a Python of the developer's own may
// stand first on the PATH).
constexpr char DebianPython[] = "/usr/bin/python3";
constexpr int ReaderTimeout = 60000; // milliseconds; the machine is shared, a hang fails

// Each sheet of the workbook as openpyxl reads it: its title and its rows, each cell as
// {"s": text}, {"n": number}, {"d": "2026-12-16T09:30:00"} or null.
constexpr char ReadWorkbook[] = R"(
import datetime, json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
def cell(value):
    if value is None: return None
    if isinstance(value, datetime.datetime): return {"d": value.isoformat()}
    if isinstance(value, (int, float)): return {"n": value}
    return {"s": str(value)}
json.dump([{"title": sheet.title,
            "rows": [[cell(v) for v in row] for row in sheet.iter_rows(values_only=True)]}
           for sheet in book.worksheets], sys.stdout)
)";

// The workbook's sheets, or a failure that says why openpyxl could not read it.
QJsonArray officeWorkbook(const QString &path, QByteArray *failure) {
    QProcess python;
    python.start(QString::fromLatin1(DebianPython),
                 {QStringLiteral("-c"), QString::fromLatin1(ReadWorkbook), path});
    if (!python.waitForFinished(ReaderTimeout) || python.exitCode() != 0) {
        *failure = "openpyxl did not read the workbook (Debian's python3-openpyxl, which "
                   "scripts/bootstrap installs): " +
                   python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QString officeText(const QJsonValue &cell) {
    return cell.toObject().value(QLatin1String("s")).toString();
}

QStringList officeRow(const QJsonArray &sheets, int sheet, int row) {
    QStringList cells;
    for (const QJsonValue &cell : sheets[sheet]["rows"][row].toArray())
        cells << officeText(cell);
    return cells;
}

QByteArray officeFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ReportRow officeRow(const QString &port, const QString &station, UnitResult result) {
    ReportRow row;
    row.port = port;
    row.serial = QStringLiteral("0042");
    row.station = station;
    row.profile = QStringLiteral("site.profile@0123abcd");
    row.values = QStringLiteral("station=%1; alarmText.IN1=门磁报警").arg(station);
    row.result = result;
    row.detail = result == UnitResult::Refused ? QStringLiteral("=PASSWORD ERROR") : QString();
    row.started = QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5), Qt::OffsetFromUTC, 8 * 3600);
    row.seconds = 1.25;
    return row;
}

} // namespace

class TestCliOffice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void csvReportOpensAsUtf8_data();
    void csvReportOpensAsUtf8();
    void workbookReadsBackAsWritten();
    void workbookIsNeverWrittenOverNorResumed_data();
    void workbookIsNeverWrittenOverNorResumed();
    void workbookOfABatchUnderChinese();
    void reportOnStdoutIsTheRowsAlone();

private:
    QString write(const QString &name, const QByteArray &bytes) {
        return clitest::writeFile(m_dir.path(), name, bytes);
    }
    QTemporaryDir m_dir;
    QString m_profile;
};

void TestCliOffice::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_profile = clitest::readFreshUnit(m_dir.path(), QStringLiteral("site.profile"), &error);
    QVERIFY2(!m_profile.isEmpty(), error.constData());
}

// A spreadsheet reads a CSV file without the mark in the computer's code page: 门磁报警 came out
// garbled. A new report starts with the mark; one written before, without it, is still added to.
void TestCliOffice::csvReportOpensAsUtf8_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("start"); // what the report starts with afterwards
    const QByteArray header = quorvex::cli::reportHeader() + "\r\n";
    QTest::newRow("a new report") << QByteArray() << QByteArray("\xEF\xBB\xBF" + header);
    QTest::newRow("an empty file") << QByteArray("") << QByteArray("\xEF\xBB\xBF" + header);
    QTest::newRow("a report written without the mark")
        << header << header + "u0,"; // no mark in the middle of the file
    QTest::newRow("a report with the mark")
        << QByteArray("\xEF\xBB\xBF" + header) << QByteArray("\xEF\xBB\xBF" + header + "u0,");
}

void TestCliOffice::csvReportOpensAsUtf8() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, start);
    const QString path = m_dir.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));
    if (QTest::currentDataTag() != QByteArray("a new report"))
        QVERIFY(!write(QFileInfo(path).fileName(), before).isEmpty());
    {
        BatchReport report;
        const std::optional<QString> refused = report.open(path);
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
        QVERIFY(!report.write(
            officeRow(QStringLiteral("u0"), QStringLiteral("017"), UnitResult::Holds)));
    }
    const QByteArray bytes = officeFile(path);
    QVERIFY2(bytes.startsWith(start), bytes.constData());
    QVERIFY2(bytes.contains("门磁报警"), bytes.constData());
    QCOMPARE(bytes.count("\xEF\xBB\xBF"), start.count("\xEF\xBB\xBF")); // never mid-file
    // And it resumes as before.
    const auto done = quorvex::cli::readDoneUnits(path);
    QVERIFY(std::holds_alternative<QSet<quorvex::cli::DoneUnit>>(done));
    QCOMPARE(std::get<QSet<quorvex::cli::DoneUnit>>(done).size(), 1);
}

// The workbook as a spreadsheet program reads it: the headers' names and keys, the station and
// the serial number as texts with their zeros, Chinese whole, a refusal's "=" as text (never a
// formula), the start as a date and time, the seconds a number; the second sheet counts the
// units by result.
void TestCliOffice::workbookReadsBackAsWritten() {
    const QString path = m_dir.filePath(QStringLiteral("report.xlsx"));
    {
        BatchReport report;
        const std::optional<QString> refused = report.open(path);
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
        QVERIFY(!report.write(officeRow("u1", "017", UnitResult::Holds), false));
        QVERIFY(!report.write(officeRow("u2", "018", UnitResult::Refused), false));
        QVERIFY(!report.write(officeRow("u3", "0190", UnitResult::Holds), false));
        QVERIFY(!report.sync());
    }
    QByteArray failure;
    const QJsonArray sheets = officeWorkbook(path, &failure);
    QVERIFY2(sheets.size() == 2, failure.constData());
    QCOMPARE(sheets[0]["title"].toString(), QStringLiteral("Units"));
    QCOMPARE(officeRow(sheets, 0, 0).first(), QStringLiteral("Port"));
    QCOMPARE(officeRow(sheets, 0, 1), quorvex::cli::reportColumns());
    const QJsonArray rows = sheets[0]["rows"].toArray();
    QCOMPARE(rows.size(), 5);
    const QStringList keys = quorvex::cli::reportColumns();
    const auto cell = [&](int row, const char *key) -> QJsonValue {
        return rows[row].toArray()[keys.indexOf(QLatin1String(key))];
    };
    QCOMPARE(cell(2, "station").toObject(), QJsonObject({{"s", "017"}}));
    QCOMPARE(cell(4, "station").toObject(), QJsonObject({{"s", "0190"}}));
    QCOMPARE(cell(2, "serial").toObject(), QJsonObject({{"s", "0042"}}));
    QCOMPARE(officeText(cell(2, "values")), QStringLiteral("station=017; alarmText.IN1=门磁报警"));
    QCOMPARE(officeText(cell(3, "result")), QStringLiteral("refused"));
    QCOMPARE(officeText(cell(3, "detail")), QStringLiteral("=PASSWORD ERROR"));
    // The wall clock of the place it ran.
    QCOMPARE(cell(2, "started").toObject(), QJsonObject({{"d", "2026-12-16T09:30:05"}}));
    QCOMPARE(cell(2, "seconds").toObject(), QJsonObject({{"n", 1.25}}));

    QCOMPARE(officeRow(sheets, 1, 1), QStringList({"result", "name", "units"}));
    QHash<QString, double> counts;
    const QJsonArray counted = sheets[1]["rows"].toArray();
    for (qsizetype r = 2; r < counted.size(); ++r)
        counts.insert(officeText(counted[r][0]), counted[r][2]["n"].toDouble());
    QCOMPARE(counts.value("holds"), 2.0);
    QCOMPARE(counts.value("refused"), 1.0);
    QCOMPARE(counts.value("every unit"), 3.0);
    QVERIFY(!counts.contains("differs")); // no row for a result no unit had
}

// A workbook is written whole: never over a file that is there (a spreadsheet of the office's
// own), and never read back for --resume, which says where to resume from.
void TestCliOffice::workbookIsNeverWrittenOverNorResumed_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a spreadsheet of the office's own") << QByteArray("PK\x03\x04 other") << false;
    QTest::newRow("an empty file") << QByteArray() << true;
}

void TestCliOffice::workbookIsNeverWrittenOverNorResumed() {
    QFETCH(QByteArray, before);
    QFETCH(bool, taken);
    const QString path = write(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()), before);
    QVERIFY(!path.isEmpty());
    BatchReport report;
    const std::optional<QString> refused = report.open(path);
    QCOMPARE(!refused, taken);
    if (!taken) {
        QCOMPARE(officeFile(path), before);
        QVERIFY2(refused->contains("name a new file"), qPrintable(*refused));
    } else {
        QVERIFY(officeFile(path).startsWith("PK"));
    }
    const auto resumed = quorvex::cli::readDoneUnits(path);
    QVERIFY(std::holds_alternative<QString>(resumed));
    QVERIFY2(std::get<QString>(resumed).contains(".csv or .jsonl report"),
             qPrintable(std::get<QString>(resumed)));
}

// A batch under zh_CN with a workbook: the headers in Chinese above the keys, and the rows the
// units file's values gave, their station's zero kept.
void TestCliOffice::workbookOfABatchUnderChinese() {
    SimUnit first;
    SimUnit second;
    const QString units =
        write(QStringLiteral("chinese.csv"),
              QStringLiteral("port,station,alarmText.IN1\n%1,017,门磁报警\n%2,018,\n")
                  .arg(first.link(), second.link())
                  .toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("chinese.xlsx"));
    QProcessEnvironment chinese = clitest::QuorvexRun::withoutKeyring();
    chinese.remove(QStringLiteral("LC_ALL"));
    chinese.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--units", units, m_profile, "--report", report}, chinese);
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    QByteArray failure;
    const QJsonArray sheets = officeWorkbook(report, &failure);
    QVERIFY2(sheets.size() == 2, failure.constData());
    const QStringList names = officeRow(sheets, 0, 0);
    QCOMPARE(names.mid(0, 4), QStringList({"串口", "转换器", "序列号", "站号"}));
    QCOMPARE(officeRow(sheets, 0, 1), quorvex::cli::reportColumns());
    QHash<QString, QStringList> byPort;
    for (int row = 2; row < 4; ++row)
        byPort.insert(officeRow(sheets, 0, row).first(), officeRow(sheets, 0, row));
    QCOMPARE(byPort.value(first.link()).value(3), QStringLiteral("017"));
    QCOMPARE(byPort.value(first.link()).value(5),
             QStringLiteral("station=017; alarmText.IN1=门磁报警"));
    QCOMPARE(byPort.value(second.link()).value(6), QStringLiteral("holds")); // data, as written
}

// --report - : stdout is the rows alone, one JSON object a unit; the unit's answers and every
// other line go to stderr.
void TestCliOffice::reportOnStdoutIsTheRowsAlone() {
    SimUnit first;
    SimUnit second;
    const QString units = write(
        QStringLiteral("stdout.csv"),
        QStringLiteral("port,station\n%1,021\n%2,022\n").arg(first.link(), second.link()).toUtf8());
    for (const char *command : {"apply", "verify"}) {
        const QuorvexOutcome run =
            runQuorvex({command, "--units", units, m_profile, "--report", "-"});
        QVERIFY2(run.exitCode == 0 || QByteArray(command) == "verify", run.err.constData());
        QSet<QString> ports;
        for (const QByteArray &line : run.out.split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonDocument row = QJsonDocument::fromJson(line);
            QVERIFY2(row.isObject(), line.constData());
            ports << row.object().value(QLatin1String("port")).toString();
        }
        QCOMPARE(ports, QSet<QString>({first.link(), second.link()}));
        if (QByteArray(command) == "apply")
            QVERIFY2(run.err.contains(first.link().toUtf8() + ": SN: SN OK"), run.err.constData());
    }
}

QUORVEX_TEST_GUILESS_MAIN(TestCliOffice)
#include "test_cli_office.moc"
