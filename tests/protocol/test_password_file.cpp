// The one reader of password files that quorvex and the simulated unit share: the first line of a
// small regular file, and a refusal for anything else, told at once.
#include "protocol/password_file.h"
#include "protocol/wire.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>

using quorvex::protocol::PasswordFileRead;

namespace {
// Drives the password reader over files, a pipe, a folder and fixed paths, then puts the same
// character rule to bytes and to text that never were in a file. A row of the first table names
// what to build and what must come back, either a password or an error text. Those reads go
// through a helper thread with a time limit, so a reader that blocks fails its row and does not
// stop the run. The last test changes a setting of the whole process, so it stands after the
// others.
constexpr int Bound = 5000; // milliseconds a read may take; more is a hang

// The read on a thread of its own, or nothing when it has not ended in time.
std::optional<PasswordFileRead> readWithin(const QString &path) {
    // Shared by this function and the thread: after a timeout this function returns first, and a
    // late set_value still needs a live promise. A future taken from a promise does not wait in
    // its destructor, as one from std::async would.
    auto promise = std::make_shared<std::promise<PasswordFileRead>>();
    std::future<PasswordFileRead> future = promise->get_future();
    // Detached because a join would wait for the very hang being tested. The path is captured by
    // copy, since the caller's string may be gone when a late thread reads it.
    std::thread([promise, path] {
        promise->set_value(quorvex::protocol::readPasswordFile(path));
    }).detach();
    // Returns as soon as the value is set, so only a hanging read costs the full five seconds.
    if (future.wait_for(std::chrono::milliseconds(Bound)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}
} // namespace

class TestPasswordFile : public QObject {
    Q_OBJECT
private slots:
    void readsOrRefuses_data();
    void readsOrRefuses();
    void othersMayRead();
    void passwordsAsTheLineCarriesThem_data();
    void passwordsAsTheLineCarriesThem();
    void notDumpable();
};

// A successful row has an empty error. Password and error are checked together, because the
// password column alone cannot tell a refusal from an empty password.
void TestPasswordFile::readsOrRefuses_data() {
    QTest::addColumn<QString>("kind"); // "file" with content, "fifo", "folder", or a path
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("password"); // empty: refused
    QTest::addColumn<QString>("error");

    QTest::newRow("line end") << "file" << QByteArray("k7q2\n") << QByteArray("k7q2") << "";
    QTest::newRow("DOS line end") << "file" << QByteArray("k7q2\r\n") << QByteArray("k7q2") << "";
    QTest::newRow("no line end") << "file" << QByteArray("k7q2") << QByteArray("k7q2") << "";
    QTest::newRow("first line only")
        << "file" << QByteArray("k7q2\nqbxt\n") << QByteArray("k7q2") << "";
    // 4095 letters and the line end make 4096 bytes: the limit counts the whole file, line end
    // included.
    QTest::newRow("4 KiB exactly") << "file" << QByteArray(4095, 'p') + '\n'
                                   << QByteArray(4095, 'p') << "";
    // The reader does not go on to the next line in search of a password.
    QTest::newRow("empty first line")
        << "file" << QByteArray("\nk7q2\n") << QByteArray() << "the first line is empty";
    QTest::newRow("empty file") << "file" << QByteArray() << QByteArray()
                                << "the first line is empty";
    // 4096 letters and the line end make 4097 bytes, one too many.
    QTest::newRow("one byte over 4 KiB")
        << "file" << QByteArray(4096, 'p') + '\n'
        << QByteArray() << "it is larger than 4096 bytes; a password file holds one short line";
    QTest::newRow("line longer than a frame")
        << "file" << QByteArray(70000, 'p') + '\n'
        << QByteArray() << "it is larger than 4096 bytes; a password file holds one short line";
    // Opening a FIFO for reading normally blocks until a writer opens it, and here none does.
    QTest::newRow("FIFO without a writer") << "fifo" << QByteArray() << QByteArray()
                                           << "it is a named pipe (FIFO), not a regular file";
    // A read to the end of this device would never finish, so its type has to decide, not its
    // content.
    QTest::newRow("endless device") << "/dev/zero" << QByteArray() << QByteArray()
                                    << "it is a character device, not a regular file";
    QTest::newRow("folder") << "folder" << QByteArray() << QByteArray()
                            << "it is a folder, not a regular file";
    QTest::newRow("missing") << "/nonexistent/password" << QByteArray() << QByteArray()
                             << "No such file or directory";
    // What an editor adds is no part of the password.
    QTest::newRow("UTF-8 mark, as Notepad saves")
        << "file" << QByteArray("\xEF\xBB\xBFk7q2\r\n") << QByteArray("k7q2") << "";
    // Blanks go from the end together with the CR; the next row shows that a blank between letters
    // is kept.
    QTest::newRow("trailing blanks")
        << "file" << QByteArray("k7q2 \t \r\n") << QByteArray("k7q2") << "";
    QTest::newRow("blank inside stays")
        << "file" << QByteArray("k7 q2\n") << QByteArray("k7 q2") << "";
    QTest::newRow("only blanks") << "file" << QByteArray("  \t\nk7q2\n") << QByteArray()
                                 << "the first line is empty";
    // Two characters, six bytes in UTF-8, come back as the four GBK bytes that the next row gives
    // directly.
    QTest::newRow("Chinese in UTF-8 goes in the unit's code page")
        << "file" << QByteArray("\xE5\xAF\x86\xE7\xA0\x81\n") << QByteArray("\xC3\xDC\xC2\xEB")
        << "";
    // 0xC3 opens a two-byte UTF-8 sequence but 0xDC cannot continue it, so these bytes are not
    // UTF-8 and pass as GBK unchanged.
    QTest::newRow("Chinese in GBK stays")
        << "file" << QByteArray("\xC3\xDC\xC2\xEB\n") << QByteArray("\xC3\xDC\xC2\xEB") << "";
    // A character that would change the frame is refused where it stands.
    QTest::newRow("percent") << "file" << QByteArray("qb%xt\n") << QByteArray()
                             << "the character '%' at position 3 cannot stand in an access "
                                "password: it ends the frame";
    // Positions count from 1. In a frame this would read "PWD:q,bxt,", with "q" as the password
    // and "bxt" where the command belongs.
    QTest::newRow("comma") << "file" << QByteArray("q,bxt\n") << QByteArray()
                           << "the character ',' at position 2 cannot stand in an access "
                              "password: it ends the password, and the rest would reach the unit "
                              "as its command";
    QTest::newRow("hash") << "file" << QByteArray("qbxt#\n") << QByteArray()
                          << "the character '#' at position 5 cannot stand in an access "
                             "password: it ends a number or a text in a frame";
    QTest::newRow("tab inside") << "file" << QByteArray("qb\txt\n") << QByteArray()
                                << "the character '\\u0009' at position 3 cannot stand in an "
                                   "access password: a control character steers the line";
    // The '%' is the fourth byte of the file but the second character.
    QTest::newRow("after a Chinese character, counted in characters")
        << "file" << QByteArray("\xE5\xAF\x86%\n") << QByteArray()
        << "the character '%' at position 2 cannot stand in an access password: it ends the "
           "frame";
    QTest::newRow("character the code page lacks")
        << "file" << QByteArray("qb\xE2\x82\xAC\n") << QByteArray()
        << "the character '\u20AC' at position 3 cannot stand in an access password: the "
           "unit's code page (GBK) has no such character";
    // 0xE9 needs further bytes after it in either encoding, and the line ends there.
    QTest::newRow("neither UTF-8 nor GBK")
        << "file" << QByteArray("qb\xE9\n") << QByteArray() << "it is neither UTF-8 nor GBK text";
}

void TestPasswordFile::readsOrRefuses() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, password);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("password"));
    if (kind == QLatin1String("file")) {
        // The file lives in this block only: its destructor flushes and closes it before the read,
        // which could otherwise find an empty file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        // Any other kind is itself the path to read, and nothing is created.
        path = kind;
    }
    const std::optional<PasswordFileRead> read = readWithin(path);
    // Has to come before the result is used: on a timeout the optional is empty, and QVERIFY2
    // leaves the function.
    QVERIFY2(read, "the read did not end");
    QCOMPARE(read->password.value_or(QByteArray()), password);
    QCOMPARE(read->error, error);
}

