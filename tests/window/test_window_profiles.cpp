// Site profiles in the window: open into the fields, save as, Send all on a real line with the
// test playing the unit, and the marks of a comparison.
#include "form/form_table.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "support/full_folder.h"
#include "support/pty_pair.h"
#include "support/window_fixture.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using quorvex::profile::Profile;
using quorvex::window::ProfileActions;

namespace {

// A site's profile: everything as the window starts after Connect, but a station, a control
// centre with its period, an alarm number and a row that differ.
Profile siteProfile() {
    Profile p = quorvex::profile::startProfile();
    p.setText(Control::Edit1, QStringLiteral("042"));
    p.setText(Control::Edit2, QStringLiteral("13800138000"));
    p.setIndex(Control::UPTIME1, 9); // "1day"
    p.setText(Control::Edit6, QStringLiteral("13911112222"));
    p.setIndex(Control::KG3CAI, 2); // "NC"
    p.setText(Control::Edit14, QStringLiteral("11.5"));
    p.setAlarmText(2, QString::fromUtf8("门磁报警 door"));
    return p;
}

QString write(QTemporaryDir &dir, const char *name, const QByteArray &bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestWindowProfiles : public QObject {
    Q_OBJECT
private slots:
    void openSetsTheFields();
    void badFileChangesNothing();
    void saveWritesTheFieldsWhole();
    void saveToFullFileSystemIsTold();
    void sendAllSendsEverySetButtonInOrder();
    void sendAllStops();
    void marksFollowTheComparisonAndGoWhenEdited();
};

void TestWindowProfiles::openSetsTheFields() {
    QTemporaryDir dir;
    const QString path =
        write(dir, "site-4.profile", quorvex::profile::writeProfile(siteProfile()));
    WindowFixture f;
    f.window->setFileChooser([&](const QString &, bool save) { return save ? QString() : path; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042"));
    QCOMPARE(f.list(Control::UPTIME1)->text(), QStringLiteral("1day"));
    QCOMPARE(f.list(Control::KG3CAI)->text(), QStringLiteral("NC"));
    QCOMPARE(f.field(Control::Edit6)->text(), QStringLiteral("13911112222"));
    QCOMPARE(f.field(Control::Edit4)->text(), QString()); // the clock is in no profile
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    QCOMPARE(name->text(), QStringLiteral("site-4.profile"));
    QVERIFY(name->toolTip().contains(path));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvex Setup Program"));
    // What the window holds is the profile again, alarm text included.
    QCOMPARE(f.window->profiles().windowProfile(), siteProfile());
}

void TestWindowProfiles::badFileChangesNothing() {
    QTemporaryDir dir;
    QByteArray bytes = quorvex::profile::writeProfile(siteProfile());
    bytes.replace("controlCentre1.uploadPeriod = 1day", "controlCentre1.uploadPeriod = 3hours");
    const QString path = write(dir, "typo.profile", bytes);
    WindowFixture f;
    const Profile before = f.window->profiles().windowProfile();
    f.window->setFileChooser([&](const QString &, bool) { return path; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().startsWith(path + QStringLiteral(", line ")),
             qPrintable(f.errors.first()));
    QVERIFY(f.errors.first().contains(QLatin1String("\"controlCentre1.uploadPeriod\" is "
                                                    "\"3hours\"")));
    QCOMPARE(f.window->profiles().windowProfile(), before);
    QVERIFY(qobject_cast<QLabel *>(f.window->control(Control::ProfileName))->text().isEmpty());
}

void TestWindowProfiles::saveWritesTheFieldsWhole() {
    QTemporaryDir dir;
    WindowFixture f;
    f.window->OpencomClick(); // Connect selects the upload periods: a whole window
    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    const QString path = dir.filePath(QStringLiteral("unit.profile"));
    f.window->setFileChooser([&](const QString &, bool save) { return save ? path : QString(); });
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const auto read = quorvex::profile::loadProfile(path);
    QVERIFY(std::holds_alternative<Profile>(read));
    QCOMPARE(std::get<Profile>(read), f.window->profiles().windowProfile());

    // A field the profile cannot hold: nothing is written, the old file stays whole.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    f.field(Control::Edit2)->setText(QStringLiteral("12%"));
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

// Save profile as... onto a full file system: the old profile stays whole, the operator is told,
// and the name beside the Tools menu does not claim a profile that was not saved.
void TestWindowProfiles::saveToFullFileSystemIsTold() {
    FullFolder folder;
    if (!folder.isValid())
        QSKIP("mounting a small tmpfs needs root");
    const QString path = folder.filePath(QStringLiteral("site.profile"));
    QCOMPARE(quorvex::profile::saveProfile(path, siteProfile()), std::nullopt);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    QVERIFY(folder.fill());

    WindowFixture f;
    f.window->OpencomClick();
    f.window->setFileChooser([&](const QString &, bool save) { return save ? path : QString(); });
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QCOMPARE(f.errors,
             QStringList{QStringLiteral("The profile cannot be saved to %1: No space left "
                                        "on device")
                             .arg(path)});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QVERIFY(qobject_cast<QLabel *>(f.window->control(Control::ProfileName))->text().isEmpty());
}

void TestWindowProfiles::sendAllSendsEverySetButtonInOrder() {
    PtyPair unit;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QVERIFY(f.link.isOpen());
    const Profile site = siteProfile();
    QTemporaryDir dir;
    const QString path = write(dir, "site.profile", quorvex::profile::writeProfile(site));
    QVERIFY(!f.window->profiles().openProfile(path));

    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QVERIFY(f.window->profiles().sending());
    QVERIFY(f.window->findChild<QProgressBar *>(QStringLiteral("ReadProgress"))
                ->isVisibleTo(f.window.get()));
    // The unit answers every frame but CTR2, which it lets time out.
    const auto commands = quorvex::profile::commandsFor(site, std::nullopt);
    for (const auto &command : commands) {
        const QByteArray frame = quorvex::protocol::assembleFrame("qbxt", command.command);
        QCOMPARE(unit.receive(frame.size(), 4000), frame);
        QTRY_VERIFY(f.window->control(Control::ReadProgressLabel)->isVisibleTo(f.window.get()));
        if (command.name != QLatin1String("CTR2"))
            unit.send(command.name.toLatin1() + " OK");
    }
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->profiles().sending(), 3000);
    QCOMPARE(f.window->profiles().lastSendAll()->unanswered, QStringList{"CTR2"});
    QCOMPARE(f.window->statusLine()->text(),
             f.window->profiles().lastSendAll()->summary());     // where the progress showed
    QVERIFY(f.console().endsWith(QLatin1String("ALM3TEXT OK"))); // replies in the console
    QCOMPARE(unit.drain(300), QByteArray());
}

void TestWindowProfiles::sendAllStops() {
    PtyPair unit;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    f.window->toolsAction(QStringLiteral("SetClock"))->setChecked(true);
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QVERIFY(unit.receive(16).startsWith("PWD:qbxt,SN:017%"));
    unit.send("SN OK");
    QVERIFY(unit.receive(20, 3000).startsWith("PWD:qbxt,TIME:")); // the computer's time
    QPushButton *stop = f.button(Control::SendAllStop);
    QVERIFY(stop->isVisibleTo(f.window.get()));
    stop->click();
    QVERIFY(!f.window->profiles().sending());
    QVERIFY(!stop->isVisibleTo(f.window.get()));
    QCOMPARE(unit.drain(2500), QByteArray()); // nothing more, not even after the timeout
    QVERIFY(f.window->profiles().lastSendAll()->stopped);
}

void TestWindowProfiles::marksFollowTheComparisonAndGoWhenEdited() {
    // The read-back of a comparison, driven by hand: the unit answers with these replies.
    PtyPair unit;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTemporaryDir dir;
    const Profile site = siteProfile();
    QVERIFY(!f.window->profiles().openProfile(
        write(dir, "site.profile", quorvex::profile::writeProfile(site))));
    QVERIFY(!f.window->profiles().compareWithUnit());
    QVERIFY(f.window->profiles().comparing());

    // The unit holds the site's values but station 043, upload period 2hour and KG3CAI "NP".
    const QByteArray p1 = "SN:043,TIM:06/11/02 17:20;F1:13800138000,05;F2:,05;C1:13911112222,1;"
                          "C2:NUL,0;C3:NUL,0;C4:NUL,0";
    const QByteArray p2 = "VL:11.5,R:11,0000,000;A1:[5.000,1.000,1,5.000,00000]R:11,0000,000;"
                          "A2:[5.000,1.000,1,5.000,00000]R:11,0000,000;K1:1,R:11,0000,000";
    const QByteArray p3 = "K2:1,R:11,0000,000;K3:1,R:11,0000,000;K4:1,R:11,0000,000;"
                          "K5:1,R:11,0000,000;K6:1,R:11,0000,000;K7:1,R:11,0000,000;"
                          "K8:1,R:11,0000,000;OTY:0000,0000,0000";
    for (const QByteArray &reply : {p1, p2, p3}) {
        f.window->Comm1ReceiveData(reply);
        f.window->Timer2Timer();
        for (int tick = 0; tick < 2; ++tick)
            f.window->Timer1Timer();
    }
    while (f.window->sequencer().running()) // the text requests, unanswered
        f.window->Timer1Timer();
    QVERIFY(!f.window->profiles().comparing());
    QCOMPARE(f.window->profiles().marked(),
             (QList<Control>{Control::Edit1, Control::UPTIME1, Control::KG3CAI}));
    QCOMPARE(f.window->statusLine()->text(), QStringLiteral("3 settings differ."));
    QCOMPARE(f.field(Control::Edit1)->toolTip(), QStringLiteral("profile: 042, unit: 043"));
    QCOMPARE(f.window->findChildren<QFrame *>(QStringLiteral("DifferenceMark")).size(), 3);

    // Editing a field clears its mark, and gives back its own tooltip.
    const QString ownTip = quorvex::form::formRow(Control::KG3CAI)->toolTip;
    f.list(Control::KG3CAI)->setItemIndex(2);
    QCOMPARE(f.window->profiles().marked(), (QList<Control>{Control::Edit1, Control::UPTIME1}));
    QCOMPARE(f.list(Control::KG3CAI)->toolTip(), ownTip);
    QCOMPARE(f.window->findChildren<QFrame *>(QStringLiteral("DifferenceMark")).size(), 2);
}

QTEST_MAIN(TestWindowProfiles)
#include "test_window_profiles.moc"
