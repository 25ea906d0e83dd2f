// End to end: the window on a real line to the simulated unit, which runs as a program of its own
// on a pseudo-terminal, the way an operator tries the tool without a unit.
#include "support/fast_pacing.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"

#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <memory>

using quorvex::form::AlarmRowCount;
using quorvex::form::RowsWithTrigger;
using quorvex::serial::SerialLink;

namespace {

using support::AnswerTimeout;
constexpr int RequestsAnswered = 14; // PARAMETER1 .. RDACH2TEXT when the unit answers each

// An alarm text in Chinese ("door contact alarm"): two bytes a character on the line.
const QString ChineseAlarmText = QStringLiteral("门磁报警");

using support::FactoryParameter1;
using support::FactoryParameter2;
using support::SimUnit;

// A window for the end-to-end runs: Timer1 is stopped at once, so that no read-back request
// goes out unless a test ticks it by hand, and every answer outside a read-back replaces the
// console's text. At the tests' pace unless a test needs the window's own: the simulated unit's
// replies come whole, so the line may end its chunks sooner.
struct E2eWindow : WindowFixture {
    explicit E2eWindow(const quorvex::session::Pacing &pacing = support::fastPacing(),
                       int silenceMs = support::FastSilenceMs)
        : WindowFixture(pacing, silenceMs) {
        window->timer1()->stop();
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            window->Timer1Timer();
    }

    // Presses a button the way the operator does and returns the console once the unit's
    // answer has arrived (or says why there is none).
    QString answerTo(const char *name) {
        QPushButton *push = button(name);
        if (!push->isEnabled())
            return QStringLiteral("(%1 is disabled)").arg(QLatin1String(name));
        QSignalSpy chunks(&link, &SerialLink::receiveData);
        push->click();
        if (!chunks.wait(AnswerTimeout))
            return QStringLiteral("(no answer to %1)").arg(QLatin1String(name));
        return console();
    }

    // Types over a field's text as the operator does, so that the key rules have their say:
    // Backspace over the whole text, then the keys. Chinese comes from an input method.
    void type(const char *name, const QString &text) {
        QLineEdit *edit = field(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        const bool keyboard =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (keyboard) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(edit, &commit);
        }
    }

