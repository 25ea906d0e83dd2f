// The replug watcher over real pseudo-terminals and a link in a scratch folder, the way the
// simulated unit re-points its link after a hang-up.
#include "serial/port_watcher.h"
#include "support/pty_pair.h"
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using quorvex::serial::PortWatcher;

namespace {
// Long enough for the watcher to look at the name twice.
constexpr int TwoLooksMs = 2 * PortWatcher::CheckIntervalMs + 100; // milliseconds

// The port name the operator watches, a link that the steps point at one pty or another.
class Scene {
public:
    bool isValid() const { return m_first.isValid() && m_second.isValid() && m_dir.isValid(); }
    QString link() const { return m_dir.filePath(QStringLiteral("quorvex-sim.tty")); }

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
            QTest::qWait(TwoLooksMs);
            return true;
        }
        const QString target = what.endsWith(u'A') ? m_first.path() : m_second.path();
        const QString fresh = link() + QStringLiteral(".new");
        return QFile::link(target, fresh) &&
               std::rename(QFile::encodeName(fresh).constData(),
                           QFile::encodeName(link()).constData()) == 0;
    }

private:
    PtyPair m_first;
    PtyPair m_second;
    QTemporaryDir m_dir;
};
} // namespace

class TestPortWatcher : public QObject {
    Q_OBJECT
private slots:
    void returned_data();
    void returned();
    void stopEndsTheWatch();
};

void TestPortWatcher::returned_data() {
    QTest::addColumn<QStringList>("before"); // steps before watch()
    QTest::addColumn<QStringList>("after");  // steps after watch()
    QTest::addColumn<int>("returns");
    QTest::newRow("link removed, then made again to another pty")
        << QStringList{"link A"} << QStringList{"unlink", "wait", "link B"} << 1;
    QTest::newRow("unit hangs up, then the link is pointed at a new pty")
        << QStringList{"link A"} << QStringList{"hang up A", "wait", "link B"} << 1;
    QTest::newRow("link re-pointed at another pty at once")
        << QStringList{"link A"} << QStringList{"wait", "link B"} << 1;
    QTest::newRow("the same pty back after the link was gone")
        << QStringList{"link A"} << QStringList{"unlink", "wait", "link A"} << 1;
    QTest::newRow("name that led nowhere when the watch began")
        << QStringList{} << QStringList{"wait", "link A"} << 1;
    QTest::newRow("nothing changes: the lost device is no return")
        << QStringList{"link A"} << QStringList{"wait"} << 0;
    QTest::newRow("once only, whatever follows")
        << QStringList{"link A"} << QStringList{"link B", "wait", "unlink", "wait", "link A"} << 1;
}

void TestPortWatcher::returned() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, returns);
    Scene scene;
    QVERIFY(scene.isValid());
    for (const QString &step : before)
        QVERIFY(scene.step(step));

    PortWatcher watcher;
    QSignalSpy returned(&watcher, &PortWatcher::returned);
    watcher.watch(scene.link());
    QVERIFY(watcher.isWatching());
    for (const QString &step : after)
        QVERIFY(scene.step(step));
    QTest::qWait(TwoLooksMs);

    QCOMPARE(returned.size(), returns);
    if (returns > 0) {
        QCOMPARE(returned.at(0).at(0).toString(), scene.link());
        QVERIFY(!watcher.isWatching());
    }
}

void TestPortWatcher::stopEndsTheWatch() {
    Scene scene;
    QVERIFY(scene.isValid());
    PortWatcher watcher;
    QSignalSpy returned(&watcher, &PortWatcher::returned);
    watcher.watch(scene.link());
    watcher.stop();
    QVERIFY(!watcher.isWatching());
    QVERIFY(scene.step(QStringLiteral("link A")));
    QTest::qWait(TwoLooksMs);
    QCOMPARE(returned.size(), 0);

    // A new watch replaces the old one and looks at the new name.
    watcher.watch(QStringLiteral("/dev/quorvex-never"));
    QCOMPARE(watcher.portName(), QStringLiteral("/dev/quorvex-never"));
    watcher.watch(scene.link() + QStringLiteral(".other"));
    QVERIFY(QFile::link(QFileInfo(scene.link()).canonicalFilePath(),
                        scene.link() + QStringLiteral(".other")));
    QTRY_COMPARE_WITH_TIMEOUT(returned.size(), 1, TwoLooksMs);
    QCOMPARE(returned.at(0).at(0).toString(), scene.link() + QStringLiteral(".other"));
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "test_port_watcher.moc"
