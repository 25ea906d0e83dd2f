// quorvex against what comes from outside it: lock files any local user may write, standard
// output that fails (a full device, a closed stream, a closed pipe), an output path or a password
// file that is no regular file, and a shell that runs it in the background. Every run is bounded
// in time, so a hang fails the test.
#include "profile/profile_file.h"
#include "quorvex_process.h"
#include "serial/open_diagnosis.h"
#include "serial/port_names.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using clitest::QuorvexOutcome;
using clitest::QuorvexRun;
using support::SimUnit;

// Runs that end at once, or hang: anything longer than this is a hang.
constexpr int QuickRun = 20000; // milliseconds

// Where the serial lock file of the unit's device goes, as QSerialPort picks it.
QString lockFileOf(const SimUnit &unit) {
    return quorvex::serial::lockFileFor(quorvex::serial::realDevice(unit.link()),
                                        quorvex::serial::DiagnosisPlaces::defaultLockDirs());
}

// Removes whatever stands at the path, a folder too.
void removeAny(const QString &path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// A program under bash, for what QProcess cannot set up (a closed stream, a closed pipe); the
// exit status is quorvex's own.
QuorvexOutcome underBash(const QString &script, const QStringList &arguments) {
    QProcess bash;
    bash.setProcessEnvironment(QuorvexRun::withoutKeyring());
    bash.start(QStringLiteral("bash"),
               QStringList{"-c", script, QStringLiteral(QUORVEX_PROGRAM)} + arguments);
    QuorvexOutcome outcome;
    if (!bash.waitForFinished(QuickRun)) {
        bash.kill();
        bash.waitForFinished(5000);
        return outcome;
    }
    outcome.exitCode = bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -2;
    outcome.out = bash.readAllStandardOutput();
    outcome.err = bash.readAllStandardError();
    return outcome;
}

// Everything the unit has logged once it has handled a frame the test writes to its line now: a
// run that has ended wrote whatever it wrote before that frame, so it is in the log too.
QByteArray logOnceTheLineIsIdle(SimUnit &unit) {
    const int fd = ::open(QFile::encodeName(unit.path()).constData(),
                          O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "(the unit's line did not open)";
    const QByteArray sentinel = "PWD:qbxt,CHECKVR%";
    const bool written =
        ::write(fd, sentinel.constData(), size_t(sentinel.size())) == ssize_t(sentinel.size());
    ::close(fd);
    if (!written)
        return "(the unit's line took no frame)";
    QDeadlineTimer deadline(5000);
    while (!unit.log().contains("CHECKVR") && !deadline.hasExpired())
        QTest::qWait(10);
    return unit.log().contains("CHECKVR") ? unit.log() : "(the unit handled no frame)";
}

} // namespace

class TestCliOutside : public QObject {
    Q_OBJECT
private slots:
    void lockThatIsNoFileIsRefused_data();
    void lockThatIsNoFileIsRefused();
    void lockOfALiveProcessIsHeld_data();
    void lockOfALiveProcessIsHeld();
    void failedOutputIsTold_data();
    void failedOutputIsTold();
    void profileThatIsNoFileIsRefusedAtOnce_data();
    void profileThatIsNoFileIsRefusedAtOnce();
    void outputThatIsNoFileIsRefusedAtOnce_data();
    void outputThatIsNoFileIsRefusedAtOnce();
    void passwordFileOutOfBoundsIsRefused_data();
    void passwordFileOutOfBoundsIsRefused();
    void passwordFileAsAnEditorSavesIt();
    void talkingUnitsWordsAreNoText();
    void frameLongerThanTheLineTakesIsRefused();
    void backgroundJobOfAShellFinishes();
};

// Any local user may write into the lock folder: a FIFO there would hang the port's open until a
// writer came, a link to /dev/zero would be read forever. Refused with its path and what it is.
void TestCliOutside::lockThatIsNoFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("FIFO") << "fifo"
                          << "is a named pipe (FIFO), not a lock file";
    QTest::newRow("link to /dev/zero") << "link"
                                       << "is a symbolic link, not a lock file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a lock file";
}

