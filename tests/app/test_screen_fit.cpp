// The window on screens of every size: its own place where it fits, scroll bars where it does
// not, and the port still closing when the scrolling frame is closed. Runs on three offscreen
// screens side by side: a roomy one, one smaller than the window, one only shorter than it.
#include "app/scrolling_window.h"
#include "app/window_icon.h"
#include "app/window_placement.h"
#include "serial/qt_serial_link.h"
#include "support/pty_pair.h"
#include "support/test_registry.h"
#include "window/choice_list.h"
#include "window/tgx26aa.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using quorvex::app::WindowPlacement;

Q_DECLARE_METATYPE(WindowPlacement)

namespace {
constexpr QSize WindowSize(842, 696);
constexpr QPoint WindowPlace(186, 30);
constexpr int ScrollBar = 16;
constexpr QMargins Frame(4, 32, 4, 4);

WindowPlacement placed(bool scrolls, QPoint position, QSize size) {
    return WindowPlacement{scrolls, position, size};
}

const QScreen *screenNamed(const QString &name) {
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The window as the program builds it, on a real line to a pseudo-terminal.
struct WindowOnLine {
    quorvex::serial::QtSerialLink link;
    quorvex::window::TGX26AA window{link, [] { return QByteArray("qbxt"); }};

    // What the program does with --port NAME, then what the operator does: press Connect.
    void connectTo(const QString &portName) {
        window.findChild<quorvex::window::ChoiceList *>(QStringLiteral("SPREALCOM"))
            ->setText(portName);
        window.findChild<QPushButton *>(QStringLiteral("Opencom"))->click();
    }
};
} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void roomyScreenShowsTheWindowAsItIs();
    void smallScreenScrollsToEveryControl();
    void shortScreenScrollsOnlyUpAndDown();
    void closingTheFrameClosesThePort();
    void windowIconDraws();
};

void TestScreenFit::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<WindowPlacement>("expected");

    QTest::newRow("full HD keeps the place")
        << QRect(0, 0, 1920, 1040) << Frame << placed(false, WindowPlace, WindowSize);
    QTest::newRow("exactly enough keeps the place")
        << QRect(0, 0, 1920, 30 + 32 + 696 + 4) << Frame << placed(false, WindowPlace, WindowSize);
    QTest::newRow("panel on top moves it down")
        << QRect(0, 40, 1920, 1040) << Frame << placed(false, QPoint(186, 40), WindowSize);
    QTest::newRow("short of its place moves it up")
        << QRect(0, 0, 1920, 32 + 696 + 4) << Frame << placed(false, QPoint(186, 0), WindowSize);
    QTest::newRow("one pixel short of its height scrolls")
        << QRect(0, 0, 1920, 32 + 696 + 4 - 1) << Frame
        << placed(true, QPoint(186, 0), QSize(842 + ScrollBar, 695));
    QTest::newRow("1920x1080 at 150 %")
        << QRect(0, 0, 1280, 720) << Frame << placed(true, QPoint(186, 0), QSize(858, 684));
    QTest::newRow("1280x1024 at 200 % scrolls both ways")
        << QRect(0, 0, 640, 512) << Frame << placed(true, QPoint(0, 0), QSize(632, 476));
    QTest::newRow("narrow and tall scrolls sideways")
        << QRect(0, 0, 800, 1200) << Frame << placed(true, QPoint(0, 30), QSize(792, 712));
    QTest::newRow("sideways bar takes the last rows") // the bar then calls for the other one
        << QRect(0, 0, 800, 32 + 696 + 4 + 8) << Frame
        << placed(true, QPoint(0, 0), QSize(792, 704));
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1280, 720) << Frame << placed(true, QPoint(1920, 0), QSize(858, 684));
    QTest::newRow("no frame on a bare X server")
        << QRect(0, 0, 1280, 720) << QMargins() << placed(false, QPoint(186, 24), WindowSize);
}

void TestScreenFit::placement() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(WindowPlacement, expected);

    const WindowPlacement got =
        quorvex::app::placeWindow(available, WindowSize, WindowPlace, frame, ScrollBar);
    QCOMPARE(got.scrolls, expected.scrolls);
    QCOMPARE(got.position, expected.position);
    QCOMPARE(got.size, expected.size);
    // Whatever happens, the window with its frame lies inside the free area.
    QVERIFY(available.contains(QRect(got.position, got.size.grownBy(frame))));
}

