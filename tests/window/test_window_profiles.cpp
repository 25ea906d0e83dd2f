// Site profiles in the window: open into the fields, save as, Send all on a real line with the
// test playing the unit, and the marks of a comparison.
#include "form/form_table.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "support/fast_pacing.h"
#include "support/full_folder.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/text_reads.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"
#include "window/differences_dialog.h"
#include "window/file_choice.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quorvex::profile::Profile;
using quorvex::session::RunKind;
using quorvex::window::ProfileActions;

Q_DECLARE_METATYPE(quorvex::window::FileKind)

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

// The test replies with the heads the unit starts each with ("SN:", "VL:", "K2:").
QList<QByteArray> wholeReplies() {
    return {"SN:" + support::Parameter1.mid(3), "VL:" + support::Parameter2.mid(3),
            "K2:" + support::Parameter3.mid(3)};
}

// Plays the unit for a read of its settings, until the read has ended: the three parameter
// replies given, every alarm text reported empty but those given (a reply as it comes, marker or
// none), each time it is asked for. Returns a frame that came after the read, if one did.
QByteArray answerRead(PtyPair &unit, const quorvex::session::UnitSession &session,
                      const QList<QByteArray> &parameterReplies,
                      const QHash<int, QByteArray> &textReplies = {}) {
    for (const QByteArray &reply : parameterReplies) {
        if (!unit.receiveFrame().contains("PARAMETER"))
            return {};
        unit.send(reply);
    }
    return support::answerTextReads(
               unit, [&] { return session.run() != RunKind::ReadUnit; },
               [&](int source) -> std::optional<QByteArray> {
                   return textReplies.value(source, quorvex::replies::alarmTextMarker(source));
               })
        .next;
}

// A unit that holds the site's values but station 043, upload period 2hour and KG3CAI "NP".
const QByteArray SiteButThreeP1 =
    "SN:043,TIM:06/11/02 17:20;F1:13800138000,05;F2:,05;C1:13911112222,1;C2:NUL,0;C3:NUL,0;"
    "C4:NUL,0";
const QByteArray SiteButThreeP2 =
    "VL:11.5,R:11,0000,000;A1:[5.000,1.000,1,5.000,00000]R:11,0000,000;"
    "A2:[5.000,1.000,1,5.000,00000]R:11,0000,000;K1:1,R:11,0000,000";
const QByteArray SiteButThreeP3 =
    "K2:1,R:11,0000,000;K3:1,R:11,0000,000;K4:1,R:11,0000,000;K5:1,R:11,0000,000;"
    "K6:1,R:11,0000,000;K7:1,R:11,0000,000;K8:1,R:11,0000,000;OTY:0000,0000,0000";

} // namespace

class TestWindowProfiles : public QObject {
    Q_OBJECT
private slots:
    void openSetsTheFields();
    void gbkProfileOpensAndIsSaid();
    void badFileChangesNothing();
    void saveWritesTheFieldsWhole();
    void saveToFullFileSystemIsTold();
    void sendAllSendsEverySetButtonInOrder();
    void sendAllStops();
    void marksFollowTheComparisonAndGoWhenEdited();
    void blankSettingsAreAskedAboutOrRefused();
    void fileRequests_data();
    void fileRequests();
    void dialogsRememberTheFolderAndRecentProfiles();
    void closingAsksWhenTheFieldsDiffer_data();
    void closingAsksWhenTheFieldsDiffer();
    void runsDoNotMixOnTheLine();
    void readBackStops();
    void sendAllAsksOnce();
    void marksGoWithANewReadOrPort();
    void setOfAnSmsTextIsTheTextTheWindowKnows();
    void sendAllWaitsForReadParameter();
    void stopDuringReadBackKeepsTheTexts();
    void anotherPortDetachesTheProfile();
    void saveWritesToTheOpenProfileAndOpeningAsksFirst();
    void portLostDuringCompareEndsItBeforeTelling();
    void checkThatReadsNothingSaysSo_data();
    void checkThatReadsNothingSaysSo();
    void connectKeepsTheOpenProfile_data();
    void connectKeepsTheOpenProfile();
    void profileStateIsInSight();
    void statusLineIsNeverStale();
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

// A profile a Chinese desktop's editor saved in its "ANSI" code page (GBK) opens, and the status
// line says how it was read; the same profile in UTF-8 says nothing of it.
void TestWindowProfiles::gbkProfileOpensAndIsSaid() {
    QTemporaryDir dir;
    const QByteArray utf8 = quorvex::profile::writeProfile(siteProfile());
    const QString gbkPath =
        write(dir, "gbk.profile", quorvex::protocol::toWire(QString::fromUtf8(utf8)));
    QVERIFY(gbkPath.size() &&
            !QByteArrayView(quorvex::protocol::toWire(QString::fromUtf8(utf8))).isValidUtf8());
    WindowFixture f;
    f.window->openProfileFile(gbkPath);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.window->profiles().windowProfile(), siteProfile());
    QVERIFY2(f.window->statusLine()->text().contains(
                 QStringLiteral("gbk.profile was read as GBK text; saving writes UTF-8.")),
             qPrintable(f.window->statusLine()->text()));
    const QString utf8Path = write(dir, "utf8.profile", utf8);
    WindowFixture plain;
    plain.window->openProfileFile(utf8Path);
    QVERIFY(!plain.window->statusLine()->text().contains(QLatin1String("GBK")));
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
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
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
    f.field(Control::Edit1)->setText(QStringLiteral("017")); // no blank setting to ask about
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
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
    // The unit's answers come as soon as each frame is taken, but a busy machine may hold this
    // process longer than the tests' short reply time: the command's reply time is the window's.
    quorvex::session::Pacing pacing = support::fastPacing();
    pacing.commandReply = quorvex::session::Pacing{}.commandReply;
    WindowFixture f(pacing, support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QVERIFY(f.link.isOpen());
    const Profile site = siteProfile();
    QTemporaryDir dir;
    const QString path = write(dir, "site.profile", quorvex::profile::writeProfile(site));
    QVERIFY(!f.window->profiles().openProfile(path));

    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::SendAll);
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
    QTRY_VERIFY(f.console().endsWith(QLatin1String("ALM3TEXT OK"))); // replies in the console

