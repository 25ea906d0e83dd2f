// Prints the figures of a whole read-back against the simulated unit answering at once: its wall
// time (which the one-second ticks dominate) and the window's CPU use while idle and while reading.
#include "serial/qt_serial_link.h"
#include "window/choice_list.h"
#include "window/ruled_field.h"
#include "window/tgx26aa.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
// RUSAGE_SELF covers the threads of this process but not its children, so the simulated unit, a
// process of its own, stays out of the figures. The total runs from the start of the process, so
// callers subtract an earlier reading.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr int IdleSeconds = 10;

// Runs the event loop as the program does, without polling of our own.
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QProcess sim;
    sim.start(QStringLiteral(QUORVEX_SIM_PROGRAM),
              {QStringLiteral("--link"), folder.filePath(QStringLiteral("unit.tty"))});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "the simulated unit did not start\n");
        return 1;
    }
    // The unit's first line of output is taken whole as the port to open; trimming drops the
    // newline.
    const QString port = QString::fromLocal8Bit(sim.readLine().trimmed());

    // The window works on this link, so the link is declared first and thus destroyed after it.
    quorvex::serial::QtSerialLink link;
    quorvex::window::TGX26AA window(
        link, [] { return QByteArray(quorvex::protocol::FactoryAccessPassword); });
    window.setErrorReporter(
        [](const QString &text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    window.show();
    window.list(quorvex::form::Control::SPREALCOM)->setText(port);
    window.OpencomClick();
    runFor(1000); // the first paint is start-up, not idling

    double cpu = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runFor(IdleSeconds * 1000);
    // The share is taken over the measured time, since the loop may run a little past the seconds
    // asked for: 0.05 s of CPU in 10 s prints 0.50 %.
    std::printf("idle: %.2f %% of one core over %d s\n",
                100.0 * (cpuSeconds() - cpu) / (clock.nsecsElapsed() / 1e9), IdleSeconds);

    // Read before the click, so that work done inside Button1Click counts as reading too.
    cpu = cpuSeconds();
    clock.start();
    window.Button1Click();
    QEventLoop reading;
    QTimer poll;
    // The sequencer is looked at every 100 ms, so the wall time can include up to about 100 ms
    // after the last step.
    QObject::connect(&poll, &QTimer::timeout, &reading, [&] {
        if (!window.sequencer().running())
            reading.quit();
    });
    poll.start(100);
    reading.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("read-back: %.1f s wall for %d requests (%.2f s a request), step %d at the end\n",
                seconds, window.sequencer().requestsSent(),
                seconds / window.sequencer().requestsSent(), window.sequencer().readStep());
    std::printf("read-back: %.2f %% of one core (the 150 ms waits are sleeps, not CPU)\n",
                100.0 * (cpuSeconds() - cpu) / seconds);
    std::printf("station %s, clock %s after the read-back\n",
                qPrintable(window.field(quorvex::form::Control::Edit1)->text()),
                qPrintable(window.field(quorvex::form::Control::Edit4)->text()));
    window.OpencomClick();
    // The wait lets the unit exit before sim and then folder are destroyed, in that order.
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}
