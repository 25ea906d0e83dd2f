// The access password in the window: what a person reads (Send all's message, the console,
// Compare's list, the SMS field's tooltip, the alarm texts table) shows it as ****, in English
// and in Chinese, also where the unit's chunks cut it; the fields and the texts the window keeps
// hold the unit's values as they came.
#include "profile/profile.h"
#include "replies/reply_text.h"
#include "support/chinese_texts.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/text_reads.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"
#include "window/alarm_texts_dialog.h"
#include "window/differences_dialog.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using quorvex::session::RunKind;

namespace {

// Plays the unit for a read of its settings: its three parameter replies whole, every alarm text
// reported empty but those given, as often as the read asks, until the read has ended.
void answerReadOfTheUnit(PtyPair &unit, const QHash<int, QByteArray> &texts,
                         const std::function<bool()> &over) {
    for (const QByteArray &reply :
         {"SN:" + support::Parameter1.mid(3), "VL:" + support::Parameter2.mid(3),
          "K2:" + support::Parameter3.mid(3)}) {
        QVERIFY(unit.receiveFrame().contains("PARAMETER"));
        unit.send(reply);
    }
    support::answerTextReads(unit, over, [&texts](int source) -> std::optional<QByteArray> {
        return quorvex::replies::alarmTextMarker(source) + texts.value(source);
    });
}

} // namespace

class TestWindowSecrets : public QObject {
    Q_OBJECT
private slots:
    void sendAllRefusalShowsNoPassword_data();
    void sendAllRefusalShowsNoPassword();
    void consoleShowsNoHalfOfThePassword_data();
    void consoleShowsNoHalfOfThePassword();
    void compareShowsTheUnitsTextMasked();
    void alarmTextsTableShowsTheTextMasked();
};

// A unit that answers SN with its words and the password: the message box and the console say
// what it said, the password masked, in the operator's language.
void TestWindowSecrets::sendAllRefusalShowsNoPassword_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << false
                             << "Send all stopped at SN: the unit refused it with 'ERROR ****'; "
                                "nothing more was sent";
    QTest::newRow("Chinese") << true
                             << QStringLiteral(
                                    "全部发送停在 SN：设备以“ERROR ****”拒绝；之后未再发送");
}

void TestWindowSecrets::sendAllRefusalShowsNoPassword() {
    QFETCH(bool, chinese);
    QFETCH(QString, message);
    const support::ChineseTexts texts(chinese);
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.field(Control::Edit1)->setText(QStringLiteral("017"));
    f.field(Control::Edit14)->setText(QStringLiteral("11.5"));
    f.window->toolsAction(QStringLiteral("SendAll"))->trigger();
    QVERIFY(unit.receiveFrame().startsWith("PWD:qbxt,SN:017%"));
    unit.send("ERROR qbxt");
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
    QCOMPARE(f.errors, QStringList{message});
    QCOMPARE(f.console(), QStringLiteral("ERROR ****"));
    QVERIFY(!f.window->statusLine()->text().contains(QLatin1String("qbxt")));
}

// The unit's reply cut after the password's first letter, or a reply ending where a digit
// password begins: no console line shows a part of the password, and once the next chunk has
// come each line reads as the unit's bytes decide.
void TestWindowSecrets::consoleShowsNoHalfOfThePassword_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QString>("console");
    QTest::newRow("the password cut") << QByteArray("qbxt") << QByteArrayList{"ERROR q", "bxt"}
                                      << QStringLiteral("ERROR ****\n****");
    QTest::newRow("a first letter that begins no password")
        << QByteArray("qbxt") << QByteArrayList{"ERROR q", "uit"} << QStringLiteral("ERROR q\nuit");
    QTest::newRow("a reply ending in a digit password's first digit")
        << QByteArray("0000") << QByteArrayList{"C4:NUL,0", "VL:11.5"}
        << QStringLiteral("C4:NUL,0\nVL:11.5");
}

