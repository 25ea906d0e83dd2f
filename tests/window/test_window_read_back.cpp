// "Read  parameter" on a window connected to a real line: the requests go out, the unit's three
// parameter replies come back and fill the fields, and the operator sees the progress.
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"
#include "support/window_fixture.h"
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {
using support::frame;
using support::Parameter1;
using support::Parameter2;
using support::Parameter3;

// From a reply to its decoding (Timer2), at the fast pace of the tests.
constexpr int DecodeDelayMs = 15; // milliseconds

// The rows as their lists read after the whole replies: CAI (or -1 where the row has none),
// SCS1, SCS2, BJIN1..4, OUT1..3.
const QList<QList<int>> ExpectedRows{
    {2, 1, 1, 1, 1, 0, 0, 0, 1, 0},  {0, 1, 0, 0, 1, 0, 0, 1, 0, 0},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0},  {2, 0, 1, 0, 0, 1, 0, 0, 1, 0},
    {3, 0, 0, 0, 0, 0, 1, 0, 0, 1},  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 0, 2, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 3, 0, 0, 0, 0, 0, 0},
    {-1, 1, 1, 1, 0, 0, 0, 1, 0, 0}, {-1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {-1, 0, 1, 0, 1, 0, 0, 0, 0, 1}};
} // namespace

class TestWindowReadBack : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeConfigurationComesBack();
    void malformedReplyStopsAtTheBadDigit();
    void progressIsShownOnlyWhileReading();

private:
    // The unit answers the request that just went out; the reply is decoded a moment later (300
    // ms in the window, DecodeDelayMs here).
    void answer(const QByteArray &request, const QByteArray &reply);
    void tick(int times = 1);

    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<WindowFixture> m_f;
};

void TestWindowReadBack::init() {
    m_pty = std::make_unique<PtyPair>();
    quorvex::session::Pacing pacing; // the test ticks by hand; only the decoding waits
    pacing.decodeDelay = DecodeDelayMs;
    m_f = std::make_unique<WindowFixture>(pacing);
    m_f->connectTo(m_pty->path());
    QVERIFY(m_f->link.isOpen());
}

void TestWindowReadBack::cleanup() {
    m_f.reset();
    m_pty.reset();
}

void TestWindowReadBack::tick(int times) {
    for (int i = 0; i < times; ++i)
        m_f->window->Timer1Timer();
}

void TestWindowReadBack::answer(const QByteArray &request, const QByteArray &reply) {
    QCOMPARE(m_pty->receive(frame(request).size()), frame(request));
    m_pty->send(reply);
    QTRY_COMPARE_WITH_TIMEOUT(m_f->window->sequencer().lastReply(), reply, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_f->window->timer2()->isActive(), 2000); // decoded
}

