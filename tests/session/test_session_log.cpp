// The session log as support reads it: a first line with the program, its version, the port and
// the local time with its offset; the unit's GBK shown as its characters, whatever does not decode
// escaped, a character cut between chunks neither lost nor doubled, and the secrets masked first.
#include "protocol/wire.h"
#include "session/session_log.h"
#include "session/unit_session.h"
#include "support/scripted_link.h"
#include "support/test_registry.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using quorvex::session::SessionLog;

namespace {

QByteArray gbk(const char *utf8) {
    return quorvex::protocol::toWire(QString::fromUtf8(utf8));
}

// The log's lines without the time before each ("2026-12-16T05:01:02.123 "), after checking it.
QByteArrayList logLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = file.readAll().split('\n');
    if (lines.endsWith(QByteArray()))
        lines.removeLast();
    for (QByteArray &line : lines) {
        const QByteArray stamp = line.left(line.indexOf(' '));
        if (!QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODateWithMs).isValid())
            return {"no time: " + line};
        line.remove(0, stamp.size() + 1);
    }
    return lines;
}

} // namespace

class TestSessionLog : public QObject {
    Q_OBJECT
private slots:
    void linesShowTheCodePage_data();
    void linesShowTheCodePage();
    void secretCutBetweenChunks_data();
    void secretCutBetweenChunks();
    void aSilentUnitHoldsBackAFewLinesOnly();
    void firstLineNamesProgramPortAndTime_data();
    void firstLineNamesProgramPortAndTime();
    void portIsLoggedWhenTheLinkOpens();
};

void TestSessionLog::linesShowTheCodePage_data() {
    QTest::addColumn<QByteArrayList>("frames"); // sent with the access password qbxt
    QTest::addColumn<QByteArrayList>("chunks"); // received, each a chunk of its own
    QTest::addColumn<int>("before");            // chunks received before the log starts
    QTest::addColumn<QByteArrayList>("expected");

    const QByteArray text = gbk("烟感报警");
    QTest::newRow("Chinese in a frame")
        << QByteArrayList{"PWD:qbxt,ALM3TEXT:" + text + "%"} << QByteArrayList{} << 0
        << QByteArrayList{"-> PWD:****,ALM3TEXT:烟感报警%"};
    QTest::newRow("Chinese in a reply")
        << QByteArrayList{} << QByteArrayList{"ALM3TEXT:" + text + " 3#\r\n"} << 0
        << QByteArrayList{"<- ALM3TEXT:烟感报警 3#\\x0d\\x0a"};
    // 门 is C3 C5, 磁 B4 C5: the second half of 磁 starts the next chunk, and what follows it
    // is read from there, not as a pair C5 B1.
    const QByteArrayList cut{"ALM1TEXT:" + gbk("门磁").left(3), gbk("磁报警").mid(1)};
    QTest::newRow("pair cut between chunks")
        << QByteArrayList{} << cut << 0 << QByteArrayList{"<- ALM1TEXT:门\\xb4", "<- \\xc5报警"};
    QTest::newRow("pair cut before the log started")
        << QByteArrayList{} << cut << 1 << QByteArrayList{"<- \\xc5报警"};
    QTest::newRow("first half, then no second")
        << QByteArrayList{} << QByteArrayList{"OK\xb1", "\r\n" + text} << 0
        << QByteArrayList{"<- OK\\xb1", "<- \\x0d\\x0a烟感报警"};
    // 0xFF and 0x80 are no character, 0xB1 wants a second half, AA A1 is the user-defined area.
    const QByteArray noCharacters = QByteArray("a\xff") + "b\x80" + "c\xb1 d\xaa\xa1" + text;
    QTest::newRow("bytes that are no character")
        << QByteArrayList{} << QByteArrayList{noCharacters} << 0
        << QByteArrayList{"<- a\\xffb\\x80c\\xb1 d\\xaa\\xa1烟感报警"};
    const QByteArray controls("OK\x01\x1b[2J\x7f\0end", 12);
    QTest::newRow("control characters") << QByteArrayList{} << QByteArrayList{controls} << 0
                                        << QByteArrayList{"<- OK\\x01\\x1b[2J\\x7f\\x00end"};
    QTest::newRow("backslash") << QByteArrayList{"PWD:qbxt,ALM1TEXT:a\\x41%"}
                               << QByteArrayList{"a\\" + text} << 0
                               << QByteArrayList{"-> PWD:****,ALM1TEXT:a\\x5cx41%",
                                                 "<- a\\x5c烟感报警"};
    // The password cut in its marker and in its value, with Chinese around: masked as before,
    // then decoded.
    QTest::newRow("passwords cut between chunks")
        << QByteArrayList{"PWD:qbxt,NEWPWD:9876%"}
        << QByteArrayList{text + "PWD:qb", "xt,NEWP", "WD:98", "76%" + text} << 0
        << QByteArrayList{"-> PWD:****,NEWPWD:****%", "<- 烟感报警PWD:****", "<- ****,NEWP",
                          "<- WD:****", "<- ****%烟感报警"};
}

