// The one masking rule of the programs: the access password and a new unit password show as ****
// in a frame as it goes out and in whatever the line sends back, whole or in pieces, and a piece
// that may begin one shows none of it before the bytes after it decide.
#include "protocol/command.h"
#include "protocol/masking.h"
#include "support/test_registry.h"

#include <QTest>

using quorvex::protocol::MaskedStream;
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

Secrets secretsOf(const QByteArrayList &list) {
    Secrets secrets;
    for (const QByteArray &secret : list)
        secrets.add(secret);
    return secrets;
}

// Every chunk of the stream as the session log writes it, once each is decided; the stream's end
// decides the rest.
QByteArrayList loggedLines(const QByteArrayList &chunks, const Secrets &secrets) {
    MaskedStream stream;
    QByteArrayList lines;
    for (const QByteArray &chunk : chunks) {
        stream.push(chunk, secrets);
        for (const MaskedStream::Decided &decided : stream.takeDecided())
            lines << decided.shown;
    }
    stream.finish(secrets);
    for (const MaskedStream::Decided &decided : stream.takeDecided())
        lines << decided.shown;
    return lines;
}

} // namespace

class TestMasking : public QObject {
    Q_OBJECT
private slots:
    void masked_data();
    void masked();
    void streamLines_data();
    void streamLines();
    void splitAnywhereShowsNoSecret_data();
    void splitAnywhereShowsNoSecret();
    void undecidedEndShowsAsMask_data();
    void undecidedEndShowsAsMask();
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
    // A new password may hold a ",": its value ends at "#%" or "%" only.
    QTest::newRow("new password holding a comma")
        << QByteArray("PWD:qbxt,NEWPWD:12,34%SN OK") << QByteArray("PWD:****,NEWPWD:****%SN OK");
    QTest::newRow("new password holding a #")
        << QByteArray("NEWPWD:1#2#%") << QByteArray("NEWPWD:****#%");
    QTest::newRow("echo of two frames in one chunk")
        << QByteArray("PWD:qbxt,SN:001%PWD:qbxt,NEWPWD:9876%SN OK")
        << QByteArray("PWD:****,SN:001%PWD:****,NEWPWD:****%SN OK");
    // A password this session never sent is still a password where the frame's shape shows it.
    QTest::newRow("unknown password in a frame's shape")
        << QByteArray("PWD:k7q2,NEWPWD:5555%") << QByteArray("PWD:****,NEWPWD:****%");
    QTest::newRow("empty password") << QByteArray("PWD:,STATUS%") << QByteArray("PWD:****,STATUS%");
    // A line end ends a value: the unit's next line is not hidden.
    QTest::newRow("value ended by a line end")
        << QByteArray("PWD:k7q2\r\nSN OK") << QByteArray("PWD:****\r\nSN OK");
    QTest::newRow("secret inside other words")
        << QByteArray("ERR qbxt 9876 ") << QByteArray("ERR **** **** ");
    QTest::newRow("two secrets side by side") << QByteArray("qbxt9876") << QByteArray("********");
    QTest::newRow("an alarm text holding the password")
        << QByteArray("ALM1TEXT:PWD:qbxt, y") << QByteArray("ALM1TEXT:PWD:****, y");
    QTest::newRow("cut after the marker") << QByteArray("PWD:qb") << QByteArray("PWD:****");
    // The text is whole: a start of a secret at its end never came whole.
    QTest::newRow("start of a secret at the end")
        << QByteArray("ERROR qbx") << QByteArray("ERROR qbx");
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

// The session log's lines: one a chunk, each as its chunk brought it, a secret the chunks cut
// masked in each.
void TestMasking::streamLines_data() {
    QTest::addColumn<QByteArrayList>("secrets");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::newRow("password cut after its first letter")
        << QByteArrayList{"qbxt"} << QByteArrayList{"ERROR q", "bxt"}
        << QByteArrayList{"ERROR ****", "****"};
    QTest::newRow("a first letter that begins no password")
        << QByteArrayList{"qbxt"} << QByteArrayList{"ERROR q", "uit"}
        << QByteArrayList{"ERROR q", "uit"};
    QTest::newRow("password over three chunks")
        << QByteArrayList{"qbxt"} << QByteArrayList{"SN q", "bx", "t OK"}
        << QByteArrayList{"SN ****", "****", "**** OK"};
    QTest::newRow("a flood cut inside the password")
        << QByteArrayList{"qbxt"} << QByteArrayList{"FLOODq", "bxtFLOODq", "bxtFLOOD"}
        << QByteArrayList{"FLOOD****", "****FLOOD****", "****FLOOD"};
    QTest::newRow("digits of a digit password at a reply's end")
        << QByteArrayList{"0000"} << QByteArrayList{"C4:NUL,0", "VL:11.5"}
        << QByteArrayList{"C4:NUL,0", "VL:11.5"};
    QTest::newRow("new password's value cut at its #")
        << QByteArrayList{} << QByteArrayList{"NEWPWD:12#", "%OK"}
        << QByteArrayList{"NEWPWD:****#", "%OK"};
    QTest::newRow("new password's value cut at a comma it holds")
        << QByteArrayList{} << QByteArrayList{"NEWPWD:12,", "34%OK"}
        << QByteArrayList{"NEWPWD:****", "****%OK"};
    QTest::newRow("the longer of two secrets, cut")
        << QByteArrayList{"12", "1234"} << QByteArrayList{"ALM:12", "34 and 12"}
        << QByteArrayList{"ALM:****", "**** and ****"};
}

void TestMasking::streamLines() {
    QFETCH(QByteArrayList, secrets);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, lines);
    QCOMPARE(loggedLines(chunks, secretsOf(secrets)), lines);
}