    // Then the unit is read at its own pace and compared with what was sent. It said OK to
    // everything, but holds three settings otherwise, and reports IN3's text with no marker.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::ReadUnit, 3000);
    answerRead(unit, f.window->session(), {SiteButThreeP1, SiteButThreeP2, SiteButThreeP3},
               {{2, "door"}});
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 5000);
    QCOMPARE(f.window->session().lastSendAll()->result.unanswered, QStringList{"CTR2"});
    QCOMPARE(f.window->statusLine()->text(), // where the progress showed, after the port
             unit.path() + QStringLiteral(": open · 22 commands sent, no reply to CTR2; 3 "
                                          "settings not held; 1 alarm text not checked."));
    auto &list = f.window->differences();
    QVERIFY(list.isVisible());
    QCOMPARE(list.windowTitle(), QStringLiteral("Send all: what the unit does not hold"));
    QStringList rows;
    for (int row = 0; row < list.table()->rowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(list.table()->item(row, 0)->text(), list.table()->item(row, 1)->text(),
                         list.table()->item(row, 2)->text());
    // By the window's labels, the profile's key in each row's tooltip.
    QCOMPARE(rows, (QStringList{"Station NO.|042|043", "Control Centre #1 Upload Period|1day|2hour",
                                "Alarm 3 Triggered by|NC|NP",
                                QString::fromUtf8("SMS Text IN3|门磁报警 door|(not checked: no "
                                                  "marker in its reply)")}));
    QCOMPARE(list.table()->item(2, 0)->toolTip(), QStringLiteral("alarmRow3.trigger"));
    QCOMPARE(f.field(Control::Edit1)->toolTip(),
             QStringLiteral("Station NO.: sent 042, the unit holds 043"));
    QCOMPARE(f.window->profiles().marked(),
             (QList<Control>{Control::Edit1, Control::UPTIME1, Control::KG3CAI}));
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042")); // the window's, still
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(unit.drain(300), QByteArray());
}

void TestWindowProfiles::sendAllStops() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
    f.window->toolsAction(QStringLiteral("SetClock"))->setChecked(true);
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QVERIFY(unit.receive(16).startsWith("PWD:qbxt,SN:017%"));
    unit.send("SN OK");
    QVERIFY(unit.receive(20, 3000).startsWith("PWD:qbxt,TIME:")); // the computer's time
    QPushButton *stop = f.button(Control::SendAllStop);
    QVERIFY(stop->isVisibleTo(f.window.get()));
    stop->click();
    QCOMPARE(f.window->session().run(), RunKind::None);
    QVERIFY(!stop->isVisibleTo(f.window.get()));
    // Nothing more, not even after the time the unit had to answer.
    QCOMPARE(unit.drain(f.window->session().pacing().commandReply + 500), QByteArray());
    QVERIFY(f.window->session().lastSendAll()->result.stopped);
}

void TestWindowProfiles::marksFollowTheComparisonAndGoWhenEdited() {
    // The comparison reads the unit at the tests' pace; the unit answers with these replies.
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTemporaryDir dir;
    const Profile site = siteProfile();
    QVERIFY(!f.window->profiles().openProfile(
        write(dir, "site.profile", quorvex::profile::writeProfile(site))));
    f.field(Control::Edit2)->setText(QStringLiteral("13800000000")); // the window's own value
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);

    answerRead(unit, f.window->session(), {SiteButThreeP1, SiteButThreeP2, SiteButThreeP3});
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
    // The fields keep the window's values; the marks say where the unit differs.
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042"));
    QCOMPARE(f.field(Control::Edit2)->text(), QStringLiteral("13800000000"));
    // The window against the unit: the site's three, the number typed after the opening, and
    // the profile's SMS text for IN3, which the unit reports empty.
    QCOMPARE(f.window->profiles().marked(),
             (QList<Control>{Control::Edit1, Control::Edit2, Control::UPTIME1, Control::KG3CAI,
                             Control::Edit5}));
    QCOMPARE(f.result(), QStringLiteral("5 settings differ."));
    QCOMPARE(f.field(Control::Edit1)->toolTip(),
             QStringLiteral("Station NO.: window 042, unit 043"));
    QCOMPARE(f.window->findChildren<QFrame *>(QStringLiteral("DifferenceMark")).size(), 5);

    // Editing a field clears its mark, and gives back its own tooltip.
    const QString ownTip = quorvex::form::formRow(Control::KG3CAI)->toolTip;
    f.list(Control::KG3CAI)->setItemIndex(f.list(Control::KG3CAI)->itemIndex() == 0 ? 1 : 0);
    QCOMPARE(f.window->profiles().marked(),
             (QList<Control>{Control::Edit1, Control::Edit2, Control::UPTIME1, Control::Edit5}));
    QCOMPARE(f.list(Control::KG3CAI)->toolTip(), ownTip);
    QCOMPARE(f.window->findChildren<QFrame *>(QStringLiteral("DifferenceMark")).size(), 4);
}

