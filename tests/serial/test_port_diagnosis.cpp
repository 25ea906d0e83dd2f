// What the operator is told when an open fails, and the ports the computer offers, over real
// pseudo-terminals, lock files, processes and links in a scratch folder.
#include "serial/open_diagnosis.h"
#include "serial/port_discovery.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

using namespace quorvex::serial;

namespace {

QString currentUser() {
    const passwd *entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

// How the scratch world around the unit's pseudo-terminal is laid out for one case.
enum class Setup {
    Nothing,
    QtLockOfRunningProgram,    // a lock file as QSerialPort writes it, naming a running program
    QtLockOfEndedProgram,      // the same, naming a process that has ended
    EndedLockOfAnotherUser,    // that lock file belongs to another user, in a sticky folder
    LockOfReusedProcessNumber, // its process lives but runs another program: still held
    LockFromAnotherComputer,
    NumberOnlyLock, // other serial programs write just the number, ten wide
    LockWithoutNumber,
    HolderWithoutLock, // a program holds the device open and made no lock file
    GroupMayUse,       // the device belongs to a group that may read and write it
    OwnerOnly,
    ByIdLinkAndSimulatedUnit, // a stable name and the simulated unit's link lead to the device
};

// A scratch world: lock folder, stable-name folder, simulated unit's link place and helper
// processes, all removed with it.
struct Scratch {
    PtyPair pty;
    QTemporaryDir dir;
    QProcess helper;
    qint64 helperPid = 0;
    qint64 endedPid = 0;
    DiagnosisPlaces places;

    Scratch() {
        QDir(dir.path()).mkdir(QStringLiteral("locks"));
        QDir(dir.path()).mkdir(QStringLiteral("by-id"));
        places.lockDirs = {dir.filePath(QStringLiteral("locks"))};
        places.byIdDir = dir.filePath(QStringLiteral("by-id"));
        places.simulatedUnitLink = dir.filePath(QStringLiteral("quorvex-sim.tty"));
    }
    ~Scratch() {
        helper.kill();
        helper.waitForFinished(2000);
    }

    QString lockPath() const {
        return QDir(places.lockDirs.first()).filePath(lockFileName(pty.path()));
    }
    bool writeLock(const QByteArray &contents) const {
        QFile lock(lockPath());
        return lock.open(QIODevice::WriteOnly) && lock.write(contents) == contents.size();
    }
    // A running program to name in lock files: sleep, holding the device open when asked.
    bool startHelper(bool holdingDevice) {
        if (holdingDevice) {
            helper.start(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("exec sleep 30 <\"$0\""), pty.path()});
        } else {
            helper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        }
        if (!helper.waitForStarted())
            return false;
        helperPid = helper.processId();
        if (!holdingDevice)
            return true;
        // Wait until the shell has become sleep with the device as its input.
        const QString input = QStringLiteral("/proc/%1/fd/0").arg(helperPid);
        for (int i = 0; i < 200 && QFile::symLinkTarget(input) != pty.path(); ++i)
            QTest::qWait(10);
        return QFile::symLinkTarget(input) == pty.path();
    }
    bool runEndedProcess() {
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        if (!ended.waitForStarted())
            return false;
        endedPid = ended.processId();
        return ended.waitForFinished();
    }
};

// The serial devices of the machine running the test vary: its own are left out, and a list that
// then holds none of the scratch world's devices reads "<devices>".
QStringList machineIndependent(QStringList lines, const QString &ours) {
    lines.removeIf([&](const QString &line) {
        return line.startsWith(QStringLiteral("  ")) &&
               !line.startsWith(QStringLiteral("  ") + ours);
    });
    const qsizetype header = lines.indexOf(QStringLiteral("Serial devices on this computer:"));
    if (header >= 0 && (header + 1 == lines.size() || !lines.at(header + 1).startsWith(u' '))) {
        lines[header] = QStringLiteral("<devices>");
        lines.removeAll(QStringLiteral("Choose one of these, then connect again."));
    }
    for (QString &line : lines) {
        if (line.startsWith(QStringLiteral("No serial device was found on this computer: plug")))
            line = QStringLiteral("<devices>");
    }
    return lines;
}

QString helperProgram() {
    return QFileInfo(QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sleep")))
                         .canonicalFilePath())
        .fileName();
}

} // namespace

