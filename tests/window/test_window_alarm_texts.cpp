// The alarm SMS texts table (Tools > "Alarm SMS texts..."): filled with the texts the window
// knows, edited into what Save and Send all use, read from and sent to a unit the test plays on a
// real line or the simulated unit.
#include "form/field_names.h"
#include "profile/profile_file.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "session/problem.h"
#include "support/fast_pacing.h"
#include "support/pty_pair.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/text_reads.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"
#include "window/alarm_texts_dialog.h"
#include "window/differences_dialog.h"
#include "window/profile_actions.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using quorvex::profile::Profile;
using quorvex::profile::TextOutcome;
using quorvex::session::RunKind;
using quorvex::window::AlarmTextsDialog;

namespace {

const QString DoorText = QString::fromUtf8("门磁报警 door"); // 13 bytes of GBK

// The table as the operator opens it from the Tools menu.
AlarmTextsDialog &openTexts(WindowFixture &f) {
    f.window->toolsAction(QStringLiteral("AlarmTexts"))->trigger();
    return f.window->alarmTexts();
}

QString cell(const AlarmTextsDialog &dialog, int source, int column) {
    return dialog.table()->model()->index(source, column).data().toString();
}

// Each row as "source|text|bytes".
QStringList rowTexts(const AlarmTextsDialog &dialog) {
    QStringList rows;
    for (int source = 0; source < quorvex::profile::AlarmTextCount; ++source)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(cell(dialog, source, AlarmTextsDialog::SourceColumn),
                         cell(dialog, source, AlarmTextsDialog::TextColumn),
                         cell(dialog, source, AlarmTextsDialog::BytesColumn));
    return rows;
}

// Every row unknown but those given, as rowTexts() shows them.
QStringList expectedRows(const QMap<int, QString> &texts) {
    QStringList rows;
    for (int source = 0; source < quorvex::profile::AlarmTextCount; ++source) {
        QString name = quorvex::profile::AlarmTextRows::sourceName(source);
        if (source == 8)
            name += QStringLiteral(" (supply low)");
        rows << (texts.contains(source) ? QStringLiteral("%1|%2|%3/131")
                                              .arg(name, texts[source])
                                              .arg(quorvex::protocol::toWire(texts[source]).size())
                                        : QStringLiteral("%1|(unknown)|").arg(name));
    }
    return rows;
}

// The text's editor the table has open.
QLineEdit *openEditor(const AlarmTextsDialog &dialog) {
    const auto editors = dialog.table()->viewport()->findChildren<QLineEdit *>();
    return editors.size() == 1 ? editors.first() : nullptr;
}

// Return: the delegate commits the text and closes the editor (a moment later), and the editor
// goes.
void closeEditor(QLineEdit *editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The operator's editor on a text; typed: one key a character, as an input method commits them;
// otherwise the whole text at once, as a paste brings it.
void editText(AlarmTextsDialog &dialog, int source, const QString &text, bool typed) {
    QTableView *table = dialog.table();
    const QModelIndex index = table->model()->index(source, AlarmTextsDialog::TextColumn);
    table->setCurrentIndex(index);
    table->edit(index);
    QLineEdit *editor = openEditor(dialog);
    QVERIFY(editor);
    if (typed) {
        editor->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else {
        editor->setText(text);
        editor->setModified(true);
    }
    closeEditor(editor);
}

// A site's profile: the window's start values, with a station and a supply threshold (a blank one
// keeps a profile from opening), and these alarm texts.
Profile siteWith(const QMap<int, QString> &texts) {
    Profile p = quorvex::profile::startProfile();
    p.setText(Control::Edit1, QStringLiteral("042"));
    p.setText(Control::Edit14, QStringLiteral("11.5"));
    for (auto it = texts.begin(); it != texts.end(); ++it)
        p.setAlarmText(it.key(), it.value());
    return p;
}

QString saveTo(QTemporaryDir &dir, const char *name, const Profile &p) {
    const QString path = dir.filePath(QLatin1String(name));
    if (const auto error = quorvex::profile::saveProfile(path, p))
        qFatal("%s", qPrintable(*error));
    return path;
}

// Plays the unit for "Read  parameter": the parameter replies, then each alarm text as given
// (the others empty, with their marker).
void answerReadBack(PtyPair &unit, const QHash<int, QByteArray> &texts) {
    const QByteArray replies[]{support::Parameter1, support::Parameter2, support::Parameter3};
    for (int parameter = 1; parameter <= 3; ++parameter) {
        QCOMPARE(unit.receiveFrame(3000),
                 support::frame("PARAMETER" + QByteArray::number(parameter)));
        unit.send(replies[parameter - 1]);
    }
    // A reply while the last text is awaited ends the read-back: RDACH3TEXT does not go.
    for (int source = 0; source < quorvex::profile::AlarmTextCount; ++source) {
        QCOMPARE(unit.receiveFrame(3000),
                 support::frame(quorvex::protocol::readAlarmText(source).body));
        unit.send(texts.value(source, quorvex::replies::alarmTextMarker(source)));
    }
}

// Plays the unit for a read of some texts until it ends: each reply as given (a text of its own
// by default, nothing for an empty reply), each time the text is asked for; the fence, IN1's
// request again, gets IN1's.
void answerTexts(PtyPair &unit, const quorvex::session::UnitSession &session,
                 const QHash<int, QByteArray> &replies) {
    support::answerTextReads(
        unit, [&] { return session.run() != RunKind::ReadUnit; },
        [&](int source) -> std::optional<QByteArray> {
            const QByteArray reply =
                replies.value(source, quorvex::replies::alarmTextMarker(source) + "zone " +
                                          QByteArray::number(source + 1));
            return reply.isEmpty() ? std::nullopt : std::optional(reply);
        });
}

// The window at the tests' pace; the unit's time to answer stays the production's (the simulated
// unit is a program of its own on a shared machine).
quorvex::session::Pacing simPacing() {
    quorvex::session::Pacing pacing = support::fastPacing();
    pacing.commandReply = quorvex::session::Pacing{}.commandReply;
    pacing.readReply = quorvex::session::Pacing{}.readReply;
    return pacing;
}

} // namespace

class TestWindowAlarmTexts : public QObject {
    Q_OBJECT
private slots:
    void tableShowsTheTextsTheWindowKnows_data();
    void tableShowsTheTextsTheWindowKnows();
    void faultyTextIsMarkedAndNotSent_data();
    void faultyTextIsMarkedAndNotSent();
    void editIsWhatSaveWritesAndClosingAsksAbout();
    void sendThenCheckOnTheSimulatedUnit_data();
    void sendThenCheckOnTheSimulatedUnit();
    void readOneAndAllTakeOnlyWholeTexts();
    void buttonsFollowTheLine();
};

void TestWindowAlarmTexts::tableShowsTheTextsTheWindowKnows_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("open profile") << "profile";
    QTest::newRow("Read  parameter") << "read-back";
    QTest::newRow("Compare's take") << "take";
    QTest::newRow("SET of the SMS field") << "SET";
}

void TestWindowAlarmTexts::tableShowsTheTextsTheWindowKnows() {
    QFETCH(QString, how);
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    // Open before anything is known: it follows what the window learns.
    AlarmTextsDialog &dialog = openTexts(f);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Alarm SMS texts"));
    QCOMPARE(rowTexts(dialog), expectedRows({}));

    QMap<int, QString> expected;
    if (how == QLatin1String("profile")) {
        QTemporaryDir dir;
        // An empty text is a text.
        f.window->openProfileFile(
            saveTo(dir, "site.profile", siteWith({{2, DoorText}, {10, QString()}})));
        expected = {{2, DoorText}, {10, QString()}};
    } else if (how == QLatin1String("read-back")) {
        f.window->timer1()->start();
        f.window->Button1Click();
        answerReadBack(unit, {{2, "ALM3TEXT:" + quorvex::protocol::toWire(DoorText)}});
        QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 5000);
        for (int source = 0; source < quorvex::profile::AlarmTextCount; ++source)
            expected[source] = source == 2 ? DoorText : QString();
    } else if (how == QLatin1String("take")) {
        f.window->toolsAction(QStringLiteral("Compare"))->trigger();
        const QByteArray heads[]{"SN:", "VL:", "K2:"};
        const QByteArray replies[]{support::Parameter1, support::Parameter2, support::Parameter3};
        for (int parameter = 1; parameter <= 3; ++parameter) {
            QVERIFY(unit.receiveFrame(3000).contains("PARAMETER"));
            unit.send(heads[parameter - 1] + replies[parameter - 1].mid(3));
        }
        support::answerTextReads(
            unit, [&] { return f.window->session().run() != RunKind::ReadUnit; },
            [](int source) -> std::optional<QByteArray> {
                return quorvex::replies::alarmTextMarker(source) +
                       (source == 2 ? quorvex::protocol::toWire(DoorText) : QByteArray());
            });
        QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 5000);
        // Compare marks; the table follows only what the window takes.
        QCOMPARE(rowTexts(dialog), expectedRows({}));
        QVERIFY(f.window->differences().isVisible());
        f.window->differences().takeButton()->click();
        for (int source = 0; source < quorvex::profile::AlarmTextCount; ++source)
            expected[source] = source == 2 ? DoorText : QString();
    } else {
        f.list(Control::CHBJIN)->setItemIndex(2);
        f.field(Control::Edit5)->setText(DoorText);
        QTest::mouseClick(f.button(Control::SETTEXT), Qt::LeftButton);
        QCOMPARE(unit.receiveFrame(),
                 support::frame("ALM3TEXT:" + quorvex::protocol::toWire(DoorText) + "#"));
        expected = {{2, DoorText}};
    }
    QCOMPARE(rowTexts(dialog), expectedRows(expected));
    QCOMPARE(cell(dialog, 2, AlarmTextsDialog::BytesColumn), QStringLiteral("13/131"));
    QCOMPARE(cell(dialog, 2, AlarmTextsDialog::FaultColumn), QString());
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    // The SMS field and its list are as the operator left them: the table writes neither.
    if (how != QLatin1String("SET")) {
        QCOMPARE(f.field(Control::Edit5)->text(), QString());
        QCOMPARE(f.list(Control::CHBJIN)->itemIndex(), 0);
    }
}

