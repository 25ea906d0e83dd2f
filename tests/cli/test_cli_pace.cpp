// quorvex's commands run in the test's own process at the tests' pace against a simulated unit:
// --timed reads the same profile as the unit's own pace, and it is --timed that brings the
// window's waits into a read and an apply (the waits recorded, not slept).
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "support/fast_pacing.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quorvex::cli::RunPacing;
using support::SimUnit;

namespace {

using support::ChineseText;

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCliPace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timedReadGivesTheSameProfile();
    void timedReadWaitsTheWindowsTicks();
    void timedApplyWaitsAsTheWindow_data();
    void timedApplyWaitsAsTheWindow();
    void productionPaceIsTheDefault();
    void applyReadsEachAnswerWhole_data();
    void applyReadsEachAnswerWhole();

private:
    // Runs quorvex with these arguments (the program's name and --password-file added) at the
    // tests' pace; the exit status. The session's waits go to m_waits instead of being slept.
    int quorvex(const QStringList &arguments, const quorvex::session::Pacing &pacing = pace());
    // The tests' pace, but the unit's time to answer, which a unit that answers never waits out,
    // stays the production's: the simulated unit is a program of its own on a shared machine.
    static quorvex::session::Pacing pace();

    QTemporaryDir m_dir;
    QString m_passwordFile;
    SimUnit m_unit; // rows and functions leave its settings as they found them
    QList<int> m_waits;
};

void TestCliPace::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(!m_unit.path().isEmpty());
    // The factory password from a file of the user's own: no prompt, no keyring.
    m_passwordFile = m_dir.filePath(QStringLiteral("access.password"));
    QFile file(m_passwordFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("qbxt\n"), qint64(5));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(quorvex({"send", "--port", m_unit.link(), "--hash", "ALM3TEXT:" + ChineseText}), 0);
}

quorvex::session::Pacing TestCliPace::pace() {
    quorvex::session::Pacing pacing = support::fastPacing();
    pacing.commandReply = quorvex::session::Pacing{}.commandReply;
    pacing.readReply = quorvex::session::Pacing{}.readReply;
    return pacing;
}

int TestCliPace::quorvex(const QStringList &arguments, const quorvex::session::Pacing &pace) {
    QStringList line{QStringLiteral("quorvex")};
    line << arguments.first() << QStringLiteral("--password-file") << m_passwordFile
         << arguments.mid(1);
    const quorvex::cli::Invocation invocation = quorvex::cli::parseCommandLine(line);
    if (invocation.outcome != quorvex::cli::Invocation::Outcome::Run)
        return -1;
    RunPacing pacing;
    pacing.pacing = pace;
    // The window's wait before a chunk is handled, at its production length: recorded, it costs
    // nothing, and a wait of another length would be no wait of this pace.
    pacing.pacing.receiveWait = quorvex::session::Pacing{}.receiveWait;
    pacing.timedSilenceMs = support::FastSilenceMs;
    pacing.sleep = [this](int ms) { m_waits << ms; };
    return quorvex::cli::runCommand(invocation, pacing);
}

// The window's timed read-back, kept for a unit that needs it, brings every setting and the
// alarm texts the unit's own pace brings, byte for byte in the profile; it keeps the window's
// timing whole, each chunk of the unit's waiting before it is handled. At the unit's own pace
// nothing waits.
void TestCliPace::timedReadGivesTheSameProfile() {
    const QString fast = m_dir.filePath(QStringLiteral("fast.profile"));
    const QString timed = m_dir.filePath(QStringLiteral("timed.profile"));
    m_waits.clear();
    QCOMPARE(quorvex({"read", "--port", m_unit.link(), "-o", fast}), 0);
    QCOMPARE(m_waits, QList<int>());
    QCOMPARE(quorvex({"read", "--timed", "--port", m_unit.link(), "-o", timed}), 0);
    // One reply a request at least.
    QVERIFY2(m_waits.size() >= 14, qPrintable(QString::number(m_waits.size())));
    QCOMPARE(m_waits, QList<int>(m_waits.size(), quorvex::session::Pacing{}.receiveWait));
    const auto loaded = quorvex::profile::loadProfile(timed);
    QVERIFY(std::holds_alternative<quorvex::profile::Profile>(loaded));
    QCOMPARE(std::get<quorvex::profile::Profile>(loaded).alarmText(2), std::optional(ChineseText));
    QCOMPARE(contentsOf(timed), contentsOf(fast));
}

// At --timed's pace the unit has the window's wait for its answer to PARAMETER1, six ticks of
// Timer1, not the unit's own pace's (Pacing::readReply, longer here): a unit slower than six
// ticks is not read.
void TestCliPace::timedReadWaitsTheWindowsTicks() {
    // The unit answers after 1.5 s: well after six ticks of 50 ms, well within 3 s.
    SimUnit slow({"--delay", "1500"});
    QCOMPARE(pace().readTick, 50);
    QCOMPARE(pace().readReply, 3000);
    const QString file = m_dir.filePath(QStringLiteral("slow.profile"));
    QCOMPARE(quorvex({"read", "--timed", "--port", slow.link(), "-o", file}), 1);
    QVERIFY2(quorvex::cli::messagesSaid().last().startsWith(
                 QLatin1String("The unit did not answer PARAMETER1")),
             qPrintable(quorvex::cli::messagesSaid().last()));
    QVERIFY(!QFile::exists(file));
}

