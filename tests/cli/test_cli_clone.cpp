// Cloning units with quorvex at the unit's own pace: one unit read, its profile applied to the
// next and verified, alarm texts included; a reply the unit pauses inside is read whole; --set
// gives one unit its own values; several units run side by side; a refused apply stops.
#include "profile/profile_file.h"
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using clitest::QuorvexOutcome;
using clitest::QuorvexRun;
using clitest::runQuorvex;
using clitest::send;
using support::SimUnit;

namespace {

using support::ChineseText;
// "门磁报警 door" as the unit's log writes it.
const QByteArray ChineseInLog = "ALM1TEXT:\\xc3\\xc5\\xb4\\xc5\\xb1\\xa8\\xbe\\xaf door#%";

int framesIn(const QByteArray &log) {
    return int(log.count("quorvex-sim: frame"));
}

} // namespace

class TestCliClone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readApplyVerifyCarriesTheTexts();
    void setOverridesTheFile();
    void setRefusesBeforeSending_data();
    void setRefusesBeforeSending();
    void verifyOfTwoUnitsNamesTheOneThatDiffers();
    void applyStopsAtTheFirstRefusal();
    void replyWithPausesInsideIsReadWhole();

private:
    QTemporaryDir m_dir;
    QString m_fresh; // the profile of a unit fresh from the factory, as quorvex reads it
    // The read of a unit that pauses inside every reply, which takes a few seconds: it starts
    // with the test program and goes on while the others run.
    std::unique_ptr<SimUnit> m_paused;
    std::unique_ptr<QuorvexRun> m_pausedRead;
    QString m_pausedFile;
};

void TestCliClone::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Every reply comes in two halves 300 ms apart.
    m_paused = std::make_unique<SimUnit>(QStringList{"--split", "300"});
    m_pausedFile = m_dir.filePath(QStringLiteral("paused.profile"));
    m_pausedRead = std::make_unique<QuorvexRun>(
        QStringList{"read", "--port", m_paused->link(), "-o", m_pausedFile});
    QByteArray error;
    m_fresh = clitest::readFreshUnit(m_dir.path(), QStringLiteral("fresh.profile"), &error);
    QVERIFY2(!m_fresh.isEmpty(), error.constData());
}

void TestCliClone::readApplyVerifyCarriesTheTexts() {
    SimUnit a;
    QCOMPARE(send(a, QStringLiteral("ALM1TEXT:") + ChineseText, {"--hash"}).exitCode, 0);
    QCOMPARE(send(a, QStringLiteral("SN:017")).exitCode, 0);
    const QString file = m_dir.filePath(QStringLiteral("a.profile"));
    const QuorvexOutcome read = runQuorvex({"read", "--port", a.link(), "-o", file});
    QCOMPARE(read.exitCode, 0);
    const auto loaded = quorvex::profile::loadProfile(file);
    QVERIFY(std::holds_alternative<quorvex::profile::Profile>(loaded));
    const auto &profile = std::get<quorvex::profile::Profile>(loaded);
    QCOMPARE(profile.alarmText(0), std::optional(ChineseText));
    QCOMPARE(profile.alarmText(1), std::optional(QString())); // reported, and empty

    SimUnit b;
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", b.link(), file});
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    QVERIFY2(b.log().contains(ChineseInLog), b.log().constData());
    const QuorvexOutcome verified = runQuorvex({"verify", "--port", b.link(), file});
    QCOMPARE(verified.out, QByteArray());
    QVERIFY2(verified.err.contains("No setting differs."), verified.err.constData());
    QCOMPARE(verified.exitCode, 0);
}

void TestCliClone::setOverridesTheFile() {
    const QString &file = m_fresh;
    SimUnit unit;
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--port", unit.link(), file, "--set", "station=018", "--set",
                    "relay2.delay=0042", "--set", "clock=0611021720"});
    QVERIFY2(applied.exitCode == 0, applied.err.constData());
    const QByteArray log = unit.log();
    for (const char *frame : {"SN:018%", "OUT2DLAY:0042%", "TIME:0611021720%"})
        QVERIFY2(log.contains(frame), log.constData());
    // The file itself is left as it was.
    const auto loaded = quorvex::profile::loadProfile(file);
    QCOMPARE(std::get<quorvex::profile::Profile>(loaded).text(quorvex::form::Control::Edit1),
             std::optional(QStringLiteral("001")));
}

void TestCliClone::setRefusesBeforeSending_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown key") << "stationNumber=018"
                                 << "no setting is called 'stationNumber'";
    QTest::newRow("value the window refuses") << "station=01x"
                                              << "\"station\" is \"01x\"";
    QTest::newRow("list item that is none") << "controlCentre1.uploadPeriod=3hours"
                                            << "which is none of";
    QTest::newRow("clock") << "clock=tomorrow"
                           << "--set clock takes now or YYMMDDhhmm";
    QTest::newRow("no value") << "station"
                              << "--set takes KEY=VALUE";
    // The code page's codec would write it as the byte 0x80, which no read of the unit takes
    // back: the unit would stay unreadable.
    QTest::newRow("euro sign in a text") << QString::fromUtf8("alarmText.IN1=€") << "€";
}

void TestCliClone::setRefusesBeforeSending() {
    QFETCH(QString, set);
    QFETCH(QString, said);
    SimUnit unit;
    const QuorvexOutcome applied =
        runQuorvex({"apply", "--port", unit.link(), m_fresh, "--set", set});
    QCOMPARE(applied.exitCode, 2);
    QVERIFY2(applied.err.contains(said.toUtf8()), applied.err.constData());
    QCOMPARE(framesIn(unit.log()), 0);
}

void TestCliClone::verifyOfTwoUnitsNamesTheOneThatDiffers() {
    SimUnit same; // fresh from the factory, as the profile's unit was
    SimUnit other;
    QCOMPARE(send(other, QStringLiteral("SN:042")).exitCode, 0);
    const QuorvexOutcome verified =
        runQuorvex({"verify", "--port", same.link(), "--port", other.link(), m_fresh});
    QCOMPARE(verified.exitCode, 1);
    QCOMPARE(verified.out,
             (other.link() + ": Station NO. (station): profile 001, unit 042\n").toUtf8());
    const QString err = QString::fromUtf8(verified.err);
    // One closing line a unit: its port, how it came out, how long it took.
    QVERIFY2(err.contains(QRegularExpression(QRegularExpression::escape(same.link()) +
                                             QStringLiteral(": matches, [0-9.]+ s"))),
             qPrintable(err));
    QVERIFY2(err.contains(QRegularExpression(QRegularExpression::escape(other.link()) +
                                             QStringLiteral(": 1 setting differs, [0-9.]+ s"))),
             qPrintable(err));
}

void TestCliClone::applyStopsAtTheFirstRefusal() {
    SimUnit guarded({"--password", "other"});
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", guarded.link(), m_fresh});
    QCOMPARE(applied.exitCode, 1);
    QVERIFY2(applied.err.contains("check the access password"), applied.err.constData());
    QCOMPARE(framesIn(guarded.log()), 1); // SN refused, nothing after it
}

// A reply the unit pauses inside is read whole: the same profile as the fresh unit's.
void TestCliClone::replyWithPausesInsideIsReadWhole() {
    const QuorvexOutcome read = m_pausedRead->finish();
    QVERIFY2(read.exitCode == 0, read.err.constData());
    QFile one(m_fresh);
    QFile two(m_pausedFile);
    QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
    QCOMPARE(two.readAll(), one.readAll());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliClone)
#include "test_cli_clone.moc"
