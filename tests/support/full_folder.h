// A folder on a file system of its own that is full: a 16 KiB tmpfs mounted for the test (which
// needs root), where every write past what it holds fails with "No space left on device".
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullFolder {
public:
    static constexpr int Size = 16 * 1024; // bytes

    explicit FullFolder(int size = Size) {
        if (!m_dir.isValid() || ::geteuid() != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(size);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~FullFolder() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    // false where the test may not mount (not root, or no tmpfs): the test skips.
    bool isValid() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Fills what is left with a file of its own, so the next write fails.
    bool fill() const {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(1024, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const QByteArray byte(1, 'x');
        while (::write(fd, byte.constData(), 1) > 0) {
        }
        ::close(fd);
        return true;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
