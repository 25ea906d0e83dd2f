// The replug watcher over real pseudo-terminals and a link in a scratch folder, the way the
// simulated unit re-points its link after a hang-up; and a stranger's pseudo-terminal that gets
// the lost one's number.
#include "serial/port_watcher.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using quorvex::serial::PortIdentity;
using quorvex::serial::PortWatcher;
using quorvex::serial::usbIdentityAt;

namespace {
// The watcher's looks at the name, as its owner's timer takes them, counted with the returns they
// found.
class Looks {
public:
    explicit Looks(PortWatcher &watcher) : m_watcher(watcher) {}

    // Lets the watcher look at the name twice more.
    void twoMore() {
        for (int n = 0; n < 2; ++n) {
            if (m_watcher.look())
                ++m_returns;
        }
    }
    int returns() const { return m_returns; }

private:
    PortWatcher &m_watcher;
    int m_returns = 0;
};

// The port name the operator watches, a link that the steps point at one pty or another.
class Scene {
public:
    bool isValid() const { return m_first.isValid() && m_second.isValid() && m_dir.isValid(); }
    QString link() const { return m_dir.filePath(QStringLiteral("quorvex-sim.tty")); }
    // Whose looks "wait" lets happen.
    void watchedBy(Looks &looks) { m_looks = &looks; }

    // "link A" / "link B": (re-)point the link at once, as the simulated unit does;
    // "unlink": remove it; "hang up A": the unit on A hangs up, its pty goes away behind the
    // link; "wait": let the watcher look twice.
    bool step(const QString &what) {
        if (what == QLatin1String("unlink"))
            return QFile::remove(link());
        if (what == QLatin1String("hang up A")) {
            m_first.closeUnit();
            return true;
        }
        if (what == QLatin1String("wait")) {
            if (!m_looks)
                return false;
            m_looks->twoMore();
            return true;
        }
        return pointLinkAt(link(), what.endsWith(u'A') ? m_first.path() : m_second.path());
    }

private:
    PtyPair m_first;
    PtyPair m_second;
    QTemporaryDir m_dir;
    Looks *m_looks = nullptr;
};
} // namespace

class TestPortWatcher : public QObject {
    Q_OBJECT
private slots:
    void usbIdentityFromTheDeviceTree_data();
    void usbIdentityFromTheDeviceTree();
    void returned_data();
    void returned();
    void nameWithoutIdentityIsNotWatched_data();
    void nameWithoutIdentityIsNotWatched();
    void strangerOnTheLostNumberIsNoReturn();
    void stopEndsTheWatch();
};

void TestPortWatcher::returned_data() {
    QTest::addColumn<QStringList>("before"); // steps before the port opened
    QTest::addColumn<QStringList>("lost");   // steps between the open and watch()
    QTest::addColumn<QStringList>("after");  // steps after watch()
    QTest::addColumn<bool>("watches");
    QTest::addColumn<int>("returns");
    QTest::newRow("link removed, then made again to another pty")
        << QStringList{"link A"} << QStringList{} << QStringList{"unlink", "wait", "link B"} << true
        << 1;
    QTest::newRow("unit hangs up, then the link is pointed at a new pty")
        << QStringList{"link A"} << QStringList{"hang up A"} << QStringList{"wait", "link B"}
        << true << 1;
    QTest::newRow("link re-pointed at another pty at once")
        << QStringList{"link A"} << QStringList{} << QStringList{"wait", "link B"} << true << 1;
    QTest::newRow("the same pty back after the link was gone")
        << QStringList{"link A"} << QStringList{} << QStringList{"unlink", "wait", "link A"} << true
        << 1;
    QTest::newRow("link already gone when the watch began, then made again")
        << QStringList{"link A"} << QStringList{"unlink"} << QStringList{"wait", "link B"} << true
        << 1;
    QTest::newRow("nothing changes: the lost device is no return")
        << QStringList{"link A"} << QStringList{} << QStringList{"wait"} << true << 0;
    QTest::newRow("the link stays as it was while its pty hangs up")
        << QStringList{"link A"} << QStringList{"hang up A"} << QStringList{"wait"} << true << 0;
    QTest::newRow("once only, whatever follows")
        << QStringList{"link A"} << QStringList{}
        << QStringList{"link B", "wait", "unlink", "wait", "link A"} << true << 1;
    QTest::newRow("name that led nowhere when the port opened proves nothing")
        << QStringList{} << QStringList{} << QStringList{"wait", "link A"} << false << 0;
}

void TestPortWatcher::returned() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, lost);
    QFETCH(QStringList, after);
    QFETCH(bool, watches);
    QFETCH(int, returns);
    Scene scene;
    QVERIFY(scene.isValid());
    for (const QString &step : before)
        QVERIFY(scene.step(step));
    const PortIdentity opened = PortWatcher::identify(scene.link());
    for (const QString &step : lost)
        QVERIFY(scene.step(step));

    PortWatcher watcher;
    Looks looks(watcher);
    scene.watchedBy(looks);
    QCOMPARE(watcher.watch(scene.link(), opened), watches);
    QCOMPARE(watcher.isWatching(), watches);
    for (const QString &step : after)
        QVERIFY(scene.step(step));
    looks.twoMore();

    QCOMPARE(looks.returns(), returns);
    if (returns > 0)
        QVERIFY(!watcher.isWatching());
}

// A pseudo-terminal or a serial port under its own name cannot prove to be the lost one: another
// program may open a pseudo-terminal of the same number. Such a name is left to the operator.
void TestPortWatcher::nameWithoutIdentityIsNotWatched_data() {
    QTest::addColumn<bool>("pty"); // the pty's own path, else the first serial port
    QTest::newRow("pseudo-terminal by its path") << true;
    QTest::newRow("COM1") << false;
}