class TestPortDiagnosis : public QObject {
    Q_OBJECT
private slots:
    void lockFileNames_data();
    void lockFileNames();
    void diagnosis_data();
    void diagnosis();
    void textFromOutsideIsShownSafely();
    void stableNamesAreListed();
    void oneEntryPerDevice();
    void simulatedUnitLink_data();
    void simulatedUnitLink();
    void simulatedUnitLinkPlace();
};

void TestPortDiagnosis::lockFileNames_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("name");
    QTest::newRow("serial port") << "/dev/ttyS0"
                                 << "LCK..ttyS0";
    QTest::newRow("pseudo-terminal") << "/dev/pts/3"
                                     << "LCK..pts_3";
    QTest::newRow("outside /dev") << "/tmp/unit.tty"
                                  << "LCK.._tmp_unit.tty";
}

void TestPortDiagnosis::lockFileNames() {
    QFETCH(QString, device);
    QFETCH(QString, name);
    QCOMPARE(lockFileName(device), name);
}

void TestPortDiagnosis::diagnosis_data() {
    // In names and lines: %pty the device, %lock its lock file, %locks the lock folder, %byid the
    // stable-name folder, %sim the simulated unit's link, %helper the helper's process number,
    // %program its program, %ended an ended process's number, %user the current user.
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QStringList>("lines"); // the whole detail, line by line

    const int permission = QSerialPort::PermissionError;
    const QString locking = QStringLiteral("Permission error while locking the device");
    const QString busy = qt_error_string(EBUSY);
    const QString denied = qt_error_string(EACCES);

    QTest::newRow("held by a running program (its lock file)")
        << int(Setup::QtLockOfRunningProgram) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The port is in use by %program (process %helper); the lock file is %lock.",
                       "Close that program, then connect again."};
    QTest::newRow("lock left by an ended program")
        << int(Setup::QtLockOfEndedProgram) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The lock file %lock was left by quorvex-setup (process %ended), which no "
                       "longer runs.",
                       "Remove it with: rm %lock", "Then connect again."};
    QTest::newRow("another user's lock in a sticky folder")
        << int(Setup::EndedLockOfAnotherUser) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The lock file %lock was left by quorvex-setup (process %ended), which no "
                       "longer runs.",
                       "Remove it with: sudo rm %lock", "Then connect again."};
    QTest::newRow("lock of a live process that runs another program now")
        << int(Setup::LockOfReusedProcessNumber) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The port is in use by quorvex-setup (process %helper); the lock file is "
                       "%lock.",
                       "Close that program, then connect again."};
    QTest::newRow("lock from another computer")
        << int(Setup::LockFromAnotherComputer) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The port is locked by quorvex-setup (process %helper) on the computer "
                       "field-laptop; the lock file is %lock.",
                       "If that program no longer runs there, remove the lock file with: rm %lock"};
    QTest::newRow("number-only lock of another serial program")
        << int(Setup::NumberOnlyLock) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The port is in use by %program (process %helper); the lock file is %lock.",
                       "Close that program, then connect again."};
    QTest::newRow("lock without a process number")
        << int(Setup::LockWithoutNumber) << "%pty" << permission << locking
        << QStringList{"Device tried: %pty",
                       "The port is locked by the lock file %lock, which does not say which "
                       "program made it.",
                       "If no program uses the port, remove the lock file with: rm %lock"};
    QTest::newRow("held open by a program without a lock")
        << int(Setup::HolderWithoutLock) << "%pty" << permission << busy
        << QStringList{"Device tried: %pty", "The port is in use by %program (process %helper).",
                       "Close that program, then connect again."};
    QTest::newRow("busy, holder not visible")
        << int(Setup::Nothing) << "%pty" << permission << busy
        << QStringList{"Device tried: %pty",
                       "The port is in use by another program, which the system does not name.",
                       "Close the programs that use serial ports, then connect again."};
    QTest::newRow("permission: not in the device's group")
        << int(Setup::GroupMayUse) << "%pty" << permission << denied
        << QStringList{"Device tried: %pty",
                       "You (user %user) may not open %pty: it belongs to the group dialout, and "
                       "you are not in it.",
                       "Add yourself to the group with: sudo usermod -aG dialout %user",
                       "This takes effect at your next login: log out and back in, then connect "
                       "again."};
    QTest::newRow("permission: only the owner may use it")
        << int(Setup::OwnerOnly) << "%pty" << permission << denied
        << QStringList{"Device tried: %pty",
                       "You (user %user) may not open %pty: only its owner, root, may read and "
                       "write it.",
                       "Ask the computer's administrator to give you access to it."};
    QTest::newRow("no lock folder writable")
        << int(Setup::Nothing) << "%pty" << permission
        << "Permission error while creating lock file"
        << QStringList{"Device tried: %pty",
                       "None of the folders for serial lock files is writable for you: %locks.",
                       "Ask the computer's administrator to let you write to one of them."};
    QTest::newRow("missing device: the devices that exist are listed")
        << int(Setup::ByIdLinkAndSimulatedUnit) << "ttyQuorvexGone"
        << int(QSerialPort::DeviceNotFoundError) << qt_error_string(ENOENT)
        << QStringList{"Device tried: /dev/ttyQuorvexGone",
                       "There is no device /dev/ttyQuorvexGone.",
                       "Serial devices on this computer:",
                       "  %pty (also %byid/usb-Quorvex_GX26AA_0042-if00-port0)",
                       "The simulated unit is at %sim.",
                       "Choose one of these, then connect again."};
    QTest::newRow("unknown failure: the system's words")
        << int(Setup::Nothing) << "%pty" << int(QSerialPort::ResourceError) << qt_error_string(EIO)
        << QStringList{"Device tried: %pty", "The system reported: " + qt_error_string(EIO) + ".",
                       "<devices>"};
}