void TestWindowAlarmTexts::faultyTextIsMarkedAndNotSent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("reason");

    // Why it cannot be sent, not that nothing was: the table sends nothing by itself.
    QTest::newRow("percent") << QStringLiteral("tank 90%") << "8/131"
                             << "The SMS text holds '%', which ends a frame on the unit's line";
    QTest::newRow("control character")
        << QStringLiteral("door\x13") << "5/131"
        << "The SMS text holds the control character \\u0013, which would steer the unit's line";
    QTest::newRow("character GBK lacks")
        << QString::fromUtf8("door \xF0\x9F\x9A\xAA") << "6/131"
        << QString::fromUtf8("The SMS text holds characters the unit's code page cannot hold "
                             "(\xF0\x9F\x9A\xAA)");
    QTest::newRow("one byte over the limit")
        << QString::fromUtf8("门").repeated(66) << "132/131"
        << "The SMS text is 132 bytes long; the unit takes at most 131";
}

void TestWindowAlarmTexts::faultyTextIsMarkedAndNotSent() {
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    QFETCH(QString, reason);

    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    AlarmTextsDialog &dialog = openTexts(f);
    editText(dialog, 0, QStringLiteral("door"), true);
    editText(dialog, 1, text, false);
    QCOMPARE(cell(dialog, 1, AlarmTextsDialog::BytesColumn), bytes);
    QCOMPARE(cell(dialog, 1, AlarmTextsDialog::FaultColumn), reason);
    QVERIFY(reason.startsWith(QLatin1String("The SMS text ")));
    QVERIFY(!dialog.table()
                 ->model()
                 ->index(1, AlarmTextsDialog::FaultColumn)
                 .data(Qt::DecorationRole)
                 .isNull());
    QCOMPARE(cell(dialog, 0, AlarmTextsDialog::FaultColumn), QString());

    // Its own Send is disabled; a good text's is not.
    dialog.selectSource(1);
    QVERIFY(!dialog.sendButton()->isEnabled());
    QVERIFY(dialog.detailLabel()->text().contains(reason));
    dialog.selectSource(0);
    QVERIFY(dialog.sendButton()->isEnabled());
    // Send all is refused whole, with the reason, and nothing reaches the line.
    QVERIFY(dialog.sendAllButton()->isEnabled());
    dialog.sendAllButton()->click();
    QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Nothing was sent: IN2: %1").arg(reason));
    QCOMPARE(dialog.selectedSource(), 1);
    QCOMPARE(f.window->session().run(), RunKind::None);
    QCOMPARE(unit.drain(300), QByteArray());
    // Every text that cannot go is named, each with why; the line follows the rows as the
    // operator mends them.
    const QString tooLong = QStringLiteral("IN5: The SMS text is 140 bytes long; the unit takes at "
                                           "most 131");
    editText(dialog, 4, QString::fromUtf8("门").repeated(70), false);
    dialog.sendAllButton()->click();
    QCOMPARE(dialog.statusLabel()->text(),
             QStringLiteral("Nothing was sent: IN2: %1; %2").arg(reason, tooLong));
    editText(dialog, 1, QStringLiteral("tank"), false);
    QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Nothing was sent: ") + tooLong);
    editText(dialog, 4, QStringLiteral("gate"), false);
    QCOMPARE(dialog.statusLabel()->text(), QString());
    QCOMPARE(unit.drain(300), QByteArray());
    editText(dialog, 1, text, false);
    QCOMPARE(dialog.statusLabel()->text(), QString()); // until Send all is pressed again
    // The window knows the text as typed all the same: a profile shows what is wrong with it.
    QCOMPARE(f.window->profiles().windowProfile().alarmText(1), std::optional(text));
}

