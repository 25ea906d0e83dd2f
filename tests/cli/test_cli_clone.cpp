// Cloning units with quorvex at the unit's own pace: one unit read, its profile applied to the
// next and verified, alarm texts included; a reply the unit pauses inside is read whole; --set
// gives one unit its own values; several units run side by side; a refused apply stops; the
// window's timed pace reads the same.
#include "profile/profile_file.h"
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using support::SimUnit;

namespace {

// "门磁报警 door" as the unit keeps it, in its code page, and as its log writes it.
const QString ChineseText = QString::fromUtf8("门磁报警 door");
const QByteArray ChineseInLog = "ALM1TEXT:\\xc3\\xc5\\xb4\\xc5\\xb1\\xa8\\xbe\\xaf door#%";

QuorvexOutcome send(const SimUnit &unit, const QString &body, const QStringList &options = {}) {
    return runQuorvex(QStringList{"send", "--port", unit.link()} + options + QStringList{body});
}

int framesIn(const QByteArray &log) {
    return int(log.count("quorvex-sim: frame"));
}

} // namespace

class TestCliClone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readApplyVerifyCarriesTheTexts();
    void replyWithPausesInsideIsReadWhole();
    void setOverridesTheFile();
    void setRefusesBeforeSending_data();
    void setRefusesBeforeSending();
    void verifyOfTwoUnitsNamesTheOneThatDiffers();
    void applyStopsAtTheFirstRefusal();
    void timedReadGivesTheSameProfile();

private:
    QTemporaryDir m_dir;
};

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

void TestCliClone::replyWithPausesInsideIsReadWhole() {
    // Every reply comes in two halves 300 ms apart; the read is still the unit's whole.
    SimUnit whole;
    SimUnit paused({"--split", "300"});
    const QString wholeFile = m_dir.filePath(QStringLiteral("whole.profile"));
    const QString pausedFile = m_dir.filePath(QStringLiteral("paused.profile"));
    const QuorvexOutcome a = runQuorvex({"read", "--port", whole.link(), "-o", wholeFile});
    const QuorvexOutcome b = runQuorvex({"read", "--port", paused.link(), "-o", pausedFile});
    QCOMPARE(a.exitCode, 0);
    QVERIFY2(b.exitCode == 0, b.err.constData());
    QFile one(wholeFile);
    QFile two(pausedFile);
    QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
    QCOMPARE(two.readAll(), one.readAll());
}

void TestCliClone::setOverridesTheFile() {
    SimUnit source;
    const QString file = m_dir.filePath(QStringLiteral("set.profile"));
    QCOMPARE(runQuorvex({"read", "--port", source.link(), "-o", file}).exitCode, 0);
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
}

void TestCliClone::setRefusesBeforeSending() {
    QFETCH(QString, set);
    QFETCH(QString, said);
    SimUnit source;
    const QString file = m_dir.filePath(QStringLiteral("refuse.profile"));
    QCOMPARE(runQuorvex({"read", "--port", source.link(), "-o", file}).exitCode, 0);
    SimUnit unit;
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", unit.link(), file, "--set", set});
    QCOMPARE(applied.exitCode, 2);
    QVERIFY2(applied.err.contains(said.toUtf8()), applied.err.constData());
    QCOMPARE(framesIn(unit.log()), 0);
}

void TestCliClone::verifyOfTwoUnitsNamesTheOneThatDiffers() {
    SimUnit same;
    SimUnit other;
    QCOMPARE(send(other, QStringLiteral("SN:042")).exitCode, 0);
    const QString file = m_dir.filePath(QStringLiteral("two.profile"));
    QCOMPARE(runQuorvex({"read", "--port", same.link(), "-o", file}).exitCode, 0);
    const QuorvexOutcome verified =
        runQuorvex({"verify", "--port", same.link(), "--port", other.link(), file});
    QCOMPARE(verified.exitCode, 1);
    QCOMPARE(verified.out, (other.link() + ": station: profile 001, unit 042\n").toUtf8());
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
    SimUnit source;
    const QString file = m_dir.filePath(QStringLiteral("stop.profile"));
    QCOMPARE(runQuorvex({"read", "--port", source.link(), "-o", file}).exitCode, 0);
    SimUnit guarded({"--password", "other"});
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", guarded.link(), file});
    QCOMPARE(applied.exitCode, 1);
    QVERIFY2(applied.err.contains("check the access password"), applied.err.constData());
    QCOMPARE(framesIn(guarded.log()), 1); // SN refused, nothing after it
}

// The window's timed pace, kept for a unit that needs it: the production ticks and waits, one whole
// read-back of about 26 s, and the same profile as at the unit's own pace.
void TestCliClone::timedReadGivesTheSameProfile() {
    SimUnit unit;
    QCOMPARE(send(unit, QStringLiteral("ALM3TEXT:") + ChineseText, {"--hash"}).exitCode, 0);
    const QString fast = m_dir.filePath(QStringLiteral("fast.profile"));
    const QString timed = m_dir.filePath(QStringLiteral("timed.profile"));
    QCOMPARE(runQuorvex({"read", "--port", unit.link(), "-o", fast}).exitCode, 0);
    const QuorvexOutcome read = runQuorvex({"read", "--timed", "--port", unit.link(), "-o", timed});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    QFile one(fast);
    QFile two(timed);
    QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
    QCOMPARE(two.readAll(), one.readAll());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliClone)
#include "test_cli_clone.moc"