    // Every named text field and list of the window with what it holds, to see that nothing
    // was written.
    QStringList snapshot() const {
        QStringList shown;
        for (const QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (!edit->objectName().isEmpty())
                shown << edit->objectName() + QLatin1Char('=') + edit->text();
        }
        for (const auto *choice : window->findChildren<quorvex::window::ChoiceList *>())
            shown << choice->objectName() + QLatin1Char('=') + QString::number(choice->itemIndex());
        shown.sort();
        return shown;
    }
};

// One SET button with the fields the operator fills in before pressing it, and the unit's
// confirmation.
struct Setting {
    QString button;
    QByteArray confirmation;
    QList<QPair<QByteArray, QString>> typed; // field, text
    QList<QPair<QByteArray, int>> picked;    // list, item index
};

int itemCount(const QByteArray &list) {
    if (list.endsWith("CAI") || list.contains("BJIN"))
        return 4;
    if (list.startsWith("UPTIME1"))
        return 16;
    if (list.startsWith("UPTIME2"))
        return 17;
    if (list == "CHBJIN")
        return 12;
    return 2; // SCS1, SCS2, OUT1..OUT3, AD1BAOJEN, AD2BAOJEN
}

// Every setting the unit reports back, with values that differ from a fresh window's, and the
// alarm text of IN3 in Chinese. Rows differ from each other so that a row or column mix-up shows.
QList<Setting> roundTripSettings() {
    QList<Setting> settings{
        {"ENTER1", "SN OK", {{"Edit1", "042"}}, {}},
        {"ENTER2", "TIME OK", {{"Edit4", "2403151230"}}, {}},
        {"ENTER3", "NEWPWD OK", {{"Edit7", "8888"}}, {}},
        {"ENTER4", "CTR1 OK", {{"Edit2", "13800138000"}}, {{"UPTIME1", 3}}},
        {"ENTER5", "CTR2 OK", {{"Edit3", "02167891234"}}, {{"UPTIME2", 13}}},
        {"ENTER6",
         "ALMNU1 OK",
         {{"Edit6", "13911112222"},
          {"Edit15", "13922223333"},
          {"Edit9", "13933334444"},
          {"Edit8", "110"}},
         {}},
        {"ENTER7",
         "ADVALE1 OK",
         {{"Edit18", "4.500"}, {"Edit19", "0.500"}, {"Edit20", "4.000"}, {"Edit21", "1.000"}},
         {{"AD1BAOJEN", 0}}},
        {"ENTER8",
         "ADVALE2 OK",
         {{"Edit22", "9.999"}, {"Edit23", "2.000"}, {"Edit24", "8.000"}, {"Edit25", "2.500"}},
         {{"AD2BAOJEN", 0}}},
        {"Button7", "POWVL OK", {{"Edit14", "10.8"}}, {}},
        {"Button2", "OUT1DLAY OK", {{"Edit10", "0015"}}, {}},
        {"Button3", "OUT2DLAY OK", {{"Edit11", "0120"}}, {}},
        {"Button4", "OUT3DLAY OK", {{"Edit12", "3600"}}, {}},
    };
    const char *const columns[]{"CAI",   "SCS1",  "SCS2", "BJIN1", "BJIN2",
                                "BJIN3", "BJIN4", "OUT1", "OUT2",  "OUT3"};
    for (int row = 1; row <= AlarmRowCount; ++row) {
        Setting setting{quorvex::form::objectName(quorvex::form::alarmRowButton(row)),
                        row <= RowsWithTrigger ? "ALMLEVEL" + QByteArray::number(row) + " OK"
                                               : "ADCOUT" + QByteArray::number(row - 9) + " OK",
                        {},
                        {}};
        for (int column = row <= RowsWithTrigger ? 0 : 1; column < 10; ++column) {
            const QByteArray list = alarmListName(row, columns[column]).toLatin1();
            setting.picked.append({list, (row * 7 + column * 3) % itemCount(list)});
        }
        settings.append(setting);
    }
    settings.append({"SETTEXT", "ALM3TEXT OK", {{"Edit5", ChineseAlarmText}}, {{"CHBJIN", 2}}});
    return settings;
}

// What the read-back must bring back: every setting but the unit's own password and the alarm
// text, which the unit does not report in its parameters.
QStringList reportedSettings(const QList<Setting> &settings, const E2eWindow *window) {
    QStringList shown;
    for (const Setting &setting : settings) {
        for (const auto &[name, text] : setting.typed) {
            if (name != "Edit7" && name != "Edit5")
                shown << name + '=' + (window ? window->field(name.constData())->text() : text);
        }
        for (const auto &[name, index] : setting.picked) {
            if (name != "CHBJIN")
                shown << name + '=' +
                             QString::number(window ? window->list(name.constData())->itemIndex()
                                                    : index);
        }
    }
    return shown;
}

// "Read  parameter" with Timer1's ticks given by hand: each request goes out two ticks after the
// answer to the one before, as with a unit that answers at once; Timer2 decodes by itself.
void readBack(E2eWindow &f) {
    QSignalSpy chunks(&f.link, &SerialLink::receiveData);
    f.window->Button1Click();
    f.window->timer1()->stop();
    for (int answered = 1; answered <= RequestsAnswered; ++answered) {
        QTRY_COMPARE_WITH_TIMEOUT(chunks.count(), answered, AnswerTimeout);
        if (!f.window->sequencer().appendMode())
            break;                                  // the answer to RDACH2TEXT ends the read-back
        if (f.window->sequencer().readStep() >= 11) // a parameter reply: let Timer2 decode it
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->timer2()->isActive(), AnswerTimeout);
        f.tick(2);
    }
    QCOMPARE(chunks.count(), RequestsAnswered);
    QCOMPARE(f.window->sequencer().readStep(), 0);
    QVERIFY(!f.window->sequencer().appendMode());
    QVERIFY(!f.window->timer1()->isActive());
}