void TestWindowAlarmTexts::editIsWhatSaveWritesAndClosingAsksAbout() {
    QTemporaryDir dir;
    const QString path = saveTo(dir, "site.profile", siteWith({{0, QStringLiteral("gate")}}));
    WindowFixture f;
    f.window->openProfileFile(path);
    AlarmTextsDialog &dialog = openTexts(f);
    QVERIFY(!f.window->profiles().fieldsDiffer());

    // An unknown text's editor closed without a key stays unknown (an empty text is a text).
    dialog.table()->edit(dialog.table()->model()->index(4, AlarmTextsDialog::TextColumn));
    QVERIFY(openEditor(dialog));
    closeEditor(openEditor(dialog));
    QCOMPARE(cell(dialog, 4, AlarmTextsDialog::TextColumn), QStringLiteral("(unknown)"));
    QVERIFY(!f.window->profiles().fieldsDiffer());

    // Chinese, typed: two bytes a character.
    editText(dialog, 0, QString::fromUtf8("大门 gate"), true);
    QCOMPARE(cell(dialog, 0, AlarmTextsDialog::TextColumn), QString::fromUtf8("大门 gate"));
    QCOMPARE(cell(dialog, 0, AlarmTextsDialog::BytesColumn), QStringLiteral("9/131"));
    QVERIFY(f.window->profiles().fieldsDiffer());
    QCOMPARE(f.window->profiles().windowProfile().alarmText(0),
             std::optional(QString::fromUtf8("大门 gate")));

    // Closing asks, as for any field the operator changed.
    f.answer = QMessageBox::Cancel;
    QVERIFY(!f.window->close());
    QCOMPARE(f.questions.size(), 1);
    QVERIFY2(f.questions[0].startsWith(QLatin1String("The fields differ from the open profile")),
             qPrintable(f.questions[0]));

    // Save writes it into the open profile.
    f.window->toolsAction(QStringLiteral("Save"))->trigger();
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    const auto saved = quorvex::profile::loadProfile(path);
    QVERIFY(std::holds_alternative<Profile>(saved));
    QCOMPARE(std::get<Profile>(saved).alarmText(0), std::optional(QString::fromUtf8("大门 gate")));
    QCOMPARE(std::get<Profile>(saved).alarmText(4), std::nullopt);
    QVERIFY(!f.window->profiles().fieldsDiffer());
}

