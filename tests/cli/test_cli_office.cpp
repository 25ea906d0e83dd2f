// A site set up from a spreadsheet, as an office makes it: the batch report as a spreadsheet
// opens it (a CSV file with its byte-order mark, a workbook read back by openpyxl, a reader this
// project did not write), the report alone on stdout with --report -, a password file a unit, and
// column names in the interface language.
#include "cli/batch_report.h"
#include "cli/output.h"
#include "cli/units_file.h"
#include "i18n/translators.h"
#include "profile/setting_labels.h"
#include "profile/setting_table.h"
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
#include <sys/stat.h>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using quorvex::cli::BatchReport;
using quorvex::cli::ReportRow;
using quorvex::cli::UnitResult;
using quorvex::cli::UnitsChecks;
using quorvex::cli::UnitsFile;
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

// Every value is taken, every port its own device: the rows' password files alone are judged.
const UnitsChecks officeChecks{[](const QStringList &) { return std::optional<QString>(); },
                               [](const QString &port) { return port; },
                               {}};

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
    void passwordFileAUnit_data();
    void passwordFileAUnit();
    void unitsWithTwoPasswordsInOneRun();
    void columnNamesInEitherLanguage_data();
    void columnNamesInEitherLanguage();
    void everySettingIsNamedByItsLabels();
    void unitsFileWithChineseHeader();
    void applyHelpListsTheColumnNames();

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

// A "passwordFile" column: each unit's access password from the file its cell names (from the
// units file's folder), read by the rules of --password-file; a "password" column is refused
// with the way to do it. Every fault names the line and the column before any unit is touched.
void TestCliOffice::passwordFileAUnit_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("passwords"); // by row; "-" for the batch's
    QTest::addColumn<QString>("refusal");       // a part of the message; empty when taken
    QTest::newRow("each unit its file, two sharing one")
        << QByteArray("port,station,passwordFile\nu1,017,one.pw\nu2,018,two.pw\nu3,019,one.pw\n")
        << QStringList{"site1", "k7-x", "site1"} << QString();
    QTest::newRow("an empty cell takes the batch's")
        << QByteArray("port,passwordFile,station\nu1,,017\nu2,two.pw,018\n")
        << QStringList{"-", "k7-x"} << QString();
    QTest::newRow("a file that is not there")
        << QByteArray("port,passwordFile\nu1,one.pw\nu2,gone.pw\n") << QStringList()
        << QStringLiteral("line 3, column \"passwordFile\": %1/gone.pw");
    QTest::newRow("a named pipe is not waited on")
        << QByteArray("port,passwordFile\nu1,pipe.pw\n") << QStringList()
        << QStringLiteral("line 2, column \"passwordFile\": %1/pipe.pw: ");
    QTest::newRow("a password the frame cannot carry")
        << QByteArray("port,passwordFile\nu1,percent.pw\n") << QStringList()
        << QStringLiteral("%1/percent.pw: ");
    QTest::newRow("the password itself in a column")
        << QByteArray("port,station,password\nu1,017,site1\n") << QStringList()
        << QStringLiteral("line 1, column 3: a password does not belong in a spreadsheet");
    QTest::newRow("the password itself, in Chinese")
        << QByteArray("串口,密码\nu1,site1\n") << QStringList()
        << QStringLiteral("name that file in a \"passwordFile\" column");
}

