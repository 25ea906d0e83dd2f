// Where quorvex takes the access password from.
#include "cli/access_password_source.h"

#include "cli/texts.h"
#include "protocol/password_file.h"
#include "protocol/wire.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <qt6keychain/keychain.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// The terminal's settings while the echo is off, so that Ctrl+C at the prompt gives the operator
// a terminal that shows typing again.
constexpr int StopSignals[3] = {SIGINT, SIGTERM, SIGHUP};
termios s_savedTerminal{};
int s_promptFd = -1;
struct sigaction s_previousActions[3] = {};

void restoreSignals() {
    for (int i = 0; i < 3; ++i)
        ::sigaction(StopSignals[i], &s_previousActions[i], nullptr);
}

void restoreTerminalAndStop(int signalNumber) {
    ::tcsetattr(s_promptFd, TCSANOW, &s_savedTerminal);
    restoreSignals();
    ::raise(signalNumber);
}

QByteArray withoutLineEnd(QByteArray line) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

PasswordFileRead readPasswordFile(const QString &path) {
    PasswordFileRead read;
    const protocol::PasswordFileRead file = protocol::readPasswordFile(path);
    if (!file.password) {
        read.error = QStringLiteral("--password-file %1: %2").arg(path, file.error);
        return read;
    }
    read.password = file.password;
    if (file.othersMayRead) {
        read.warning = Texts::tr("--password-file %1 can be read by other users; "
                                 "chmod 600 keeps the access password yours")
                           .arg(path);
    }
    return read;
}

bool inTerminalForeground(int fd) {
    if (!::isatty(fd))
        return false;
    // A terminal that is not this process's controlling terminal has no foreground for it
    // (ENOTTY): nothing stops a process that talks with it.
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground == -1 || foreground == ::getpgrp();
}

// Whether two descriptors are the same terminal.
static bool sameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::isatty(a) && ::isatty(b) && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

std::optional<QByteArray> promptForPassword(int terminalFd, std::FILE *prompt) {
    termios settings{};
    if (::tcgetattr(terminalFd, &settings) != 0)
        return std::nullopt;
    s_savedTerminal = settings;
    s_promptFd = terminalFd;
    struct sigaction restore {};
    restore.sa_handler = restoreTerminalAndStop;
    sigemptyset(&restore.sa_mask);
    for (int i = 0; i < 3; ++i)
        ::sigaction(StopSignals[i], &restore, &s_previousActions[i]);
    termios silent = settings;
    silent.c_lflag &= ~tcflag_t(ECHO);
    silent.c_lflag |= ECHONL; // the operator's Enter still ends the line on screen
    ::tcsetattr(terminalFd, TCSAFLUSH, &silent);
    // Asked only once the echo is off, so that nothing typed at once shows.
    std::fputs(qPrintable(Texts::tr("Access password of the unit (Enter: the remembered or factory "
                                    "one): ")),
               prompt);
    std::fflush(prompt);

    // Read to the end of the line, but keep no more than one byte past the longest password.
    QByteArray line;
    char c = 0;
    ssize_t count = 0;
    while ((count = ::read(terminalFd, &c, 1)) == 1 && c != '\n') {
        if (line.size() <= protocol::MaxPasswordLength)
            line.append(c);
    }

    ::tcsetattr(terminalFd, TCSANOW, &settings);
    restoreSignals();
    // The terminal closed without an Enter, or the prompt went elsewhere than the terminal that
    // echoed the Enter: the prompt's line ends where it was written.
    if (count != 1 || !sameTerminal(::fileno(prompt), terminalFd))
        std::fputc('\n', prompt);
    line = withoutLineEnd(line);
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

std::optional<QByteArray> keyringPassword(int timeoutMs) {
    // The job deletes itself when the keyring answers, also after we stopped waiting for it.
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(protocol::KeyringService));
    job->setKey(QString::fromLatin1(protocol::KeyringKey));
    std::optional<QByteArray> password;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        if (job->error() == QKeychain::NoError && !job->binaryData().isEmpty())
            password = job->binaryData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return password;
}

std::variant<AccessPasswordChoice, QString> chooseAccessPassword(const QString &passwordFile) {
    // Every frame carries the password: a longer one would make frames the line cannot take.
    const auto bounded = [](QByteArray password, PasswordOrigin origin,
                            const QString &tooLong) -> std::variant<AccessPasswordChoice, QString> {
        if (password.size() > protocol::MaxPasswordLength)
            return tooLong.arg(protocol::MaxPasswordLength);
        return AccessPasswordChoice{std::move(password), origin};
    };
    if (!passwordFile.isEmpty()) {
        const PasswordFileRead read = readPasswordFile(passwordFile);
        if (!read.password)
            return read.error;
        if (!read.warning.isEmpty())
            std::fprintf(stderr, "quorvex: %s\n",
                         qPrintable(Texts::tr("warning: %1").arg(read.warning)));
        return AccessPasswordChoice{*read.password, PasswordOrigin::File};
    }
    // A job in the background of a shell does not ask: its prompt would stop it ("Stopped (tty
    // output)") until the operator brought it to the foreground.
    if (inTerminalForeground(STDIN_FILENO)) {
        if (auto typed = promptForPassword(STDIN_FILENO, stderr)) {
            const protocol::OutsidePassword judged = protocol::outsidePassword(*typed);
            if (!judged.password)
                return Texts::tr("The typed password: %1").arg(judged.error);
            return bounded(*judged.password, PasswordOrigin::Prompt,
                           Texts::tr("The typed password is longer than %1 bytes; no unit takes "
                                     "such a password"));
        }
    }
    if (auto remembered = keyringPassword()) {
        // Kept by the window as the frames carry it, in the unit's code page.
        if (const auto fault = protocol::passwordFault(*remembered))
            return Texts::tr("The password remembered in the keyring: %1")
                .arg(protocol::passwordFaultText(*fault));
        return bounded(*remembered, PasswordOrigin::Keyring,
                       Texts::tr("The password remembered in the keyring is longer than %1 bytes; "
                                 "no unit takes such a password"));
    }
    return AccessPasswordChoice{protocol::FactoryAccessPassword, PasswordOrigin::Factory};
}

} // namespace quorvex::cli