void TestWindowAlarmTexts::sendThenCheckOnTheSimulatedUnit_data() {
    // IN1, IN3 (Chinese) and ADCH2 go, in that order.
    QTest::addColumn<QStringList>("unitOptions");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("refusals");      // the window's own Send all tells a refusal
    QTest::addColumn<QString>("afterEdit"); // once the operator edits IN1 in the table

    QTest::newRow("the unit holds them")
        << QStringList{} << QStringList{"held by the unit", "held by the unit", "held by the unit"}
        << "Texts the unit holds: 3 of 3 sent." << 0 << "Texts the unit holds: 2 of 3 sent.";
    QTest::newRow("it reports another text")
        << QStringList{"--answer", "READ3TEXT=ALM3TEXT:window"}
        << QStringList{"held by the unit", "not held: the unit holds \"window\"",
                       "held by the unit"}
        << "Texts the unit holds: 2 of 3 sent." << 0 << "Texts the unit holds: 1 of 3 sent.";
    QTest::newRow("it refuses one")
        << QStringList{"--answer", "ALM3TEXT:=ERROR"}
        << QStringList{"sent, not checked", "refused: the unit said 'ERROR'", "not sent"}
        << "The unit refused ALM3TEXT; nothing more was sent." << 1
        << "The unit refused ALM3TEXT; nothing more was sent.";
}