void TestCliOutside::lockThatIsNoFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    SimUnit unit;
    const QString lock = lockFileOf(unit);
    QVERIFY(!lock.isEmpty());
    const QByteArray native = QFile::encodeName(lock);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    else if (kind == QLatin1String("link"))
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    else
        QCOMPARE(::mkdir(native.constData(), 0755), 0);
    struct stat before {};
    QCOMPARE(::lstat(native.constData(), &before), 0);

    QuorvexRun run({"send", "--port", unit.link(), "STATUS"});
    const QuorvexOutcome outcome = run.finish(QuickRun);
    struct stat after {};
    const bool stays = ::lstat(native.constData(), &after) == 0 && after.st_ino == before.st_ino;
    removeAny(lock);
    QCOMPARE(outcome.exitCode, 3);
    const QString err = QString::fromUtf8(outcome.err);
    QVERIFY2(err.startsWith(QLatin1String("quorvex: Error opening serial port.\n")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("The lock file %1 %2").arg(lock, said)), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Remove it with: rm %1").arg(lock)), qPrintable(err));
    QVERIFY(stays); // the program judged it, and left it to the operator
    QVERIFY(!unit.log().contains("STATUS"));
}

// A lock whose process lives holds the port, whatever that process runs now and whichever way
// the lock file writes its number.
void TestCliOutside::lockOfALiveProcessIsHeld_data() {
    QTest::addColumn<QString>("form"); // %1: the process number
    QTest::addColumn<int>("width");    // of the number, right-justified
    QTest::newRow("Qt's form, naming another program")
        << QStringLiteral("%1\nquorvex-setup\n") + QSysInfo::machineHostName() + u'\n' << 0;
    QTest::newRow("ten characters, as other serial programs write it") << "%1\n" << 10;
}

void TestCliOutside::lockOfALiveProcessIsHeld() {
    QFETCH(QString, form);
    QFETCH(int, width);
    SimUnit unit;
    QProcess holder; // a live process that runs another program than the lock names
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(holder.waitForStarted(5000));
    const QString pid = QString::number(holder.processId());
    const QByteArray content = form.arg(pid.rightJustified(width)).toLatin1();
    const QString lock = lockFileOf(unit);
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        file.write(content);
    }
    // Old enough that QSerialPort would take it for stale by its age.
    QFile(lock).setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                            QFileDevice::FileModificationTime);

    const QuorvexOutcome outcome =
        QuorvexRun({"send", "--port", unit.link(), "STATUS"}).finish(QuickRun);
    QFile left(lock);
    const QByteArray kept = left.open(QIODevice::ReadOnly) ? left.readAll() : QByteArray();
    QFile::remove(lock);
    holder.kill();
    holder.waitForFinished(5000);
    QCOMPARE(outcome.exitCode, 3);
    const QString err = QString::fromUtf8(outcome.err);
    QVERIFY2(err.contains(QStringLiteral("in use by")) && err.contains(pid), qPrintable(err));
    QCOMPARE(kept, content);
    QVERIFY(!unit.log().contains("STATUS"));
}

// Results that stdout does not take are a failure with a message; the port's lock file goes
// whatever happened to stdout, so the next run opens the port.
void TestCliOutside::failedOutputIsTold_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("why");
    QTest::newRow("full device") << R"("$0" send --port "$1" STATUS >/dev/full)"
                                 << "No space left on device";
    QTest::newRow("closed stdout") << R"("$0" send --port "$1" STATUS >&-)"
                                   << "Bad file descriptor";
    QTest::newRow("closed pipe")
        << R"("$0" send --port "$1" STATUS | true; exit "${PIPESTATUS[0]}")"
        << "Broken pipe";
}

void TestCliOutside::failedOutputIsTold() {
    QFETCH(QString, script);
    QFETCH(QString, why);
    SimUnit unit;
    const QuorvexOutcome outcome = underBash(script, {unit.link()});
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: The results could not be written to stdout: %1\n").arg(why));
    QTRY_VERIFY_WITH_TIMEOUT(unit.log().contains("STATUS"), 5000); // the unit got the command
    QVERIFY(!QFile::exists(lockFileOf(unit)));
    const QuorvexOutcome next =
        QuorvexRun({"send", "--port", unit.link(), "STATUS"}).finish(QuickRun);
    QCOMPARE(next.out, QByteArray("SYSTEM NORMAL\n"));
}

