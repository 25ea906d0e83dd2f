// quorvex under a Chinese locale, run as a technician runs it: its help and its messages in
// Chinese with the ports and files they name intact, its exit statuses and --json keys as under
// any locale, a batch report that resumes under the other language, and lines cut and padded by
// the terminal's columns, a Chinese character taking two.
#include "cli/output.h"
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <pty.h>
#include <unistd.h>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using support::SimUnit;

namespace {

// The environment of a technician's shell in that locale: LANG alone chooses, nothing that
// overrides it (LC_ALL, LC_MESSAGES, LANGUAGE) comes from the test's own environment.
QProcessEnvironment chineseTestLocale(const QString &lang) {
    QProcessEnvironment environment = clitest::QuorvexRun::withoutKeyring();
    for (const char *overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(overriding));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

const QString Chinese = QStringLiteral("zh_CN.UTF-8");
const QString English = QStringLiteral("C.UTF-8");

int chineseFrames(SimUnit &unit) {
    return int(unit.log().count("quorvex-sim:"));
}

} // namespace

class TestCliChinese : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpIsChinese_data();
    void helpIsChinese();
    void failingCommandSaysWhyInChinese_data();
    void failingCommandSaysWhyInChinese();
    void reportResumesUnderTheOtherLanguage_data();
    void reportResumesUnderTheOtherLanguage();
    void reportKeepsEnglishOfWhatAReplyLacked();
    void linesFitTheTerminalByColumns_data();
    void linesFitTheTerminalByColumns();
    void closingTableKeepsItsColumns();

private:
    QTemporaryDir m_dir;
    QString m_profile; // a fresh unit's profile, as quorvex reads it
};

void TestCliChinese::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_profile = clitest::readFreshUnit(m_dir.path(), QStringLiteral("site.profile"), &error);
    QVERIFY2(!m_profile.isEmpty(), error.constData());
}

void TestCliChinese::helpIsChinese_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("the whole help")
        << QStringList{"--help"}
        << QStringList{"用法：quorvex COMMAND [OPTIONS]", "命令：",
                       "  read --port P... [-o FILE|FOLDER] [--json] [--timed]", "退出状态：0 完成",
                       "{\"error\": {\"code\": STATUS, \"message\": TEXT}}"};
    QTest::newRow("apply's help") << QStringList{"apply", "--help"}
                                  << QStringList{
                                         "用法：quorvex apply --port P... FILE", "选项：",
                                         "  --set KEY=VALUE         为参数 KEY 发送 VALUE",
                                         "  --units UNITS.csv       批量的设备，代替 --port",
                                         "  -h, --help              显示本帮助。"};
    QTest::newRow("send's help") << QStringList{"send", "--help"}
                                 << QStringList{"  --timeout MS            等待应答开始的毫秒数 MS",
                                                "  --hash                  命令帧以 \"#%\" 结尾"};
}

// Option names, metavariables and the synopses stay as typed; every line fits an 80-column
// terminal with its Chinese characters counted twice.
void TestCliChinese::helpIsChinese() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    const QuorvexOutcome help = runQuorvex(arguments, chineseTestLocale(Chinese));
    QCOMPARE(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    for (const QString &part : shown)
        QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
    for (const QString &line : text.split(u'\n'))
        QVERIFY2(quorvex::cli::terminalColumns(line) <= 80, qPrintable(line));
    // The same command under another locale speaks English.
    const QuorvexOutcome english = runQuorvex(arguments, chineseTestLocale(English));
    QVERIFY2(english.out.startsWith("Usage: quorvex "), english.out.constData());
}

void TestCliChinese::failingCommandSaysWhyInChinese_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // %1: the test's folder
    QTest::addColumn<bool>("json");
    QTest::newRow("two ports, one profile file")
        << QStringList{"read", "--port", "/a/unit.tty", "--port", "/b/unit.tty", "-o", "%1"} << 2
        << QStringLiteral("串口 /a/unit.tty 和 /b/unit.tty 会保存到同一个文件 %1/unit.tty.profile；"
                          "请逐个读取，各用自己的 -o FILE")
        << false;
    QTest::newRow("a folder that is not there, as JSON")
        << QStringList{"read", "--json", "--port", "COM3", "-o", "%1/gone/unit.profile"} << 2
        << QStringLiteral("无法保存 %1/gone/unit.profile：文件夹 %1/gone 不存在") << true;
    QTest::newRow("a usage error, as JSON")
        << QStringList{"verify", "--json", "--port", "COM3"} << 2
        << QStringLiteral("verify 需要配置文件 FILE") << true;
    QTest::newRow("a --set key the profile lacks")
        << QStringList{"apply", "--port", "COM3", "--set", "stationn=017", "PROFILE"} << 2
        << QStringLiteral("--set: 没有名为 “stationn” 的参数") << false;
}