// "Read  parameter" as the operator knows it: Timer1's tick every second, Timer2's wait and the
// wait before each chunk slept for real, until the read-back ends by itself.
void readBackAtTheWindowsPace(E2eWindow &f) {
    QSignalSpy chunks(&f.link, &SerialLink::receiveData);
    f.window->setReceiveSleep([](int ms) { QThread::msleep(ms); });
    f.window->timer1()->start();
    f.window->Button1Click();
    QCOMPARE(f.window->session().run(), quorvex::session::RunKind::ReadBack);
    // About 26 s; the machine is shared.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->session().run(), quorvex::session::RunKind::None, 90000);
    QCOMPARE(chunks.count(), RequestsAnswered);
    QCOMPARE(f.window->sequencer().readStep(), 0);
    QVERIFY(!f.window->sequencer().appendMode());
}

QStringList readBackRequests() {
    QStringList requests{"PARAMETER1", "PARAMETER2", "PARAMETER3"};
    for (int input = 1; input <= 8; ++input)
        requests << QStringLiteral("READ%1TEXT").arg(input);
    for (int channel = 0; channel <= 3; ++channel)
        requests << QStringLiteral("RDACH%1TEXT").arg(channel);
    return requests;
}

} // namespace

class TestE2e : public QObject {
    Q_OBJECT
private slots:
    void everySettingComesBackInAFreshWindow_data();
    void everySettingComesBackInAFreshWindow();
    void splitReplyStandsOnTwoLinesAndTheLastHalfIsDecoded();
    void silentUnitLetsTheReadBackRunOut();
    void wrongAccessPasswordChangesNothing();
    void hangUpDuringReadBackIsReportedOnceAndReconnects();
    void secondWindowCannotTakeAHeldPort();
    void refusedReadBackChangesNoField();
    void replugReopensThePort();
};

// The operator sets everything, closes the tool, opens it again on the same unit and reads the
// parameters back: every field holds what was set, and the Chinese alarm text reads back whole.
void TestE2e::everySettingComesBackInAFreshWindow_data() {
    QTest::addColumn<bool>("windowsPace");
    QTest::newRow("ticks given by hand") << false;
    // The tests' one read-back at the window's own pace and on its own line.
    QTest::newRow("at the window's pace") << true;
}

void TestE2e::everySettingComesBackInAFreshWindow() {
    QFETCH(bool, windowsPace);
    SimUnit sim;
    QVERIFY(!sim.path().isEmpty());
    const QList<Setting> settings = roundTripSettings();
    {
        E2eWindow f;
        f.connectTo(sim.path());
        QVERIFY(f.link.isOpen());
        for (const Setting &setting : settings) {
            for (const auto &[name, text] : setting.typed) {
                f.type(name.constData(), text);
                QCOMPARE(f.field(name.constData())->text(), text);
            }
            for (const auto &[name, index] : setting.picked)
                f.list(name.constData())->setItemIndex(index);
            QCOMPARE(f.answerTo(setting.button.toLatin1().constData()),
                     QString::fromLatin1(setting.confirmation));
        }
        QCOMPARE(f.errors, QStringList());
    }

    const auto window = windowsPace
                            ? std::make_unique<E2eWindow>(quorvex::session::Pacing{},
                                                          quorvex::serial::QtSerialLink::SilenceMs)
                            : std::make_unique<E2eWindow>();
    E2eWindow &f = *window;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    // Other values everywhere, so that each field must be written by the read-back.
    for (const Setting &setting : settings) {
        for (const auto &[name, text] : setting.typed)
            f.field(name.constData())->clear();
        for (const auto &[name, index] : setting.picked)
            f.list(name.constData())->setItemIndex((index + 1) % itemCount(name));
    }
    if (windowsPace)
        readBackAtTheWindowsPace(f);
    else
        readBack(f);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reportedSettings(settings, &f), reportedSettings(settings, nullptr));
    QCOMPARE(f.errors, QStringList());
    QVERIFY(f.button("ENTER2")->isEnabled()); // a whole clock came back
    const QString alarmText = QStringLiteral("ALM3TEXT:") + ChineseAlarmText;
    QVERIFY2(f.console().split(QLatin1Char('\n')).contains(alarmText), qPrintable(f.console()));

    f.list("CHBJIN")->setItemIndex(2); // IN3
    QCOMPARE(f.answerTo("READTEXT"), alarmText);
}