// A fresh window holds a blank station and threshold: a unit sent them would end with station
// 000 and threshold 0000. Saving asks first; opening such a file and Send all refuse it.
void TestWindowProfiles::blankSettingsAreAskedAboutOrRefused() {
    PtyPair unit;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fresh.profile"));
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->setFileChooser([&](const QString &, bool) { return path; });
    const QString blank = QStringLiteral("\"station\" and \"supplyThreshold\" are blank, and the "
                                         "unit would take them as zeros");

    f.answer = QMessageBox::No;
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QCOMPARE(f.questions, QStringList{blank + ". Save the profile all the same?"});
    QVERIFY(!QFile::exists(path));
    f.answer = QMessageBox::Yes;
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QVERIFY(QFile::exists(path));
    QVERIFY(f.errors.isEmpty());

    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.errors, QStringList{"Send all sends nothing: " + blank});
    QCOMPARE(f.window->session().run(), RunKind::None);
    QCOMPARE(unit.drain(300), QByteArray());

    // Opened in another window, the file changes no field.
    WindowFixture other;
    other.field(Control::Edit2)->setText(QStringLiteral("110"));
    other.window->setFileChooser([&](const QString &, bool) { return path; });
    other.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QCOMPARE(other.errors, QStringList{path + ": " + blank + "; the profile was not opened"});
    QCOMPARE(other.field(Control::Edit2)->text(), QStringLiteral("110"));
    QVERIFY(!other.window->profiles().hasProfile());
}

// What each dialog offers: a filter with the profile's extension, a name with the station and the
// date, and the folder last used (the working folder until one was).
void TestWindowProfiles::fileRequests_data() {
    using quorvex::window::FileKind;
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    const QString profiles = QStringLiteral("Site profiles (*.profile);;All files (*)");
    QTest::newRow("save") << FileKind::SaveProfile << "017" << profiles << "profile"
                          << "station-017-2026-12-16.profile";
    QTest::newRow("save, no station yet") << FileKind::SaveProfile << "" << profiles << "profile"
                                          << "site-2026-12-16.profile";
    QTest::newRow("save, a station no file name should hold")
        << FileKind::SaveProfile << "../1" << profiles << "profile"
        << "site-2026-12-16.profile";
    QTest::newRow("open") << FileKind::OpenProfile << "017" << profiles << "profile"
                          << "";
    QTest::newRow("log") << FileKind::SessionLog << "017"
                         << "Session logs (*.log);;All files (*)"
                         << "log"
                         << "station-017-2026-12-16.log";
}

void TestWindowProfiles::fileRequests() {
    using quorvex::window::FileKind;
    QFETCH(FileKind, kind);
    QFETCH(QString, station);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const auto request =
        quorvex::window::fileRequest(kind, station, QDate(2026, 12, 16), dir.path());
    QCOMPARE(request.filter, filter);
    QCOMPARE(request.suffix, suffix);
    QCOMPARE(request.suggestedName, name);
    QCOMPARE(request.folder, dir.path());
    QCOMPARE(request.save, kind != FileKind::OpenProfile);
    // A folder gone since is no place to start.
    QCOMPARE(quorvex::window::fileRequest(kind, station, {}, dir.filePath("gone")).folder,
             QDir::currentPath());
    QCOMPARE(quorvex::window::withSuffix("/a/site", suffix), "/a/site." + suffix);
    QCOMPARE(quorvex::window::withSuffix("/a.b/site.txt", suffix), QStringLiteral("/a.b/site.txt"));
}