void TestCliOffice::passwordFileAUnit() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, passwords);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(!clitest::writeFile(folder.path(), "one.pw", "site1\n").isEmpty());
    // Saved on Windows: its line end is no part of the password.
    QVERIFY(!clitest::writeFile(folder.path(), "two.pw", "k7-x\r\n").isEmpty());
    QVERIFY(!clitest::writeFile(folder.path(), "percent.pw", "50%off\n").isEmpty());
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe.pw")).constData(), 0600), 0);
    const QString units = clitest::writeFile(folder.path(), "units.csv", csv);
    QVERIFY(!units.isEmpty());

    const auto read = quorvex::cli::readUnitsFile(units, officeChecks);
    if (!refusal.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(read));
        const QString why = std::get<QString>(read);
        const QString expected =
            refusal.contains(QLatin1String("%1")) ? refusal.arg(folder.path()) : refusal;
        QVERIFY2(why.contains(expected), qPrintable(why));
        QVERIFY2(!why.contains(QLatin1String("site1")), qPrintable(why));
        return;
    }
    const QString *why = std::get_if<QString>(&read);
    QVERIFY2(!why, qPrintable(why ? *why : QString()));
    const QList<quorvex::cli::UnitRow> &rows = std::get<UnitsFile>(read).rows;
    QCOMPARE(rows.size(), passwords.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].password.has_value(), passwords[r] != QLatin1String("-"));
        if (rows[r].password)
            QCOMPARE(*rows[r].password, passwords[r].toUtf8());
        // No setting of its own, and so nothing in the report's values.
        for (const QString &set : rows[r].sets)
            QVERIFY2(!set.startsWith(QLatin1String("passwordFile")), qPrintable(set));
    }
}

// Two units that take two passwords, in one run from 串口,站号,passwordFile columns: both hold
// their values, nobody is asked for a password, and neither password shows anywhere a person
// reads or the report keeps.
void TestCliOffice::unitsWithTwoPasswordsInOneRun() {
    SimUnit first({"--password", "k7Site1"});
    SimUnit second({"--password", "k7Site2"});
    QVERIFY(!write("first.pw", "k7Site1\n").isEmpty());
    QVERIFY(!write("second.pw", "k7Site2\n").isEmpty());
    const QString units = write(QStringLiteral("two passwords.csv"),
                                QStringLiteral("串口,站号,passwordFile\n%1,031,first.pw\n"
                                               "%2,032,second.pw\n")
                                    .arg(first.link(), second.link())
                                    .toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("two passwords.csv.report.csv"));
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--units", units, m_profile, "--report", report});
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    const QByteArray rows = officeFile(report);
    QCOMPARE(rows.count(",holds,"), 2);
    for (const QByteArray &seen : {applied.out, applied.err, rows}) {
        QVERIFY2(!seen.contains("k7Site"), seen.constData());
    }
    QVERIFY2(!applied.err.contains("PASSWORD ERROR"), applied.err.constData());
}

// A column's name as an office writes it, under any language: the key, or the setting as the
// window names it in English or in Chinese, and a sheet's words for the port, the clock, the
// password file and the centres' numbers; spaces, case and a closing colon do not count.
void TestCliOffice::columnNamesInEitherLanguage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key"); // empty: no column of a units file
    QTest::newRow("a key") << "alarmNumber2"
                           << "alarmNumber2";
    QTest::newRow("串口") << "串口"
                          << "port";
    QTest::newRow("站号") << "站号"
                          << "station";
    QTest::newRow("站号 with a full-width colon") << "站号："
                                                  << "station";
    QTest::newRow("监控中心1号码") << "监控中心1号码"
                                   << "controlCentre1.number";
    QTest::newRow("监控中心1, the window's label") << "监控中心1"
                                                   << "controlCentre1.number";
    QTest::newRow("a label's words run together") << "监控中心2上传周期"
                                                  << "controlCentre2.uploadPeriod";
    QTest::newRow("时钟") << "时钟"
                          << "clock";
    QTest::newRow("密码文件") << "密码文件"
                              << "passwordFile";
    QTest::newRow("the English label") << "Station NO."
                                       << "station";
    QTest::newRow("English, another case and no dot") << " phone no.3 "
                                                      << "alarmNumber3";
    QTest::newRow("full-width letters") << "ＰＯＲＴ"
                                        << "port";
    QTest::newRow("an alarm row's list") << "报警3 短信/拨号>报警电话 2"
                                         << "alarmRow3.phone2";
    QTest::newRow("no such setting") << "站号码" << QString();
    QTest::newRow("the report's header is no units file's") << "结果" << QString();
}