// With a pause in the middle of every reply the line delivers two chunks. During a read-back
// both stand on lines of their own. Timer2, started by the first half, is due about when the
// second half arrives, so the first half may or may not be decoded; the second half always is,
// last, as a PARAMETER1 reply on its own: it writes the tail's characters into the station and
// clock fields, empties the control centre and raises the conversion error.
void TestE2e::splitReplyStandsOnTwoLinesAndTheLastHalfIsDecoded() {
    SimUnit sim({QStringLiteral("--split"), QStringLiteral("300")});
    // The window's pace and line: Timer2's wait against the unit's pause is what this is about.
    E2eWindow f(quorvex::session::Pacing{}, quorvex::serial::QtSerialLink::SilenceMs);
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    QList<QByteArray> decoded;
    connect(f.window->timer2(), &quorvex::session::Timer::timeout, this,
            [&] { decoded << f.window->sequencer().lastReply(); });

    const QByteArray firstHalf = FactoryParameter1.left(FactoryParameter1.size() / 2);
    const QByteArray secondHalf = FactoryParameter1.mid(FactoryParameter1.size() / 2);
    f.window->Button1Click();
    f.window->timer1()->stop();
    QTRY_COMPARE_WITH_TIMEOUT(f.console(), QString::fromLatin1(firstHalf + '\n' + secondHalf),
                              AnswerTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->timer2()->isActive(), AnswerTimeout);

    QCOMPARE(f.window->sequencer().lastReply(), secondHalf);
    QVERIFY(!decoded.isEmpty());
    QCOMPARE(decoded.last(), secondHalf);
    for (const QByteArray &reply : decoded)
        QVERIFY2(reply == firstHalf || reply == secondHalf, reply.constData());
    QCOMPARE(f.field("Edit1")->text(), QStringLiteral("C1:"));
    QCOMPARE(f.field("Edit2")->text(), QString());
    QVERIFY(!f.errors.isEmpty());
    for (const QString &error : f.errors)
        QCOMPARE(error, QStringLiteral("'' is not a valid integer value"));
}

// A unit that answers nothing: every request waits out its countdown, the read-back ends at
// ReadStep -1 with AppendMode still set, nothing is decoded and nothing is reported. A later
// answer is added to the console and decodes nothing either.
void TestE2e::silentUnitLetsTheReadBackRunOut() {
    QStringList options;
    for (const QString &request : readBackRequests())
        options << QStringLiteral("--silent") << request;
    SimUnit sim(options);
    E2eWindow f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    const QStringList before = f.snapshot();

    f.window->Button1Click();
    f.window->timer1()->stop();
    for (int ticks = 0; f.window->sequencer().running() && ticks < 1000; ++ticks)
        f.tick();
    QCOMPARE(f.window->sequencer().readStep(), -1);
    QVERIFY(f.window->sequencer().appendMode());
    QVERIFY(!f.window->sequencer().running());
    // Every request reached the unit, which kept quiet.
    QTRY_COMPARE_WITH_TIMEOUT(sim.log().count("(no reply)"), qsizetype(readBackRequests().size()),
                              AnswerTimeout);
    QCOMPARE(sim.log().count("frame"), qsizetype(readBackRequests().size()));

    QCOMPARE(f.answerTo("STATUS"), QStringLiteral("SYSTEM NORMAL")); // the only line
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->timer2()->isActive(), AnswerTimeout);
    QCOMPARE(f.window->sequencer().lastReply(), QByteArray("SYSTEM NORMAL"));
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.errors, QStringList());
}