void TestWindowProfiles::dialogsRememberTheFolderAndRecentProfiles() {
    QTemporaryDir dir;
    QString chosen;
    {
        WindowFixture f;
        QSettings().clear(); // what the other tests of this program opened and saved
        f.window->OpencomClick();
        f.field(Control::Edit1)->setText(QStringLiteral("042"));
        f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
        f.window->setFileChooser([&](const QString &, bool) { return chosen; });
        f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
        QCOMPARE(f.window->fileRequest().folder, QDir::currentPath());
        QCOMPARE(f.window->fileRequest().suggestedName,
                 "station-042-" + QDate::currentDate().toString(Qt::ISODate) + ".profile");

        // A name without extension gets the profile's.
        chosen = dir.filePath(QStringLiteral("north & south"));
        f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        QVERIFY(QFile::exists(chosen + ".profile"));
        f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger(); // cancelled below
        QCOMPARE(f.window->fileRequest().folder, dir.path());
    }

    // The next run: the same start values, the folder and the profile remembered.
    WindowFixture f;
    QCOMPARE(f.field(Control::Edit1)->text(), QString());
    chosen.clear();
    f.window->setFileChooser([&](const QString &, bool) { return chosen; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QCOMPARE(f.window->fileRequest().folder, dir.path());
    QMenu *recent = f.window->button(Control::Tools)->menu()->findChild<QMenu *>("OpenRecent");
    QVERIFY(recent);
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("north && south.profile"));
    recent->actions().first()->trigger();
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042"));
    QCOMPARE(f.window->profiles().profilePath(), dir.filePath("north & south.profile"));
}

// Closing with a profile open asks only when the fields hold something else than it.
void TestWindowProfiles::closingAsksWhenTheFieldsDiffer_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("ask"); // false: stopped by a signal, with nobody to answer
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("stationInFile");
    QTest::newRow("unedited: no question") << false << true << QMessageBox::Cancel << true << "042";
    QTest::newRow("save") << true << true << QMessageBox::Save << true << "043";
    QTest::newRow("discard") << true << true << QMessageBox::Discard << true << "042";
    QTest::newRow("cancel") << true << true << QMessageBox::Cancel << false << "042";
    QTest::newRow("stopped from outside") << true << false << QMessageBox::Cancel << true << "042";
}

void TestWindowProfiles::closingAsksWhenTheFieldsDiffer() {
    QFETCH(bool, edited);
    QFETCH(bool, ask);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closes);
    QFETCH(QString, stationInFile);
    QTemporaryDir dir;
    const QString path = write(dir, "site.profile", quorvex::profile::writeProfile(siteProfile()));
    WindowFixture f;
    f.window->show();
    f.window->setFileChooser([&](const QString &, bool) { return path; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    if (edited)
        f.field(Control::Edit1)->setText(QStringLiteral("043"));
    f.answer = answer;
    f.window->setAskOnClose(ask);
    QCOMPARE(f.window->close(), closes);
    QCOMPARE(f.questions, edited && ask
                              ? QStringList{"The fields differ from the open profile "
                                            "site.profile (Station NO.). Save them to it before "
                                            "closing?"}
                              : QStringList{});
    const auto read = quorvex::profile::loadProfile(path);
    QVERIFY(std::holds_alternative<Profile>(read));
    QCOMPARE(std::get<Profile>(read).text(Control::Edit1), stationInFile);
    QVERIFY(f.errors.isEmpty());
}

void TestWindowProfiles::runsDoNotMixOnTheLine() {
    // Send all runs; the operator presses "Read  parameter" and looks for Compare. The unit
    // answers each command with what looks like a PARAMETER1 reply.
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.field(Control::Edit1)->setText(QStringLiteral("018"));   // the replies say 017
    f.field(Control::Edit14)->setText(QStringLiteral("11.5")); // no blank setting
    const Profile before = f.window->profiles().windowProfile();
    const auto commands = quorvex::profile::commandsFor(before, std::nullopt);
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(unit.receiveFrame(), quorvex::protocol::assembleFrame("qbxt", commands[0].command));

    QAction *compare = f.window->toolsAction(QStringLiteral("Compare"));
    QVERIFY(!compare->isEnabled());
    QCOMPARE(compare->toolTip(), QStringLiteral("Send all runs; this can start when it ends"));
    compare->trigger(); // greyed: nothing happens
    QTest::mouseClick(f.button(Control::Button1), Qt::LeftButton);
    QVERIFY2(
        f.window->control(Control::ReadProgressLabel)
            ->property("text")
            .toString()
            .endsWith(QLatin1String("Read parameter follows when Send all ends")),
        qPrintable(f.window->control(Control::ReadProgressLabel)->property("text").toString()));

    unit.send(support::Parameter1);
    for (qsizetype n = 1; n < commands.size(); ++n) {
        QCOMPARE(unit.receiveFrame(),
                 quorvex::protocol::assembleFrame("qbxt", commands[n].command));
        unit.send(support::Parameter1);
    }
    // After Send all's last frame its check reads the unit; only then the read-back's first
    // request.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::ReadUnit, 3000);
    const QByteArray next = answerRead(unit, f.window->session(), wholeReplies());
    QCOMPARE(next.isEmpty() ? unit.receiveFrame() : next, support::frame("PARAMETER1"));
    QCOMPARE(f.window->session().run(), RunKind::ReadBack);
    QTest::qWait(3 * support::fastPacing().decodeDelay);
    QCOMPARE(f.window->profiles().windowProfile(), before); // no field from Send all's replies
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
}

void TestWindowProfiles::sendAllWaitsForReadParameter() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTest::mouseClick(f.button(Control::Button1), Qt::LeftButton);
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER1"));
    QAction *sendAll = f.window->toolsAction(QStringLiteral("SendAll"));
    QVERIFY(!sendAll->isEnabled());
    QCOMPARE(sendAll->toolTip(),
             QStringLiteral("Read parameter runs; this can start when it ends"));
    sendAll->trigger();
    unit.send(support::Parameter1);
    // The read-back goes on alone: its next request, and no command of Send all.
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER2"));
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("017")); // its own reply decoded
    QCOMPARE(f.window->session().run(), RunKind::ReadBack);
}