// A profile to apply or verify that is a FIFO no one writes to, or an endless device: refused at
// once with status 2, where reading it would wait for a writer or never end.
void TestCliOutside::profileThatIsNoFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("verify a FIFO") << "verify"
                                   << "fifo"
                                   << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("apply a FIFO") << "apply"
                                  << "fifo"
                                  << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("verify /dev/zero") << "verify"
                                      << "/dev/zero"
                                      << "it is a character device, not a regular file";
}

void TestCliOutside::profileThatIsNoFileIsRefusedAtOnce() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, why);
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = dir.filePath(QStringLiteral("site.profile"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    const QuorvexOutcome outcome =
        QuorvexRun({command, "--port", unit.link(), path}).finish(QuickRun);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: %1: the profile cannot be opened: %2.\n").arg(path, why));
    QVERIFY(!unit.log().contains("PWD:"));
}

// -o names what the profile replaces: a folder or a FIFO is refused before the half-minute read.
void TestCliOutside::outputThatIsNoFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a regular file";
    QTest::newRow("FIFO") << "fifo"
                          << "it is a named pipe (FIFO), not a regular file";
}

void TestCliOutside::outputThatIsNoFileIsRefusedAtOnce() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("site.profile"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));
    const QuorvexOutcome outcome =
        QuorvexRun({"read", "--port", unit.link(), "-o", path}).finish(QuickRun);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: Cannot save %1: %2\n").arg(path, why));
    QVERIFY(!unit.log().contains("PARAMETER1"));
    QCOMPARE(QFileInfo(path).isDir(), kind == QLatin1String("folder"));
    QVERIFY(QFileInfo(path).exists());
}

// A password file is one short line: an endless device, a line longer than a frame or a FIFO is
// refused before the port opens, with status 2, and no frame goes out cut.
void TestCliOutside::passwordFileOutOfBoundsIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("endless device") << "/dev/zero"
                                    << "it is a character device, not a regular file";
    QTest::newRow("line longer than a frame") << "long"
                                              << "it is larger than 4096 bytes";
    QTest::newRow("FIFO") << "fifo"
                          << "it is a named pipe (FIFO), not a regular file";
    // The unit would see the frame "PWD:qb%" and then "xt,STATUS%" as another.
    QTest::newRow("percent") << "line:qb%xt"
                             << "the character '%' at position 3 cannot stand in an access "
                                "password: it ends the frame";
    QTest::newRow("comma") << "line:q,bxt"
                           << "the character ',' at position 2 cannot stand in an access "
                              "password";
    QTest::newRow("control character") << "line:qb\x1bxt"
                                       << "the character '\\u001b' at position 3";
}

void TestCliOutside::passwordFileOutOfBoundsIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("password"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("long")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(70000, 'p') + '\n');
    } else if (kind.startsWith(QLatin1String("line:"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind.mid(5).toUtf8() + '\n');
    } else {
        path = kind;
    }
    const QuorvexOutcome outcome =
        QuorvexRun({"send", "--port", unit.link(), "--password-file", path, "STATUS"})
            .finish(QuickRun);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.err.startsWith("quorvex: --password-file " + QFile::encodeName(path) + ": " +
                                    why.toUtf8()),
             outcome.err.constData());
    const QByteArray log = logOnceTheLineIsIdle(unit);
    QVERIFY2(log.contains("CHECKVR") && !log.contains("STATUS"), log.constData());
}

// A password file as Notepad saves it: the mark before UTF-8 text, a blank and CR LF after the
// password. The unit takes the password without them.
void TestCliOutside::passwordFileAsAnEditorSavesIt() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString unitPath = dir.filePath(QStringLiteral("unit.password"));
    const QString path = dir.filePath(QStringLiteral("notepad.password"));
    for (const auto &[name, bytes] :
         {std::pair{unitPath, QByteArray("k7q2\n")}, std::pair{path, QByteArray("\xEF\xBB\xBF"
                                                                                "k7q2 \r\n")}}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    SimUnit unit({"--password-file", unitPath});
    const QuorvexOutcome outcome =
        QuorvexRun({"send", "--port", unit.link(), "--password-file", path, "STATUS"})
            .finish(QuickRun);
    QCOMPARE(outcome.out, QByteArray("SYSTEM NORMAL\n"));
    QCOMPARE(outcome.exitCode, 0);
}