// Frames with a wrong access password are refused one by one and change nothing in the unit,
// not even a reset; with the right password again the unit reports what it held before.
void TestE2e::wrongAccessPasswordChangesNothing() {
    SimUnit sim;
    E2eWindow f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    f.type("Edit1", QStringLiteral("042"));
    QCOMPARE(f.answerTo("ENTER1"), QStringLiteral("SN OK"));

    f.accessPassword = "nope";
    f.type("Edit1", QStringLiteral("099"));
    f.type("Edit2", QStringLiteral("13800138000"));
    f.type("Edit14", QStringLiteral("12.0"));
    f.list("KG1CAI")->setItemIndex(3);
    f.type("Edit5", QStringLiteral("Door open"));
    for (const char *button :
         {"ENTER1", "ENTER4", "Button7", "ENTER9", "SETTEXT", "PARAMER4", "PARAMER1"}) {
        QCOMPARE(f.answerTo(button), QStringLiteral("PASSWORD ERROR"));
    }

    f.accessPassword = "qbxt";
    QByteArray expected = FactoryParameter1;
    expected.replace("SN:001", "SN:042");
    QCOMPARE(f.answerTo("PARAMER1"), QString::fromLatin1(expected));
    QCOMPARE(f.answerTo("PARAMER2"), QString::fromLatin1(FactoryParameter2));
    QCOMPARE(f.answerTo("READTEXT"), QStringLiteral("ALM1TEXT:"));
    QCOMPARE(f.errors, QStringList());
}