// Stop ends "Read  parameter" as if its last step had passed: nothing more is asked, the ticks go
// on idle, and replies are still added to the console.
void TestWindowProfiles::readBackStops() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTest::mouseClick(f.button(Control::Button1), Qt::LeftButton);
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER1"));
    QPushButton *stop = f.button(Control::SendAllStop);
    QVERIFY(stop->isVisibleTo(f.window.get()));
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(f.window->session().run(), RunKind::None);
    QCOMPARE(f.window->sequencer().readStep(), -1);
    QVERIFY(f.window->sequencer().appendMode());
    QVERIFY(f.window->timer1()->isActive());
    QVERIFY(!stop->isVisibleTo(f.window.get()));
    QCOMPARE(unit.drain(1000), QByteArray()); // no PARAMETER2, however long the ticks go on
    unit.send("STATUS OK");
    QTRY_VERIFY(f.console().endsWith(QLatin1String("STATUS OK")));
}

void TestWindowProfiles::sendAllAsksOnce() {
    PtyPair unit;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTemporaryDir dir;
    QVERIFY(!f.window->profiles().openProfile(
        write(dir, "site.profile", quorvex::profile::writeProfile(siteProfile()))));
    f.answer = QMessageBox::Cancel;
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.questions, QStringList{QStringLiteral("Send 22 settings of site.profile to the unit "
                                                     "on %1?")
                                          .arg(unit.path())});
    QCOMPARE(f.window->session().run(), RunKind::None);
    QCOMPARE(unit.drain(300), QByteArray());
    f.answer = QMessageBox::Yes;
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.questions.size(), 2);
    QCOMPARE(f.window->session().run(), RunKind::SendAll);
    QVERIFY(unit.receiveFrame().startsWith("PWD:qbxt,SN:042"));
}

// The marks of a comparison belong to that unit: a new read-back or another port clears them.
void TestWindowProfiles::marksGoWithANewReadOrPort() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.field(Control::Edit1)->setText(QStringLiteral("042"));
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
    const auto compareWithUnitAt017 = [&] {
        f.window->toolsAction(QStringLiteral("Compare"))->trigger();
        answerRead(unit, f.window->session(), wholeReplies());
        QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
        QVERIFY(f.window->profiles().marked().contains(Control::Edit1));
    };
    compareWithUnitAt017();
    f.window->Button1Click();
    QVERIFY(f.window->profiles().marked().isEmpty());
    f.window->session().stopRun();
    unit.drain(200);

    compareWithUnitAt017();
    f.window->OpencomClick(); // off
    f.window->OpencomClick(); // on again, another unit perhaps
    QVERIFY(f.window->profiles().marked().isEmpty());
}

// The SMS text set for a channel is the one a saved profile holds and Send all sends for it.
void TestWindowProfiles::setOfAnSmsTextIsTheTextTheWindowKnows() {
    PtyPair unit;
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.list(Control::CHBJIN)->setItemIndex(9); // ADCH1
    f.field(Control::Edit5)->setText(QString::fromUtf8("模拟量 high"));
    f.window->SETTEXTClick();
    QCOMPARE(unit.receiveFrame(),
             quorvex::protocol::assembleFrame(
                 "qbxt", quorvex::protocol::writeAlarmText(
                             9, quorvex::protocol::toWire(QString::fromUtf8("模拟量 high")))));
    f.field(Control::Edit5)->clear(); // the field is the operator's; the window keeps the text
    QCOMPARE(f.window->profiles().windowProfile().alarmText(9),
             std::optional(QString::fromUtf8("模拟量 high")));
    QCOMPARE(f.window->profiles().windowProfile().alarmText(0), std::nullopt);
}

// "Read  parameter" stopped after PARAMETER1: the texts it never reached stay those of the open
// profile, for Send all and for a saved profile.
void TestWindowProfiles::stopDuringReadBackKeepsTheTexts() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QTemporaryDir dir;
    Profile site = siteProfile();
    site.setAlarmText(0, QStringLiteral("gate"));
    QVERIFY(!f.window->profiles().openProfile(
        write(dir, "site.profile", quorvex::profile::writeProfile(site))));
    f.answer = QMessageBox::Cancel;
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();

    f.window->timer1()->start();
    QTest::mouseClick(f.button(Control::Button1), Qt::LeftButton);
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER1"));
    QByteArray p1 = SiteButThreeP1;
    unit.send(p1.replace("SN:043", "SN:042")); // the profile's unit
    QTRY_COMPARE(f.list(Control::UPTIME1)->text(), QStringLiteral("2hour"));
    QTest::mouseClick(f.button(Control::SendAllStop), Qt::LeftButton);
    QCOMPARE(f.window->session().run(), RunKind::None);

    QCOMPARE(f.window->profiles().windowProfile().alarmText(0),
             std::optional(QStringLiteral("gate")));
    QCOMPARE(f.window->profiles().windowProfile().alarmText(2), site.alarmText(2));
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.questions.size(), 2);
    QVERIFY2(f.questions[0].startsWith(QLatin1String("Send 23 settings of site.profile")),
             qPrintable(f.questions[0]));
    // The read-back brought the unit's upload period: what goes is no longer the file's.
    QCOMPARE(f.questions[1], QStringLiteral("Send 23 settings of the window (changed since "
                                            "site.profile: Control Centre #1 Upload Period) to the "
                                            "unit on %1?")
                                 .arg(unit.path()));
    const QString saved = dir.filePath(QStringLiteral("saved.profile"));
    f.window->setFileChooser([&](const QString &, bool) { return saved; });
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    const auto read = quorvex::profile::loadProfile(saved);
    QVERIFY(std::holds_alternative<Profile>(read));
    QCOMPARE(std::get<Profile>(read).alarmText(0), std::optional(QStringLiteral("gate")));
    QCOMPARE(std::get<Profile>(read).alarmText(2), site.alarmText(2));
}