void TestPortDiagnosis::diagnosis() {
    QFETCH(int, setup);
    QFETCH(QString, portName);
    QFETCH(int, error);
    QFETCH(QString, errorString);
    QFETCH(QStringList, lines);

    Scratch scratch;
    QVERIFY(scratch.pty.isValid());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    switch (Setup(setup)) {
    case Setup::Nothing:
        break;
    case Setup::QtLockOfRunningProgram:
        QVERIFY(scratch.startHelper(false));
        QVERIFY(
            scratch.writeLock(QByteArray::number(scratch.helperPid) + "\nsleep\n" + host + "\n"));
        break;
    case Setup::QtLockOfEndedProgram:
    case Setup::EndedLockOfAnotherUser:
        QVERIFY(scratch.runEndedProcess());
        QVERIFY(scratch.writeLock(QByteArray::number(scratch.endedPid) + "\nquorvex-setup\n" +
                                  host + "\n"));
        if (Setup(setup) == Setup::EndedLockOfAnotherUser) {
            const QByteArray folder = QFile::encodeName(scratch.places.lockDirs.first());
            // Like /run/lock seen by an operator: sticky, and neither folder nor file theirs.
            QCOMPARE(::chmod(folder.constData(), 01777), 0);
            QCOMPARE(::chown(folder.constData(), 65534, 65534), 0);
            QCOMPARE(::chown(QFile::encodeName(scratch.lockPath()).constData(), 65534, 65534), 0);
        }
        break;
    case Setup::LockOfReusedProcessNumber:
        QVERIFY(scratch.startHelper(false));
        QVERIFY(scratch.writeLock(QByteArray::number(scratch.helperPid) + "\nquorvex-setup\n" +
                                  host + "\n"));
        break;
    case Setup::LockFromAnotherComputer:
        QVERIFY(scratch.startHelper(false));
        QVERIFY(scratch.writeLock(QByteArray::number(scratch.helperPid) +
                                  "\nquorvex-setup\nfield-laptop\n"));
        break;
    case Setup::NumberOnlyLock:
        QVERIFY(scratch.startHelper(false));
        QVERIFY(scratch.writeLock(QByteArray::number(scratch.helperPid).rightJustified(10) + "\n"));
        break;
    case Setup::LockWithoutNumber:
        QVERIFY(scratch.writeLock("locked\n"));
        break;
    case Setup::HolderWithoutLock:
        QVERIFY(scratch.startHelper(true));
        break;
    case Setup::GroupMayUse:
    case Setup::OwnerOnly: {
        const group *dialout = ::getgrnam("dialout");
        if (Setup(setup) == Setup::GroupMayUse && !dialout)
            QSKIP("this system has no dialout group");
        const QByteArray device = QFile::encodeName(scratch.pty.path());
        const gid_t gid = Setup(setup) == Setup::GroupMayUse ? dialout->gr_gid : ::getegid();
        QCOMPARE(::chown(device.constData(), ::geteuid(), gid), 0);
        QCOMPARE(::chmod(device.constData(), Setup(setup) == Setup::GroupMayUse ? 0660 : 0600), 0);
        if (Setup(setup) == Setup::OwnerOnly && currentUser() != QLatin1String("root"))
            QSKIP("the device's owner is the test's own user here");
        if (Setup(setup) == Setup::GroupMayUse && ::getegid() == dialout->gr_gid)
            QSKIP("the test runs in the dialout group");
        break;
    }
    case Setup::ByIdLinkAndSimulatedUnit:
        QVERIFY(QFile::link(scratch.pty.path(),
                            QDir(scratch.places.byIdDir)
                                .filePath(QStringLiteral("usb-Quorvex_GX26AA_0042-if00-port0"))));
        QVERIFY(QFile::link(scratch.pty.path(), scratch.places.simulatedUnitLink));
        break;
    }

    const auto fill = [&](QString text) {
        return text.replace(QStringLiteral("%pty"), scratch.pty.path())
            .replace(QStringLiteral("%locks"), scratch.places.lockDirs.first())
            .replace(QStringLiteral("%lock"), scratch.lockPath())
            .replace(QStringLiteral("%byid"), scratch.places.byIdDir)
            .replace(QStringLiteral("%sim"), scratch.places.simulatedUnitLink)
            .replace(QStringLiteral("%helper"), QString::number(scratch.helperPid))
            .replace(QStringLiteral("%program"), helperProgram())
            .replace(QStringLiteral("%ended"), QString::number(scratch.endedPid))
            .replace(QStringLiteral("%user"), currentUser());
    };
    QStringList expected;
    for (const QString &line : lines)
        expected << fill(line);
    const QString detail = openDiagnosis(fill(portName), QSerialPort::SerialPortError(error),
                                         errorString, scratch.places);
    QCOMPARE(machineIndependent(detail.split(QLatin1Char('\n')), scratch.pty.path()), expected);
}