void TestPortWatcher::nameWithoutIdentityIsNotWatched() {
    QFETCH(bool, pty);
    PtyPair line;
    QVERIFY(line.isValid());
    const QString name = pty ? line.path() : QStringLiteral("COM1");
    const PortIdentity opened = PortWatcher::identify(name);
    QVERIFY(!opened.isKnown());
    PortWatcher watcher;
    Looks looks(watcher);
    QVERIFY(!watcher.watch(name, opened));
    QVERIFY(!watcher.isWatching());
    looks.twoMore();
    QCOMPARE(looks.returns(), 0);
}

// The unit behind the link hangs up; another program opens a pty that gets the lost one's number,
// so the untouched link leads to it: that is no return. The unit back on a new pty, with its link
// made anew, is.
void TestPortWatcher::strangerOnTheLostNumberIsNoReturn() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto unit = std::make_unique<PtyPair>();
    QVERIFY(unit->isValid());
    const QString number = unit->path();
    const QString link = dir.filePath(QStringLiteral("unit.tty"));
    QVERIFY(QFile::link(number, link));
    const PortIdentity opened = PortWatcher::identify(link);
    QVERIFY(opened.isLink);

    unit.reset(); // the unit hangs up and its pty goes away
    PortWatcher watcher;
    Looks looks(watcher);
    QVERIFY(watcher.watch(link, opened));
    // The system gives a new pty the lowest free number; other programs may take it first.
    const std::vector<std::unique_ptr<PtyPair>> strangers = ptysUpTo(number);
    QVERIFY(!strangers.empty());
    if (strangers.back()->path() != number)
        QSKIP("another program holds the lost pty's number");
    looks.twoMore();
    QCOMPARE(looks.returns(), 0);

    PtyPair back;
    QVERIFY(back.isValid());
    QVERIFY(pointLinkAt(link, back.path()));
    looks.twoMore();
    QCOMPARE(looks.returns(), 1);
}

void TestPortWatcher::stopEndsTheWatch() {
    Scene scene;
    QVERIFY(scene.isValid());
    PortWatcher watcher;
    Looks looks(watcher);
    PortIdentity aLink;
    aLink.isLink = true;
    QVERIFY(watcher.watch(scene.link(), aLink));
    watcher.stop();
    QVERIFY(!watcher.isWatching());
    QVERIFY(scene.step(QStringLiteral("link A")));
    looks.twoMore();
    QCOMPARE(looks.returns(), 0);

    // A new watch replaces the old one and looks at the new name.
    QVERIFY(watcher.watch(QStringLiteral("/dev/quorvex-never"), aLink));
    QCOMPARE(watcher.portName(), QStringLiteral("/dev/quorvex-never"));
    QVERIFY(watcher.watch(scene.link() + QStringLiteral(".other"), aLink));
    QVERIFY(QFile::link(QFileInfo(scene.link()).canonicalFilePath(),
                        scene.link() + QStringLiteral(".other")));
    looks.twoMore();
    QCOMPARE(looks.returns(), 1);
    QVERIFY(!watcher.isWatching());
}

// A port's identity is read from the folders above its own in the device tree: the USB device it
// hangs from, with a serial number, proves itself; anything less proves nothing.
void TestPortWatcher::usbIdentityFromTheDeviceTree_data() {
    QTest::addColumn<QString>("device"); // the port's folder, under the tree's root
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("known");
    const QString usbPort = QStringLiteral("devices/pci0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0");
    QTest::newRow("an adaptor with a serial number")
        << usbPort << QByteArray("0403\n") << QByteArray("A10K3XYZ\n") << true;
    QTest::newRow("an adaptor without one")
        << usbPort << QByteArray("0403\n") << QByteArray() << false;
    QTest::newRow("a vendor that is no number")
        << usbPort << QByteArray("zz\n") << QByteArray("A10K3XYZ\n") << false;
    QTest::newRow("a built-in port") << QStringLiteral("devices/platform/serial8250/tty/ttyS0")
                                     << QByteArray("0403\n") << QByteArray("A10K3XYZ\n") << false;
}

void TestPortWatcher::usbIdentityFromTheDeviceTree() {
    QFETCH(QString, device);
    QFETCH(QByteArray, vendor);
    QFETCH(QByteArray, serial);
    QFETCH(bool, known);
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QDir root(tree.path());
    QVERIFY(root.mkpath(device));
    QVERIFY(root.mkpath(QStringLiteral("devices/pci0/usb1/1-2")));
    const auto put = [&root](const QString &name, const QByteArray &bytes) {
        QFile file(root.filePath(QStringLiteral("devices/pci0/usb1/1-2/") + name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(put(QStringLiteral("idVendor"), vendor));
    QVERIFY(put(QStringLiteral("idProduct"), "6001\n"));
    if (!serial.isEmpty())
        QVERIFY(put(QStringLiteral("serial"), serial));
    const PortIdentity identity = usbIdentityAt(root.filePath(device));
    QCOMPARE(identity.isUsb(), known);
    if (known) {
        QCOMPARE(identity.vendor, quint16(0x0403));
        QCOMPARE(identity.product, quint16(0x6001));
        QCOMPARE(identity.serialNumber, QStringLiteral("A10K3XYZ"));
    }
}

QUORVEX_TEST_GUILESS_MAIN(TestPortWatcher)
#include "test_port_watcher.moc"
