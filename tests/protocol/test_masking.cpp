// The one masking rule of the programs: the access password and a new unit password show as ****
// in a frame as it goes out and in whatever the line sends back, whole or in pieces.
#include "protocol/command.h"
#include "protocol/masking.h"
#include "support/test_registry.h"

#include <QTest>

using quorvex::protocol::Secrets;

namespace {

// The secrets of a session that sent its frames with qbxt and set the unit's password to 9876.
Secrets sessionSecrets() {
    Secrets secrets;
    secrets.sent(quorvex::protocol::assembleFrame("qbxt", quorvex::protocol::stationNumber("001")),
                 "qbxt");
    secrets.sent(quorvex::protocol::assembleFrame("qbxt", quorvex::protocol::newPassword("9876")),
                 "qbxt");
    return secrets;
}

} // namespace

class TestMasking : public QObject {
    Q_OBJECT
private slots:
    void masked_data();
    void masked();
    void chunksOfOneValue_data();
    void chunksOfOneValue();
    void decodedText();
    void secretsOfTheFrames();
};

void TestMasking::masked_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("frame sent") << QByteArray("PWD:qbxt,SN:001%") << QByteArray("PWD:****,SN:001%");
    QTest::newRow("new password sent")
        << QByteArray("PWD:qbxt,NEWPWD:9876%") << QByteArray("PWD:****,NEWPWD:****%");
    QTest::newRow("new password with #%")
        << QByteArray("PWD:qbxt,NEWPWD:9876#%") << QByteArray("PWD:****,NEWPWD:****#%");
    QTest::newRow("echo of two frames in one chunk")
        << QByteArray("PWD:qbxt,SN:001%PWD:qbxt,NEWPWD:9876%SN OK")
        << QByteArray("PWD:****,SN:001%PWD:****,NEWPWD:****%SN OK");
    // A password this session never sent is still a password where the frame's shape shows it.
    QTest::newRow("unknown password in a frame's shape")
        << QByteArray("PWD:k7q2,NEWPWD:5555%") << QByteArray("PWD:****,NEWPWD:****%");
    QTest::newRow("secret inside other words")
        << QByteArray("ERR qbxt 9876 ") << QByteArray("ERR **** **** ");
    QTest::newRow("cut after the marker") << QByteArray("PWD:qb") << QByteArray("PWD:****");
    QTest::newRow("reply without secrets")
        << QByteArray("SN:001,TIM:06/11/02 17:20;") << QByteArray("SN:001,TIM:06/11/02 17:20;");
    QTest::newRow("control bytes kept for the escaper") << QByteArray("\x1b"
                                                                      "cPWD:qbxt,")
                                                        << QByteArray("\x1b"
                                                                      "cPWD:****,");
}

void TestMasking::masked() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(quorvex::protocol::masked(text, sessionSecrets()), shown);
}

// An echo cut into chunks anywhere: no piece shows a byte of a password.
void TestMasking::chunksOfOneValue_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray echo = "PWD:k7q2,NEWPWD:5555%";
    for (qsizetype cut = 1; cut < echo.size(); ++cut)
        QTest::addRow("cut at %d", int(cut)) << echo;
}

void TestMasking::chunksOfOneValue() {
    QFETCH(QByteArray, text);
    const int cut = QString::fromLatin1(QTest::currentDataTag()).section(u' ', 2).toInt();
    quorvex::protocol::MaskState state;
    const Secrets none; // passwords the session does not know: only the frame's shape tells
    QByteArray shown = quorvex::protocol::masked(text.left(cut), none, &state);
    shown += quorvex::protocol::masked(text.mid(cut), none, &state);
    QVERIFY2(!shown.contains("k7") && !shown.contains("q2") && !shown.contains("55"), shown);
    QVERIFY2(shown.contains("NEWPWD:") || cut > 9, shown); // the words around stay
}

void TestMasking::decodedText() {
    QCOMPARE(
        quorvex::protocol::masked(QStringLiteral("'PWD:qbxt,PARAMETER1%' 9876"), sessionSecrets()),
        QStringLiteral("'PWD:****,PARAMETER1%' ****"));
}

void TestMasking::secretsOfTheFrames() {
    QCOMPARE(sessionSecrets().list(), (QList<QByteArray>{"qbxt", "9876"}));
    Secrets secrets;
    secrets.sent("PWD:,STATUS%", ""); // no password: nothing to mask
    QVERIFY(secrets.list().isEmpty());
}

QUORVEX_TEST_GUILESS_MAIN(TestMasking)
#include "test_masking.moc"
