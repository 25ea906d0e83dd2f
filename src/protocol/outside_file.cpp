// Reading a file that comes from outside the program, without blocking and with a size bound.
#include "protocol/outside_file.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::protocol {

namespace {

// Opens a path once and judges the file by what the open descriptor shows: kind, size and mode
// come from fstat, the content from reads of the same descriptor, so a path renamed meanwhile
// cannot mix two files. The first check that fails sets the fault and its reason, and the bytes
// are filled only when none did. System reasons are worded from errno, which has to be taken
// before another call can overwrite it.
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// The tests compare only the type bits of the mode, so at most one matches and permissions play no
// part. The symbolic link case needs a mode from lstat, since fstat on an opened path describes
// the link's target.
QString fileKindName(mode_t mode) {
    if (S_ISDIR(mode))
        return OutsideFile::tr("a folder");
    if (S_ISFIFO(mode))
        return OutsideFile::tr("a named pipe (FIFO)");
    if (S_ISCHR(mode))
        return OutsideFile::tr("a character device");
    if (S_ISBLK(mode))
        return OutsideFile::tr("a block device");
    if (S_ISSOCK(mode))
        return OutsideFile::tr("a socket");
    if (S_ISLNK(mode))
        return OutsideFile::tr("a symbolic link");
    if (S_ISREG(mode))
        return OutsideFile::tr("a regular file");
    return OutsideFile::tr("no ordinary kind of file");
}

OutsideFile readOutsideFile(const QString &path, qint64 maxBytes, bool followLinks) {
    OutsideFile read;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO waits for a writer otherwise; O_NOCTTY: a terminal named here
    // must not become the program's.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!followLinks)
        flags |= O_NOFOLLOW;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        // Kept because the lstat below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // With O_NOFOLLOW, opening a symbolic link fails with ELOOP, so there is no descriptor to
        // ask and lstat looks at the link itself. If that fails too, the reason of the open is
        // reported.
        if (!followLinks && error == ELOOP && ::lstat(native.constData(), &link) == 0) {
            read.fault = OutsideFile::Fault::NotRegular;
            read.why =
                OutsideFile::tr("it is %1, not a regular file").arg(fileKindName(link.st_mode));
        } else {
            read.fault = OutsideFile::Fault::CannotOpen;
            read.why = systemReason(error);
        }
        return read;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.fault = OutsideFile::Fault::CannotRead;
        read.why = systemReason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        read.fault = OutsideFile::Fault::NotRegular;
        read.why =
            OutsideFile::tr("it is %1, not a regular file").arg(fileKindName(status.st_mode));
    } else if (status.st_size > maxBytes) {
        read.fault = OutsideFile::Fault::TooLarge;
        read.why = OutsideFile::tr("it is larger than %1 bytes").arg(maxBytes);
    } else {
        // Any permission bit for group or others sets this: 0640 leaves 0040, 0600 leaves nothing.
        read.othersMayRead = (status.st_mode & (S_IRWXG | S_IRWXO)) != 0;
        // The size may change while we read: at most one byte past the bound tells it.
        QByteArray bytes(qsizetype(maxBytes + 1), Qt::Uninitialized);
        qsizetype got = 0;
        // One read may bring fewer bytes than asked, so it goes on until the end of the file or a
        // full buffer.
        while (got < bytes.size()) {
            const ssize_t count = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                read.fault = OutsideFile::Fault::CannotRead;
                read.why = systemReason(errno);
                break;
            }
            if (count == 0)
                break;
            got += count;
        }
        // With a bound of 4096 the buffer holds 4097 bytes: 4096 read is a whole file, 4097 means
        // it grew after fstat.
        if (read.fault == OutsideFile::Fault::None && got > maxBytes) {
            read.fault = OutsideFile::Fault::TooLarge;
            read.why = OutsideFile::tr("it is larger than %1 bytes").arg(maxBytes);
        } else if (read.fault == OutsideFile::Fault::None) {
            // Cuts off the part of the buffer no read filled, which is uninitialized memory.
            bytes.truncate(got);
            read.bytes = bytes;
        }
    }
    ::close(fd);
    return read;
}

} // namespace quorvex::protocol
