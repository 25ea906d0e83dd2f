// A batch's plan, without ports: which units run and with which values, from the command line, a
// units file and a resumed report (whole, or with a last row a crash cut).
#include "cli/batch_plan.h"
#include "cli/exit_status.h"
#include "support/test_registry.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvex::cli;

namespace {

// A unit as the plan has it: its port, its own values and the station it is to hold.
struct Planned {
    QString port;
    QStringList sets;
    // The value expected once everything is merged. A unit with no station in its own row or in
    // --set gets 005, which plan() puts in the profile first.
    QString station;
};

// The rows of the report a run before wrote, by port: each unit's result.
using Rows = QList<std::pair<QString, UnitResult>>;

} // namespace

// QFETCH and addColumn carry these types through Qt's meta-type system. The macro has to stand at
// global scope, so it comes after the unnamed namespace closes.
Q_DECLARE_METATYPE(Planned)
Q_DECLARE_METATYPE(QList<Planned>)
Q_DECLARE_METATYPE(Rows)

// Units as a failure shows them.
QStringList planLines(const QList<Planned> &units) {
    QStringList lines;
    // A unit becomes one line, such as "u1 [station=017] 017", so a failed comparison prints
    // readable text.
    for (const Planned &unit : units)
        lines << QStringLiteral("%1 [%2] %3").arg(unit.port, unit.sets.join(u';'), unit.station);
    return lines;
}

// Qt Test calls plan_data() once for the table, then plan() once for each row of it.
class TestCliPlan : public QObject {
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
};

void TestCliPlan::plan_data() {
    QTest::addColumn<QString>("units");     // the units file, "" for none
    QTest::addColumn<QStringList>("ports"); // --port
    QTest::addColumn<QStringList>("set");   // --set
    QTest::addColumn<QString>("report");    // --report: "report.csv", "report.jsonl", "units.csv"
    QTest::addColumn<Rows>("before");       // rows of the resumed report, written by a run before
    QTest::addColumn<bool>("cut");          // a crash cut the resumed report's last row
    // Zero or more is the exit status planBatch must return in place of a plan; plan() then stops
    // before it looks at batch and planned.
    QTest::addColumn<int>("status");        // -1: a plan
    // With status -1, false means planBatch returns a null pointer: no error, but no batch either.
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QList<Planned>>("planned");

    const QStringList none;
    const QString units = QStringLiteral("port,station\nu1,017\nu2,018\nu3,019\n");
    const QList<Planned> three{{"u1", {"station=017"}, "017"},
                               {"u2", {"station=018"}, "018"},
                               {"u3", {"station=019"}, "019"}};
    QTest::newRow("ports alone: no batch")
        << QString() << QStringList{"u1", "u2"} << none << QString() << Rows{} << false << -1
        << false << QList<Planned>{};
    QTest::newRow("a units file: its rows, each with its own values")
        << units << none << none << QString() << Rows{} << false << -1 << true << three;
    // The own values stay empty here: 001 comes from --set through the profile, so it shows only
    // in the station.
    QTest::newRow("--set for every row without a value of its own")
        << QStringLiteral("port\nu1\nu2\n") << none << QStringList{"station=001"} << QString()
        << Rows{} << false << -1 << true << QList<Planned>{{"u1", {}, "001"}, {"u2", {}, "001"}};
    // The text is cut just before "u2", which leaves the header and the single row "u1,017".
    QTest::newRow("a row's value overrides --set")
        << units.left(units.indexOf(QLatin1String("u2"))) << none << QStringList{"station=001"}
        << QString() << Rows{} << false << -1 << true
        << QList<Planned>{{"u1", {"station=017"}, "017"}};
    QTest::newRow("a cell the window refuses: nothing runs")
        << QStringLiteral("port,station\nu1,017\nu2,01x\n") << none << none << QString() << Rows{}
        << false << int(ExitStatus::Usage) << false << QList<Planned>{};
    QTest::newRow("--report alone: the --port units")
        << QString() << QStringList{"u1", "u2"} << none << QStringLiteral("report.csv") << Rows{}
        << false << -1 << true << QList<Planned>{{"u1", {}, "005"}, {"u2", {}, "005"}};
    // The report gets the very path plan() writes the units file to, and the batch must be
    // refused.
    QTest::newRow("--report naming the units file")
        << units << none << none << QStringLiteral("units.csv") << Rows{} << false
        << int(ExitStatus::Usage) << false << QList<Planned>{};
    for (const char *name : {"report.csv", "report.jsonl"}) {
        QTest::addRow("resumed from %s: only a unit that holds is done", name)
            << units << none << none << QString::fromLatin1(name)
            << Rows{{"u1", UnitResult::Holds},
                    {"u2", UnitResult::Refused},
                    {"u3", UnitResult::NotRun}}
            << false << -1 << true << three.mid(1);
        // Both rows say Holds, but the cut damages u3's, the last one written. So u3 runs again,
        // along with u2, which has no row; only u1 counts as done.
        QTest::addRow("resumed from %s, its last row cut by a crash", name)
            << units << none << none << QString::fromLatin1(name)
            << Rows{{"u1", UnitResult::Holds}, {"u3", UnitResult::Holds}} << true << -1 << true
            << three.mid(1);
        // With no unit left to run the answer is the Success status, not an empty batch.
        QTest::addRow("resumed from %s: every unit holds", name)
            << units << none << none << QString::fromLatin1(name)
            << Rows{{"u1", UnitResult::Holds}, {"u2", UnitResult::Holds}, {"u3", UnitResult::Holds}}
            << false << int(ExitStatus::Success) << false << QList<Planned>{};
    }
}

