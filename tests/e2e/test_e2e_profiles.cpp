// Site profiles against the simulated unit: Send all leaves the unit with exactly the profile's
// values, and Compare with unit marks exactly the settings the unit holds otherwise.
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "replies/decoders.h"
#include "support/sim_unit.h"
#include "support/window_fixture.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using quorvex::profile::Profile;
using support::SimUnit;

namespace {

constexpr int AnswerTimeout = 5000; // milliseconds; generous, the machine is shared and busy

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

// Presses a button and gives the unit's answer (the console, outside a read-back).
QByteArray answerTo(WindowFixture &f, Control button) {
    QSignalSpy chunks(&f.link, &quorvex::serial::SerialLink::receiveData);
    f.button(button)->click();
    if (!chunks.wait(AnswerTimeout))
        return "(no answer)";
    return f.console().toLatin1();
}

} // namespace

using quorvex::session::RunKind;

class TestE2eProfiles : public QObject {
    Q_OBJECT
private slots:
    void sendAllLeavesTheUnitWithTheProfile();
    void compareMarksWhatTheUnitHoldsOtherwise();
};

void TestE2eProfiles::sendAllLeavesTheUnitWithTheProfile() {
    SimUnit sim;
    WindowFixture f;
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
    qInfo("Send all: %d frames in %.1f s", result.sent, clock.elapsed() / 1000.0);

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
    WindowFixture f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    Profile wanted = quorvex::profile::startProfile();
    wanted.setText(Control::Edit1, QStringLiteral("001"));
    wanted.setText(Control::Edit14, QStringLiteral("11.5"));
    wanted.setIndex(Control::UPTIME1, 9);
    wanted.setIndex(Control::KG5OUT2, 1);
    QTemporaryDir dir;
    QVERIFY(!f.window->profiles().openProfile(saved(dir, wanted)));

    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 60000);
    QCOMPARE(f.window->profiles().marked(), (QList<Control>{Control::UPTIME1, Control::KG5OUT2}));
    QCOMPARE(f.window->statusLine()->text(), QStringLiteral("2 settings differ."));
    QCOMPARE(f.list(Control::UPTIME1)->toolTip(), QStringLiteral("profile: 1day, unit: 2hour"));
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(TestE2eProfiles)
#include "test_e2e_profiles.moc"
