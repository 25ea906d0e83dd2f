// The window and the register of units: Compare records each read of the unit on its port; Unit
// history lists that unit's runs by its station, says what changed between any two reads and
// opens a past read in the fields; the profile's tooltip says when its unit was last read; and
// the team register's address is kept without a password.
#include "profile/setting_labels.h"
#include "register/local_register.h"
#include "register/queries.h"
#include "replies/reply_text.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/text_reads.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"
#include "window/register_dialog.h"
#include "window/run_recording.h"
#include "window/unit_history_dialog.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using quorvex::session::RunKind;
using namespace quorvex;

namespace {

// A unit at station 043 whose first control centre number is the one given.
QList<QByteArray> unitReplies(const QByteArray &centre) {
    return {"SN:043,TIM:06/11/02 17:20;F1:" + centre +
                ",05;F2:,05;C1:13911112222,1;C2:NUL,0;C3:NUL,0;C4:NUL,0",
            "VL:11.5,R:11,0000,000;A1:[5.000,1.000,1,5.000,00000]R:11,0000,000;"
            "A2:[5.000,1.000,1,5.000,00000]R:11,0000,000;K1:1,R:11,0000,000",
            "K2:1,R:11,0000,000;K3:1,R:11,0000,000;K4:1,R:11,0000,000;K5:1,R:11,0000,000;"
            "K6:1,R:11,0000,000;K7:1,R:11,0000,000;K8:1,R:11,0000,000;OTY:0000,0000,0000"};
}

// Plays the unit for one Compare: its parameter replies, every alarm text empty.
void answerCompare(PtyPair &unit, const session::UnitSession &session,
                   const QList<QByteArray> &replies) {
    for (const QByteArray &reply : replies) {
        QVERIFY(unit.receiveFrame().contains("PARAMETER"));
        unit.send(reply);
    }
    support::answerTextReads(
        unit, [&] { return session.run() != RunKind::ReadUnit; },
        [](int source) -> std::optional<QByteArray> { return replies::alarmTextMarker(source); });
}

QString centreLabel() {
    return profile::settingLabel(*profile::settingForKey(u"controlCentre1.number"));
}

} // namespace

class TestWindowRegister : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void comparesAreRecordedAndTheirHistoryShown();
    void readParameterRecordsWhatItBrought();
    void teamAddressIsKeptWithoutPassword_data();
    void teamAddressIsKeptWithoutPassword();
};

void TestWindowRegister::initTestCase() {
    // Qt writes no settings of a program without an organization, as the window's program has.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvex"));
    keepSettingsAside();
}

void TestWindowRegister::comparesAreRecordedAndTheirHistoryShown() {
    QTemporaryDir dir;
    QStringList said;
    window::RunRecording recording(dir.filePath(QStringLiteral("register.sqlite")),
                                   [&said](const QString &message) { said << message; });
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.window->setRunRecording(&recording);
    f.connectTo(unit.path());
    // Two visits: the unit's first control centre number changed between them.
    for (const char *centre : {"13800138000", "13700137000"}) {
        f.window->toolsAction(QStringLiteral("Compare"))->trigger();
        QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
        answerCompare(unit, f.window->session(), unitReplies(centre));
        QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 5000);
    }
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));

    // Each read is a record of its own: the port, the station, what the unit held.
    register_::LocalRegister local;
    QCOMPARE(local.open(recording.localPath()), std::nullopt);
    register_::HistoryFilter filter;
    filter.station = QStringLiteral("43");
    const auto runs = std::get<0>(register_::history(local.database(), filter));
    QCOMPARE(runs.size(), 2);
    for (const register_::HistoryEntry &entry : runs) {
        QCOMPARE(entry.record.run, QStringLiteral("compare"));
        QCOMPARE(entry.record.result, QStringLiteral("differs"));
        QCOMPARE(entry.record.port, unit.path());
        QVERIFY(!entry.record.differences.isEmpty());
    }
    const QList<register_::Change> changed{{QStringLiteral("controlCentre1.number"),
                                            QStringLiteral("13800138000"),
                                            QStringLiteral("13700137000")}};
    QCOMPARE(runs[0].changes, changed);
    QVERIFY(runs[1].firstRead);

    // Unit history finds the unit on the open port by the station it answered with.
    f.window->toolsAction(QStringLiteral("UnitHistory"))->trigger();
    window::UnitHistoryDialog &history = f.window->unitHistory();
    QVERIFY(history.isVisible());
    QVERIFY2(history.heading()->text().startsWith(QStringLiteral("Station 043: 2 runs")),
             qPrintable(history.heading()->text()));
    QTableWidget *table = history.table();
    QCOMPARE(table->rowCount(), 2);
    const QString change = QStringLiteral("%1: 13800138000 -> 13700137000").arg(centreLabel());
    QCOMPARE(table->item(0, 4)->text(), change);
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("first read"));
    // Any two reads compared; one read alone says what it changed.
    table->selectAll();
    QVERIFY(history.changes()->toPlainText().endsWith(u'\n' + change));
    QVERIFY(!history.openButton()->isEnabled());
    table->clearSelection();
    table->selectRow(1);
    QCOMPARE(history.changes()->toPlainText(),
             QStringLiteral("The first read of this unit the register knows."));

    // The older read opened in the fields; the tooltip says when that unit was last read.
    history.openButton()->click();
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("043"));
    QCOMPARE(f.field(Control::Edit2)->text(), QStringLiteral("13800138000"));
    QTemporaryDir profiles;
    f.window->setFileChooser([&](const QString &, bool) {
        return profiles.filePath(QStringLiteral("unit-043.profile"));
    });
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    const QString tip = f.window->control(Control::ProfileName)->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("\nStation 043 was last read ")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral(" (compare, ")), qPrintable(tip));
}

