// Prints what a large batch costs quorvex: a verify of simulated units that answer at once (CPU
// time a verified unit, user and system, and peak memory), the same under strace for the openat
// and close calls a unit makes, and a batch of ROWS rows, the simulated units first and ports that
// are not there after them (peak memory, wall time and CPU time a row). Every simulated unit is
// served by this program on a pseudo-terminal of its own; quorvex runs as a child, measured by the
// system's own account of it (wait4).
// Usage: bench_batch [ROWS] [SIMULATED]   (by default 10000 rows, 100 simulated units)
//        QUORVEX=PROGRAM bench_batch ...   measures another build of quorvex, an older one say
#include "sim/sim_server.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int DefaultRows = 10000;
constexpr int DefaultSimulated = 100;
constexpr int StraceUnits = 10;      // units of the verify counted under strace
constexpr int PollMs = 20;           // milliseconds between looks at the child
constexpr int RunLimitMs = 1200'000; // milliseconds a run may take before it is cut off

// How a child went, by the system's account.
struct Account {
    int status = -1;   // exit status, or -1
    double wall = 0;   // seconds
    double user = 0;   // seconds of CPU in the program
    double system = 0; // seconds of CPU in the kernel on its behalf
    long peakKb = 0;   // the most resident memory it had, in kB
};

double seconds(const timeval &time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// Runs the program with its stdout and stderr to files, keeping the simulated units served
// meanwhile; its account when it ends.
Account run(const QStringList &arguments, const QString &out, const QString &err) {
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, QFile::encodeName(out).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, QFile::encodeName(err).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Account account;
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return account;
    }
    rusage usage{};
    int status = 0;
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (clock.hasExpired(RunLimitMs)) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            std::fprintf(stderr, "%s cut off after %d s\n", argv[0], RunLimitMs / 1000);
            return account;
        }
        // The simulated units are served between looks; nothing spins while quorvex works.
        QEventLoop pause;
        QTimer::singleShot(PollMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    account.wall = double(clock.nsecsElapsed()) / 1e9;
    account.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    account.user = seconds(usage.ru_utime);
    account.system = seconds(usage.ru_stime);
    account.peakKb = usage.ru_maxrss;
    return account;
}

void print(const char *what, int units, const Account &account) {
    const double cpu = account.user + account.system;
    std::printf("%-44s %6.2f s wall, %6.2f ms CPU a unit (%4.0f %% system), %7.1f ms wall a unit, "
                "peak memory %6.1f MiB, status %d\n",
                what, account.wall, cpu * 1000 / units, cpu > 0 ? account.system * 100 / cpu : 0,
                account.wall * 1000 / units, double(account.peakKb) / 1024, account.status);
}