void TestSessionLog::linesShowTheCodePage() {
    QFETCH(QByteArrayList, frames);
    QFETCH(QByteArrayList, chunks);
    QFETCH(int, before);
    QFETCH(QByteArrayList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    {
        SessionLog log;
        for (const QByteArray &chunk : chunks.mid(0, before))
            QVERIFY(log.received(chunk));
        QCOMPARE(log.start(path), std::nullopt);
        for (const QByteArray &frame : frames)
            QVERIFY(log.sent(frame, "qbxt"));
        for (const QByteArray &chunk : chunks.mid(before))
            QVERIFY(log.received(chunk));
    }
    QByteArrayList lines = logLines(path);
    QVERIFY2(lines.size() == expected.size() + 2, lines.join('\n').constData());
    QVERIFY(lines.takeFirst().startsWith("-- log started: "));
    QCOMPARE(lines.takeLast(), QByteArray("-- log stopped"));
    QCOMPARE(lines, expected);
    const QByteArray all = lines.join('\n');
    QVERIFY(QByteArrayView(all).isValidUtf8());
    QVERIFY(!all.contains("qb") && !all.contains("98"));
}

// The access password cut between chunks shows in no line, nor in two lines read one after the
// other; a chunk whose end may begin it is written once the next chunk decides, the lines after it
// waiting behind it in the order they happened, and the log's stop writes what still waits.
void TestSessionLog::secretCutBetweenChunks_data() {
    QTest::addColumn<QByteArrayList>("events"); // "<" a chunk received, ">" a frame's body sent
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("the unit's refusal cut after its first letter")
        << QByteArrayList{"<ERROR q", "<bxt"} << QByteArrayList{"<- ERROR ****", "<- ****"};
    QTest::newRow("a first letter that begins no password")
        << QByteArrayList{"<ERROR q", "<uit"} << QByteArrayList{"<- ERROR q", "<- uit"};
    QTest::newRow("a frame sent meanwhile waits behind the chunk")
        << QByteArrayList{"<ERROR q", ">STATUS", "<bxt"}
        << QByteArrayList{"<- ERROR ****", "-> PWD:****,STATUS%", "<- ****"};
    QTest::newRow("a flood cut inside the password")
        << QByteArrayList{"<FLOODq", "<bxtFLOODq", "<bxtFLOODq", "<bxt"}
        << QByteArrayList{"<- FLOOD****", "<- ****FLOOD****", "<- ****FLOOD****", "<- ****"};
    QTest::newRow("stopped before the rest came")
        << QByteArrayList{"<ERROR qb", ">STATUS"}
        << QByteArrayList{"<- ERROR ****", "-> PWD:****,STATUS%"};
}

void TestSessionLog::secretCutBetweenChunks() {
    QFETCH(QByteArrayList, events);
    QFETCH(QByteArrayList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    {
        SessionLog log;
        QCOMPARE(log.start(path), std::nullopt);
        QVERIFY(log.sent("PWD:qbxt,STATUS%", "qbxt")); // the frame the unit answers
        for (const QByteArray &event : events) {
            if (event.startsWith('<'))
                QVERIFY(log.received(event.mid(1)));
            else
                QVERIFY(log.sent("PWD:qbxt," + event.mid(1) + "%", "qbxt"));
        }
    }
    QByteArrayList lines = logLines(path);
    QVERIFY2(lines.size() == expected.size() + 3, lines.join('\n').constData());
    lines.removeFirst();
    QCOMPARE(lines.takeFirst(), QByteArray("-> PWD:****,STATUS%"));
    QCOMPARE(lines.takeLast(), QByteArray("-- log stopped"));
    QCOMPARE(lines, expected);
    QVERIFY(!lines.join().contains("qb") && !lines.join().contains("xt"));
}

// A unit that falls silent on what may begin the password holds back a few lines, not the log:
// then they are written, that end as ****.
void TestSessionLog::aSilentUnitHoldsBackAFewLinesOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    SessionLog log;
    QCOMPARE(log.start(path), std::nullopt);
    QVERIFY(log.sent("PWD:qbxt,STATUS%", "qbxt"));
    QVERIFY(log.received("ERROR q"));
    for (int i = 0; i < 100; ++i)
        QVERIFY(log.sent("PWD:qbxt,STATUS%", "qbxt"));
    const QByteArrayList lines = logLines(path); // while the log goes on
    QVERIFY2(lines.size() > 64, QByteArray::number(lines.size()).constData());
    QCOMPARE(lines[2], QByteArray("<- ERROR ****"));
    QCOMPARE(lines.last(), QByteArray("-> PWD:****,STATUS%"));
}

// The first line says what wrote the log, on which port and when, in English under any locale.
void TestSessionLog::firstLineNamesProgramPortAndTime_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("port open") << QStringLiteral("/dev/ttyUSB0") << QLocale(QLocale::English)
                               << QByteArray("port /dev/ttyUSB0");
    QTest::newRow("no port yet") << QString() << QLocale(QLocale::English)
                                 << QByteArray("no port open");
    QTest::newRow("under a Chinese locale")
        << QStringLiteral("/dev/ttyUSB0") << QLocale(QLocale::Chinese, QLocale::China)
        << QByteArray("port /dev/ttyUSB0");
    QTest::newRow("a port name that would break the line")
        << QStringLiteral("/tmp/a\nb\\串口") << QLocale(QLocale::English)
        << QByteArray("port /tmp/a\\x0ab\\x5c串口");
}

