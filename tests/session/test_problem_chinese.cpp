// The problems in Chinese, as the translators of a Chinese locale give them: the port's name and
// the unit's words stand in them as they came, masked as in English, and the full stop is "。".
#include "i18n/translators.h"
#include "protocol/command.h"
#include "session/problem.h"
#include "support/test_registry.h"
#include <QTest>

using namespace quorvex;

// A problem and who reads it (the session's tests declare Problem itself to QtTest already).
struct ChineseProblemCase {
    session::Problem problem;
    // Picks the sentence: the same PortLost reads one way for Window and another for CommandLine.
    session::Front front;
};
// Lets QtTest carry the struct through a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(ChineseProblemCase)

class TestProblemChinese : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest pairs a _data slot with its test by name, so rename the two together.
    void wording_data();
    void wording();
    void fullStop_data();
    void fullStop();
};

void TestProblemChinese::initTestCase() {
    // Runs once before the tests; if it fails QtTest skips them all, since every expected sentence
    // needs the Chinese translators in place.
    QVERIFY(i18n::installTranslators(QLocale(QLocale::Chinese, QLocale::China)));
}

void TestProblemChinese::wording_data() {
    // The column holds the whole case, front included, so wording() reads problem.problem for the
    // Problem itself.
    QTest::addColumn<ChineseProblemCase>("problem");
    QTest::addColumn<QString>("shown");
    using session::Front;
    // The unit's words hold the access password and a "%1" of their own: neither may change.
    QTest::newRow("port gone, in the window")
        << ChineseProblemCase{session::PortLost{QStringLiteral("/dev/ttyUSB%1")}, Front::Window}
        << QStringLiteral("串口 /dev/ttyUSB%1 已不可用。");
    QTest::newRow("port gone, on the command line")
        << ChineseProblemCase{session::PortLost{QStringLiteral("COM3")}, Front::CommandLine}
        << QStringLiteral("设备完成之前串口 COM3 已断开；请检查电缆和转换器。");
    QTest::newRow("command refused for the password")
        << ChineseProblemCase{session::CommandRefused{QStringLiteral("CTR1"),
                                                      "PASSWORD ERROR qbxt"},
                              Front::Window}
        << QStringLiteral(
               "设备拒绝了 CTR1（“PASSWORD ERROR ****”）；请检查访问密码（访问密码...）。");
    // QString::arg fills the lowest marker left, so a further arg() after the unit's words went in
    // would overwrite their "%1".
    QTest::newRow("parameter request answered otherwise")
        << ChineseProblemCase{session::Refused{2, "ERR %1 qbxt"}, Front::CommandLine}
        << QStringLiteral("设备对 PARAMETER2 的应答为 “ERR %1 ****”，不是参数应答。");
    QTest::newRow("station number holding a percent sign")
        << ChineseProblemCase{session::TextRefused{
                                  form::Control::Edit1,
                                  {protocol::TextFault::Kind::Percent, {QStringLiteral("%")}}},
                              Front::Window}
        << QStringLiteral("站号中含有 “%”，它在设备线路上会结束命令帧；未发送任何内容。");
    // Only the wording is tested: 300 need not exceed the limit, which comes from the protocol's
    // constant so that the sentence follows it.
    QTest::newRow("frame too long")
        << ChineseProblemCase{session::FrameTooLong{300}, Front::CommandLine}
        << QStringLiteral("命令帧长 300 字节；串口线路一帧最多 %1 字节，因此未发送任何内容。")
               .arg(protocol::MaxFrameLength);
}

void TestProblemChinese::wording() {
    QFETCH(ChineseProblemCase, problem);
    QFETCH(QString, shown);
    protocol::Secrets secrets;
    secrets.add("qbxt");
    // Masking comes first, on the problem's own words: "ERR %1 qbxt" becomes "ERR %1 ****", then
    // the sentence is built around it, and the stop is added last.
    QCOMPARE(session::withFullStop(
                 session::wording(session::masked(problem.problem, secrets), problem.front)),
             shown);
}

void TestProblemChinese::fullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a Chinese word")
        << QStringLiteral("无应答") << QStringLiteral("无应答。");
    // The stop follows the locale, not the last character: Latin letters get "。" too.
    QTest::newRow("ends in the unit's words")
        << QStringLiteral("应答为 ERROR") << QStringLiteral("应答为 ERROR。");
    // A text that has its stop comes back unchanged, so the stop is never doubled.
    QTest::newRow("ends with its own stop")
        << QStringLiteral("无应答。") << QStringLiteral("无应答。");
    QTest::newRow("ends with a question")
        << QStringLiteral("是否接了回环插头？") << QStringLiteral("是否接了回环插头？");
    // An opening bracket gets no stop either; "(" has a lower code than both "." and "。".
    QTest::newRow("ends before the stop sorts")
        << QStringLiteral("COM1 (") << QStringLiteral("COM1 (");
}

void TestProblemChinese::fullStop() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Called without masking or wording, so a failure here lies in the ending alone.
    QCOMPARE(session::withFullStop(text), shown);
}

QUORVEX_TEST_GUILESS_MAIN(TestProblemChinese)
#include "test_problem_chinese.moc"