// A unit that talks between its replies, on a line as slow as the unit's: its words land in one
// read of a text and not in the read after it. A read takes a text only when two reads in a row
// agree, so it never takes the words for the text: the profile holds the unit's texts, or the read
// says which were not whole and writes no profile.
void TestCliOutside::talkingUnitsWordsAreNoText() {
    SimUnit unit({"--baud", "9600", "--talk", "2TZ", "--talk-every", "1000"});
    const QByteArray door = QByteArray::fromHex("e997a8e7a381e68aa5e8ada6") + " door";
    QCOMPARE(QuorvexRun({"send", "--port", unit.link(), "--hash", "ALM1TEXT:" + door})
                 .finish(QuickRun)
                 .exitCode,
             0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("unit.profile"));
    const QuorvexOutcome read =
        QuorvexRun({"read", "--port", unit.link(), "-o", path}).finish(4 * QuickRun);
    if (read.exitCode == 1) {
        QVERIFY2(read.err.contains("were not whole for"), read.err.constData());
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const auto loaded = quorvex::profile::loadProfile(path);
    QVERIFY(std::holds_alternative<quorvex::profile::Profile>(loaded));
    const auto &profile = std::get<quorvex::profile::Profile>(loaded);
    QCOMPARE(profile.alarmText(0), std::optional(QString::fromUtf8(door)));
    for (int source = 1; source < quorvex::profile::AlarmTextCount; ++source)
        QCOMPARE(profile.alarmText(source), std::optional(QString()));
}

// A long password and a long body that each fit, but not together: the frame would go out cut at
// 65,535 bytes, with no terminator. Refused as the window refuses it, and nothing is sent.
void TestCliOutside::frameLongerThanTheLineTakesIsRefused() {
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("password"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4000, 'p') + '\n');
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString body = QStringLiteral("SMS:") + QString(62000, u'x');
    const QuorvexOutcome outcome =
        QuorvexRun({"send", "--port", unit.link(), "--password-file", path, body}).finish(QuickRun);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.err, QByteArray("quorvex: The frame is 66010 bytes long; the serial line "
                                     "takes at most 65535 bytes in one frame, so nothing was "
                                     "sent\n"));
    const QByteArray log = logOnceTheLineIsIdle(unit);
    QVERIFY2(log.contains("CHECKVR") && !log.contains("SMS:"), log.left(2000).constData());
}

// A batch pasted into an interactive shell with "&": the job does not ask for the password (a
// background job that writes to its terminal is stopped, "Stopped (tty output)"), it takes the
// next source and finishes.
void TestCliOutside::backgroundJobOfAShellFinishes() {
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess shell; // an interactive bash with job control on its own terminal
    shell.setProcessEnvironment(QuorvexRun::withoutKeyring());
    shell.setStandardInputFile(QString::fromLocal8Bit(name));
    shell.setStandardOutputFile(QString::fromLocal8Bit(name));
    shell.setStandardErrorFile(QString::fromLocal8Bit(name));
    shell.start(QStringLiteral("setsid"), {"--ctty", "bash", "--norc", "--noprofile", "-i"});
    QVERIFY(shell.waitForStarted(5000));
    const QByteArray line = "\"" QUORVEX_PROGRAM "\" read --port " +
                            QFile::encodeName(unit.link()) + " -o " +
                            QFile::encodeName(dir.filePath("site.profile")) +
                            " & wait $!; echo \"job\" \"ended: $?\"\n";
    QCOMPARE(::write(master, line.constData(), size_t(line.size())), line.size());

    QByteArray screen;
    QDeadlineTimer deadline(QuorvexRun::Timeout);
    while (!screen.contains("job ended: ") && !deadline.hasExpired()) {
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            screen.append(buffer, n);
        else
            QTest::qWait(50);
    }
    const QByteArray exitLine = "exit\n";
    [[maybe_unused]] const ssize_t written = ::write(master, exitLine.constData(), 5);
    shell.waitForFinished(5000);
    if (shell.state() != QProcess::NotRunning)
        shell.kill();
    ::close(master);
    QVERIFY2(screen.contains("job ended: 0"), screen.constData());
    QVERIFY2(!screen.contains("Access password"), screen.constData());
    QVERIFY(QFileInfo(dir.filePath("site.profile")).size() > 0);
}

QUORVEX_TEST_GUILESS_MAIN(TestCliOutside)
#include "test_cli_outside.moc"