void TestWindowReadBack::wholeConfigurationComesBack() {
    m_f->field("Edit4")->setText(QStringLiteral("1111111111"));
    m_f->window->Button1Click();
    m_f->window->timer1()->stop(); // the test ticks by hand instead of every second
    answer("PARAMETER1", Parameter1);
    tick(2);
    answer("PARAMETER2", Parameter2);
    tick(2);
    answer("PARAMETER3", Parameter3);
    tick(2);
    QCOMPARE(m_pty->receive(frame("READ1TEXT").size()), frame("READ1TEXT"));
    QCOMPARE(m_f->errors, QStringList());

    const QList<QPair<const char *, const char *>> texts{
        {"Edit1", "017"},    {"Edit4", "0611021720"},  {"Edit2", "12345678909"},
        {"Edit3", ""},       {"Edit6", "12345678909"}, {"Edit15", "NUL"},
        {"Edit9", "NUL"},    {"Edit8", "123"},         {"Edit14", "11.5"},
        {"Edit18", "5.000"}, {"Edit19", "1.000"},      {"Edit20", "5.000"},
        {"Edit21", "00000"}, {"Edit22", "5.000"},      {"Edit23", "1.000"},
        {"Edit24", "4.500"}, {"Edit25", "0.500"},      {"Edit10", "0000"},
        {"Edit11", "0010"},  {"Edit12", "0300"}};
    for (const auto &[name, text] : texts)
        QCOMPARE(m_f->field(name)->text(), QString::fromLatin1(text));
    QCOMPARE(m_f->list("UPTIME1")->itemIndex(), 5);
    QCOMPARE(m_f->list("UPTIME1")->text(), QStringLiteral("2hour"));
    QCOMPARE(m_f->list("UPTIME2")->itemIndex(), 0);
    QCOMPARE(m_f->list("AD1BAOJEN")->itemIndex(), 1);
    QCOMPARE(m_f->list("AD2BAOJEN")->itemIndex(), 0);
    const char *columns[]{"CAI",   "SCS1",  "SCS2", "BJIN1", "BJIN2",
                          "BJIN3", "BJIN4", "OUT1", "OUT2",  "OUT3"};
    for (int row = 1; row <= 11; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int expected = ExpectedRows[row - 1][column];
            if (expected < 0)
                continue;
            const QString name = alarmListName(row, columns[column]);
            QVERIFY2(m_f->list(name)->itemIndex() == expected, qPrintable(name));
        }
    }
    QCOMPARE(m_f->list(QStringLiteral("KG1CAI"))->text(), QStringLiteral("NC"));
    QVERIFY(m_f->button("ENTER2")->isEnabled()); // a new ten-digit clock
}

void TestWindowReadBack::malformedReplyStopsAtTheBadDigit() {
    QByteArray bad = Parameter2;
    bad[66 + 32] = 'z'; // SCS1 of the "A2" block
    m_f->window->Button1Click();
    m_f->window->timer1()->stop();
    QCOMPARE(m_pty->receive(frame("PARAMETER1").size()), frame("PARAMETER1"));
    tick(6); // PARAMETER1 unanswered: the read-back walks on to PARAMETER2
    answer("PARAMETER2", bad);
    QCOMPARE(m_f->errors, QStringList{QStringLiteral("'z' is not a valid integer value")});
    QCOMPARE(m_f->field("Edit24")->text(), QStringLiteral("4.500"));
    QCOMPARE(m_f->list("AD2BAOJEN")->itemIndex(), 0);
    QCOMPARE(m_f->list("KG11SCS1")->itemIndex(), 1); // kept its start item
    QCOMPARE(m_f->list("KG1CAI")->itemIndex(), 1);
    tick(2); // the read-back goes on
    QCOMPARE(m_pty->receive(frame("PARAMETER3").size()), frame("PARAMETER3"));
}

void TestWindowReadBack::progressIsShownOnlyWhileReading() {
    auto *label = m_f->window->findChild<QLabel *>(QStringLiteral("ReadProgressLabel"));
    auto *bar = m_f->window->findChild<QProgressBar *>(QStringLiteral("ReadProgress"));
    QVERIFY(label && bar);
    m_f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_f->window.get()));
    m_f->window->timer1()->stop();
    m_f->window->Timer1Timer(); // the tick after start sends a request, but no read-back runs
    QVERIFY(!label->isVisible());
    m_f->window->Button1Click();
    m_f->window->timer1()->stop();
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Reading 1 of 14: PARAMETER1"));
    tick(6);
    QCOMPARE(label->text(), QStringLiteral("Reading 2 of 14: PARAMETER2"));
    QCOMPARE(bar->value(), 2);
    // Walk on with the unit answering each request, up to the reply that ends it.
    while (m_f->window->sequencer().readStep() > 0) {
        m_f->window->Comm1ReceiveData("REPLY");
        m_f->window->timer2()->stop();
        tick(2);
    }
    QCOMPARE(label->text(), QStringLiteral("Reading 14 of 14: RDACH2TEXT"));
    m_f->window->Comm1ReceiveData("LAST");
    QVERIFY(!label->isVisible());
    QVERIFY(!bar->isVisible());
}

QUORVEX_TEST_MAIN(TestWindowReadBack)
#include "test_window_read_back.moc"
