// Watches the operator's port name after a lost port and says when the same device is back
// behind it.
#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace quorvex::serial {

// What shows that a device behind a name is the one that was lost, taken while it was open: a USB
// adaptor's vendor, product and serial number; or, for a name that is a symbolic link, that the
// link is made anew after the loss (as the simulated unit re-points its link). A pseudo-terminal
// or a serial port under its own name has none: another program may get the same name.
struct PortIdentity {
    quint16 vendor = 0;
    quint16 product = 0;
    QString serialNumber; // empty: the device reports none
    bool isLink = false;  // the name is a symbolic link

    bool isUsb() const { return !serialNumber.isEmpty(); }
    bool isKnown() const { return isUsb() || isLink; }
    bool operator==(const PortIdentity &) const = default;
};

// The USB identity of the device whose entry in the system's device tree is deviceDir (the folder
// /sys/dev/char/MAJOR:MINOR leads to): the vendor, product and serial number of the USB device it
// hangs from, read from that device's own files; none for a device that hangs from no USB device.
// Only the folders above the port's own are read, never the computer's other ports.
PortIdentity usbIdentityAt(const QString &deviceDir);

// Looks at a lost port's name, whenever its owner asks (the session looks on a timer of its clock),
// and says when the device that was lost is back behind it.
class PortWatcher {
public:
    static constexpr int CheckIntervalMs = 500; // milliseconds between looks, at the window's pace

    // The identity of the device behind the name now; taken when the port opens, while the device
    // is there to tell it. sysRoot: where the system's device tree is mounted.
    static PortIdentity identify(const QString &portName,
                                 const QString &sysRoot = QStringLiteral("/sys"));

    // Starts watching portName (a path, a link such as a stable name or the simulated unit's
    // link, or "COMn"), replacing any earlier watch. false, and no watch, when the identity
    // proves nothing: such a port is reopened only by the operator. The port is never opened.
    bool watch(const QString &portName, const PortIdentity &opened);
    void stop();
    bool isWatching() const { return m_watching; }
    // One look at the name: true, once, when a device that proves to be the opened one is behind
    // it (the same USB adaptor, or a device behind the link made anew since the watch began); the
    // watch ends then.
    bool look();
    QString portName() const { return m_portName; }

private:
    // A file as the file system names it: replugging a device or making a link anew changes it.
    struct NodeId {
        dev_t device = 0;
        ino_t inode = 0;
        dev_t rdev = 0;
        bool operator==(const NodeId &) const = default;
    };
    static std::optional<NodeId> deviceBehind(const QString &portName);
    static std::optional<NodeId> linkItself(const QString &portName);

    bool m_watching = false;
    QString m_portName;
    PortIdentity m_opened;
    std::optional<NodeId> m_lost; // the device (or, for a link, the link) when watching began
};

} // namespace quorvex::serial
