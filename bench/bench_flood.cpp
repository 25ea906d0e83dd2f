// Prints what a flood from the unit's line does to the window: 20 MB pushed into a real
// pseudo-terminal as fast as the line takes it, once random bytes and once text lines, with
// resident memory before, at the peak, after, and after "Receiving Buffer Clear", the rate and the
// console's lines at the end. Each kind runs in a fresh process so that its memory is its own.
#include "serial/qt_serial_link.h"
#include "sim/pty_pair.h"
#include "window/choice_list.h"
#include "window/tgx26aa.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {
constexpr int FloodMegabytes = 20;          // the unit's end pushes this much in each run
constexpr int RunLimitMs = 120'000;         // milliseconds a run may take before it is cut off
constexpr int ReceiveWaitMs = 0;            // milliseconds, in place of the window's 150 ms
constexpr int SampleMs = 100;               // milliseconds between looks at resident memory
constexpr int SettledMs = 500;              // milliseconds without a chunk: the flood is over
constexpr qsizetype PatternBytes = 1 << 20; // bytes of payload, sent over and over
constexpr qsizetype WriteBytes = 64 * 1024; // bytes offered to the line in one write
constexpr double Megabyte = 1e6;            // bytes

// Resident memory in kB: all of it, and the part that is the process's own (heap and stacks)
// rather than pages of mapped files such as fonts.
struct Resident {
    long total = 0;
    long anonymous = 0;
};

Resident resident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {-1, -1};
    Resident kb;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto value = [&] {
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
        };
        if (line.startsWith("VmRSS:"))
            kb.total = value();
        else if (line.startsWith("RssAnon:"))
            kb.anonymous = value();
    }
    return kb;
}

QByteArray shown(const Resident &kb) {
    return QByteArray::number(qlonglong(kb.total)) + " kB (" +
           QByteArray::number(qlonglong(kb.anonymous)) + " kB anonymous)";
}

QByteArray growth(const Resident &from, const Resident &to) {
    return QByteArray::number((to.total - from.total) * 1024.0 / Megabyte, 'f', 1) + " MB";
}

// Runs the event loop as the program does, without polling of our own.
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the unit's end sends: noise such as a line with a bad ground picks up, or a unit that
// keeps reporting, line after line.
QByteArray payload(const QByteArray &kind) {
    QByteArray bytes;
    bytes.reserve(PatternBytes);
    std::mt19937 random(26); // the same bytes on every run
    if (kind == "random") {
        std::uniform_int_distribution<int> byte(0, 255);
        while (bytes.size() < PatternBytes)
            bytes.append(char(byte(random)));
        return bytes;
    }
    std::uniform_int_distribution<int> zone(1, 11), level(0, 31), volts(110, 138);
    for (int line = 0; bytes.size() < PatternBytes; ++line) {
        bytes += QStringLiteral("ZONE %1 ALARM %2 GSM:%3 PWR:%4.%5V SEQ %6\r\n")
                     .arg(zone(random), 2, 10, QLatin1Char('0'))
                     .arg(line % 2 ? QStringLiteral("OPEN") : QStringLiteral("CLOSED"))
                     .arg(level(random))
                     .arg(volts(random) / 10)
                     .arg(volts(random) % 10)
                     .arg(line)
                     .toLatin1();
    }
    bytes.truncate(PatternBytes);
    return bytes;
}