void TestCliPlan::plan() {
    QFETCH(QString, units);
    QFETCH(QStringList, ports);
    QFETCH(QStringList, set);
    QFETCH(QString, report);
    QFETCH(Rows, before);
    QFETCH(bool, cut);
    QFETCH(int, status);
    QFETCH(bool, batch);
    QFETCH(QList<Planned>, planned);
    // A fresh directory for each row, so no report or units file is left over from the row before.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Invocation invocation;
    invocation.command = Command::Apply;
    invocation.ports = ports;
    invocation.settings = set;
    // The test never creates this file; the profile's values reach planBatch through wanted.
    invocation.file = dir.filePath(QStringLiteral("site.profile"));
    if (!units.isEmpty()) {
        invocation.unitsFile = dir.filePath(QStringLiteral("units.csv"));
        // The file is local to this block, so it is closed, and its text written out, before
        // planBatch runs.
        QFile file(invocation.unitsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(units.toUtf8()), units.toUtf8().size());
    }
    // The profile with the --set values, as the command reads them before it plans.
    const auto withSet = withSettings(quorvex::profile::startProfile(), std::nullopt,
                                      QStringList{"station=005"} + set);
    // The test's station=005 goes ahead of the row's --set values, so a station=001 given there
    // replaces it.
    QVERIFY(std::holds_alternative<Wanted>(withSet));
    const Wanted wanted = std::get<Wanted>(withSet);
    if (!before.isEmpty()) {
        // A run before wrote its rows to the report; this one resumes from it.
        Invocation first = invocation;
        // The first run is a copy that differs only in its report, so its rows come from the same
        // units and settings as the resumed run.
        first.reportFile = dir.filePath(report);
        auto earlier = planBatch(first, wanted, "apply");
        QVERIFY(std::holds_alternative<std::unique_ptr<Batch>>(earlier));
        Batch &done = *std::get<std::unique_ptr<Batch>>(earlier);
        for (const auto &[port, result] : before) {
            const auto plan = std::find_if(done.units.cbegin(), done.units.cend(),
                                           [&](const UnitPlan &unit) { return unit.port == port; });
            // Guards the dereference below: a port in the table that the plan lacks fails here.
            QVERIFY(plan != done.units.cend());
            // planRow fills the row from the plan as a run would, and only the result is set by
            // hand.
            ReportRow row = planRow(*plan, done);
            row.result = result;
            QCOMPARE(done.report.write(row), std::nullopt);
        }
        // This must come before the file is cut or resumed from. It also destroys the batch that
        // done refers to, so done can't be used after it.
        std::get<std::unique_ptr<Batch>>(earlier).reset(); // the report is closed
        if (cut) {
            QFile file(first.reportFile);
            // ReadWrite keeps the contents, where WriteOnly alone would empty the file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            // Losing its last 12 bytes leaves the report ending partway through a row, with no
            // line end.
            QVERIFY(file.resize(size - 12));
        }
        invocation.resumeReport = first.reportFile;
    } else if (!report.isEmpty()) {
        invocation.reportFile = dir.filePath(report);
    }
    auto got = planBatch(invocation, wanted, "apply");
    if (status >= 0) {
        QVERIFY(std::holds_alternative<int>(got));
        QCOMPARE(std::get<int>(got), status);
        return;
    }
    QVERIFY(std::holds_alternative<std::unique_ptr<Batch>>(got));
    const std::unique_ptr<Batch> &plan = std::get<std::unique_ptr<Batch>>(got);
    // The variant can hold a null pointer, so the pointer is compared with the expected batch
    // before it is followed.
    QCOMPARE(bool(plan), batch);
    if (!plan)
        return;
    QList<Planned> units_;
    for (const UnitPlan &unit : plan->units)
        units_.append({unit.port, unit.sets, unit.station});
    // The lines are compared in order, so the units must also keep the order they were given in.
    QCOMPARE(planLines(units_), planLines(planned));
    // The plan keeps --set as the user gave it, without the station=005 the test added.
    QCOMPARE(plan->settings, set);
}

QUORVEX_TEST_GUILESS_MAIN(TestCliPlan)
#include "test_cli_plan.moc"
