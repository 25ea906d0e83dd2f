// Site profiles against the simulated unit: Send all leaves the unit with exactly the profile's
// values, and Compare with unit marks exactly the settings the unit holds otherwise.
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "replies/decoders.h"
#include "support/fast_pacing.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/differences_dialog.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using quorvex::profile::Profile;
using quorvex::session::RunKind;
using support::SimUnit;

namespace {

using support::AnswerTimeout;

// A window at the tests' pace on a line that ends its chunks at quorvex's silence (the simulated
// unit's replies come whole). The unit's time to answer, which a unit that answers never waits
// out, stays the production's: the simulated unit is a program of its own on a shared machine.
struct FastWindow : WindowFixture {
    FastWindow() : WindowFixture(pacing(), support::FastSilenceMs) {}
    static quorvex::session::Pacing pacing() {
        quorvex::session::Pacing pacing = support::fastPacing();
        pacing.commandReply = quorvex::session::Pacing{}.commandReply;
        pacing.readReply = quorvex::session::Pacing{}.readReply;
        return pacing;
    }
};

// A site's whole configuration, every group of settings away from the factory's.
Profile siteProfile() {
    Profile p = quorvex::profile::startProfile();
    p.setText(Control::Edit1, QStringLiteral("042"));
    p.setText(Control::Edit2, QStringLiteral("13800138000"));
    p.setIndex(Control::UPTIME1, 3);
    p.setText(Control::Edit3, QStringLiteral("02167891234"));
    p.setIndex(Control::UPTIME2, 13);
    p.setText(Control::Edit6, QStringLiteral("13911112222"));
    p.setText(Control::Edit9, QStringLiteral("110"));
    p.setText(Control::Edit18, QStringLiteral("4.500"));
    p.setIndex(Control::AD1BAOJEN, 0);
    p.setText(Control::Edit25, QStringLiteral("2.500"));
    p.setText(Control::Edit14, QStringLiteral("10.8"));
    p.setText(Control::Edit11, QStringLiteral("0120"));
    for (int row = 1; row <= quorvex::form::AlarmRowCount; ++row)
        p.setIndex(quorvex::form::alarmList(row, quorvex::form::AlarmColumn::BJIN2), row % 4);
    p.setIndex(Control::KG4CAI, 3);
    p.setAlarmText(2, QString::fromUtf8("门磁报警 door"));
    return p;
}

QString saved(QTemporaryDir &dir, const Profile &p) {
    const QString path = dir.filePath(QStringLiteral("site.profile"));
    if (const auto error = quorvex::profile::saveProfile(path, p))
        qFatal("%s", qPrintable(*error));
    return path;
}

// Triggers a Tools action and waits for the run it starts to end.
void runTool(WindowFixture &f, const char *action) {
    f.window->toolsAction(QLatin1String(action))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
}

// A window on the unit with the site's profile open, sent whole to the unit.
void sendSite(WindowFixture &f, const SimUnit &sim, QTemporaryDir &dir) {
    f.window->timer1()->stop();
    f.connectTo(sim.path());
    QVERIFY(!f.window->profiles().openProfile(saved(dir, siteProfile())));
    runTool(f, "SendAll");
}

// Presses a button and gives the unit's answer (the console, outside a read-back).
QByteArray answerTo(WindowFixture &f, Control button) {
    QSignalSpy chunks(&f.link, &quorvex::serial::SerialLink::receiveData);
    f.button(button)->click();
    if (!chunks.wait(AnswerTimeout))
        return "(no answer)";
    return f.console().toLatin1();
}

// The frames of SET commands in a part of the unit's log (no parameter or text request).
QList<QByteArray> setFrames(const QByteArray &log) {
    QList<QByteArray> frames;
    for (const QByteArray &line : log.split('\n')) {
        if (line.contains("quorvex-sim: frame") && !line.contains("PARAMETER") &&
            !line.contains("TEXT%"))
            frames << line;
    }
    return frames;
}

// The frames the unit has handled so far.
qsizetype framesHandled(SimUnit &sim) {
    return sim.log().count("quorvex-sim: frame");
}

} // namespace

class TestE2eProfiles : public QObject {
    Q_OBJECT
private slots:
    void sendAllLeavesTheUnitWithTheProfile();
    void compareMarksWhatTheUnitHoldsOtherwise();
    void compareThenSendAllSendsTheWindowsValues();
    void openEditSendAllCompareFindsNoDifference();
    void differencesAreSentOrTaken();
    void textsGoFromOneUnitToTheNextThroughTheWindow();
    void sendAllStopsAtTheFirstRefusal_data();
    void sendAllStopsAtTheFirstRefusal();
    void readingAnotherUnitLeavesTheProfileAlone();
    void stopThenCompareTakesNothingFromALateReply();
};

