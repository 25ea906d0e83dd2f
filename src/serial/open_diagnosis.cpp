// Why an open of the serial port failed: what the device is, who holds it (lock file or open
// file), whom it belongs to, and which serial devices the computer does have.
#include "serial/open_diagnosis.h"

#include "protocol/outside_file.h"
#include "serial/port_names.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::serial {

namespace {

// The texts of why a port did not open, and what to do about it.
class OpenDiagnosis {
    // Gives this class a static tr() with its own translation context, so the free functions below
    // can translate their texts without a QObject.
    Q_DECLARE_TR_FUNCTIONS(quorvex::serial::OpenDiagnosis)
};

} // namespace

namespace {

// holders() stops its search at this count, which keeps the message short and spares a walk
// through the remaining processes.
constexpr int MaxHoldersNamed = 5;
constexpr qint64 MaxLockFileRead = 4096; // bytes; a lock file holds a few short lines

// The system calls take bytes, so a path is turned into the file system's encoding first.
QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

// Text that comes from outside the program (lock files, process names, paths) is shown without
// control characters, so it cannot break or fake the lines around it.
QString printable(QString text) {
    // Each control character, a line feed or an escape for example, becomes one '?'. It must run
    // on the parts before they are joined with line feeds, or it would replace those too.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

// One shell word that stands for exactly this argument when the operator pastes the command.
QString shellWord(const QString &word) {
    // A leading '-' is kept out of the plain words, and an empty word does not match either: it
    // comes out as '' and so still counts as an argument.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9_@%+=:,./][A-Za-z0-9_@%+=:,./-]*$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// stat follows links, so the status is that of the target, and a dangling link counts as a
// failure. The status is meaningful only when this returns true.
bool statPath(const QString &path, struct stat *status) {
    return ::stat(native(path).constData(), status) == 0;
}

// The effective user is the one the system judges an open by. Without an entry in the user
// database the number stands in for the name.
QString userName() {
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

QString groupName(gid_t gid) {
    if (const group *entry = ::getgrgid(gid))
        return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

QString ownerName(uid_t uid) {
    if (const passwd *entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

// Whether this process already counts as a member of the group.
bool inGroupNow(gid_t gid) {
    // The effective group is asked for separately, because getgroups need not include it.
    if (::getegid() == gid)
        return true;
    // A call with size 0 only returns the count, which sizes the list for the second call. If that
    // one fails it returns -1, the loop does not run and the answer is false.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    QList<gid_t> groups(count);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups.at(i) == gid)
            return true;
    }
    return false;
}

// Whether the user is listed in the group, so a fresh login would make them a member.
bool listedInGroup(const QString &user, gid_t gid) {
    // This reads the user and group databases, while inGroupNow() reads the process's own
    // credentials; a user added after login shows up here but not there.
    const QByteArray name = user.toLocal8Bit();
    if (const passwd *entry = ::getpwnam(name.constData())) {
        // The primary group stands in the user's own entry and is usually not repeated in the
        // group's member list, so it is checked by itself.
        if (entry->pw_gid == gid)
            return true;
    }
    if (const group *entry = ::getgrgid(gid)) {
        for (char **member = entry->gr_mem; member && *member; ++member) {
            if (name == *member)
                return true;
        }
    }
    return false;
}

// The program a running process was started from, as /proc shows it; "" when it does not.
QString programOf(const QString &procDir, qint64 pid) {
    const QString base = QStringLiteral("%1/%2/").arg(procDir).arg(pid);
    // The exe link of another user's process is usually not readable; the target is then empty and
    // the name comes from comm.
    QString exe = QFile::symLinkTarget(base + QStringLiteral("exe"));
    // The kernel adds " (deleted)" to the target when the program's file was removed or replaced
    // while it ran, as an update does.
    exe.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    // Other users may read comm too, but the kernel cuts the name to 15 characters, so it is the
    // second choice. It ends in a line feed, which trimmed() removes.
    QFile comm(base + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

// Who a lock file names. Qt's lock files hold the process number, the program and the host, one
// a line; other serial programs write the number (ten wide), perhaps followed by the program.
struct LockOwner {
    bool notRegular = false; // a FIFO, a link, a device ...: no lock file any program makes
    bool readable = false;
    qint64 pid = 0; // 0: the file names no process
    QString program;
    QString host;
};

// Callers tell three failures apart: notRegular, not readable, and readable with pid 0. Program
// and host are filled only once a valid number was found.
LockOwner readLockFile(const QString &path) {
    LockOwner owner;
    // Anyone may write a lock file: a FIFO there would block a plain read, a link to /dev/zero
    // would never end. Only a small regular file is read, without waiting.
    const protocol::OutsideFile file = protocol::readOutsideFile(path, MaxLockFileRead, false);
    if (file.fault == protocol::OutsideFile::Fault::NotRegular) {
        owner.notRegular = true;
        return owner;
    }
    if (file.fault != protocol::OutsideFile::Fault::None)
        return owner;
    owner.readable = true;
    const QList<QByteArray> lines = file.bytes.split('\n');
    // simplified() takes away the padding of a ten-wide number, so "      1234 minicom" splits
    // into "1234" and "minicom". value() gives an empty entry where a line or word is missing, so
    // an empty file ends at the number check.
    const QList<QByteArray> first = lines.value(0).simplified().split(' ');
    bool ok = false;
    const qint64 pid = first.value(0).toLongLong(&ok);
    // The number goes to kill() later, where 0 and negative values mean process groups, not one
    // process. The upper limit keeps the cast to pid_t from changing the value.
    if (!ok || pid <= 0 || pid > INT_MAX)
        return owner;
    owner.pid = pid;
    // A second word on the first line marks the form with number and program on one line, which
    // names no host. Otherwise the program and host are taken from the second and third lines.
    if (first.size() > 1) {
        owner.program = QString::fromLocal8Bit(first.at(1));
    } else {
        owner.program = QString::fromUtf8(lines.value(1)).trimmed();
        owner.host = QString::fromUtf8(lines.value(2)).trimmed();
    }
    return owner;
}

// Whether the process still exists. Whatever program it runs now, it may hold the port: a lock
// is stale only when its process is gone (another user's process counts too: EPERM).
bool stillRuns(const LockOwner &owner) {
    // Signal 0 delivers nothing and only checks that the process can be found. The pid must be
    // above 0, so callers sort out owners without a process first.
    return ::kill(pid_t(owner.pid), 0) == 0 || errno != ESRCH;
}

// The lock file's kind when it is no regular file: "a named pipe (FIFO)", else "".
QString notRegularKind(const QString &path) {
    // lstat does not follow a link, so a link is reported as a link, whatever it points to. A file
    // that is not there gives "" as well, so an empty result does not prove that a lock file
    // exists.
    struct stat status {};
    if (::lstat(native(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return protocol::fileKindName(status.st_mode);
}

QString processText(const QString &program, qint64 pid) {
    const QString name = program.isEmpty() ? OpenDiagnosis::tr("a program") : printable(program);
    return OpenDiagnosis::tr("%1 (process %2)").arg(name).arg(pid);
}

// The command that removes a file, with sudo where the folder lets only the file's owner do it:
// /run/lock is sticky, so another user's lock file needs sudo.
QString removeCommand(const QString &path) {
    const QString dir = QFileInfo(path).absolutePath();
    struct stat file {};
    struct stat folder {};
    // Removing a file takes write and search permission on its folder; the file's own permissions
    // do not matter.
    bool needsSudo = ::access(native(dir).constData(), W_OK | X_OK) != 0;
    if (!needsSudo && statPath(path, &file) && statPath(dir, &folder)) {
        // In a sticky folder the owner of the file or of the folder may remove it. With /run/lock
        // belonging to root, a lock file of another user therefore gets sudo, and one's own does
        // not.
        needsSudo = (folder.st_mode & S_ISVTX) && file.st_uid != ::geteuid() &&
                    folder.st_uid != ::geteuid();
    }
    return (needsSudo ? QStringLiteral("sudo rm ") : QStringLiteral("rm ")) + shellWord(path);
}

// Finds a lock that is already there, in the first folder that has one. lockFileFor() differs: it
// also returns the path in a writable folder where no lock stands yet.
QString findLockFile(const QString &device, const QStringList &lockDirs) {
    const QString name = lockFileName(device);
    for (const QString &dir : lockDirs) {
        const QFileInfo lock(QDir(dir).filePath(name));
        // exists() follows links and is false for a dangling one, so links are asked for
        // separately.
        if (lock.exists() || lock.isSymLink())
            return lock.filePath();
    }
    return {};
}

// The command gets the raw path, not the printable one: a replaced character would name another
// file.
QStringList notRegularLockLines(const QString &lock, const QString &kind) {
    return {OpenDiagnosis::tr("The lock file %1 is %2, not a lock file that a program makes; the "
                              "port is not opened while it is there.")
                .arg(printable(lock), kind),
            OpenDiagnosis::tr("Remove it with: %1").arg(removeCommand(lock)),
            OpenDiagnosis::tr("Then connect again.")};
}

// The order of the cases matters: a process number must be known before it can be checked, and the
// host comes before stillRuns(), since a number from another computer says nothing about the
// processes here.
QStringList lockLines(const QString &lock, const QString &procDir) {
    const QString shown = printable(lock);
    const LockOwner owner = readLockFile(lock);
    if (owner.notRegular)
        return notRegularLockLines(lock, notRegularKind(lock));
    if (!owner.readable || owner.pid == 0) {
        return {OpenDiagnosis::tr("The port is locked by the lock file %1, which %2.")
                    .arg(shown, owner.readable
                                    ? OpenDiagnosis::tr("does not say which program made it")
                                    : OpenDiagnosis::tr("you may not read")),
                OpenDiagnosis::tr("If no program uses the port, remove the lock file with: %1")
                    .arg(removeCommand(lock))};
    }
    const QString program = owner.program.isEmpty() ? programOf(procDir, owner.pid) : owner.program;
    const QString who = processText(program, owner.pid);
    // A lock file that names no host counts as made on this computer.
    if (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName()) {
        return {
            OpenDiagnosis::tr("The port is locked by %1 on the computer %2; the lock file is %3.")
                .arg(who, printable(owner.host), shown),
            OpenDiagnosis::tr("If that program no longer runs there, remove the lock file with: %1")
                .arg(removeCommand(lock))};
    }
    if (!stillRuns(owner)) {
        return {OpenDiagnosis::tr("The lock file %1 was left by %2, which no longer runs.")
                    .arg(shown, who),
                OpenDiagnosis::tr("Remove it with: %1").arg(removeCommand(lock)),
                OpenDiagnosis::tr("Then connect again.")};
    }
    // Our own process is told apart because the advice differs: closing "that program" would mean
    // closing this one.
    if (owner.pid == QCoreApplication::applicationPid()) {
        return {
            OpenDiagnosis::tr("The port is in use by %1, this program itself; the lock file is %2.")
                .arg(who, shown),
            OpenDiagnosis::tr("Close that connection first, then connect again.")};
    }
    return {OpenDiagnosis::tr("The port is in use by %1; the lock file is %2.").arg(who, shown),
            OpenDiagnosis::tr("Close that program, then connect again.")};
}

// Other processes that hold the device open, as far as /proc lets this user see.
QStringList holders(const QString &procDir, const QString &device) {
    // The device must be the resolved path, since the fd links show the real file and not the link
    // it was opened through. This process is left out, so the names are those of others.
    QStringList found;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList processes = QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : processes) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // Process folders have numbers for names; the other entries of /proc fail the conversion
        // and are skipped.
        if (!ok || pid == self)
            continue;
        const QDir fdDir(QStringLiteral("%1/%2/fd").arg(procDir, entry));
        // The entries are links to devices, sockets and pipes, some with targets that are no path
        // at all; without QDir::System the listing would leave such entries out. A folder this
        // user may not read gives an empty list.
        const QStringList fds =
            fdDir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            if (QFile::symLinkTarget(fdDir.filePath(fd)) == device) {
                found << processText(programOf(procDir, pid), pid);
                // One match is enough: a process that holds the device through several descriptors
                // is named once.
                break;
            }
        }
        if (found.size() == MaxHoldersNamed)
            break;
    }
    return found;
}

// Goes from the general to the particular: no group access, already a member, member from the next
// login on, not a member. The first case that fits decides the advice.
QStringList accessLines(const QString &device, const QString &errorString) {
    struct stat status {};
    if (!statPath(device, &status))
        return {OpenDiagnosis::tr("The system reported: %1.").arg(errorString)};
    const QString user = userName();
    const QString shown = printable(device);
    // The group must have both read and write permission; with one of them alone, joining the
    // group would not help.
    const bool groupMay = (status.st_mode & S_IRGRP) && (status.st_mode & S_IWGRP);
    if (!groupMay) {
        return {OpenDiagnosis::tr("You (user %1) may not open %2: only its owner, %3, may read and "
                                  "write it.")
                    .arg(printable(user), shown, printable(ownerName(status.st_uid))),
                OpenDiagnosis::tr("Ask the computer's administrator to give you access to it.")};
    }
    const QString group = groupName(status.st_gid);
    // This must come before listedInGroup(): a current member is usually listed too and would
    // otherwise be told to log in again for nothing.
    if (inGroupNow(status.st_gid)) {
        return {OpenDiagnosis::tr("You (user %1) may not open %2, although you are in its group %3 "
                                  "(the system reported: %4).")
                    .arg(printable(user), shown, printable(group), errorString),
                OpenDiagnosis::tr("Ask the computer's administrator to give you access to it.")};
    }
    if (listedInGroup(user, status.st_gid)) {
        return {OpenDiagnosis::tr("You (user %1) may not open %2 yet: it belongs to the group %3, "
                                  "which you joined after logging in.")
                    .arg(printable(user), shown, printable(group)),
                OpenDiagnosis::tr("Log out and back in; group membership takes effect at the next "
                                  "login.")};
    }
    // The -a in the command matters: usermod -G without it would take the user out of the other
    // supplementary groups.
    return {OpenDiagnosis::tr("You (user %1) may not open %2: it belongs to the group %3, and you "
                              "are not in it.")
                .arg(printable(user), shown, printable(group)),
            OpenDiagnosis::tr("Add yourself to the group with: sudo usermod -aG %1 %2")
                .arg(shellWord(group), shellWord(user)),
            OpenDiagnosis::tr("This takes effect at your next login: log out and back in, then "
                              "connect again.")};
}

QStringList permissionLines(const QString &device, const QString &errorString,
                            const DiagnosisPlaces &places) {
    // Several causes arrive under the one code PermissionError, so the text has to tell them
    // apart. It is compared with QSerialPort's own translation, which matches in whatever language
    // is loaded.
    if (errorString == QSerialPort::tr("Permission error while creating lock file")) {
        return {OpenDiagnosis::tr("None of the folders for serial lock files is writable for you: "
                                  "%1.")
                    .arg(printable(places.lockDirs.join(QStringLiteral(", ")))),
                OpenDiagnosis::tr("Ask the computer's administrator to let you write to one of "
                                  "them.")};
    }
    // The causes that can name a program are tried first: the lock file, then the open files in
    // /proc. File permissions and the bare system error follow when neither explains the failure.
    const QString lock = findLockFile(device, places.lockDirs);
    if (!lock.isEmpty())
        return lockLines(lock, places.procDir);
    const QStringList holding = holders(places.procDir, device);
    if (!holding.isEmpty()) {
        return {
            OpenDiagnosis::tr("The port is in use by %1.").arg(holding.join(QStringLiteral(", "))),
            OpenDiagnosis::tr("Close that program, then connect again.")};
    }
    // Besides the two error texts, access() asks the system directly, so a missing permission is
    // found even when the text says something else.
    if (errorString == qt_error_string(EACCES) || errorString == qt_error_string(EPERM) ||
        ::access(native(device).constData(), R_OK | W_OK) != 0)
        return accessLines(device, errorString);
    // Reached when the device is busy but no lock file was found and holders() saw nobody, for
    // instance because the process belongs to another user.
    if (errorString == qt_error_string(EBUSY)) {
        return {OpenDiagnosis::tr("The port is in use by another program, which the system does "
                                  "not name."),
                OpenDiagnosis::tr("Close the programs that use serial ports, then connect again.")};
    }
    return {OpenDiagnosis::tr("The system reported: %1.").arg(errorString)};
}

// The serial devices that do exist, so the operator can pick the right one.
QStringList presentDevices(const DiagnosisPlaces &places) {
    QStringList lines;
    const QList<PortInfo> ports = availablePorts(places.byIdDir);
    for (const PortInfo &port : ports) {
        QStringList notes;
        if (!port.description.isEmpty())
            notes << port.description;
        if (!port.stableName.isEmpty())
            notes << OpenDiagnosis::tr("also %1").arg(port.stableName);
        if (!port.accessible)
            notes << OpenDiagnosis::tr("you may not open it");
        // Yields a line like "  /dev/ttyUSB0 (description; you may not open it)". The whole line
        // then goes through printable(), because the notes hold text that comes from the device.
        QString line = QStringLiteral("  ") + port.device;
        if (!notes.isEmpty())
            line += QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + QLatin1Char(')');
        lines << printable(line);
    }
    const QString simulated = simulatedUnitLink(places.simulatedUnitLink);
    // Built before it is known whether a simulated unit is there; it is added only where the
    // link's path is not empty.
    const QString simulatedLine =
        OpenDiagnosis::tr("The simulated unit is at %1.").arg(printable(simulated));
    // The closing advice depends on what was found: choose a listed device, plug one in or take
    // the simulated unit, or plug one in.
    if (!lines.isEmpty()) {
        lines.prepend(OpenDiagnosis::tr("Serial devices on this computer:"));
        if (!simulated.isEmpty())
            lines << simulatedLine;
        lines << OpenDiagnosis::tr("Choose one of these, then connect again.");
    } else if (!simulated.isEmpty()) {
        lines << OpenDiagnosis::tr("No serial device was found on this computer.") << simulatedLine
              << OpenDiagnosis::tr(
                     "Plug in the unit's cable or USB adapter, or choose the simulated "
                     "unit, then connect again.");
    } else {
        lines << OpenDiagnosis::tr(
            "No serial device was found on this computer: plug in the unit's "
            "cable or USB adapter, then connect again.");
    }
    return lines;
}

// "Device tried: /dev/pts/3 (through the link /run/user/1000/quorvex-sim.tty)".
QString triedLine(const QString &portName) {
    // Compares the path the name stands for with the path after links are resolved. If they
    // differ, the link is named; if not, a bare name is added only when its device is not simply
    // /dev/ plus that name.
    const QString named = deviceForPortName(portName);
    const QString device = realDevice(portName);
    QString tried = OpenDiagnosis::tr("Device tried: %1").arg(device);
    if (device != named)
        tried += OpenDiagnosis::tr(" (through the link %1)").arg(named);
    else if (!portName.contains(QLatin1Char('/')) && named != QStringLiteral("/dev/") + portName)
        tried += QStringLiteral(" (%1)").arg(portName);
    return printable(tried);
}

} // namespace

// The order counts: findLockFile() and lockFileFor() both stop at the first folder that fits.
QStringList DiagnosisPlaces::defaultLockDirs() {
    // QSerialPort's own list, in its order.
    return {QStringLiteral("/var/lock"),
            QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"),
            QStringLiteral("/run/lock"),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

// Drops the five characters of "/dev/" and makes the rest one file name: /dev/pts/3 gives
// "LCK..pts_3". Pass the resolved device, since a link's name would lead to another lock file.
QString lockFileName(const QString &device) {
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

// Takes the first readable folder that holds the lock or could take a new one. A folder that is
// readable but not writable and has no lock is passed over; "" means that no folder fits.
QString lockFileFor(const QString &device, const QStringList &lockDirs) {
    const QString name = lockFileName(device);
    for (const QString &dir : lockDirs) {
        const QFileInfo folder(dir);
        if (!folder.isReadable())
            continue;
        const QFileInfo lock(QDir(dir).filePath(name));
        if (lock.exists() || lock.isSymLink() || folder.isWritable())
            return lock.filePath();
    }
    return {};
}

// Gives a text for two cases: something other than a regular file stands in the lock's place, or a
// running process on this computer, this one included, is named in it. Otherwise nothing is
// returned.
std::optional<QString> lockRefusal(const QString &portName, const DiagnosisPlaces &places) {
    const QString device = realDevice(portName);
    const QString lock = lockFileFor(device, places.lockDirs);
    if (lock.isEmpty())
        return std::nullopt;
    // Checked before reading, so that a link or a FIFO is reported by its kind. An absent file
    // gives "" too and then ends below as not readable.
    const QString kind = notRegularKind(lock);
    QStringList lines;
    if (!kind.isEmpty()) {
        lines = notRegularLockLines(lock, kind);
    } else {
        const LockOwner owner = readLockFile(lock);
        if (!owner.readable || owner.pid == 0 || !stillRuns(owner) ||
            (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName()))
            return std::nullopt; // no lock, or one the port's own open judges
        lines = lockLines(lock, places.procDir);
    }
    lines.prepend(triedLine(portName));
    return lines.join(QLatin1Char('\n'));
}

// What stands at the path is judged first; the error code counts only once a character device is
// there. The lines are joined with line feeds at the very end.
QString openDiagnosis(const QString &portName, QSerialPort::SerialPortError error,
                      const QString &errorString, const DiagnosisPlaces &places) {
    const QString named = deviceForPortName(portName);
    const QString device = realDevice(portName);
    QStringList lines{triedLine(portName)};

    const QString shown = printable(device);
    struct stat status {};
    if (!statPath(device, &status)) {
        // Asks about the path as named, before links are resolved: a dangling link fails stat just
        // like a missing device, but is still a link.
        const QFileInfo link(named);
        if (link.isSymLink()) {
            lines << OpenDiagnosis::tr("The link %1 points to %2, which does not exist.")
                         .arg(shown, printable(link.symLinkTarget()));
        } else {
            lines << OpenDiagnosis::tr("There is no device %1.").arg(shown);
        }
        lines << presentDevices(places);
    } else if (S_ISDIR(status.st_mode)) {
        lines << OpenDiagnosis::tr("%1 is a folder, not a serial device.").arg(shown);
        lines << presentDevices(places);
    } else if (S_ISREG(status.st_mode)) {
        lines << OpenDiagnosis::tr("%1 is an ordinary file, not a serial device.").arg(shown);
        lines << presentDevices(places);
    } else if (!S_ISCHR(status.st_mode)) {
        lines << OpenDiagnosis::tr("%1 is not a serial device.").arg(shown);
        lines << presentDevices(places);
    } else if (error == QSerialPort::UnsupportedOperationError) {
        lines << OpenDiagnosis::tr("%1 is a device, but not a serial line: it takes no line "
                                   "settings.")
                     .arg(shown);
        lines << presentDevices(places);
    } else if (error == QSerialPort::PermissionError) {
        // The one branch without the list of devices: here the device is the right kind, and what
        // keeps it from opening is a lock, another program or a permission.
        lines << permissionLines(device, errorString, places);
    } else {
        lines << OpenDiagnosis::tr("The system reported: %1.").arg(errorString);
        lines << presentDevices(places);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvex::serial
