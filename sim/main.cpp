// quorvex-sim: a simulated Quorvex unit on a pseudo-terminal, for trying the setup tool without
// one.
#include "i18n/translators.h"
#include "protocol/password_file.h"
#include "serial/simulated_unit_link.h"
#include "sim/sim_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using quorvex::sim::SimServer;

namespace {

// The texts a person reads, in the person's language.
struct Sim {
    // Supplies a static tr() with the context "quorvex::sim", so main and the free functions here
    // can translate without a QObject class. The context string must match the one in the
    // translation files, or the texts stay in their source language.
    Q_DECLARE_TR_FUNCTIONS(quorvex::sim)
};

// The read end [0] is watched by the event loop, the write end [1] is used by onSignal. It has to
// be global because a signal handler is handed nothing but the signal number.
int s_signalPipe[2] = {-1, -1};

// A message for the person who started the unit, on stderr.
void say(const QString &message) {
    // The text goes in as an argument, not as the format, so a "%" in a path or an error is
    // printed as it stands.
    std::fprintf(stderr, "quorvex-sim: %s\n", qPrintable(message));
}

// Only async-signal-safe work here: the event loop picks the byte up and quits.
void onSignal(int signal) {
    const char byte = char(signal);
    // A failed write can be ignored: the pipe does not block, so the write fails at once only when
    // the pipe is full, and then bytes enough are waiting to end the loop.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

bool installSignalHandlers() {
    // The pipe must exist before the first handler is installed, or an early signal would write to
    // descriptor -1.
    if (::pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, instead of
    // failing with EINTR in code that does not expect it.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

// Reads a whole-number option into *value. An option that was not given counts as success and
// leaves *value alone, so the default in the options stands; a bad one is reported here, and the
// caller only has to end.
bool readCount(const QCommandLineParser &parser, const QString &name, int minimum, int *value) {
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt clears ok for an empty value, for trailing letters as in "50ms" and for a number too
    // large for int, so these are refused just like one below the minimum: with a minimum of 50,
    // 49 fails and 50 passes.
    const int number = parser.value(name).toInt(&ok);
    if (!ok || number < minimum) {
        say(Sim::tr("--%1 needs a whole number of at least %2").arg(name).arg(minimum));
        return false;
    }
    *value = number;
    return true;
}

} // namespace

// The exit status is 2 when the checks below refuse the command line, 1 when the unit cannot start
// or fails while running, and 0 after a signal or --show-link.
int main(int argc, char *argv[]) {
    quorvex::protocol::keepPasswordsOutOfCoreDumps(); // the unit's password lives here too
    QCoreApplication app(argc, argv);
    // Has to come after the application object and before the first Sim::tr, because the option
    // descriptions below are translated as they are built.
    quorvex::i18n::installTranslators();
    QCoreApplication::setApplicationName(QStringLiteral("quorvex-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(Sim::tr(
        "Simulated Quorvex unit on a pseudo-terminal. Prints the path of its serial end as the "
        "first line on stdout (and again after every comeback) and keeps a symbolic link to "
        "it.\nREQ is a command body such as PARAMETER2 or STATUS; one ending in \":\" such as "
        "SN: stands for every command that starts with it."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption password(
        QStringLiteral("password"),
        Sim::tr("Access password the unit expects (default qbxt). It shows in the process "
                "list; --password-file keeps it out."),
        QStringLiteral("P"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        Sim::tr("Read the access password from the first line of FILE."), QStringLiteral("FILE"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   Sim::tr("Pause before each reply, in milliseconds."),
                                   QStringLiteral("MS"));
    const QCommandLineOption split(
        QStringLiteral("split"),
        Sim::tr("Send each reply in two halves with this pause between them, in "
                "milliseconds (the tool cuts chunks at 100 ms of silence)."),
        QStringLiteral("MS"));
    const QCommandLineOption silent(QStringLiteral("silent"),
                                    Sim::tr("Give no reply to REQ (repeatable)."),
                                    QStringLiteral("REQ"));
    const QCommandLineOption answer(QStringLiteral("answer"),
                                    Sim::tr("Answer REQ with TEXT instead (repeatable)."),
                                    QStringLiteral("REQ=TEXT"));
    const QCommandLineOption hangupAfter(
        QStringLiteral("hangup-after"),
        Sim::tr("After N frames drop the line once, then offer a new one."), QStringLiteral("N"));
    const QCommandLineOption comeback(
        QStringLiteral("comeback"),
        Sim::tr("Pause before the new line after a hang-up, in milliseconds (default "
                "1000)."),
        QStringLiteral("MS"));
    const QCommandLineOption baud(
        QStringLiteral("baud"),
        Sim::tr("Go at the pace of a serial line of this bit rate, such as 9600: replies "
                "arrive at its rate (ten bits a byte) in pieces of about 16 ms, frames are "
                "taken in no faster. Without it replies go at once."),
        QStringLiteral("BPS"));
    const QCommandLineOption echo(
        QStringLiteral("echo"),
        Sim::tr("Send every byte heard back at once, as a loopback plug or an echoing "
                "adaptor does, before the reply."));
    const QCommandLineOption talk(
        QStringLiteral("talk"),
        Sim::tr("Talk between replies: send TEXT of its own every --talk-every milliseconds "
                "(default 50), after any reply it is sending."),
        QStringLiteral("TEXT"));
    const QCommandLineOption talkEvery(QStringLiteral("talk-every"),
                                       Sim::tr("How often --talk sends its text, in milliseconds."),
                                       QStringLiteral("MS"));
    const QCommandLineOption link(QStringLiteral("link"),
                                  Sim::tr("Symbolic link to the serial end (default %1).")
                                      .arg(quorvex::serial::defaultSimulatedUnitLinkPath()),
                                  QStringLiteral("PATH"));
    const QCommandLineOption showLink(
        QStringLiteral("show-link"), Sim::tr("Print where the link goes without --link, and end."));
    parser.addOptions({password, passwordFile, delay, split, silent, answer, hangupAfter, comeback,
                       baud, echo, talk, talkEvery, link, showLink});
    // Handles --help, --version and unknown options itself and ends the program for them, so the
    // code below sees known options only.
    parser.process(app);
    // Asked before the other checks, so it prints the path and ends even beside a value they would
    // refuse, and no unit is started.
    if (parser.isSet(showLink)) {
        std::printf("%s\n", qPrintable(quorvex::serial::defaultSimulatedUnitLinkPath()));
        return 0;
    }
    // Catches a value too many: in "--silent STATUS SN:" the option takes STATUS only, and SN: is
    // refused here rather than silently ignored.
    if (!parser.positionalArguments().isEmpty()) {
        say(Sim::tr("unexpected argument %1").arg(parser.positionalArguments().first()));
        return 2;
    }

    SimServer::Options options;
    // Without this check the file's password would silently replace the one from the command line.
    if (parser.isSet(password) && parser.isSet(passwordFile)) {
        say(Sim::tr("give --password or --password-file, not both"));
        return 2;
    }
    if (parser.isSet(password))
        options.password = parser.value(password).toLocal8Bit();
    if (parser.isSet(passwordFile)) {
        // The same rules as quorvex's --password-file: the password stays out of the process list.
        const quorvex::protocol::PasswordFileRead read =
            quorvex::protocol::readPasswordFile(parser.value(passwordFile));
        if (!read.password) {
            say(QStringLiteral("--password-file %1: %2")
                    .arg(parser.value(passwordFile), read.error));
            return 2;
        }
        options.password = *read.password;
    }
    // The chain stops at the first bad value, so one message is printed at most. Each option has a
    // single name, which makes names().first() the long name that readCount looks up and shows.
    if (!readCount(parser, delay.names().first(), 0, &options.delayMs) ||
        !readCount(parser, split.names().first(), 0, &options.splitMs) ||
        !readCount(parser, hangupAfter.names().first(), 1, &options.hangupAfter) ||
        !readCount(parser, comeback.names().first(), 0, &options.comebackMs) ||
        !readCount(parser, baud.names().first(), 50, &options.baud) ||
        !readCount(parser, talkEvery.names().first(), 1, &options.talkEveryMs)) {
        return 2;
    }
    options.echo = parser.isSet(echo);
    options.talk = parser.value(talk).toLocal8Bit();
    // values() gives one entry for each time the option was used, in the order of the command
    // line.
    for (const QString &request : parser.values(silent))
        options.silent.append(request.toLocal8Bit());
    for (const QString &pair : parser.values(answer)) {
        // Only the first "=" separates, so TEXT may hold more of them: "STATUS=A=B" answers STATUS
        // with "A=B".
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Covers both a missing "=" (-1) and an empty REQ as in "=OK" (0). An empty TEXT as in
        // "STATUS=" is accepted.
        if (equals <= 0) {
            say(Sim::tr("--answer needs REQ=TEXT"));
            return 2;
        }
        options.answers.append(
            {pair.left(equals).toLocal8Bit(), pair.mid(equals + 1).toLocal8Bit()});
    }
    options.linkPath =
        parser.isSet(link) ? parser.value(link) : quorvex::serial::defaultSimulatedUnitLinkPath();

    // Done before the server starts, so a signal that comes during the start waits as a byte in
    // the pipe until the event loop runs.
    if (!installSignalHandlers()) {
        say(Sim::tr("signal handlers: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return 1;
    }
    // The byte is not read, nor the signal told apart: the first activation ends the loop, with
    // status 0 for all three signals.
    QSocketNotifier signalNotifier(s_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app,
                     [] { QCoreApplication::quit(); });

    SimServer server(options);
    // A failure while the loop runs ends it with status 1 instead of leaving the process there and
    // then, so server.stop() below still runs.
    QObject::connect(&server, &SimServer::failed, &app, [](const QString &error) {
        say(error);
        QCoreApplication::exit(1);
    });
    QString error;
    if (!server.start(&error)) {
        say(error);
        return 1;
    }
    // Blocks until a signal or a failure ends the loop; its status is kept so that the server can
    // be stopped before main returns it.
    const int status = app.exec();
    server.stop();
    return status;
}