void TestE2eProfiles::sendAllLeavesTheUnitWithTheProfile() {
    SimUnit sim;
    FastWindow f;
    f.window->timer1()->stop(); // no read-back requests in between
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    QTemporaryDir dir;
    const Profile site = siteProfile();
    QVERIFY(!f.window->profiles().openProfile(saved(dir, site)));

    QElapsedTimer clock;
    clock.start();
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    const auto result = f.window->session().lastSendAll()->result;
    QCOMPARE(result.total, 22); // 21 SET buttons and the one alarm text
    QCOMPARE(result.unanswered, QStringList());
    qInfo("Send all, checked: %d frames and the read in %.1f s", result.sent,
          clock.elapsed() / 1000.0);
    QCOMPARE(f.result(), QStringLiteral("22 commands sent; the unit holds every setting sent."));

    // What the unit now reports (each reply replaces the console), read into a profile as the
    // read-back does.
    Profile unit;
    unit.apply(quorvex::replies::decodeParameter1(answerTo(f, Control::PARAMER1)).writes);
    unit.apply(quorvex::replies::decodeParameter2(answerTo(f, Control::PARAMER2)).writes);
    unit.apply(quorvex::replies::decodeParameter3(answerTo(f, Control::PARAMER3)).writes);
    for (const auto &difference : quorvex::profile::compare(site, unit))
        QVERIFY2(!difference.unitKnown,
                 qPrintable(difference.key + ": unit " + difference.unitText));
    f.list(Control::CHBJIN)->setItemIndex(2);
    answerTo(f, Control::READTEXT);
    QVERIFY2(f.console().endsWith(QString::fromUtf8("ALM3TEXT:门磁报警 door")),
             qPrintable(f.console()));
}

void TestE2eProfiles::compareMarksWhatTheUnitHoldsOtherwise() {
    // A unit fresh from the factory, and a profile of such a unit with two settings changed.
    SimUnit sim;
    FastWindow f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    Profile wanted = quorvex::profile::startProfile();
    wanted.setText(Control::Edit1, QStringLiteral("001"));
    wanted.setText(Control::Edit14, QStringLiteral("11.5"));
    wanted.setIndex(Control::UPTIME1, 9);
    wanted.setIndex(Control::KG5OUT2, 1);
    QTemporaryDir dir;
    QVERIFY(!f.window->profiles().openProfile(saved(dir, wanted)));

    QElapsedTimer clock;
    clock.start();
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    qInfo("Compare with unit: %.1f s", clock.elapsed() / 1000.0);
    QCOMPARE(f.window->profiles().marked(), (QList<Control>{Control::UPTIME1, Control::KG5OUT2}));
    QCOMPARE(f.result(), QStringLiteral("2 settings differ."));
    QCOMPARE(f.list(Control::UPTIME1)->toolTip(),
             QStringLiteral("Control Centre #1 Upload Period: window 1day, unit 2hour"));
    QVERIFY(f.errors.isEmpty());
}

// The unit holds other values than the window; Compare marks them and leaves the fields alone;
// Send all then puts the window's values into the unit, and the marks go.
void TestE2eProfiles::compareThenSendAllSendsTheWindowsValues() {
    SimUnit sim;
    FastWindow f;
    QTemporaryDir dir;
    sendSite(f, sim, dir);
    // The unit's station and relay delay are changed behind the window's back.
    f.field(Control::Edit1)->setText(QStringLiteral("099"));
    f.window->ENTER1Click();
    f.field(Control::Edit11)->setText(QStringLiteral("0777"));
    f.window->Button3Click();
    QTRY_VERIFY_WITH_TIMEOUT(sim.log().contains("OUT2DLAY:0777"), AnswerTimeout);
    f.field(Control::Edit1)->setText(QStringLiteral("042"));
    f.field(Control::Edit11)->setText(QStringLiteral("0120"));

    runTool(f, "Compare");
    QCOMPARE(f.window->profiles().marked(), (QList<Control>{Control::Edit1, Control::Edit11}));
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042")); // the window's, still
    QVERIFY(f.window->differences().isVisible());

    runTool(f, "SendAll");
    QVERIFY(f.window->profiles().marked().isEmpty()); // what Send all sent is in the unit
    const QByteArray log = sim.log();
    QVERIFY(log.lastIndexOf("SN:042") > log.lastIndexOf("SN:099"));
    QVERIFY(log.lastIndexOf("OUT2DLAY:0120") > log.lastIndexOf("OUT2DLAY:0777"));
    runTool(f, "Compare");
    QCOMPARE(f.result(), QStringLiteral("No setting differs."));
    QVERIFY(f.errors.isEmpty());
}