void TestScreenFit::roomyScreenShowsTheWindowAsItIs() {
    const QScreen *roomy = screenNamed(QStringLiteral("roomy"));
    QVERIFY(roomy);
    WindowOnLine unit;
    const auto frame = quorvex::app::showFitted(unit.window, *roomy, Frame);
    QVERIFY(!frame);
    QVERIFY(unit.window.isWindow());
    QVERIFY(unit.window.isVisible());
    QCOMPARE(unit.window.pos(), WindowPlace);
    QCOMPARE(unit.window.size(), WindowSize);
    QCOMPARE(unit.window.windowTitle(), QStringLiteral("Quorvex Setup Program"));
}

void TestScreenFit::smallScreenScrollsToEveryControl() {
    const QScreen *small = screenNamed(QStringLiteral("small"));
    QVERIFY(small);
    WindowOnLine unit;
    const auto frame = quorvex::app::showFitted(unit.window, *small, Frame);
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(unit.window.window(), frame.get());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Quorvex Setup Program"));
    QCOMPARE(unit.window.size(), WindowSize); // the window keeps its layout; the frame scrolls
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QVERIFY2(small->availableGeometry().contains(frame->frameGeometry()),
             qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                            .arg(frame->frameGeometry().x())
                            .arg(frame->frameGeometry().y())
                            .arg(frame->frameGeometry().width())
                            .arg(frame->frameGeometry().height())));

    // Every control the operator uses can be scrolled into full view.
    const QRect viewport = frame->viewport()->rect();
    int controls = 0;
    for (QWidget *control : unit.window.findChildren<QWidget *>()) {
        const bool operated =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
            qobject_cast<QComboBox *>(control) || qobject_cast<QPlainTextEdit *>(control);
        if (!operated || control->objectName().isEmpty() || !control->isVisibleTo(&unit.window))
            continue;
        ++controls;
        // Scroll as the operator would, to bring the control's corner to the top left.
        const QPoint corner = control->mapTo(&unit.window, QPoint(0, 0));
        frame->horizontalScrollBar()->setValue(corner.x());
        frame->verticalScrollBar()->setValue(corner.y());
        const QRect shown(control->mapTo(frame->viewport(), QPoint(0, 0)), control->size());
        // Whole, or for a field wider than the view (the SMS text), as much as the view holds.
        const QSize expected = control->size().boundedTo(viewport.size());
        QVERIFY2((shown & viewport).size() == expected,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                .arg(control->objectName())
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(viewport.width())
                                .arg(viewport.height())));
    }
    QVERIFY(controls > 100); // the window's fields, lists and buttons were all looked at
}

void TestScreenFit::shortScreenScrollsOnlyUpAndDown() {
    // 1920x1080 at 150 %: the window is as wide as ever, only its height needs a scroll bar.
    const QScreen *shorter = screenNamed(QStringLiteral("short"));
    QVERIFY(shorter);
    WindowOnLine unit;
    const auto frame = quorvex::app::showFitted(unit.window, *shorter, Frame);
    QVERIFY(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QVERIFY(frame->verticalScrollBar()->isVisible());
    QVERIFY(!frame->horizontalScrollBar()->isVisible());
    QCOMPARE(frame->viewport()->width(), WindowSize.width());
}

void TestScreenFit::closingTheFrameClosesThePort() {
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QScreen *small = screenNamed(QStringLiteral("small"));
    QVERIFY(small);
    WindowOnLine unit;
    const auto frame = quorvex::app::showFitted(unit.window, *small, Frame);
    QVERIFY(frame);
    unit.connectTo(pty.path()); // the name --port puts into "COM:" is the one Connect opens
    QVERIFY(unit.link.isOpen());
    QVERIFY(frame->close());
    QVERIFY(!unit.link.isOpen());
    QVERIFY(!frame->isVisible());
}

void TestScreenFit::windowIconDraws() {
    // The desktop's drawing at every size a title bar or a task list asks for, from the pixmaps
    // in the program: no icon engine (the SVG one) is loaded for it. Neither the icon nor the
    // windows the tests before have painted load an image-format plugin (gif, ico, jpeg, svg).
    const QIcon icon = quorvex::app::windowIcon();
    for (const int size : {16, 32, 48, 64}) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        QVERIFY2(drawn > size * size / 4,
                 qPrintable(QStringLiteral("%1 px: %2 drawn").arg(size).arg(drawn)));
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY2(!loaded.contains("/iconengines/"), "an icon engine was loaded");
    QVERIFY2(!loaded.contains("/imageformats/"), "an image-format plugin was loaded");
}

namespace {
// The screens come from a file of its own, so the platform is chosen before the application starts.
int runScreenFit(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORVEX_SCREENS);
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}
const bool registered = support::registerTest(__FILE__, runScreenFit);
} // namespace

#include "test_screen_fit.moc"