void TestCliChinese::failingCommandSaysWhyInChinese() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, json);
    for (QString &argument : arguments)
        argument = argument.replace(QStringLiteral("%1"), m_dir.path())
                       .replace(QStringLiteral("PROFILE"), m_profile);
    message.replace(QStringLiteral("%1"), m_dir.path());
    const QuorvexOutcome outcome = runQuorvex(arguments, chineseTestLocale(Chinese));
    QCOMPARE(outcome.exitCode, exitCode);
    const QString said = QString::fromUtf8(outcome.err);
    QVERIFY2(said.startsWith(QStringLiteral("quorvex: ") + message + u'\n'), qPrintable(said));
    if (!json) {
        QVERIFY(outcome.out.isEmpty());
        return;
    }
    // The keys and the code as under any locale; the message is the human sentence, whole.
    const QJsonObject error =
        QJsonDocument::fromJson(outcome.out).object().value(QLatin1String("error")).toObject();
    QCOMPARE(error.keys(), (QStringList{"code", "message"}));
    QCOMPARE(error.value(QLatin1String("code")).toInt(), exitCode);
    QCOMPARE(error.value(QLatin1String("message")).toString(), message);
}

void TestCliChinese::reportResumesUnderTheOtherLanguage_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("resumed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("resumeSays");
    QTest::newRow("written in Chinese, resumed in English")
        << Chinese << English << "csv"
        << QByteArray("1 of 2 units hold the profile and their values by");
    QTest::newRow("written in English, resumed in Chinese")
        << English << Chinese << "jsonl"
        << QStringLiteral("2 台设备中有 1 台已保存该配置文件及其值；继续处理其余 1 台").toUtf8();
}

// One unit that takes the profile and one that refuses the access password: the report holds the
// same words under either language ("holds", "refused", the unit's own words), and a resumed
// batch under the other language runs only the refused one.
void TestCliChinese::reportResumesUnderTheOtherLanguage() {
    QFETCH(QString, written);
    QFETCH(QString, resumed);
    QFETCH(QString, format);
    QFETCH(QByteArray, resumeSays);
    SimUnit good;
    SimUnit guarded({"--password", "other"});
    const QString units = clitest::writeFile(
        m_dir.path(), QStringLiteral("units-%1.csv").arg(format),
        QStringLiteral("port,station\n%1,031\n%2,032\n").arg(good.link(), guarded.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("report-%1.%1").arg(format));
    const QuorvexOutcome applied = runQuorvex(
        {"apply", "--units", units, m_profile, "--report", report}, chineseTestLocale(written));
    QVERIFY2(applied.exitCode == 1, applied.err.constData());
    // The closing line of the refused unit in the operator's language, with the unit's words.
    const QByteArray refused = written == Chinese ? QByteArray("设备拒绝：PASSWORD ERROR，")
                                                  : QByteArray("refused: PASSWORD ERROR, ");
    QVERIFY2(applied.err.contains(guarded.link().toUtf8() + ": " + refused),
             applied.err.constData());

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rows = file.readAll();
    if (format == QLatin1String("csv")) {
        QVERIFY2(rows.startsWith("\xEF\xBB\xBF"
                                 "port,adaptor,serial,station,profile,values,result,detail"),
                 rows.constData());
        QVERIFY2(rows.contains(",station=031,holds,,"), rows.constData());
        QVERIFY2(rows.contains(",station=032,refused,PASSWORD ERROR,"), rows.constData());
    } else {
        QVERIFY2(rows.contains(R"("result":"holds")"), rows.constData());
        QVERIFY2(rows.contains(R"("detail":"PASSWORD ERROR")"), rows.constData());
        QVERIFY2(rows.contains(R"("result":"refused")"), rows.constData());
    }

    const int goodFrames = chineseFrames(good);
    const QuorvexOutcome again = runQuorvex(
        {"apply", "--units", units, m_profile, "--resume", report}, chineseTestLocale(resumed));
    QVERIFY2(again.err.contains(resumeSays), again.err.constData());
    QCOMPARE(again.exitCode, 1);               // still refused
    QCOMPARE(chineseFrames(good), goodFrames); // not run again
}

// A reply never whole: the operator is told what it lacked in Chinese, the report keeps it in
// English, as every other word it writes.
void TestCliChinese::reportKeepsEnglishOfWhatAReplyLacked() {
    QByteArray garbled = support::FactoryParameter1;
    garbled.replace("C4:NUL,0", "C$:13912345678,1"); // line noise on the C4 marker
    SimUnit noisy({"--answer", "PARAMETER1=" + QString::fromLatin1(garbled)});
    const QString units =
        clitest::writeFile(m_dir.path(), QStringLiteral("noisy.csv"),
                           QStringLiteral("port\n%1\n").arg(noisy.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("noisy-report.csv"));
    const QuorvexOutcome verified = runQuorvex(
        {"verify", "--units", units, m_profile, "--report", report}, chineseTestLocale(Chinese));
    QCOMPARE(verified.exitCode, 1);
    QVERIFY2(verified.err.contains(QStringLiteral("PARAMETER1: 缺少 C4 段").toUtf8()),
             verified.err.constData());
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rows = file.readAll();
    QVERIFY2(rows.contains(",failed,PARAMETER1 not whole: no C4 block"), rows.constData());
}

void TestCliChinese::linesFitTheTerminalByColumns_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("English, cut") << QStringLiteral("/dev/ttyUSB0  017  Sending 12 of 32: CTR1")
                                  << 20 << QStringLiteral("/dev/ttyUSB0  01...");
    QTest::newRow("Chinese, cut by columns")
        << QStringLiteral("/dev/ttyUSB0  017  正在发送第 12 条，共 32 条：CTR1") << 30
        << QStringLiteral("/dev/ttyUSB0  017  正在发...");
    QTest::newRow("Chinese, a wide character not cut in half")
        << QStringLiteral("COM1  串口已断开，0.4 秒") << 15 << QStringLiteral("COM1  串口...");
    QTest::newRow("Chinese that fits")
        << QStringLiteral("COM1  已写入，1.2 秒") << 21 << QStringLiteral("COM1  已写入，1.2 秒");
}

// The unit board redraws its lines by moving up one terminal line a unit: a line wider than the
// terminal would wrap and the board would draw over the messages above it.
void TestCliChinese::linesFitTheTerminalByColumns() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QString, drawn);
    const QByteArray frame = quorvex::cli::UnitBoard::frame({line}, 0, width);
    QCOMPARE(QString::fromUtf8(frame), QStringLiteral("\033[K") + drawn + u'\n');
    QVERIFY(quorvex::cli::terminalColumns(drawn) < width);
}

