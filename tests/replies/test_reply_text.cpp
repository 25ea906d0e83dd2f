// Tests of the receive path's text: the 255-byte reply text, what the console shows of it, and
// what counts as the unit's refusal.
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "support/test_registry.h"

#include <QTest>

using namespace quorvex::replies;

namespace {
QString character(char32_t code) {
    return QString::fromUcs4(&code, 1);
}
} // namespace

class TestReplyText : public QObject {
    Q_OBJECT

private slots:
    // On the safe side: the unit's words, the same in other words, with noise or an echo around
    // them, are refusals; a confirmation or a parameter reply is none.
    void refusal_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("start"); // the start of the unit's refusal, more may follow
        QTest::newRow("ERROR") << QByteArray("ERROR") << true << false << false;
        QTest::newRow("PASSWORD ERROR")
            << QByteArray("PASSWORD ERROR\r\n") << true << true << false;
        QTest::newRow("ERROR!") << QByteArray("ERROR!") << true << false << false;
        QTest::newRow("PASSWORD ERROR.") << QByteArray("PASSWORD ERROR.") << true << true << false;
        QTest::newRow("error") << QByteArray("error") << true << false << false;
        QTest::newRow("ERR") << QByteArray("ERR") << true << false << true;
        QTest::newRow("ERRO after a line break")
            << QByteArray("\r\nERRO") << false << false << true;
        QTest::newRow("E") << QByteArray("E") << false << false << true;
        QTest::newRow("PASSWORD E") << QByteArray("PASSWORD E") << false << false << true;
        QTest::newRow("PASSWORD ERR") << QByteArray("PASSWORD ERR") << true << true << true;
        QTest::newRow("noise byte first") << QByteArray("\x13"
                                                        "ERROR")
                                          << true << false << false;
        QTest::newRow("after an echo")
            << QByteArray("PWD:qbxt,SN:001%ERROR") << true << false << false;
        QTest::newRow("password, lower case")
            << QByteArray("password error") << true << true << false;
        QTest::newRow("confirmation") << QByteArray("SN OK") << false << false << false;
        QTest::newRow("word holding ERR") << QByteArray("ERRATA OK") << false << false << false;
        QTest::newRow("nothing") << QByteArray() << false << false << true;
        QTest::newRow("password, no error") << QByteArray("PASSWORD OK") << false << false << false;
    }
    void refusal() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, refused);
        QFETCH(bool, password);
        QFETCH(bool, start);
        QCOMPARE(isRefusal(reply), refused);
        QCOMPARE(isPasswordRefusal(reply), password);
        QCOMPARE(isRefusalStart(reply), start);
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

    // A character either goes into a text frame and a read of the unit takes it back as itself,
    // or it is refused before it is sent: never bytes that the read then rejects.
    void edgeCharactersBothWays_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("wire"); // the bytes a frame carries; empty: refused
        QTest::newRow("euro sign, which the codec writes as 0x80")
            << character(0x20AC) << QByteArray();
        QTest::newRow("last character before 0x80") << character(0x7E) << QByteArray("~");
        QTest::newRow("GB2312 character") << character(0x4E2D) << QByteArray("\xD6\xD0");
        QTest::newRow("GB2312 full-width comma") << character(0xFF0C) << QByteArray("\xA3\xAC");
        QTest::newRow("GBK-only character") << character(0x4E02) << QByteArray("\x81\x40");
        QTest::newRow("GBK-only, lead 0xFD") << character(0x9F98) << QByteArray("\xFD\x93");
        QTest::newRow("GBK-only, lead 0xFE") << character(0xFA29) << QByteArray("\xFE\x4F");
        QTest::newRow("GBK-only, trail 0x80") << character(0x4E90) << QByteArray("\x81\x80");
        QTest::newRow("Hangul, which GBK lacks") << character(0xD55C) << QByteArray();
        QTest::newRow("emoji beyond the plane") << character(0x1F600) << QByteArray();
        QTest::newRow("Latin-1 character GBK lacks") << character(0xFF) << QByteArray();
        QTest::newRow("character in the code page's own area")
            << character(0xE9) << QByteArray("\xA8\xA6");
    }
    void edgeCharactersBothWays() {
        QFETCH(QString, character);
        QFETCH(QByteArray, wire);
        const auto fault = quorvex::protocol::frameTextFault(character);
        if (wire.isEmpty()) {
            QVERIFY(fault);
            QCOMPARE(fault->kind, quorvex::protocol::TextFault::Kind::OffCodePage);
            QCOMPARE(fault->characters, QStringList{character});
            return;
        }
        QVERIFY(!fault);
        QCOMPARE(quorvex::protocol::toWire(character), wire);
        const auto read = alarmTextOf(0, "ALM1TEXT:" + wire + "\r\n");
        QVERIFY(read);
        QCOMPARE(quorvex::protocol::fromWire(*read), character);
    }

    // The same for every character of the plane: what the code page lets go into a frame, the
    // read takes back whole and as itself.
    void everyCharacterTheFramesTakeIsReadBack() {
        int sent = 0;
        for (char32_t code = 0x20; code < 0x10000; ++code) {
            if (code >= 0xD800 && code < 0xE000)
                continue; // halves of a pair, no character alone
            const QString character = QString::fromUcs4(&code, 1);
            const QByteArray wire = quorvex::protocol::toWire(character);
            // '%' and the control characters are refused for what they do to a frame.
            const bool framed = quorvex::protocol::charactersOffCodePage(character).isEmpty();
            const auto read = wholeAlarmText(0, wire);
            const bool readBack = read && quorvex::protocol::fromWire(*read) == character;
            if (framed != readBack)
                QFAIL(qPrintable(QStringLiteral("U+%1: %2 but %3")
                                     .arg(uint(code), 4, 16, QLatin1Char('0'))
                                     .arg(framed ? "sent" : "refused",
                                          readBack ? "read back" : "not read back")));
            sent += framed ? 1 : 0;
        }
        QVERIFY(sent > 21000); // GBK's characters, all of them
    }

    // Bytes of no character, a NUL inside, or another reply run in: no text is taken.
    void wholeAlarmTexts_data() {
        QTest::addColumn<QByteArray>("afterMarker");
        QTest::addColumn<QByteArray>("text"); // "-": none
        QTest::newRow("plain") << QByteArray("door 1") << QByteArray("door 1");
        QTest::newRow("closing CR LF") << QByteArray("door 1\r\n") << QByteArray("door 1");
        QTest::newRow("NUL padding") << QByteArray("door 1\0\0\0", 9) << QByteArray("door 1");
        QTest::newRow("NUL padding, then CR LF")
            << QByteArray("door 1\0\0\r\n", 10) << QByteArray("door 1");
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QByteArray("-");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("byte 0x80") << QByteArray("door\x80") << QByteArray("-");
        QTest::newRow("byte 0xFF") << QByteArray("\xFF\xA1") << QByteArray("-");
        QTest::newRow("lead byte cut at the end") << QByteArray("door\xD6") << QByteArray("-");
        QTest::newRow("lead byte before a line end") << QByteArray("\xD6\r\n") << QByteArray("-");
        QTest::newRow("repeated alike") << QByteArray("doorALM1TEXT:door") << QByteArray("door");
        QTest::newRow("repeated unlike") << QByteArray("doorALM1TEXT:dog") << QByteArray("-");
        QTest::newRow("another reply run in")
            << QByteArray("doorALM2TEXT:zone 2") << QByteArray("-");
    }
    void wholeAlarmTexts() {
        QFETCH(QByteArray, afterMarker);
        QFETCH(QByteArray, text);
        const std::optional<QByteArray> read = wholeAlarmText(0, afterMarker);
        QCOMPARE(read.value_or("-"), text);
    }
};

QUORVEX_TEST_APPLESS_MAIN(TestReplyText)
#include "test_reply_text.moc"
