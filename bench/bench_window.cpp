// Prints the window's figures: time from process start to the window shown and its resident
// memory, beside a bare Qt window of the same size (the floor); then the cost of a chunk through
// the receive path (without its 150 ms wait) and the console's growth over 10,000 replies.
#include "app/early_start.h"
#include "serial/qt_serial_link.h"
#include "window/tgx26aa.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int StartRuns = 21;

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Child: build one window, show it, report once it is on screen.
int showWindow(int argc, char *argv[], const QByteArray &mode) {
    const bool bare = mode != "window";
    QElapsedTimer phase;
    phase.start();
    std::unique_ptr<quorvex::app::EarlyStart> early; // the window starts as quorvex-setup does
    if (!bare)
        early = std::make_unique<quorvex::app::EarlyStart>();
    QApplication app(argc, argv);
    if (early)
        early->applicationReady();
    const double application = phase.nsecsElapsed() / 1e6;
    std::unique_ptr<QWidget> window;
    quorvex::serial::QtSerialLink link;
    if (bare) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(842, 696);
        if (mode == "text") // the floor of any window that shows text: the first font loaded
            new QLabel(QStringLiteral("Quorvex Setup"), window.get());
    } else {
        window = std::make_unique<quorvex::window::TGX26AA>(link, [] { return QByteArray(); });
    }
    const double built = phase.nsecsElapsed() / 1e6;
    window->show();
    const double shown = phase.nsecsElapsed() / 1e6;
    QTimer::singleShot(0, [&] {
        app.processEvents();
        std::printf("phases: application %.1f ms, window built %.1f ms, show %.1f ms, painted "
                    "%.1f ms\n",
                    application, built - application, shown - built,
                    phase.nsecsElapsed() / 1e6 - shown);
        std::printf("shown %ld\n", residentKb());
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

struct Start {
    double ms = 0;
    long kb = 0;
};

// One start of a child: time from the start to the window shown, its memory and its phases.
struct Run {
    bool shown = false;
    double ms = 0;
    long kb = 0;
    QByteArray phases;
};

Run startChild(const QString &self, const QString &mode) {
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), mode});
    child.waitForFinished(30000);
    Run run;
    run.ms = clock.nsecsElapsed() / 1e6;
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype phaseAt = out.indexOf("phases: ");
    if (phaseAt >= 0)
        run.phases = out.mid(phaseAt, out.indexOf('\n', phaseAt) - phaseAt);
    const qsizetype at = out.indexOf("shown ");
    run.shown = at >= 0;
    if (run.shown)
        run.kb = out.mid(at + 6).trimmed().toLong();
    return run;
}

// The medians of each kind of start; the kinds take turns, so that a machine that slows down
// or speeds up meanwhile weighs on each alike.
QList<Start> medianStarts(const QString &self, const QStringList &modes) {
    QList<QList<double>> times(modes.size());
    QList<QList<long>> memory(modes.size());
    QList<QByteArray> phases(modes.size()); // of the middle run
    for (int round = 0; round < StartRuns; ++round) {
        for (qsizetype mode = 0; mode < modes.size(); ++mode) {
            const Run run = startChild(self, modes[mode]);
            if (round == StartRuns / 2)
                phases[mode] = run.phases;
            if (!run.shown)
                continue;
            times[mode] << run.ms;
            memory[mode] << run.kb;
        }
    }
    QList<Start> starts;
    for (qsizetype mode = 0; mode < modes.size(); ++mode) {
        std::sort(times[mode].begin(), times[mode].end());
        std::sort(memory[mode].begin(), memory[mode].end());
        if (!phases[mode].isEmpty())
            std::printf("%s, %s\n", qPrintable(modes[mode]), phases[mode].constData());
        starts << (times[mode].isEmpty() ? Start{}
                                         : Start{times[mode][times[mode].size() / 2],
                                                 memory[mode][memory[mode].size() / 2]});
    }
    return starts;
}

void receivePath(int argc, char *argv[]) {
    QApplication app(argc, argv);
    quorvex::serial::QtSerialLink link;
    quorvex::window::TGX26AA window(link, [] { return QByteArray(); });
    window.setReceiveSleep([](int) {});
    window.setErrorReporter([](const QString &) {});
    window.timer1()->stop();
    window.Timer1Timer(); // the first tick: replies are appended from now on
    const QByteArray reply =
        "K2x0xxx10x0100x100xK3x1xxx11x1000x000xK4x2xxx01x0010x010xK5x3xxx00x0001"
        "x001xK6x1xxx11x1111x111xK7x1xxx10x2000x000xK8x1xxx10x3000x000xOTY\r\n";
    const long before = residentKb();
    QList<double> perThousand;
    QElapsedTimer clock;
    for (int block = 0; block < 10; ++block) {
        clock.start();
        for (int i = 0; i < 1000; ++i)
            window.Comm1ReceiveData(reply);
        perThousand << clock.nsecsElapsed() / 1e3 / 1000.0;
    }
    window.timer2()->stop();
    std::printf("receive path, per chunk (no 150 ms wait): first 1000 %.1f us, last 1000 %.1f us\n",
                perThousand.first(), perThousand.last());
    std::printf("resident memory: %ld kB before, %ld kB after 10,000 replies in the console\n",
                before, residentKb());
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return showWindow(argc, argv, QByteArray(argv[2]));

    const QString self = QString::fromLocal8Bit(argv[0]);
    const QList<Start> starts = medianStarts(
        self, {QStringLiteral("bare"), QStringLiteral("text"), QStringLiteral("window")});
    const Start bare = starts[0];
    const Start text = starts[1];
    const Start window = starts[2];
    std::printf("start to shown (median of %d): window %.1f ms, bare window %.1f ms, ratio %.2f\n",
                StartRuns, window.ms, bare.ms, bare.ms > 0 ? window.ms / bare.ms : 0.0);
    std::printf("resident memory when shown: window %ld kB, bare window %ld kB, ratio %.2f\n",
                window.kb, bare.kb, bare.kb > 0 ? double(window.kb) / double(bare.kb) : 0.0);
    std::printf("bare window with one label: %.1f ms, %ld kB; window against it: %.2f time, "
                "%.2f memory\n",
                text.ms, text.kb, text.ms > 0 ? window.ms / text.ms : 0.0,
                text.kb > 0 ? double(window.kb) / double(text.kb) : 0.0);
    receivePath(argc, argv);
    return 0;
}