void TestWindowSecrets::consoleShowsNoHalfOfThePassword() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QString, console);
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.accessPassword = password;
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->STATUSClick(); // the frame the unit answers
    QCOMPARE(unit.receiveFrame(), "PWD:" + password + ",STATUS%");
    QStringList shown;
    for (const QByteArray &chunk : chunks) {
        const qsizetype lines = shown.size();
        // Each chunk a line of its own, as during a read-back.
        f.window->session().readBack().setAppendMode(true);
        unit.send(chunk);
        QTRY_VERIFY_WITH_TIMEOUT(!f.console().isEmpty() && f.console().count(u'\n') == lines, 3000);
        shown << f.console();
        QTest::qWait(4 * support::FastSilenceMs); // a chunk of its own
    }
    QCOMPARE(f.console(), console);
    for (const QString &text : shown) {
        QVERIFY2(!text.contains(QLatin1String(password.left(2))) || password == "0000",
                 qPrintable(text));
    }
    if (password == "0000")
        QCOMPARE(shown.first(), QStringLiteral("C4:NUL,****")); // until the next chunk decided
}

// Compare with unit: the unit reports an alarm text holding the password. Compare's list and the
// SMS field's tooltip show it masked; taking the unit's values takes the text as it came.
void TestWindowSecrets::compareShowsTheUnitsTextMasked() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->profiles().setAlarmText(0, QStringLiteral("door"));
    f.window->toolsAction(QStringLiteral("Compare"))->trigger();
    answerReadOfTheUnit(unit, {{0, "PWD:qbxt, y"}},
                        [&f] { return f.window->session().run() == RunKind::None; });
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);

    QTableWidget *list = f.window->differences().table();
    QVERIFY(f.window->differences().isVisible());
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->item(r, 0)->text() == QLatin1String("SMS Text IN1"))
            row = r;
    }
    QVERIFY(row >= 0);
    QCOMPARE(list->item(row, 1)->text(), QStringLiteral("door"));
    QCOMPARE(list->item(row, 2)->text(), QStringLiteral("PWD:****, y"));
    const QString tip = f.field(Control::Edit5)->toolTip();
    QVERIFY2(tip.contains(QLatin1String("SMS Text IN1: window door, unit PWD:****, y")),
             qPrintable(tip));
    QVERIFY2(!tip.contains(QLatin1String("qbxt")), qPrintable(tip));

    // The value itself is the unit's, unmasked.
    f.window->differences().takeButton()->click();
    QCOMPARE(f.window->profiles().alarmTexts()[0], std::optional(QStringLiteral("PWD:qbxt, y")));
}

// The texts table shows a text holding the password masked, and the editor gives the text itself
// to edit: what the operator sends is the text, not its mask.
void TestWindowSecrets::alarmTextsTableShowsTheTextMasked() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    f.window->STATUSClick();
    QCOMPARE(unit.receiveFrame(), QByteArray("PWD:qbxt,STATUS%"));
    f.window->profiles().setAlarmText(0, QStringLiteral("qbxt"));
    f.window->profiles().setAlarmText(1, QStringLiteral("PWD:k7q2, y"));
    f.window->toolsAction(QStringLiteral("AlarmTexts"))->trigger();
    const QAbstractItemModel *model =
        f.window->findChild<QTableView *>(QStringLiteral("AlarmTextsTable"))->model();
    const QModelIndex first = model->index(0, quorvex::window::AlarmTextsDialog::TextColumn);
    const QModelIndex second = model->index(1, quorvex::window::AlarmTextsDialog::TextColumn);
    QCOMPARE(model->data(first, Qt::DisplayRole).toString(), QStringLiteral("****"));
    QCOMPARE(model->data(first, Qt::ToolTipRole).toString(), QStringLiteral("****"));
    QCOMPARE(model->data(second, Qt::DisplayRole).toString(), QStringLiteral("PWD:****, y"));
    QCOMPARE(model->data(first, Qt::EditRole).toString(), QStringLiteral("qbxt"));
    QCOMPARE(f.window->profiles().alarmTexts()[0], std::optional(QStringLiteral("qbxt")));
}

QUORVEX_TEST_MAIN(TestWindowSecrets)
#include "test_window_secrets.moc"