// The calls strace counted: openat and close, from its summary table (% time, seconds,
// usecs/call, calls, errors when there were any, then the call's name).
QString counted(const QString &summary, int units) {
    QFile file(summary);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no strace summary)");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList figures;
    for (const char *call : {"openat", "close"}) {
        double calls = 0;
        for (const QString &line : lines) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() >= 5 && fields.last() == QLatin1String(call))
                calls = fields[3].toDouble();
        }
        figures << QStringLiteral("%1 %2 a unit").arg(calls / units, 0, 'f', 0).arg(call);
    }
    return figures.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultRows;
    const int simulated =
        std::min(rows, argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : DefaultSimulated);
    const QString quorvex = qEnvironmentVariableIsEmpty("QUORVEX")
                                ? QStringLiteral(QUORVEX_PROGRAM)
                                : qEnvironmentVariable("QUORVEX");

    // Room for the units' pseudo-terminals (two descriptors each) and for quorvex's own.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1); // no keyring
    ::setenv("LC_ALL", "C.UTF-8", 1);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The simulated units say where they are on stdout and what they do in messages: the figures
    // alone go there.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    std::fflush(stdout);
    const int figures = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
    std::vector<std::unique_ptr<quorvex::sim::SimServer>> units;
    QByteArray simulatedCsv = "port,station\n";
    for (int n = 0; n < simulated; ++n) {
        quorvex::sim::SimServer::Options options;
        options.linkPath = dir.filePath(QStringLiteral("unit%1.tty").arg(n));
        units.push_back(std::make_unique<quorvex::sim::SimServer>(options));
        QString error;
        if (!units.back()->start(&error)) {
            std::fprintf(stderr, "simulated unit %d: %s\n", n, qPrintable(error));
            return 1;
        }
        simulatedCsv += QFile::encodeName(options.linkPath) + ",001\n";
    }
    std::fflush(stdout);
    ::dup2(figures, STDOUT_FILENO);
    ::close(figures);
    QByteArray allCsv = simulatedCsv;
    for (int n = simulated; n < rows; ++n)
        allCsv += QFile::encodeName(dir.filePath(QStringLiteral("absent%1.tty").arg(n))) + ",001\n";
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QByteArray straceCsv = "port,station\n";
    for (int n = 0; n < std::min(StraceUnits, simulated); ++n)
        straceCsv +=
            QFile::encodeName(dir.filePath(QStringLiteral("unit%1.tty").arg(n))) + ",001\n";
    if (!write(QStringLiteral("simulated.csv"), simulatedCsv) ||
        !write(QStringLiteral("all.csv"), allCsv) || !write(QStringLiteral("ten.csv"), straceCsv))
        return 1;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString err = dir.filePath(QStringLiteral("err"));
    const QString profile = dir.filePath(QStringLiteral("site.profile"));

    std::printf("quorvex batches, the simulated units served by this program (%d cores)\n",
                QThread::idealThreadCount());
    const Account read =
        run({quorvex, QStringLiteral("read"), QStringLiteral("--port"),
             dir.filePath(QStringLiteral("unit0.tty")), QStringLiteral("-o"), profile},
            out, err);
    if (read.status != 0) {
        std::fprintf(stderr, "the first unit could not be read; see %s\n", qPrintable(err));
        return 1;
    }
    const Account verified = run({quorvex, QStringLiteral("verify"), QStringLiteral("--units"),
                                  dir.filePath(QStringLiteral("simulated.csv")), profile},
                                 out, err);
    print(qPrintable(QStringLiteral("verify, %1 simulated units").arg(simulated)), simulated,
          verified);

    if (const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        !strace.isEmpty()) {
        const QString summary = dir.filePath(QStringLiteral("strace"));
        const int traced = std::min(StraceUnits, simulated);
        run({strace, QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("-e"),
             QStringLiteral("trace=openat,close"), QStringLiteral("-o"), summary, quorvex,
             QStringLiteral("verify"), QStringLiteral("--units"),
             dir.filePath(QStringLiteral("ten.csv")), profile},
            out, err);
        std::printf("%-44s %s (the program's start included)\n",
                    qPrintable(QStringLiteral("verify, %1 units, under strace").arg(traced)),
                    qPrintable(counted(summary, traced)));
    } else {
        std::printf("strace is missing: no count of openat calls\n");
    }

    const QString report = dir.filePath(QStringLiteral("all.jsonl"));
    const Account all =
        run({quorvex, QStringLiteral("verify"), QStringLiteral("--units"),
             dir.filePath(QStringLiteral("all.csv")), profile, QStringLiteral("--report"), report},
            out, err);
    print(qPrintable(QStringLiteral("verify, %1 rows (%2 simulated, %3 absent)")
                         .arg(rows)
                         .arg(simulated)
                         .arg(rows - simulated)),
          rows, all);
    QFile written(report);
    qsizetype reportRows = 0;
    if (written.open(QIODevice::ReadOnly))
        reportRows = written.readAll().count('\n');
    std::printf("%-44s %lld of %d rows in the report\n", "", qlonglong(reportRows), rows);
    return 0;
}