// On the operator's terminal a batch ends with a table: under Chinese its headers and results are
// Chinese, and each column starts at the same terminal column on every line.
void TestCliChinese::closingTableKeepsItsColumns() {
    SimUnit good;
    SimUnit guarded({"--password", "other"});
    const QString units = clitest::writeFile(
        m_dir.path(), QStringLiteral("table.csv"),
        QStringLiteral("port,station\n%1,041\n%2,042\n").arg(good.link(), guarded.link()).toUtf8());
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString terminal = QString::fromLocal8Bit(name);
    // What the terminal shows, read as it comes so that the board never waits for it.
    QByteArray shown;
    QSocketNotifier reader(master, QSocketNotifier::Read);
    connect(&reader, &QSocketNotifier::activated, this, [&] {
        char bytes[4096];
        const ssize_t count = ::read(master, bytes, sizeof bytes);
        if (count > 0)
            shown.append(bytes, count);
    });
    clitest::QuorvexRun run(
        {"apply", "--units", units, m_profile}, chineseTestLocale(Chinese),
        [terminal](QProcess &process) { process.setStandardErrorFile(terminal); });
    const QuorvexOutcome outcome = run.finish();
    QTest::qWait(100); // the last lines on their way through the terminal
    ::close(slave);
    ::close(master);
    QCOMPARE(outcome.exitCode, 1);
    // The table: what follows the board's last clearing, one line a unit under its header.
    const QStringList lines = QString::fromUtf8(shown.mid(shown.lastIndexOf("\033[J") + 3))
                                  .remove(u'\r')
                                  .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    const QList<QPair<QString, QString>> cells{
        {QStringLiteral("站号"), QStringLiteral("结果")},
        {QStringLiteral("041"), QStringLiteral("已写入")},
        {QStringLiteral("042"), QStringLiteral("设备拒绝：PASSWORD ERROR")}};
    const auto columnOf = [](const QString &line, const QString &cell) {
        const qsizetype at = line.indexOf(cell);
        return at < 0 ? -1 : quorvex::cli::terminalColumns(line.left(at));
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY2(columnOf(lines[i], cells[i].first) == columnOf(lines[0], QStringLiteral("站号")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(columnOf(lines[i], cells[i].second) == columnOf(lines[0], QStringLiteral("结果")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(lines[i].contains(QStringLiteral(" 秒  ")) == (i > 0), qPrintable(lines[i]));
    }
}

QUORVEX_TEST_GUILESS_MAIN(TestCliChinese)
#include "test_cli_chinese.moc"
