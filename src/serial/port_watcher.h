// Watches the operator's port name after a lost port and says when a device is back behind it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <sys/types.h>

namespace quorvex::serial {

class PortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 500; // milliseconds between looks at the name

    explicit PortWatcher(QObject *parent = nullptr);

    // Starts watching portName (a path, a link such as a stable name or the simulated unit's
    // link, or "COMn"), replacing any earlier watch. returned() follows, once, when the name
    // leads to a device other than the one it led to now, or to any device after leading nowhere.
    // The port itself is never opened.
    void watch(const QString &portName);
    void stop();
    bool isWatching() const { return m_timer.isActive(); }
    QString portName() const { return m_portName; }

signals:
    void returned(const QString &portName);

private:
    // A device node as the file system names it: replugging or re-pointing a link changes it.
    struct DeviceId {
        QString path;
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const DeviceId &) const = default;
    };
    static std::optional<DeviceId> deviceBehind(const QString &portName);
    void check();

    QTimer m_timer{this};
    QString m_portName;
    std::optional<DeviceId> m_lost; // the device the name led to when watching began
};

} // namespace quorvex::serial
