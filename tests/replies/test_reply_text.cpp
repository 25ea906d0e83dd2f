// Tests of the receive path's text: the 255-byte reply text, what the console shows of it, and
// what counts as the unit's refusal.
#include "replies/reply_text.h"
#include "support/test_registry.h"

#include <QTest>

using namespace quorvex::replies;

class TestReplyText : public QObject {
    Q_OBJECT

private slots:
    // On the safe side: the unit's words, the same in other words, with noise or an echo around
    // them, are refusals; a confirmation or a parameter reply is none.
    void refusal_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("password");
        QTest::newRow("ERROR") << QByteArray("ERROR") << true << false;
        QTest::newRow("PASSWORD ERROR") << QByteArray("PASSWORD ERROR\r\n") << true << true;
        QTest::newRow("ERROR!") << QByteArray("ERROR!") << true << false;
        QTest::newRow("PASSWORD ERROR.") << QByteArray("PASSWORD ERROR.") << true << true;
        QTest::newRow("error") << QByteArray("error") << true << false;
        QTest::newRow("ERR") << QByteArray("ERR") << true << false;
        QTest::newRow("noise byte first") << QByteArray("\x13"
                                                        "ERROR")
                                          << true << false;
        QTest::newRow("after an echo") << QByteArray("PWD:qbxt,SN:001%ERROR") << true << false;
        QTest::newRow("password, lower case") << QByteArray("password error") << true << true;
        QTest::newRow("confirmation") << QByteArray("SN OK") << false << false;
        QTest::newRow("word holding ERR") << QByteArray("ERRATA OK") << false << false;
        QTest::newRow("nothing") << QByteArray() << false << false;
        QTest::newRow("password, no error") << QByteArray("PASSWORD OK") << false << false;
    }
    void refusal() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, refused);
        QFETCH(bool, password);
        QCOMPARE(isRefusal(reply), refused);
        QCOMPARE(isPasswordRefusal(reply), password);
    }

    // The unit's words in a message: masked, on one line, 60 characters at most, every control
    // character named; a NUL hides nothing after it.
    void shownReplyIsOneSafeLine_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line break and escape") << QByteArray("PASSWORD\r\nERROR\x1b"
                                                             "c")
                                               << QStringLiteral("PASSWORD ERROR\\u001bc");
        QTest::newRow("long") << QByteArray(100, 'x') << QString(57, u'x') + QStringLiteral("...");
        QTest::newRow("NUL before the words")
            << QByteArray("\0ERROR", 6) << QStringLiteral("\\u0000ERROR");
        QTest::newRow("NUL inside the words")
            << QByteArray("ERR\0OR qbxt", 11) << QStringLiteral("ERR\\u0000OR ****");
        QTest::newRow("new password holding a comma")
            << QByteArray("ERROR NEWPWD:12,34%") << QStringLiteral("ERROR NEWPWD:****%");
    }
    void shownReplyIsOneSafeLine() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        quorvex::protocol::Secrets secrets;
        secrets.add("qbxt");
        QCOMPARE(shownReply(reply, secrets), shown);
    }

    void replyKeepsFirst255Bytes_data() {
        QTest::addColumn<int>("chunkLength");
        QTest::addColumn<int>("replyLength");
        QTest::newRow("1 byte") << 1 << 1;
        QTest::newRow("254 bytes") << 254 << 254;
        QTest::newRow("255 bytes") << 255 << 255;
        QTest::newRow("256 bytes") << 256 << 255;
        QTest::newRow("300 bytes") << 300 << 255;
        QTest::newRow("2048 bytes") << 2048 << 255;
    }
    void replyKeepsFirst255Bytes() {
        QFETCH(int, chunkLength);
        QFETCH(int, replyLength);
        QByteArray chunk;
        for (int i = 0; i < chunkLength; ++i)
            chunk.append(char('A' + i % 26));
        const QByteArray reply = replyText(chunk);
        QCOMPARE(reply.size(), replyLength);
        QCOMPARE(reply, chunk.left(replyLength));
    }

    void emptyChunk() {
        QCOMPARE(replyText(QByteArray()), QByteArray());
        QCOMPARE(consoleText(QByteArray()), QString());
    }

    void nulAtThirdByte() {
        const QByteArray chunk("OK\0MORE", 7);
        const QByteArray reply = replyText(chunk);
        QCOMPARE(reply.size(), 7); // the reply keeps every byte, NUL included
        QCOMPARE(reply, chunk);
        QCOMPARE(consoleText(reply), QStringLiteral("OK"));
    }

    void nulBytesCountTowardThe255() {
        QByteArray chunk(300, '\0');
        chunk[254] = 'Z';
        chunk[255] = 'Y';
        const QByteArray reply = replyText(chunk);
        QCOMPARE(reply.size(), 255);
        QCOMPARE(reply.back(), 'Z');
        QCOMPARE(consoleText(reply), QString());
    }

    void lineBreaks_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QByteArray("SN:017\r\nOK") << QStringLiteral("SN:017\nOK");
        QTest::newRow("trailing CR LF") << QByteArray("OK\r\n") << QStringLiteral("OK\n");
        QTest::newRow("two pairs") << QByteArray("A\r\nB\r\nC") << QStringLiteral("A\nB\nC");
        QTest::newRow("lone CR") << QByteArray("A\rB") << QStringLiteral("AB");
        QTest::newRow("CR CR LF") << QByteArray("A\r\r\nB") << QStringLiteral("A\nB");
        QTest::newRow("lone LF") << QByteArray("A\nB") << QStringLiteral("A\nB");
        QTest::newRow("CR LF after NUL") << QByteArray("A\0\r\nB", 5) << QStringLiteral("A");
    }
    void lineBreaks() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        QCOMPARE(consoleText(reply), shown);
    }

    void gbkDecodesToChinese() {
        // "报警" (alarm) in GBK: B1 A8 BE AF.
        const QByteArray reply("IN1:\xb1\xa8\xbe\xaf\r\n");
        QCOMPARE(consoleText(reply), QStringLiteral("IN1:") + QString::fromUtf8("报警") + '\n');
    }

    void gbkCharacterCutByNul() {
        // A lead byte just before the NUL: the console shows the text before it and a
        // replacement for the broken character, never the bytes after the NUL.
        const QByteArray reply("AB\xb1\0\xa8", 5);
        const QString shown = consoleText(reply);
        QVERIFY(shown.startsWith(QStringLiteral("AB")));
        QVERIFY(shown.size() <= 3);
    }

    void everyByteValueIsShownSafely() {
        QByteArray reply;
        for (int b = 1; b < 256; ++b)
            reply.append(char(b));
        QCOMPARE(replyText(reply).size(), 255);
        const QString shown = consoleText(reply);
        QVERIFY(!shown.isEmpty());
        QVERIFY(!shown.contains(QChar('\r')));
    }
};

QUORVEX_TEST_APPLESS_MAIN(TestReplyText)
#include "test_reply_text.moc"