void TestWindowAlarmTexts::sendThenCheckOnTheSimulatedUnit() {
    QFETCH(QStringList, unitOptions);
    QFETCH(QStringList, outcomes);
    QFETCH(QString, status);
    QFETCH(int, refusals);
    QFETCH(QString, afterEdit);

    support::SimUnit sim(unitOptions);
    QVERIFY(!sim.path().isEmpty());
    WindowFixture f(simPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(sim.link());
    QVERIFY(f.link.isOpen());
    AlarmTextsDialog &dialog = openTexts(f);
    editText(dialog, 0, QStringLiteral("door"), true);
    editText(dialog, 2, DoorText, false);
    editText(dialog, 10, QString(), false); // an empty text goes too
    QCOMPARE(cell(dialog, 10, AlarmTextsDialog::BytesColumn), QStringLiteral("0/131"));

    dialog.sendAllButton()->click();
    QCOMPARE(f.window->session().run(), RunKind::SendAll);
    QVERIFY(!dialog.sendAllButton()->isEnabled());
    QCOMPARE(cell(dialog, 2, AlarmTextsDialog::OutcomeColumn), QStringLiteral("sending..."));
    // The check follows Send all at once: the line is free when both are over.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 30000);

    QCOMPARE((QStringList{cell(dialog, 0, AlarmTextsDialog::OutcomeColumn),
                          cell(dialog, 2, AlarmTextsDialog::OutcomeColumn),
                          cell(dialog, 10, AlarmTextsDialog::OutcomeColumn)}),
             outcomes);
    QCOMPARE(cell(dialog, 1, AlarmTextsDialog::OutcomeColumn), QString()); // unknown: not sent
    QCOMPARE(dialog.statusLabel()->text(), status);
    QCOMPARE(f.errors.size(), refusals);
    // The frames SETTEXT sends, only the texts, and the check of the window's Send all.
    const QByteArray log = sim.log();
    QVERIFY2(log.contains("ALM1TEXT:door#"), log.constData());
    QVERIFY(log.contains("ALM3TEXT:"));
    QVERIFY(!log.contains(",SN:")); // the text commands alone
    if (refusals == 0) {
        QVERIFY(log.contains("ACH2TEXT:#"));
        QVERIFY(log.contains("PARAMETER1"));
        QVERIFY(f.result().startsWith(QLatin1String("3 commands sent")));
    }
    QVERIFY(dialog.sendAllButton()->isEnabled());
    // What the unit holds is of the text as it went: an edit since is not sent, and the count
    // follows.
    editText(dialog, 0, QStringLiteral("back door"), false);
    QCOMPARE(cell(dialog, 0, AlarmTextsDialog::OutcomeColumn), QStringLiteral("edited, not sent"));
    QCOMPARE(dialog.statusLabel()->text(), afterEdit);
}

void TestWindowAlarmTexts::readOneAndAllTakeOnlyWholeTexts() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    f.connectTo(unit.path());
    AlarmTextsDialog &dialog = openTexts(f);
    editText(dialog, 9, QStringLiteral("as typed"), true);

    // One: IN5, in Chinese; the fence's text is no part of it.
    dialog.selectSource(4);
    dialog.readButton()->click();
    QCOMPARE(f.window->session().run(), RunKind::ReadUnit);
    QVERIFY(!dialog.readAllButton()->isEnabled());
    answerTexts(unit, f.window->session(),
                {{4, "ALM5TEXT:" + quorvex::protocol::toWire(DoorText)}});
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 3000);
    QCOMPARE(cell(dialog, 4, AlarmTextsDialog::TextColumn), DoorText);
    QCOMPARE(cell(dialog, 4, AlarmTextsDialog::OutcomeColumn),
             QStringLiteral("read from the unit"));
    QCOMPARE(cell(dialog, 0, AlarmTextsDialog::TextColumn), QStringLiteral("(unknown)"));
    QCOMPARE(f.window->profiles().alarmTexts()[4], std::optional(DoorText));
    QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Texts read whole: 1 of 1."));

    // All: ADCH1's reply is cut inside a Chinese character, IN8's never comes.
    dialog.readAllButton()->click();
    QByteArray cut = "ACH1TEXT:" + quorvex::protocol::toWire(DoorText.left(2));
    cut.chop(1);
    answerTexts(unit, f.window->session(), {{9, cut}, {7, QByteArray()}});
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), RunKind::None, 5000);
    QCOMPARE(cell(dialog, 4, AlarmTextsDialog::TextColumn), QStringLiteral("zone 5"));
    QCOMPARE(cell(dialog, 9, AlarmTextsDialog::TextColumn), QStringLiteral("as typed"));
    QCOMPARE(cell(dialog, 9, AlarmTextsDialog::OutcomeColumn),
             QStringLiteral("not read whole; the text is as it was"));
    QCOMPARE(cell(dialog, 4, AlarmTextsDialog::OutcomeColumn),
             QStringLiteral("read from the unit"));
    // IN8 did not answer, so where IN7's second reply ended is not known: two more reads of IN7
    // agree.
    QCOMPARE(cell(dialog, 7, AlarmTextsDialog::TextColumn), QStringLiteral("(unknown)"));
    QCOMPARE(cell(dialog, 7, AlarmTextsDialog::OutcomeColumn),
             QStringLiteral("no reply; the text is as it was"));
    QCOMPARE(cell(dialog, 6, AlarmTextsDialog::TextColumn), QStringLiteral("zone 7"));
    QCOMPARE(cell(dialog, 6, AlarmTextsDialog::OutcomeColumn),
             QStringLiteral("read from the unit"));
    QCOMPARE(cell(dialog, 10, AlarmTextsDialog::TextColumn), QStringLiteral("zone 11"));
    QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Texts read whole: 9 of 11."));
    QCOMPARE(f.window->profiles().alarmTexts()[9], std::optional(QStringLiteral("as typed")));
    // The window's fields are untouched and nothing is marked: this is no Compare.
    QVERIFY(f.window->profiles().marked().isEmpty());
    QCOMPARE(f.field(Control::Edit1)->text(), QString());
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(unit.drain(300), QByteArray());
}