void TestCliOffice::columnNamesInEitherLanguage() {
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(quorvex::cli::keyOfColumn(name).value_or(QString()), key);
}

// Every setting's label, in either language, names that setting's column and no other: no two
// labels run together alike.
void TestCliOffice::everySettingIsNamedByItsLabels() {
    const quorvex::i18n::ChineseTexts chinese;
    QVERIFY(chinese.loaded());
    for (const quorvex::profile::Setting &setting : quorvex::profile::settings()) {
        for (const auto wording :
             {quorvex::profile::Wording::English, quorvex::profile::Wording::Shown}) {
            const QString label = quorvex::profile::settingLabel(setting, wording);
            QVERIFY2(quorvex::cli::keyOfColumn(label) == setting.key,
                     qPrintable(QStringLiteral("%1: %2").arg(label, setting.key)));
        }
    }
}

// A units file an office saves: Chinese headers, read as the keys they stand for; one setting
// named twice in two languages is refused by both names.
void TestCliOffice::unitsFileWithChineseHeader() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(!clitest::writeFile(folder.path(), "one.pw", "site1\n").isEmpty());
    const QString units = clitest::writeFile(
        folder.path(), "units.csv",
        QByteArray("\xEF\xBB\xBF串口,站号,监控中心1号码,密码文件,报警1 触发方式\r\n"
                   "u1,017,13900000001,one.pw,\r\nu2,018,,,\r\n"));
    const auto read = quorvex::cli::readUnitsFile(units, officeChecks);
    const QString *why = std::get_if<QString>(&read);
    QVERIFY2(!why, qPrintable(why ? *why : QString()));
    const QList<quorvex::cli::UnitRow> &rows = std::get<UnitsFile>(read).rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].port, QStringLiteral("u1"));
    QCOMPARE(rows[0].sets, QStringList({"station=017", "controlCentre1.number=13900000001"}));
    QCOMPARE(rows[0].password, std::optional<QByteArray>("site1"));
    QCOMPARE(rows[1].sets, QStringList({"station=018"}));
    QVERIFY(!rows[1].password);

    const QString twice =
        clitest::writeFile(folder.path(), "twice.csv", "port,站号,station\nu1,017,018\n");
    const auto refused = quorvex::cli::readUnitsFile(twice, officeChecks);
    QVERIFY(std::holds_alternative<QString>(refused));
    QVERIFY2(std::get<QString>(refused).contains(QStringLiteral("column 3: \"station\" is named "
                                                                "twice")),
             qPrintable(std::get<QString>(refused)));
}

// apply --help under zh_CN lists the Chinese column names, each line within the terminal's 80
// columns; under English it lists the English ones.
void TestCliOffice::applyHelpListsTheColumnNames() {
    QProcessEnvironment chinese = clitest::QuorvexRun::withoutKeyring();
    chinese.remove(QStringLiteral("LC_ALL"));
    chinese.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    const QuorvexOutcome zh = runQuorvex({"apply", "--help"}, chinese);
    QCOMPARE(zh.exitCode, 0);
    const QString help = QString::fromUtf8(zh.out);
    for (const char *name : {"串口", "站号", "监控中心1号码", "密码文件", "时钟", "报警电话1"})
        QVERIFY2(help.contains(QString::fromUtf8(name)), qPrintable(help));
    for (const QString &line : help.split(u'\n'))
        QVERIFY2(quorvex::cli::terminalColumns(line) <= 80, qPrintable(line));
    const QuorvexOutcome en = runQuorvex({"apply", "--help"});
    QVERIFY2(en.out.contains("Station NO.") && en.out.contains("Control Centre #1 number"),
             en.out.constData());
    QVERIFY2(!en.out.contains("站号"), en.out.constData());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliOffice)
#include "test_cli_office.moc"