void TestWindowRegister::readParameterRecordsWhatItBrought() {
    QTemporaryDir dir;
    window::RunRecording recording(dir.filePath(QStringLiteral("register.sqlite")));
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.window->setRunRecording(&recording);
    f.connectTo(unit.path());
    // The unit answers PARAMETER1; the operator stops the read-back before the rest.
    QTest::mouseClick(f.button(Control::Button1), Qt::LeftButton);
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER1"));
    unit.send(support::Parameter1);
    QTRY_COMPARE_WITH_TIMEOUT(f.field(Control::Edit1)->text(), QStringLiteral("017"), 3000);
    QTest::mouseClick(f.button(Control::SendAllStop), Qt::LeftButton);
    QCOMPARE(f.window->session().run(), RunKind::None);

    register_::LocalRegister local;
    QCOMPARE(local.open(recording.localPath()), std::nullopt);
    const auto runs = std::get<0>(register_::history(local.database(), {}));
    QCOMPARE(runs.size(), 1);
    const register_::Record record =
        *std::get<0>(register_::recordById(local.database(), runs.first().record.id));
    QCOMPARE(record.run, QStringLiteral("read-parameter"));
    QCOMPARE(record.result, QStringLiteral("stopped"));
    QCOMPARE(record.station, QStringLiteral("017"));
    // What PARAMETER1 brought, and nothing of the replies that never came.
    QVERIFY(record.settingsRead);
    QCOMPARE(record.settingsRead->text(Control::Edit2), QStringLiteral("12345678909"));
    QCOMPARE(record.settingsRead->text(Control::Edit14), std::nullopt);
}

void TestWindowRegister::teamAddressIsKeptWithoutPassword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // what the settings hold afterwards
    QTest::addColumn<QString>("refusal"); // a part of the words, "" when kept
    const QString before = QStringLiteral("postgresql://ana@office:5432/quorvex");
    QTest::newRow("an address") << QStringLiteral(" postgresql://bo@10.0.0.2:5433/units ")
                                << QStringLiteral("postgresql://bo@10.0.0.2:5433/units")
                                << QString();
    QTest::newRow("none: this computer only") << QString() << QString() << QString();
    QTest::newRow("a password is refused")
        << QStringLiteral("postgresql://ana:s3cret@office:5432/quorvex") << before
        << QStringLiteral("~/.pgpass");
    QTest::newRow("no address") << QStringLiteral("office") << before << QStringLiteral("Not kept");
}

void TestWindowRegister::teamAddressIsKeptWithoutPassword() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, refusal);
    WindowFixture f;
    const std::optional<QString> refused =
        window::RunRecording::keepTeamUrl(QStringLiteral("postgresql://ana@office:5432/quorvex"));
    QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
    f.window->toolsAction(QStringLiteral("Register"))->trigger();
    window::RegisterDialog &dialog = f.window->registerDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.urlField()->text(), QStringLiteral("postgresql://ana@office:5432/quorvex"));
    dialog.urlField()->setText(typed);
    dialog.accept();
    QCOMPARE(window::RunRecording::keptTeamUrl(), kept);
    QCOMPARE(dialog.isVisible(), !refusal.isEmpty());
    QVERIFY2(dialog.fault().contains(refusal), qPrintable(dialog.fault()));
    // No password anywhere in the settings.
    QSettings settings;
    for (const QString &key : settings.allKeys())
        QVERIFY(!settings.value(key).toString().contains(QStringLiteral("s3cret")));
    dialog.close();
}

QUORVEX_TEST_MAIN(TestWindowRegister)
#include "test_window_register.moc"