// A profile opened for the unit on one port is not the profile of the unit on another: the name
// says so, Send all offers the window's values, and neither closing nor Save writes them into it.
void TestWindowProfiles::anotherPortDetachesTheProfile() {
    PtyPair a;
    PtyPair b;
    QTemporaryDir dir;
    const QByteArray bytes = quorvex::profile::writeProfile(siteProfile());
    const QString path = write(dir, "site.profile", bytes);
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(a.path());
    QVERIFY(!f.window->profiles().openProfile(path));
    f.window->openProfileFile(path); // as Tools > Open recent does, with the name shown
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    QCOMPARE(name->text(), QStringLiteral("site.profile"));
    f.window->OpencomClick(); // off
    f.connectTo(a.path());    // the same unit again
    QCOMPARE(name->text(), QStringLiteral("site.profile"));
    f.window->OpencomClick();
    f.connectTo(b.path());
    QCOMPARE(name->text(), QStringLiteral("site.profile (detached)"));
    QVERIFY(name->toolTip().contains(path));

    f.field(Control::Edit1)->setText(QStringLiteral("077")); // unit B's station
    f.answer = QMessageBox::Cancel;
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(
        f.questions,
        QStringList{
            QStringLiteral("Send 22 settings of the window to the unit on %1?").arg(b.path())});
    // Save asks for a new file; cancelled, nothing is written.
    int asked = 0;
    f.window->setFileChooser([&](const QString &, bool save) {
        asked += save;
        return QString();
    });
    f.window->toolsAction(QStringLiteral("Save"))->trigger();
    QCOMPARE(asked, 1);
    f.window->show();
    QVERIFY(f.window->close());
    QCOMPARE(f.questions.size(), 1); // closing asks nothing of unit B's values
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

// Save (Ctrl+S) writes to the open profile; opening another over edited fields asks first.
void TestWindowProfiles::saveWritesToTheOpenProfileAndOpeningAsksFirst() {
    QTemporaryDir dir;
    const QString site = write(dir, "site.profile", quorvex::profile::writeProfile(siteProfile()));
    Profile otherProfile = siteProfile();
    otherProfile.setText(Control::Edit1, QStringLiteral("050"));
    const QString other = write(dir, "other.profile", quorvex::profile::writeProfile(otherProfile));
    WindowFixture f;
    QString chosen;
    int dialogs = 0;
    f.window->setFileChooser([&](const QString &, bool) {
        ++dialogs;
        return chosen;
    });
    f.window->openProfileFile(site);
    QCOMPARE(f.window->toolsAction(QStringLiteral("Save"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_S));
    f.field(Control::Edit1)->setText(QStringLiteral("043"));
    f.window->toolsAction(QStringLiteral("Save"))->trigger();
    QCOMPARE(dialogs, 0);
    QCOMPARE(std::get<Profile>(quorvex::profile::loadProfile(site)).text(Control::Edit1),
             std::optional(QStringLiteral("043")));

    f.field(Control::Edit1)->setText(QStringLiteral("044"));
    const QString question = QStringLiteral("The fields differ from the open profile site.profile "
                                            "(Station NO.). Save them to it before opening "
                                            "another?");
    f.answer = QMessageBox::Cancel;
    f.window->openProfileFile(other);
    QCOMPARE(f.questions, QStringList{question});
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("044")); // nothing opened
    f.answer = QMessageBox::Save;
    f.window->openProfileFile(other);
    QCOMPARE(f.questions, (QStringList{question, question}));
    QCOMPARE(std::get<Profile>(quorvex::profile::loadProfile(site)).text(Control::Edit1),
             std::optional(QStringLiteral("044")));
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("050"));
    QCOMPARE(f.window->profiles().profilePath(), other);

    // Save as... goes to a new file, which is then the open profile.
    chosen = dir.filePath(QStringLiteral("new.profile"));
    f.window->toolsAction(QStringLiteral("SaveProfile"))->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(f.window->profiles().profilePath(), chosen);
    QVERIFY(f.errors.isEmpty());
}