// Lock files and paths come from outside: control characters must not break the lines, and a
// command meant to be pasted must remove exactly the lock file, whatever its name.
void TestPortDiagnosis::textFromOutsideIsShownSafely() {
    PtyPair pty;
    QTemporaryDir dir;
    const QString locks = dir.filePath(QStringLiteral("locks; rm -rf ~"));
    QVERIFY(QDir().mkpath(locks));
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString lockPath = QDir(locks).filePath(lockFileName(pty.path()));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nfake\rOK\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();

    DiagnosisPlaces places;
    places.lockDirs = {locks};
    const QStringList lines =
        openDiagnosis(pty.path(), QSerialPort::PermissionError,
                      QStringLiteral("Permission error while locking the device"), places)
            .split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(1).contains(QStringLiteral("fake?OK (process %1)").arg(pid)),
             qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), QStringLiteral("Remove it with: rm '%1'").arg(lockPath));
}

void TestPortDiagnosis::stableNamesAreListed() {
    PtyPair first;
    PtyPair second;
    QTemporaryDir byId;
    const QString firstName = byId.filePath(QStringLiteral("usb-Quorvex_GX26AA_0001-if00-port0"));
    const QString secondName = byId.filePath(QStringLiteral("usb-FTDI_FT232R_A10K3-if00-port0"));
    QVERIFY(QFile::link(first.path(), firstName));
    QVERIFY(QFile::link(second.path(), secondName));
    // Two names for one device: the first in name order is its stable name.
    QVERIFY(QFile::link(second.path(), byId.filePath(QStringLiteral("usb-ZZZ-if00-port0"))));
    // Names that lead to no device are no ports.
    QVERIFY(QFile::link(QStringLiteral("/dev/pts/quorvex-gone"),
                        byId.filePath(QStringLiteral("usb-unplugged-if00-port0"))));
    QFile plain(byId.filePath(QStringLiteral("notes.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QList<PortInfo> ports = availablePorts(byId.path());
    QStringList devices;
    for (const PortInfo &port : ports)
        devices << port.device;
    QVERIFY(!devices.contains(plain.fileName()));
    QCOMPARE(devices.count(second.path()), 1);
    for (const PortInfo &port : ports) {
        if (port.device == first.path())
            QCOMPARE(port.stableName, firstName);
        if (port.device == second.path())
            QCOMPARE(port.stableName, secondName);
        if (port.device == first.path() || port.device == second.path())
            QVERIFY(port.accessible);
    }
    QVERIFY(devices.contains(first.path()));

    // A device the current user may not open is listed, and says so.
    QCOMPARE(::chmod(QFile::encodeName(first.path()).constData(), 0), 0);
    if (::access(QFile::encodeName(first.path()).constData(), R_OK | W_OK) == 0)
        return; // root may open anything
    for (const PortInfo &port : availablePorts(byId.path())) {
        if (port.device == first.path())
            QVERIFY(!port.accessible);
    }
}

// COM1 and /dev/ttyS0 are one device, and so are a link and the device it leads to: a list that
// offers the names keeps only the ports none of them stands for.
void TestPortDiagnosis::oneEntryPerDevice() {
    PtyPair unit;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit.tty"));
    QVERIFY(QFile::link(unit.path(), link));
    const QList<PortInfo> ports{
        {"/dev/ttyS0", "", "", true},
        {"/dev/ttyS4", "", "", true},
        {"/dev/ttyS7", "", "", true},
        {unit.path(), "", "", true},
        {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI-if00-port0", "", true}};
    QStringList rest;
    for (const PortInfo &port :
         portsNotNamedBy(ports, {"COM1", "COM2", "COM3", "COM4", "COM5", link}))
        rest << port.device;
    QCOMPARE(rest, (QStringList{"/dev/ttyS7", "/dev/ttyUSB0"}));
    QCOMPARE(portsNotNamedBy(ports, {}).size(), ports.size());
}

void TestPortDiagnosis::simulatedUnitLink_data() {
    QTest::addColumn<QString>("target"); // %pty: a running pseudo-terminal; "": no link at all
    QTest::addColumn<bool>("found");
    QTest::newRow("link to a running simulated unit") << "%pty" << true;
    QTest::newRow("link left behind") << "/dev/pts/quorvex-gone" << false;
    QTest::newRow("link to an ordinary file") << "%file" << false;
    QTest::newRow("no link") << "" << false;
}

void TestPortDiagnosis::simulatedUnitLink() {
    QFETCH(QString, target);
    QFETCH(bool, found);
    PtyPair pty;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("quorvex-sim.tty"));
    target.replace(QStringLiteral("%pty"), pty.path()).replace(QStringLiteral("%file"), file);
    if (!target.isEmpty())
        QVERIFY(QFile::link(target, link));
    QCOMPARE(quorvex::serial::simulatedUnitLink(link), found ? link : QString());
}

void TestPortDiagnosis::simulatedUnitLinkPlace() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    const QString withRuntimeDir = defaultSimulatedUnitLinkPath();
    qunsetenv("XDG_RUNTIME_DIR");
    const QString without = defaultSimulatedUnitLinkPath();
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    QCOMPARE(withRuntimeDir, QStringLiteral("/run/user/1000/quorvex-sim.tty"));
    QCOMPARE(without, QStringLiteral("/tmp/quorvex-sim-%1.tty").arg(::getuid()));
}

QUORVEX_TEST_GUILESS_MAIN(TestPortDiagnosis)
#include "test_port_diagnosis.moc"