// The unit drops the line after answering PARAMETER2: the operator is told once, the requests
// that follow are dropped without a word, and after the unit is back on a new line two presses
// of Connect with the new port carry the read-back on over it.
void TestE2e::hangUpDuringReadBackIsReportedOnceAndReconnects() {
    SimUnit sim({QStringLiteral("--hangup-after"), QStringLiteral("2"),
                 QStringLiteral("--comeback"), QStringLiteral("300")});
    E2eWindow f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    QSignalSpy chunks(&f.link, &SerialLink::receiveData);

    f.window->Button1Click();
    f.window->timer1()->stop();
    QTRY_COMPARE_WITH_TIMEOUT(chunks.count(), 1, AnswerTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->timer2()->isActive(), AnswerTimeout);
    f.tick(2); // PARAMETER2: the unit answers it, then hangs up
    QTRY_COMPARE_WITH_TIMEOUT(chunks.count(), 2, AnswerTimeout);
    QCOMPARE(f.window->sequencer().lastReply(), FactoryParameter2);
    // "Read  parameter" goes on, as the unit's operators know it: the message says so.
    const QStringList lost{QStringLiteral("Serial port %1 is no longer available; Read parameter "
                                          "goes on, its requests are dropped until the port is "
                                          "back")
                               .arg(sim.path())};
    QTRY_COMPARE_WITH_TIMEOUT(f.errors, lost, AnswerTimeout);
    QVERIFY(!f.link.isOpen());
    QVERIFY(f.window->Connected()); // the window still looks connected

    f.tick(2); // PARAMETER3 goes nowhere
    QCOMPARE(f.window->sequencer().readStep(), 11);
    const QString back = sim.nextLine();
    QVERIFY2(back.startsWith(QLatin1String("/dev/")), qPrintable(back));
    QCOMPARE(f.errors, lost); // once, however long the line stayed dead

    f.window->OpencomClick(); // the first press disconnects
    QVERIFY(!f.window->Connected());
    f.connectTo(back);
    QVERIFY(f.link.isOpen());
    QCOMPARE(f.errors, lost);
    // PARAMETER3's countdown runs out and READ1TEXT goes out over the new line.
    for (int ticks = 0; f.window->sequencer().readStep() == 11 && ticks < 20; ++ticks)
        f.tick();
    QCOMPARE(f.window->sequencer().readStep(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(f.console(), QStringLiteral("ALM1TEXT:"), AnswerTimeout);
    QCOMPARE(f.answerTo("STATUS"), QStringLiteral("ALM1TEXT:\nSYSTEM NORMAL"));
    QCOMPARE(chunks.count(), 4);
}

// A second copy of the tool cannot open the port the first one holds; it is told so, and the
// first one goes on working, also after the second is closed.
void TestE2e::secondWindowCannotTakeAHeldPort() {
    SimUnit sim;
    E2eWindow first;
    first.connectTo(sim.path());
    QVERIFY(first.link.isOpen());
    {
        // Under another name (the unit's link) the device is the same, and held.
        E2eWindow second;
        second.connectTo(sim.link());
        QCOMPARE(second.errors.size(), 1);
        QVERIFY(second.errors.first().startsWith(QLatin1String("Error opening serial port\n\n")));
        QVERIFY2(second.errors.first().contains(QLatin1String("in use by")),
                 qPrintable(second.errors.first()));
        QVERIFY(!second.link.isOpen());
        QVERIFY(second.window->Connected());
        second.window->STATUSClick(); // dropped: the port never opened
        QCOMPARE(first.answerTo("STATUS"), QStringLiteral("SYSTEM NORMAL"));
        QCOMPARE(second.console(), QString());
    }
    QCOMPARE(first.answerTo("Button6"), QStringLiteral("QUORVEX SIM V1.0"));
    QCOMPARE(sim.log().count("frame"), qsizetype(2)); // only the first window's two requests
    QCOMPARE(first.errors, QStringList());
}

// A unit that expects another access password answers every request "PASSWORD ERROR": the
// read-back changes no field and says once what happened.
void TestE2e::refusedReadBackChangesNoField() {
    SimUnit sim({QStringLiteral("--password"), QStringLiteral("k7q2")});
    E2eWindow f;
    f.connectTo(sim.path());
    QVERIFY(f.link.isOpen());
    const QStringList before = f.snapshot();
    QSignalSpy chunks(&f.link, &SerialLink::receiveData);

    f.window->Button1Click();
    f.window->timer1()->stop();
    for (int reply = 1; reply <= 3; ++reply) { // PARAMETER1, 2 and 3, each refused
        QTRY_COMPARE_WITH_TIMEOUT(chunks.count(), reply, AnswerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->timer2()->isActive(), AnswerTimeout);
        f.tick(2);
    }
    QCOMPARE(f.console(), QStringLiteral("PASSWORD ERROR\nPASSWORD ERROR\nPASSWORD ERROR"));
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.errors, QStringList{QStringLiteral("The unit answered PARAMETER1 with 'PASSWORD "
                                                  "ERROR'; check the access password (Access "
                                                  "password...)")});
}

// The unit's line drops and comes back behind the same name (its link): the window reopens it
// by itself, says so on the status line, and the next frame gets its answer.
void TestE2e::replugReopensThePort() {
    SimUnit sim({QStringLiteral("--hangup-after"), QStringLiteral("1"),
                 QStringLiteral("--comeback"), QStringLiteral("300")});
    E2eWindow f;
    f.connectTo(sim.link());
    QVERIFY(f.link.isOpen());
    QCOMPARE(f.answerTo("STATUS"), QStringLiteral("SYSTEM NORMAL")); // then the unit hangs up
    const QStringList lost{QStringLiteral("Serial port %1 is no longer available").arg(sim.link())};
    QTRY_COMPARE_WITH_TIMEOUT(f.errors, lost, AnswerTimeout);
    QCOMPARE(f.window->statusLine()->text(), sim.link() + ": lost, waiting for it to come back");

    QVERIFY(sim.nextLine().startsWith(QLatin1String("/dev/"))); // the unit is back
    QTRY_VERIFY_WITH_TIMEOUT(f.link.isOpen(), 2000 + quorvex::serial::PortWatcher::CheckIntervalMs);
    QCOMPARE(f.window->statusLine()->text(),
             sim.link() + ": reopened, nothing heard from the unit yet");
    QCOMPARE(f.answerTo("Button6"), QStringLiteral("QUORVEX SIM V1.0"));
    QCOMPARE(f.errors, lost); // reopened once, and quietly

    // A port the operator disconnects is never reopened.
    f.window->OpencomClick();
    QTest::qWait(2 * quorvex::serial::PortWatcher::CheckIntervalMs);
    QVERIFY(!f.link.isOpen());
}

QUORVEX_TEST_MAIN(TestE2e)
#include "test_e2e.moc"