// The line drops while Compare reads the unit. The operator's message box runs an event loop of
// its own: by the time it shows, the run is over, and no list of differences follows it.
void TestWindowProfiles::portLostDuringCompareEndsItBeforeTelling() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    QList<RunKind> runWhenTold;
    f.window->setErrorReporter([&](const QString &text) {
        f.errors << text;
        runWhenTold << f.window->session().run();
        QEventLoop box; // as a modal message box does
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
    });
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER1"));
    unit.send(wholeReplies()[0]);
    QCOMPARE(unit.receiveFrame(), support::frame("PARAMETER2"));
    unit.closeUnit();
    QTRY_COMPARE_WITH_TIMEOUT(f.errors.size(), 1, 3000);
    QCOMPARE(f.errors.first(), QStringLiteral("Compare with unit stopped at PARAMETER2: the port "
                                              "%1 was lost; press Compare with unit again when it "
                                              "is back")
                                   .arg(unit.path()));
    QCOMPARE(runWhenTold, QList<RunKind>{RunKind::None});
    QTest::qWait(500);
    QCOMPARE(f.window->session().run(), RunKind::None);
    QVERIFY(f.window->session().lastRead());
    QVERIFY(!f.window->session().lastRead()->whole());
    QVERIFY(f.window->profiles().marked().isEmpty());
    QVERIFY(!f.window->findChild<QDialog *>(QStringLiteral("Differences")) ||
            !f.window->differences().isVisible());
    QCOMPARE(f.errors.size(), 1);
}

// The read that checks a Send all ends without the unit's settings: nothing is called held.
void TestWindowProfiles::checkThatReadsNothingSaysSo_data() {
    QTest::addColumn<bool>("stop"); // the operator stops it; else the unit refuses PARAMETER1
    QTest::addColumn<QString>("status");
    QTest::newRow("stopped") << true
                             << "21 commands sent; the check was stopped: nothing was checked.";
    QTest::newRow("refused") << false
                             << "21 commands sent; what the unit holds could not be read, so "
                                "nothing was checked.";
}

void TestWindowProfiles::checkThatReadsNothingSaysSo() {
    QFETCH(bool, stop);
    QFETCH(QString, status);
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    for (QByteArray frame = unit.receiveFrame(); !frame.contains("PARAMETER1");
         frame = unit.receiveFrame()) {
        QVERIFY(!frame.isEmpty());
        const qsizetype colon = frame.indexOf(':', 4);
        unit.send(frame.mid(9, colon - 9) + " OK");
    }
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
    if (stop)
        f.button(Control::SendAllStop)->click();
    else
        unit.send("PASSWORD ERROR");
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
    QCOMPARE(f.result(), status);
    QVERIFY(f.window->profiles().marked().isEmpty());
    QVERIFY(!f.window->findChild<QDialog *>(QStringLiteral("Differences")));
    QTRY_COMPARE(f.errors.size(), stop ? 0 : 1); // the refusal, told once the run is over
}

QUORVEX_TEST_MAIN(TestWindowProfiles)
#include "test_window_profiles.moc"

// Connect sets some lists to values of its own. With no profile open it does exactly that; with
// one open, the settings among them keep the profile's values, and the status line says so once;
// the lists that are no setting take Connect's value either way.
void TestWindowProfiles::connectKeepsTheOpenProfile_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("profileOpen");
    QTest::addColumn<int>(
        "before"); // the profile's item, or the operator's for a list no profile holds
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("result"); // on the status line after the port's state
    const QString kept = QStringLiteral("Kept from site.profile on Connect: ");
    QTest::newRow("centre 1's period, profile open")
        << "UPTIME1" << true << 9 << 9 << kept + "Control Centre #1 Upload Period 1day";
    QTest::newRow("centre 2's period, profile open")
        << "UPTIME2" << true << 1 << 1 << kept + "Control Centre #2 Upload Period 5min";
    QTest::newRow("the profile's period is Connect's") << "UPTIME1" << true << 5 << 5 << "";
    QTest::newRow("centre 1's period, no profile") << "UPTIME1" << false << 9 << 5 << "";
    QTest::newRow("centre 2's period, no profile") << "UPTIME2" << false << 1 << 5 << "";
    QTest::newRow("alarm number list, profile open") << "ALMPH" << true << 2 << 0 << "";
    QTest::newRow("SMS channel, profile open") << "CHBJIN" << true << 3 << 0 << "";
    QTest::newRow("query, profile open") << "NOMS" << true << 2 << 0 << "";
}

void TestWindowProfiles::connectKeepsTheOpenProfile() {
    QFETCH(QString, list);
    QFETCH(bool, profileOpen);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, result);
    PtyPair unit;
    QTemporaryDir dir;
    Profile site = siteProfile();
    site.setIndex(Control::UPTIME1, 5); // Connect's own, but where a row sets it
    const Control control = controlNamed(list);
    const bool setting = site.setIndex(control, before);
    const QString path = write(dir, "site.profile", quorvex::profile::writeProfile(site));
    WindowFixture f;
    f.window->timer1()->stop();
    if (profileOpen)
        f.window->openProfileFile(path);
    if (!setting || !profileOpen)
        f.list(control)->setItemIndex(before);
    f.connectTo(unit.path());
    QVERIFY(f.link.isOpen());
    QCOMPARE(f.list(control)->itemIndex(), after);
    QCOMPARE(f.result(), result);
    if (!profileOpen)
        return;
    // The fields are still the profile's: Send all names it, closing asks nothing.
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    QCOMPARE(name->text(), QStringLiteral("site.profile"));
    QVERIFY(!f.window->profiles().fieldsDiffer());
    f.answer = QMessageBox::Cancel;
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.questions.size(), 1);
    QVERIFY2(f.questions.first().contains(QStringLiteral(" of site.profile to the unit on ")),
             qPrintable(f.questions.first()));
    // Said once: the next frame takes it off the status line.
    f.window->STATUSClick();
    QCOMPARE(f.result(), QString());
    f.window->show();
    QVERIFY(f.window->close());
    QCOMPARE(f.questions.size(), 1);
}