// The list of differences: "Send these 2 to the unit" sends just the commands that carry them;
// after another change, "Take the unit's values" fills the fields from the unit.
void TestE2eProfiles::differencesAreSentOrTaken() {
    SimUnit sim;
    FastWindow f;
    QTemporaryDir dir;
    sendSite(f, sim, dir);
    const auto compare = [&f] { runTool(f, "Compare"); };

    f.field(Control::Edit1)->setText(QStringLiteral("051"));
    f.list(Control::KG4CAI)->setItemIndex(1);
    compare();
    auto &list = f.window->differences();
    QCOMPARE(list.table()->rowCount(), 2);
    QCOMPARE(list.table()->item(0, 0)->text(), QStringLiteral("Station NO."));
    QCOMPARE(list.table()->item(0, 1)->text(), QStringLiteral("051"));
    QCOMPARE(list.table()->item(0, 2)->text(), QStringLiteral("042"));
    QCOMPARE(list.sendButton()->text(), QStringLiteral("Send these 2 to the unit"));
    const qsizetype before = sim.log().size();
    list.sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    // The two commands, then the read that checks them.
    const QList<QByteArray> frames = setFrames(sim.log().mid(before));
    QCOMPARE(frames.size(), 2);
    QVERIFY(frames[0].contains("SN:051") && frames[1].contains("ALMLEVEL4:1,"));
    QCOMPARE(f.result(), QStringLiteral("2 commands sent; the unit holds every setting sent."));
    compare();
    QCOMPARE(f.result(), QStringLiteral("No setting differs."));

    f.field(Control::Edit14)->setText(QStringLiteral("12.0"));
    compare();
    list.takeButton()->click();
    QCOMPARE(f.field(Control::Edit14)->text(), QStringLiteral("10.8")); // the unit's
    QVERIFY(f.window->profiles().marked().isEmpty());
}

// As the README tells it: open a site's profile, type the next station, Send all, Compare.
void TestE2eProfiles::openEditSendAllCompareFindsNoDifference() {
    SimUnit sim;
    FastWindow f;
    f.window->timer1()->stop();
    f.connectTo(sim.path());
    QTemporaryDir dir;
    QVERIFY(!f.window->profiles().openProfile(saved(dir, siteProfile())));
    f.field(Control::Edit1)->setText(QStringLiteral("043"));
    runTool(f, "SendAll");
    runTool(f, "Compare");
    QCOMPARE(f.result(), QStringLiteral("No setting differs."));
    QVERIFY(f.window->profiles().marked().isEmpty());
}

// Unit A's Chinese alarm text comes back with "Read  parameter", goes into the profile saved from
// the window, and with Send all into unit B, byte for byte in the unit's code page.
void TestE2eProfiles::textsGoFromOneUnitToTheNextThroughTheWindow() {
    const QString text = QString::fromUtf8("门磁报警 door");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.profile"));
    {
        SimUnit a;
        FastWindow f;
        f.window->timer1()->stop();
        f.connectTo(a.path());
        f.list(Control::CHBJIN)->setItemIndex(0);
        f.field(Control::Edit5)->setText(text);
        f.window->SETTEXTClick();
        QTRY_VERIFY_WITH_TIMEOUT(f.console().contains("ALM1TEXT OK"), AnswerTimeout);
        f.field(Control::Edit5)->clear();
        f.window->Button1Click();
        QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
        f.window->setFileChooser([&](const QString &, bool) { return path; });
        f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
    }
    const auto loaded = quorvex::profile::loadProfile(path);
    QCOMPARE(std::get<Profile>(loaded).alarmText(0), std::optional(text));

    SimUnit b;
    FastWindow f;
    f.window->timer1()->stop();
    f.connectTo(b.path());
    QVERIFY(!f.window->profiles().openProfile(path));
    runTool(f, "SendAll");
    QVERIFY2(b.log().contains("ALM1TEXT:\\xc3\\xc5\\xb4\\xc5\\xb1\\xa8\\xbe\\xaf door#%"),
             b.log().constData());
}