void TestWindowAlarmTexts::buttonsFollowTheLine() {
    PtyPair unit;
    WindowFixture f(support::fastPacing(), support::FastSilenceMs);
    f.window->timer1()->stop();
    AlarmTextsDialog &dialog = openTexts(f);
    QCOMPARE(f.window->toolsAction(QStringLiteral("AlarmTexts"))->text(),
             QStringLiteral("Alarm SMS texts..."));
    editText(dialog, 0, QStringLiteral("door"), true);
    const auto enabled = [&] {
        return QList<bool>{dialog.readButton()->isEnabled(), dialog.readAllButton()->isEnabled(),
                           dialog.sendButton()->isEnabled(), dialog.sendAllButton()->isEnabled()};
    };
    dialog.selectSource(0);
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false})); // not connected
    f.connectTo(unit.path());
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));
    dialog.selectSource(1); // unknown: nothing to send
    QCOMPARE(enabled(), (QList<bool>{true, true, false, true}));
    f.window->toolsAction(QStringLiteral("Compare"))->trigger(); // a run has the line
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
    f.button(Control::SendAllStop)->click();
    QCOMPARE(f.window->session().run(), RunKind::None);
    QCOMPARE(enabled(), (QList<bool>{true, true, false, true}));
    f.window->OpencomClick(); // off
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
}

QUORVEX_TEST_MAIN(TestWindowAlarmTexts)

#include "test_window_alarm_texts.moc"