// Beside Tools: the profile's name, with the desktop's mark while the fields differ from it, and
// in its tooltip the unit it belongs to and what changed. Ctrl+S says it saved; opening the same
// file again asks whether to drop the changes.
void TestWindowProfiles::profileStateIsInSight() {
    PtyPair unit;
    QTemporaryDir dir;
    const QString path = write(dir, "site.profile", quorvex::profile::writeProfile(siteProfile()));
    WindowFixture f;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->openProfileFile(path);
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    const QString belongs =
        QStringLiteral("Open profile: %1\nFor the unit on %2, station 042").arg(path, unit.path());
    QCOMPARE(name->text(), QStringLiteral("site.profile"));
    QCOMPARE(name->toolTip(), belongs);

    f.list(Control::UPTIME2)->setItemIndex(3); // typed or chosen: the same
    f.field(Control::Edit1)->setText(QStringLiteral("043"));
    QCOMPARE(name->text(), QStringLiteral("site.profile*"));
    QCOMPARE(name->toolTip(),
             belongs + QStringLiteral("\nChanged in the window: Station NO., Control Centre #2 "
                                      "Upload Period"));
    f.list(Control::UPTIME2)->setItemIndex(5); // back to the file's
    f.window->profiles().setAlarmText(0, QStringLiteral("intruder"));
    QCOMPARE(name->toolTip(), belongs + QStringLiteral("\nChanged in the window: Station NO., SMS "
                                                       "Text IN1"));

    // Opening the same file again: dropping the changes is the question, keeping them the default.
    f.answer = std::nullopt;
    f.window->openProfileFile(path);
    QCOMPARE(f.questions, QStringList{"The fields differ from site.profile (Station NO., SMS Text "
                                      "IN1). Drop these changes and open it again?"});
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("043"));
    f.answer = QMessageBox::Discard;
    f.window->openProfileFile(path);
    QCOMPARE(f.field(Control::Edit1)->text(), QStringLiteral("042"));
    QCOMPARE(f.window->profiles().alarmTexts()[0], std::nullopt);
    QCOMPARE(name->text(), QStringLiteral("site.profile"));

    f.field(Control::Edit1)->setText(QStringLiteral("044"));
    f.window->toolsAction(QStringLiteral("Save"))->trigger();
    QCOMPARE(f.result(), QStringLiteral("Saved site.profile"));
    QCOMPARE(name->text(), QStringLiteral("site.profile"));
    QVERIFY(f.errors.isEmpty());
}

// The status line tells the port's state first, and a run's result only while it belongs to the
// port: a Compare of one unit is no word on the next, and a run the loss cut says where it stopped
// and what to do.
void TestWindowProfiles::statusLineIsNeverStale() {
    PtyPair a;
    auto b = std::make_unique<PtyPair>();
    const QString bPath = b->path();
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.field(Control::Edit1)->setText(QStringLiteral("042"));
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
    f.connectTo(a.path());
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    answerRead(a, f.window->session(), {SiteButThreeP1, SiteButThreeP2, SiteButThreeP3});
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
    QVERIFY2(f.window->statusLine()->text().startsWith(a.path() + QStringLiteral(": open · ")),
             qPrintable(f.window->statusLine()->text()));
    QVERIFY(f.result().endsWith(QLatin1String(" differ.")));

    f.window->OpencomClick();
    QCOMPARE(f.window->statusLine()->text(), a.path() + QStringLiteral(": closed"));
    f.connectTo(bPath);
    QCOMPARE(f.window->statusLine()->text(),
             bPath + QStringLiteral(": open, nothing heard from the unit yet"));

    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QCOMPARE(f.window->session().run(), RunKind::SendAll);
    for (int answered = 0; answered < 2; ++answered) {
        const QByteArray frame = b->receiveFrame();
        b->send(frame.mid(frame.indexOf(',') + 1).split(':').first() + " OK");
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().progress()->done, 3, 3000);
    const QString at = f.window->session().progress()->at;
    b.reset(); // the adaptor pulled out
    const QString told = QStringLiteral("Send all stopped at %1: the port %2 was lost; press Send "
                                        "all again when it is back")
                             .arg(at, bPath);
    QTRY_COMPARE_WITH_TIMEOUT(f.errors, QStringList{told}, 3000);
    QCOMPARE(f.window->statusLine()->text(), bPath + QStringLiteral(": lost · ") + told + u'.');
    f.window->OpencomClick();
    QCOMPARE(f.window->statusLine()->text(), bPath + QStringLiteral(": closed"));
}