// apply --timed goes at the window's Send all pace, each answer waiting as the window's does;
// without it nothing waits. The unit's own settings, so that it stays as it was.
void TestCliPace::timedApplyWaitsAsTheWindow_data() {
    QTest::addColumn<bool>("timed");
    QTest::newRow("apply") << false;
    QTest::newRow("apply --timed") << true;
}

void TestCliPace::timedApplyWaitsAsTheWindow() {
    QFETCH(bool, timed);
    const QString own = m_dir.filePath(QStringLiteral("own.profile"));
    if (!QFile::exists(own))
        QCOMPARE(quorvex({"read", "--port", m_unit.link(), "-o", own}), 0);
    const auto loaded = quorvex::profile::loadProfile(own);
    QVERIFY(std::holds_alternative<quorvex::profile::Profile>(loaded));
    const qsizetype commands =
        quorvex::profile::commandsFor(std::get<quorvex::profile::Profile>(loaded), std::nullopt)
            .size();
    QStringList arguments{"apply", "--port", m_unit.link(), own};
    if (timed)
        arguments << QStringLiteral("--timed");
    m_waits.clear();
    QCOMPARE(quorvex(arguments), 0);
    if (!timed) {
        QCOMPARE(m_waits, QList<int>());
        return;
    }
    // One answer a command at least.
    QVERIFY2(m_waits.size() >= commands, qPrintable(QString::number(m_waits.size())));
    QCOMPARE(m_waits, QList<int>(m_waits.size(), quorvex::session::Pacing{}.receiveWait));
}

// quorvex itself runs at the production pace, with the session's own sleep.
void TestCliPace::productionPaceIsTheDefault() {
    const RunPacing pacing;
    const quorvex::session::Pacing production;
    QCOMPARE(pacing.pacing.readTick, production.readTick);
    QCOMPARE(pacing.pacing.decodeDelay, production.decodeDelay);
    QCOMPARE(pacing.pacing.receiveWait, production.receiveWait);
    QCOMPARE(pacing.pacing.readReply, production.readReply);
    QCOMPARE(pacing.pacing.readSettle, production.readSettle);
    QCOMPARE(pacing.pacing.commandReply, production.commandReply);
    QCOMPARE(pacing.pacing.commandQuiet, production.commandQuiet);
    QVERIFY(!pacing.pacing.waitInRuns); // --timed alone adds the waits
    QCOMPARE(pacing.timedSilenceMs, quorvex::serial::QtSerialLink::SilenceMs);
    QVERIFY(!pacing.sleep);
}

void TestCliPace::applyReadsEachAnswerWhole_data() {
    QTest::addColumn<QStringList>("unit");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("frames");
    QTest::newRow("answers in two halves")
        << QStringList{"--split", "60"} << 0
        << int(quorvex::profile::commandsFor(quorvex::profile::startProfile(), std::nullopt)
                   .size());
    QTest::newRow("answers in two halves, POWVL refused")
        << QStringList{"--split", "60", "--answer", "POWVL:=ERROR"} << 1 << 7;
}

// A unit that pauses inside each answer longer than the line's quiet wait: each answer is read
// whole and paired with its own command, apply stops at the refused one and names it, and when
// apply returns the unit has answered every frame it was sent.
void TestCliPace::applyReadsEachAnswerWhole() {
    QFETCH(QStringList, unit);
    QFETCH(int, status);
    QFETCH(int, frames);
    SimUnit paused(unit);
    QVERIFY(!paused.path().isEmpty());
    const QString file = m_dir.filePath(QStringLiteral("start.profile"));
    QVERIFY(!quorvex::profile::saveProfile(file, quorvex::profile::startProfile()));
    // Without the check's read, so that the unit's log holds the commands alone.
    QCOMPARE(quorvex({"apply", "--no-check", "--port", paused.link(), file, "--set", "station=001",
                      "--set", "supplyThreshold=1200"}),
             status);
    QTest::qWait(300); // a reply still queued at the unit would be dropped by now
    const QByteArray log = paused.log();
    QCOMPARE(int(log.count("quorvex-sim: frame")), frames);
    QVERIFY2(!log.contains("reply dropped"), log.constData());
    const QString said = quorvex::cli::messagesSaid().join(u'\n');
    if (status != 0)
        QVERIFY2(said.contains(QStringLiteral("The unit refused POWVL ('ERROR')")),
                 qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("not read whole")), qPrintable(said));
}

QUORVEX_TEST_GUILESS_MAIN(TestCliPace)
#include "test_cli_pace.moc"