// Child: one window on one pseudo-terminal, flooded with one kind of bytes.
int flood(int argc, char *argv[], const QByteArray &kind, qint64 floodBytes) {
    QApplication app(argc, argv);
    quorvex::sim::PtyPair line;
    QString error;
    if (!line.open(&error)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    quorvex::serial::QtSerialLink link;
    quorvex::window::TGX26AA window(
        link, [] { return QByteArray(quorvex::protocol::FactoryAccessPassword); });
    int errors = 0;
    QString firstError;
    window.setErrorReporter([&](const QString &text) {
        if (errors++ == 0)
            firstError = text;
    });
    window.setReceiveSleep([](int) {
        if (ReceiveWaitMs > 0)
            QThread::msleep(ReceiveWaitMs);
    });
    window.show();
    window.list(quorvex::form::Control::SPREALCOM)->setText(line.slavePath());
    window.OpencomClick();
    if (!link.isOpen()) {
        std::fprintf(stderr, "the window did not open %s: %s\n", qPrintable(line.slavePath()),
                     qPrintable(firstError));
        return 1;
    }
    // Past the first Timer1 tick the console appends every reply, as it does in use.
    runFor(quorvex::session::Pacing{}.readTick + 500);

    // The unit's end reads whatever the window sends, so the window's writes never back up.
    QSocketNotifier fromWindow(line.masterFd(), QSocketNotifier::Read);
    QObject::connect(&fromWindow, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        while (::read(line.masterFd(), buffer, sizeof buffer) > 0) {
        }
    });
    runFor(100);
    const Resident before = resident();

    qint64 chunks = 0;
    qint64 windowReceived = 0;
    QElapsedTimer sinceChunk;
    QElapsedTimer clock;
    qint64 lastChunkNs = 0;
    QObject::connect(&link, &quorvex::serial::SerialLink::receiveData,
                     [&](const QByteArray &chunk) {
                         ++chunks;
                         windowReceived += chunk.size();
                         lastChunkNs = clock.nsecsElapsed();
                         sinceChunk.start();
                     });

    // The writer: non-blocking writes while the line takes them; when it is full (EAGAIN) the
    // event loop runs on until the line can take more.
    const QByteArray pattern = payload(kind);
    qint64 written = 0;
    qint64 refusals = 0;
    QSocketNotifier toWindow(line.masterFd(), QSocketNotifier::Write);
    QObject::connect(&toWindow, &QSocketNotifier::activated, [&] {
        while (written < floodBytes) {
            const qsizetype at = qsizetype(written % PatternBytes);
            const qsizetype size =
                qsizetype(std::min<qint64>({WriteBytes, PatternBytes - at, floodBytes - written}));
            const ssize_t n = ::write(line.masterFd(), pattern.constData() + at, size_t(size));
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            ++refusals; // EAGAIN: full for now
            return;
        }
        toWindow.setEnabled(false);
    });

    // The peak, and the memory at each quarter of the flood: a console that keeps its last lines
    // levels off, one that keeps everything climbs to the end.
    Resident peak = before;
    QList<Resident> quarters;
    const auto look = [&] {
        const Resident now = resident();
        if (now.total > peak.total)
            peak = now;
        while (quarters.size() < 4 && written >= floodBytes / 4 * (quarters.size() + 1))
            quarters << now;
    };
    QEventLoop flooding;
    QTimer sample;
    bool cutOff = false;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        look();
        const bool drained = written == floodBytes && line.unreadBytes() == 0 &&
                             (!sinceChunk.isValid() || sinceChunk.elapsed() >= SettledMs);
        cutOff = clock.elapsed() >= RunLimitMs;
        if (drained || cutOff || !link.isOpen())
            flooding.quit();
    });
    clock.start();
    sample.start(SampleMs);
    flooding.exec();
    toWindow.setEnabled(false);
    look();
    const Resident after = resident();
    const int lines = window.console()->blockCount();
    const qsizetype characters = window.console()->toPlainText().size();

    window.CLEAREIVEClick();
    runFor(200);
    const Resident cleared = resident();

    const double seconds = lastChunkNs > 0 ? lastChunkNs / 1e9 : clock.nsecsElapsed() / 1e9;
    std::printf("%s: receive wait %d ms (the window's is %d ms), %s\n", kind.constData(),
                ReceiveWaitMs, quorvex::session::Pacing{}.receiveWait,
                cutOff ? "cut off at the time limit" : "all bytes sent");
    std::printf("%s: %.1f MB written, %.1f MB received by the window in %lld chunks "
                "(%.0f bytes a chunk), %.1f s: %.2f MB/s; the line was full %lld times\n",
                kind.constData(), written / Megabyte, windowReceived / Megabyte, chunks,
                chunks > 0 ? double(windowReceived) / double(chunks) : 0.0, seconds,
                seconds > 0 ? windowReceived / Megabyte / seconds : 0.0, refusals);
    std::printf("%s: resident memory before %s\n", kind.constData(), shown(before).constData());
    std::printf("%s: resident memory at the peak %s, +%s\n", kind.constData(),
                shown(peak).constData(), growth(before, peak).constData());
    std::printf("%s: resident memory after %s, +%s\n", kind.constData(), shown(after).constData(),
                growth(before, after).constData());
    std::printf("%s: resident memory after Receiving Buffer Clear %s, +%s\n", kind.constData(),
                shown(cleared).constData(), growth(before, cleared).constData());
    QByteArray marks;
    for (int quarter = 0; quarter < quarters.size(); ++quarter)
        marks += " +" + growth(before, quarters[quarter]) + " at " +
                 QByteArray::number(floodBytes / 4 * (quarter + 1) / Megabyte, 'f', 0) + " MB";
    std::printf("%s: growth while flooding:%s\n", kind.constData(), marks.constData());
    std::printf("%s: %d console lines, %lld characters at the end (it keeps %d lines); port %s; "
                "%d messages%s%s\n",
                kind.constData(), lines, qlonglong(characters),
                quorvex::window::TGX26AA::ConsoleLines, link.isOpen() ? "still open" : "CLOSED",
                errors, errors > 0 ? ", first: " : "", qPrintable(firstError));
    std::fflush(stdout);
    window.OpencomClick();
    return 0;
}
} // namespace

// bench_flood [megabytes]: 20 MB of each kind unless told otherwise.
int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return flood(argc, argv, QByteArray(argv[2]), QByteArray(argv[3]).toLongLong());

    const int megabytes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : FloodMegabytes;
    const QString self = QString::fromLocal8Bit(argv[0]);
    int failed = 0;
    for (const char *kind : {"random", "text"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, {QStringLiteral("--child"), QString::fromLatin1(kind),
                           QString::number(qint64(megabytes) * qint64(Megabyte))});
        if (!child.waitForFinished(RunLimitMs + 60'000)) {
            std::fprintf(stderr, "%s: the run did not end; stopped\n", kind);
            child.kill();
            child.waitForFinished(5000);
        }
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}
