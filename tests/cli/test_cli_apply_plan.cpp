// apply --plan against simulated units (each quorvex-sim on a pseudo-terminal of its own): each
// unit is read at its pace and what would change is printed as the window names it, the unit's
// value before the profile's; no setting is sent (the unit holds what it held, and it was asked
// only what a verify asks); a batch's report keeps "plan" rows that a resume never takes as done.
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using support::SimUnit;

namespace {

// The frames the unit handled, in its log, from the line at `from` on.
QSet<QByteArray> askedFrames(const QByteArray &log, qsizetype from = 0) {
    QSet<QByteArray> frames;
    for (const QByteArray &line : log.mid(from).split('\n')) {
        const qsizetype at = line.indexOf("quorvex-sim: frame ");
        if (at < 0)
            continue;
        const QByteArray rest = line.mid(at + 19);
        frames.insert(rest.left(rest.indexOf(" -> ")));
    }
    return frames;
}

// The rows of a JSON-lines report by port, the last row of a port winning.
QList<QJsonObject> planRows(const QString &path) {
    QFile file(path);
    QList<QJsonObject> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            rows << QJsonDocument::fromJson(line).object();
    }
    return rows;
}

QString planCell(const QJsonObject &row, const char *column) {
    return row.value(QLatin1String(column)).toString();
}

} // namespace

class TestCliApplyPlan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void planSendsNothing_data();
    void planSendsNothing();
    void batchPlanKeepsPlanRowsAResumeRunsAgain();

private:
    QTemporaryDir m_dir;
    QString m_fresh; // the profile of a unit fresh from the factory, as quorvex reads it
};

void TestCliApplyPlan::initTestCase() {
    QVERIFY(m_dir.isValid());
    QByteArray error;
    m_fresh = clitest::readFreshUnit(m_dir.path(), QStringLiteral("fresh.profile"), &error);
    QVERIFY2(!m_fresh.isEmpty(), error.constData());
}

void TestCliApplyPlan::planSendsNothing_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("missingPort"); // a second --port that does not open
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // PORT: the unit's link, when several run
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("nothing would change") << QStringList{"--plan"} << false << 0 << QByteArray()
                                          << QByteArray("nothing would change");
    QTest::newRow("the station") << QStringList{"--plan", "--set", "station=077"} << false << 1
                                 << QByteArray("Station NO.: 001 → 077\n")
                                 << QByteArray("1 setting would change");
    QTest::newRow("--dry-run, two settings")
        << QStringList{"--dry-run", "--set", "station=077", "--set", "alarmNumber1=13900000011"}
        << false << 1 << QByteArray("Station NO.: 001 → 077\n")
        << QByteArray("2 settings would change");
    QTest::newRow("the clock, which no read tells")
        << QStringList{"--plan", "--set-clock"} << false << 1 << QByteArray("clock: set to ")
        << QByteArray("1 setting would change");
    QTest::newRow("a port that does not open")
        << QStringList{"--plan", "--set", "station=077"} << true << 3
        << QByteArray("PORT: Station NO.: 001 → 077\n") << QByteArray("port not opened");
}

void TestCliApplyPlan::planSendsNothing() {
    QFETCH(QStringList, options);
    QFETCH(bool, missingPort);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, said);
    SimUnit unit;
    QStringList arguments{"apply", "--port", unit.link()};
    if (missingPort)
        arguments << "--port" << m_dir.filePath(QStringLiteral("missing.tty"));
    const QuorvexOutcome planned = runQuorvex(arguments + options + QStringList{m_fresh});
    QVERIFY2(planned.exitCode == status, planned.err.constData());
    QVERIFY2(planned.out.startsWith(QByteArray(out).replace("PORT", unit.link().toUtf8())),
             planned.out.constData());
    QVERIFY2(planned.err.contains(said), planned.err.constData());
    if (!options.contains("--set-clock") && out.isEmpty())
        QCOMPARE(planned.out, QByteArray());

    // Nothing was sent: the unit was asked only what a verify asks, and holds what it held.
    const QByteArray planLog = unit.log();
    const QSet<QByteArray> asked = askedFrames(planLog);
    QVERIFY(!asked.isEmpty());
    const QuorvexOutcome verified = runQuorvex({"verify", "--port", unit.link(), m_fresh});
    QVERIFY2(verified.exitCode == 0, verified.err.constData());
    const QSet<QByteArray> verifyAsks = askedFrames(unit.log(), planLog.size());
    QVERIFY2(verifyAsks.contains(asked),
             QByteArrayList((asked - verifyAsks).values()).join('\n').constData());
}

// A batch's plan writes a row a unit, "plan", with what would change; resumed, it runs them all
// again: a plan is never a unit done.
void TestCliApplyPlan::batchPlanKeepsPlanRowsAResumeRunsAgain() {
    SimUnit same;
    SimUnit other;
    const QString units = clitest::writeFile(
        m_dir.path(), QStringLiteral("plan.csv"),
        QStringLiteral("port,station\n%1,001\n%2,077\n").arg(same.link(), other.link()).toUtf8());
    const QString report = m_dir.filePath(QStringLiteral("plan.jsonl"));
    const QuorvexOutcome planned =
        runQuorvex({"apply", "--plan", "--units", units, m_fresh, "--report", report});
    QVERIFY2(planned.exitCode == 1, planned.err.constData());
    QCOMPARE(planned.out, other.link().toUtf8() + ": Station NO.: 001 → 077\n");
    QList<QJsonObject> rows = planRows(report);
    QCOMPARE(rows.size(), 2);
    for (const QJsonObject &row : rows) {
        QCOMPARE(planCell(row, "result"), QStringLiteral("plan"));
        const bool changes = planCell(row, "port") == other.link();
        QCOMPARE(planCell(row, "detail"), changes ? QStringLiteral("1 setting would change")
                                                  : QStringLiteral("nothing would change"));
        QCOMPARE(planCell(row, "differences"),
                 changes ? QStringLiteral("Station NO.: 001 → 077") : QString());
    }

    const QuorvexOutcome resumed =
        runQuorvex({"apply", "--plan", "--units", units, m_fresh, "--resume", report});
    QVERIFY2(resumed.exitCode == 1, resumed.err.constData());
    QVERIFY2(resumed.err.contains("0 of 2 units hold the profile"), resumed.err.constData());
    QCOMPARE(planRows(report).size(), 4);
    // Both units still hold what they held.
    const QuorvexOutcome verified =
        runQuorvex({"verify", "--port", same.link(), "--port", other.link(), m_fresh});
    QVERIFY2(verified.exitCode == 0, verified.err.constData());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliApplyPlan)
#include "test_cli_apply_plan.moc"