void TestPasswordFile::othersMayRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("password"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("k7q2\n");
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!quorvex::protocol::readPasswordFile(path).othersMayRead);
    // Read permission for the group is enough to set the flag; the file need not be open to
    // everyone.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(quorvex::protocol::readPasswordFile(path).othersMayRead);
}

// A password the window's dialog takes, or the keyring gives back in the unit's code page: the
// same rule, with the character's position.
void TestPasswordFile::passwordsAsTheLineCarriesThem_data() {
    // Position counts characters from 1, which leaves 0 free to mean no fault.
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("position"); // 0: none
    QTest::addColumn<QString>("character");
    QTest::newRow("factory") << QByteArray("qbxt") << 0 << "";
    QTest::newRow("Chinese") << QByteArray("\xC3\xDC\xC2\xEB") << 0 << "";
    QTest::newRow("percent") << QByteArray("qb%xt") << 3 << "%";
    // The first two bytes are one character, so the comma at byte 3 has position 2.
    QTest::newRow("comma after Chinese") << QByteArray("\xC3\xDC,") << 2 << ",";
    QTest::newRow("XOFF") << QByteArray("qb\x13") << 3 << "\\u0013";
    QTest::newRow("Latin-1 byte") << QByteArray("qb\xE9") << 3 << "\\xe9";
    QTest::newRow("byte 0x80") << QByteArray("\x80qb") << 1 << "\\x80";
}

void TestPasswordFile::passwordsAsTheLineCarriesThem() {
    QFETCH(QByteArray, wire);
    QFETCH(int, position);
    QFETCH(QString, character);
    const auto fault = quorvex::protocol::passwordFault(wire);
    QCOMPARE(fault ? int(fault->position) : 0, position);
    if (fault)
        QCOMPARE(fault->character, character);
    // The dialog judges the characters it was given alike.
    const QString text = quorvex::protocol::fromWire(wire);
    // Leaves out the two rows named with "\\x": their bytes stand for no character, so the decoded
    // text does not carry the same fault. For the rest only the verdict is compared, not the
    // position.
    if (position == 0 || character.startsWith(QLatin1String("\\u")) || character.size() == 1)
        QCOMPARE(quorvex::protocol::passwordFault(text).has_value(), position != 0);
}

// What the three programs call first thing: no core dump of the process holds its passwords.
void TestPasswordFile::notDumpable() {
    // Shows that the process starts out dumpable, so the 0 below comes from the call between them.
    // Nothing here sets it back.
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
    QVERIFY(quorvex::protocol::keepPasswordsOutOfCoreDumps());
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

// The moc include has to follow the class: Q_OBJECT in a .cpp file needs the generated code in
// this same translation unit.
QUORVEX_TEST_GUILESS_MAIN(TestPasswordFile)
#include "test_password_file.moc"