// An echo or a refusal cut anywhere, in two or in three: no line, nor the lines read one after
// the other, shows a byte of a password; what is no secret stays.
void TestMasking::splitAnywhereShowsNoSecret_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("kept"); // words that must stay
    QTest::newRow("echo of a new password")
        << QByteArray("PWD:qbxt,NEWPWD:9876%NEWPWD OK") << QByteArray("NEWPWD OK");
    QTest::newRow("refusal naming the password")
        << QByteArray("ERROR qbxt, PASSWORD 9876") << QByteArray("PASSWORD");
    QTest::newRow("unknown password") << QByteArray("PWD:k7q2,SN:001%") << QByteArray("SN:001%");
}

void TestMasking::splitAnywhereShowsNoSecret() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, kept);
    const Secrets secrets = sessionSecrets();
    for (qsizetype first = 1; first < text.size(); ++first) {
        for (qsizetype second = first; second < text.size(); ++second) {
            const QByteArrayList chunks{text.left(first), text.mid(first, second - first),
                                        text.mid(second)};
            const QByteArray all = loggedLines(chunks, secrets).join();
            for (const char *secret : {"qbxt", "9876", "k7q2"}) {
                for (qsizetype i = 0; i + 2 <= 4; ++i)
                    QVERIFY2(!all.contains(QByteArray(secret).mid(i, 2)), all.constData());
            }
            QVERIFY2(all.contains(kept), all.constData());
        }
    }
}

// A chunk shown before the bytes after it came (the console's line) shows what may begin a
// secret as ****; once they came, it reads as they decide.
void TestMasking::undecidedEndShowsAsMask_data() {
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("waits"); // its end is not decided before the next chunk
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("rest of the password")
        << QByteArray("ERROR qb") << QByteArray("xt") << QByteArray("ERROR ****") << true
        << QByteArray("ERROR ****");
    QTest::newRow("no password after all")
        << QByteArray("ERROR qb") << QByteArray("ox") << QByteArray("ERROR ****") << true
        << QByteArray("ERROR qb");
    QTest::newRow("nothing that may begin one")
        << QByteArray("SN OK") << QByteArray("ERROR") << QByteArray("SN OK") << false
        << QByteArray("SN OK");
}

void TestMasking::undecidedEndShowsAsMask() {
    QFETCH(QByteArray, chunk);
    QFETCH(QByteArray, next);
    QFETCH(QByteArray, before);
    QFETCH(bool, waits);
    QFETCH(QByteArray, after);
    const Secrets secrets = sessionSecrets();
    MaskedStream stream;
    const qint64 number = stream.push(chunk, secrets);
    QCOMPARE(stream.shown(number), before);
    QCOMPARE(stream.isDecided(number), !waits);
    stream.push(next, secrets);
    QCOMPARE(stream.shown(number), after);
    QVERIFY(stream.isDecided(number));
    QCOMPARE(stream.shown(number, 3), after.left(3)); // a console line of its first bytes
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
    secrets.sent("PWD:1,NEWPWD:12,34#%", "1");
    QCOMPARE(secrets.list(), (QList<QByteArray>{"12,34", "1"}));
}

QUORVEX_TEST_GUILESS_MAIN(TestMasking)
#include "test_masking.moc"