void TestSessionLog::firstLineNamesProgramPortAndTime() {
    QFETCH(QString, port);
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, named);
    const QLocale before;
    QLocale::setDefault(locale);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    {
        SessionLog log;
        QCOMPARE(log.start(path, SessionLog::Mode::Append, port), std::nullopt);
    }
    QLocale::setDefault(before);
    const QByteArrayList lines = logLines(path);
    QCOMPARE(lines.size(), 2);
    const QByteArray program = QCoreApplication::applicationName().toUtf8() + " " QUORVEX_VERSION;
    const QByteArray head = "-- log started: " + program + ", " + named + ", local time ";
    QVERIFY2(lines[0].startsWith(head), lines[0].constData());
    const QByteArray time = lines[0].mid(head.size());
    QVERIFY2(QRegularExpression(
                 QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)"))
                 .match(QString::fromLatin1(time))
                 .hasMatch(),
             time.constData());
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(time), Qt::ISODateWithMs);
    QCOMPARE(when.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(lines[1], QByteArray("-- log stopped"));
}

// A log started before Connect names the port when the link opens, and a replugged adaptor that
// is opened again is named again; a log started on an open port names it in its first line.
void TestSessionLog::portIsLoggedWhenTheLinkOpens() {
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.log"));
    const QString after = dir.filePath(QStringLiteral("after.log"));
    support::VirtualClock clock;
    support::ScriptedLink link{clock};
    quorvex::session::UnitSession session{link, [] { return QByteArray("qbxt"); },
                                          quorvex::session::Pacing{}, clock};
    QCOMPARE(session.startLog(before), std::nullopt);
    QVERIFY(!session.open(QStringLiteral("ttyUSB0")));
    session.stopLog();
    QCOMPARE(session.startLog(after), std::nullopt);
    session.stopLog();

    const QByteArrayList first = logLines(before);
    QCOMPARE(first.size(), 3);
    QVERIFY2(first[0].contains(", no port open, "), first[0].constData());
    QCOMPARE(first[1], QByteArray("-- port ttyUSB0 opened"));
    const QByteArrayList second = logLines(after);
    QCOMPARE(second.size(), 2);
    QVERIFY2(second[0].contains(", port ttyUSB0, "), second[0].constData());
}

QUORVEX_TEST_GUILESS_MAIN(TestSessionLog)
#include "test_session_log.moc"