// A unit that refuses: Send all stops at the first refusal, says which command and in the unit's
// words, names the access password when that is what it refused, and never says "answered".
void TestE2eProfiles::sendAllStopsAtTheFirstRefusal_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("error");
    QTest::newRow("another access password")
        << QStringList{"--password", "other"} << "SN"
        << "Send all stopped at SN: the unit refused it with 'PASSWORD ERROR'; nothing more was "
           "sent. The unit expects another access password (Tools > Access password...)";
    QTest::newRow("one command refused")
        << QStringList{"--answer", "POWVL:=ERROR"} << "POWVL"
        << "Send all stopped at POWVL: the unit refused it with 'ERROR'; nothing more was sent";
}

void TestE2eProfiles::sendAllStopsAtTheFirstRefusal() {
    QFETCH(QStringList, options);
    QFETCH(QString, refused);
    QFETCH(QString, error);
    SimUnit sim(options);
    FastWindow f;
    QTemporaryDir dir;
    sendSite(f, sim, dir);
    QCOMPARE(f.errors, QStringList{error});
    const QString status = f.result();
    QCOMPARE(status, QStringLiteral("Send all stopped at %1: the unit refused it.").arg(refused));
    // Up to the refused command and no further: no other command, no read.
    const auto commands = quorvex::profile::commandsFor(siteProfile(), std::nullopt);
    qsizetype at = 0;
    while (at < commands.size() && commands[at].name != refused)
        ++at;
    QTest::qWait(300);
    QCOMPARE(framesHandled(sim), at + 1);
    QCOMPARE(f.window->session().lastSendAll()->result.refused->command, refused);
    QVERIFY(!f.window->differences().isVisible());
}

// Unit C (station 001) is read with siteA's profile open (station 042): the profile is detached,
// Send all offers the window's values, and closing leaves the file as it was.
void TestE2eProfiles::readingAnotherUnitLeavesTheProfileAlone() {
    SimUnit sim;
    FastWindow f;
    f.window->timer1()->start();
    f.connectTo(sim.path());
    QTemporaryDir dir;
    const QString path = saved(dir, siteProfile());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    f.window->openProfileFile(path);
    f.window->Button1Click();
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("001"));
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    QCOMPARE(name->text(), QStringLiteral("site.profile (detached)"));

    f.field(Control::Edit14)->setText(QStringLiteral("11.5")); // no blank setting
    f.field(Control::Edit11)->setText(QStringLiteral("0003"));
    runTool(f, "SendAll");
    QCOMPARE(f.questions.size(), 1);
    QVERIFY2(f.questions.first().startsWith(QLatin1String("Send 32 settings of the window to ")),
             qPrintable(f.questions.first()));
    QCOMPARE(f.result(), QStringLiteral("32 commands sent; the unit holds every setting sent."));
    f.window->show();
    QVERIFY(f.window->close());
    QCOMPARE(f.questions.size(), 1); // nothing asked about saving unit C into siteA's profile
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
}

// Send all is stopped while the unit still owes CTR2's answer; Compare follows at once. The
// "CTR2 OK" that arrives after PARAMETER1 went out is no part of its reply: no field, no row of
// the list and no value taken from the unit comes from it.
void TestE2eProfiles::stopThenCompareTakesNothingFromALateReply() {
    SimUnit sim({QStringLiteral("--delay"), QStringLiteral("300")});
    FastWindow f;
    f.window->timer1()->stop();
    f.connectTo(sim.path());
    QTemporaryDir dir;
    QVERIFY(!f.window->profiles().openProfile(saved(dir, siteProfile())));
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->session().progress() &&
                                 f.window->session().progress()->text.endsWith(u": CTR2"),
                             AnswerTimeout);
    f.button(Control::SendAllStop)->click();
    QCOMPARE(f.window->session().run(), RunKind::None);
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    QVERIFY(sim.log().contains("CTR2:"));

    const auto &lastRead = f.window->session().lastRead();
    QVERIFY(lastRead);
    auto &list = f.window->differences();
    if (!lastRead->whole()) { // a read that could not tell is no list
        QVERIFY(!list.isVisible());
        return;
    }
    // SN went before the Stop: the unit's station is the site's.
    QCOMPARE(lastRead->profile.text(Control::Edit1), std::optional(QStringLiteral("042")));
    QVERIFY(list.isVisible()); // the alarm rows were never sent
    for (int row = 0; row < list.table()->rowCount(); ++row)
        QVERIFY2(!list.table()->item(row, 2)->text().contains(QLatin1String("OK")),
                 qPrintable(list.table()->item(row, 2)->text()));
    list.takeButton()->click();
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042"));
}

QUORVEX_TEST_MAIN(TestE2eProfiles)
#include "test_e2e_profiles.moc"
