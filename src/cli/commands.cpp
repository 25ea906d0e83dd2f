// The five commands of quorvex: list the ports, read a unit into a profile, apply a profile,
// verify a unit against one, send one command.
#include "cli/commands.h"

#include "app/termination_signals.h"
#include "cli/access_password_source.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/port_listing.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// With --json, stdout holds one document: the result, or the error when the run ends without one.
bool resultWritten = false;
QStringList said; // for the error's message

void writeOut(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    resultWritten = true;
}

void say(const QString &message) {
    std::fprintf(stderr, "quorvex: %s\n", qPrintable(message));
    said << message;
}

// Progress overwrites itself on the operator's terminal; a script's log gets none of it.
class ProgressLine {
public:
    ProgressLine() : m_shown(::isatty(STDERR_FILENO)) {}
    ~ProgressLine() { clear(); }
    void show(const QString &text) {
        if (!m_shown)
            return;
        std::fprintf(stderr, "\r\033[K%s", qPrintable(text));
        std::fflush(stderr);
        m_used = true;
    }
    void clear() {
        if (m_used)
            std::fputs("\r\033[K", stderr);
        m_used = false;
    }

private:
    bool m_shown = false;
    bool m_used = false;
};

// One reply on one line, as the console would show it.
QString replyLine(const QByteArray &reply) {
    return replies::consoleText(reply).replace(u'\n', u' ');
}

// A path relative to the shell's folder ("./unit.tty") as the shell means it; a name without a
// "/" stays a device name (ttyUSB0 is /dev/ttyUSB0), as in the window's "COM:".
QString portName(const QString &given) {
    if (given.contains(u'/') && QDir::isRelativePath(given))
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    return given;
}

// A command's conversation with the unit: the access password, the port, the stop signals that
// close the port before the program ends, and the problems the session reports, said on stderr.
class Conversation {
public:
    explicit Conversation(const Invocation &invocation) : m_invocation(invocation) {}
    ~Conversation() {
        if (m_session)
            m_session->close();
    }

    // The access password, then the port. Nothing on success, else the exit status.
    std::optional<int> open() {
        const auto choice = chooseAccessPassword(m_invocation.passwordFile);
        if (const QString *error = std::get_if<QString>(&choice)) {
            say(*error);
            return ExitStatus::Usage;
        }
        m_session.emplace(m_link, [password = std::get<AccessPasswordChoice>(choice).password] {
            return password;
        });
        QObject::connect(&*m_session, &session::UnitSession::problem, &m_loop,
                         [this](const session::Problem &problem) { report(problem); });
        QObject::connect(&*m_session, &session::UnitSession::progressChanged, &m_loop, [this] {
            if (const std::optional<session::Progress> progress = m_session->progress())
                m_progress.show(progress->text);
        });
        QObject::connect(&*m_session, &session::UnitSession::runFinished, &m_loop,
                         &QEventLoop::quit);
        // From here a stop closes the port first; before, the prompt has its own way back.
        m_stop.emplace();
        QObject::connect(&*m_stop, &app::TerminationSignals::received, &m_loop, [this](int number) {
            m_signal = number;
            m_loop.quit();
        });
        if (const std::optional<session::OpenFailed> failed =
                m_session->open(portName(m_invocation.port))) {
            // The same cause-and-fix text the window gives.
            say(session::withFullStop(failed->message));
            if (!failed->detail.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(failed->detail));
            return ExitStatus::PortProblem;
        }
        return std::nullopt;
    }

    session::UnitSession &session() { return *m_session; }
    void clearProgress() { m_progress.clear(); }

    // Runs the event loop until the run started on the session finishes, the port goes away or a
    // stop signal comes. Nothing when the run finished, else the exit status.
    std::optional<int> wait() {
        if (m_session->run() != session::RunKind::None)
            m_loop.exec();
        m_progress.clear();
        m_session->close();
        if (m_signal != 0)
            return ExitStatus::signalled(m_signal);
        if (m_portLost)
            return ExitStatus::PortProblem;
        return std::nullopt;
    }

private:
    void report(const session::Problem &problem) {
        m_progress.clear();
        if (std::holds_alternative<session::PortLost>(problem)) {
            // Said with the port the operator gave, as the command line named it.
            m_portLost = true;
            say(session::withFullStop(session::wording(session::PortLost{m_invocation.port},
                                                       session::Front::CommandLine)));
            return;
        }
        say(session::withFullStop(session::wording(problem, session::Front::CommandLine)));
    }

    const Invocation &m_invocation;
    serial::QtSerialLink m_link;
    std::optional<session::UnitSession> m_session;
    std::optional<app::TerminationSignals> m_stop;
    QEventLoop m_loop;
    ProgressLine m_progress;
    bool m_portLost = false;
    int m_signal = 0;
};

// The unit's settings through the window's read-back, or the exit status that ends the command.
std::variant<profile::Profile, int> readUnit(const Invocation &invocation, bool *readWhole) {
    Conversation conversation(invocation);
    if (const auto status = conversation.open())
        return *status;
    conversation.session().readUnit();
    if (const std::optional<int> ended = conversation.wait())
        return *ended;
    const session::ReadUnitOutcome &read = *conversation.session().lastRead();
    if (read.failure)
        return ExitStatus::UnitProblem; // said as it happened
    *readWhole = read.whole();
    return read.profile;
}

std::variant<profile::Profile, int> loadProfileFile(const QString &path) {
    profile::ReadResult read = profile::loadProfile(path);
    if (const auto *error = std::get_if<profile::ProfileError>(&read)) {
        say(error->message);
        return ExitStatus::Usage;
    }
    return std::get<profile::Profile>(std::move(read));
}

int runPorts(const Invocation &invocation) {
    const QList<serial::PortInfo> ports = listPorts();
    writeOut(invocation.json ? portsJson(ports) : portLines(ports));
    if (ports.isEmpty() && !invocation.json)
        say(QStringLiteral("No serial port found"));
    return ExitStatus::Success;
}

int runRead(const Invocation &invocation) {
    if (!invocation.file.isEmpty()) {
        // Said before the read-back's half minute, not after it.
        const QFileInfo folder(QFileInfo(invocation.file).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            say(QStringLiteral("Cannot save %1: the folder %2 %3")
                    .arg(invocation.file, folder.filePath(),
                         folder.isDir() ? QStringLiteral("cannot be written to")
                                        : QStringLiteral("does not exist")));
            return ExitStatus::Usage;
        }
    }
    bool readWhole = true;
    const auto unit = readUnit(invocation, &readWhole);
    if (const int *status = std::get_if<int>(&unit))
        return *status;
    const profile::Profile &read = std::get<profile::Profile>(unit);
    if (const auto invalid = profile::validateProfile(read)) {
        say(QStringLiteral("The unit's settings make no profile: %1").arg(invalid->message));
        return ExitStatus::UnitProblem;
    }
    if (invocation.file.isEmpty()) {
        if (!invocation.json)
            writeOut(profile::writeProfile(read));
    } else if (const auto error = profile::saveProfile(invocation.file, read)) {
        say(*error);
        return ExitStatus::UnitProblem;
    } else if (::isatty(STDERR_FILENO)) {
        say(QStringLiteral("The profile was saved to %1").arg(invocation.file));
    }
    if (invocation.json && readWhole) // a part read is an error to a script
        writeOut(profileJson(read));
    if (!readWhole) {
        say(QStringLiteral("A reply could not be read whole; the profile keeps the window's start "
                           "values where it stopped"));
        return ExitStatus::UnitProblem;
    }
    return ExitStatus::Success;
}

int runVerify(const Invocation &invocation) {
    const auto wanted = loadProfileFile(invocation.file);
    if (const int *status = std::get_if<int>(&wanted))
        return *status;
    bool readWhole = true;
    const auto unit = readUnit(invocation, &readWhole);
    if (const int *status = std::get_if<int>(&unit))
        return *status;

    QList<profile::Difference> differences;
    QStringList notRead;
    for (const profile::Difference &difference :
         profile::compare(std::get<profile::Profile>(wanted), std::get<profile::Profile>(unit))) {
        if (difference.unitKnown)
            differences << difference;
        else
            notRead << difference.key;
    }
    QByteArray lines;
    for (const profile::Difference &difference :
         invocation.json ? QList<profile::Difference>() : differences) {
        lines += QStringLiteral("%1: profile %2, unit %3\n")
                     .arg(difference.key, profile::encodeValue(difference.wantedText),
                          profile::encodeValue(difference.unitText))
                     .toUtf8();
    }
    if (!invocation.json)
        writeOut(lines);
    else if (readWhole) // a part read is an error to a script
        writeOut(differencesJson(differences, notRead));
    if (!notRead.isEmpty()) {
        say(QStringLiteral("Not compared, the read-back does not read them: %1")
                .arg(notRead.join(QStringLiteral(", "))));
    }
    say(profile::differenceSummary(differences));
    if (!readWhole)
        return ExitStatus::UnitProblem;
    return differences.isEmpty() ? ExitStatus::Success : ExitStatus::UnitProblem;
}

// Sends the commands as the window's Send all does and prints each reply; the exit status.
int sendAll(const Invocation &invocation, const QList<profile::NamedCommand> &commands,
            int replyTimeout, bool namePrefix) {
    Conversation conversation(invocation);
    if (const auto status = conversation.open())
        return *status;
    QObject::connect(&conversation.session(), &session::UnitSession::answered,
                     &conversation.session(), [&](const QString &name, const QByteArray &reply) {
                         conversation.clearProgress();
                         if (!namePrefix) {
                             if (!reply.isEmpty())
                                 writeOut(replies::consoleText(reply).toUtf8() + '\n');
                             return;
                         }
                         const QString shown =
                             reply.isEmpty() ? QStringLiteral("(no reply)") : replyLine(reply);
                         writeOut(QStringLiteral("%1: %2\n").arg(name, shown).toUtf8());
                     });
    conversation.session().sendAll(commands, replyTimeout);
    if (const auto ended = conversation.wait())
        return *ended;
    const session::SendAllOutcome &outcome = *conversation.session().lastSendAll();
    const profile::SendAllResult &result = outcome.result;
    if (!result.unanswered.isEmpty()) {
        say(namePrefix ? result.summary()
                       : QStringLiteral("The unit did not answer within %1 ms").arg(replyTimeout));
        return ExitStatus::UnitProblem;
    }
    if (!outcome.refused.isEmpty()) {
        say(namePrefix ? QStringLiteral("The unit refused %1").arg(outcome.refused.join(u", "))
                       : QStringLiteral("The unit refused the command"));
        return ExitStatus::UnitProblem;
    }
    if (namePrefix)
        say(result.summary());
    return ExitStatus::Success;
}

int runApply(const Invocation &invocation) {
    const auto wanted = loadProfileFile(invocation.file);
    if (const int *status = std::get_if<int>(&wanted))
        return *status;
    // Before the port: a blank station or threshold would zero the unit's.
    if (const QStringList blank = std::get<profile::Profile>(wanted).blankKeys();
        !blank.isEmpty()) {
        say(QStringLiteral("%1: %2; nothing was sent")
                .arg(invocation.file, profile::blankText(blank)));
        return ExitStatus::Usage;
    }
    const std::optional<QDateTime> clock =
        invocation.setClock ? std::optional(QDateTime::currentDateTime()) : std::nullopt;
    return sendAll(invocation, profile::commandsFor(std::get<profile::Profile>(wanted), clock),
                   session::Pacing{}.commandReply, true);
}

// Why a body cannot go into a frame, or nothing: the unit's line must carry exactly the command
// that was asked for.
std::optional<QString> bodyFault(const QString &body, bool hash) {
    if (const std::optional<protocol::TextFault> fault = protocol::frameTextFault(body)) {
        switch (fault->kind) {
        case protocol::TextFault::Kind::Percent:
            return QStringLiteral("a command body cannot hold '%': it ends the frame on the "
                                  "unit's line");
        case protocol::TextFault::Kind::ControlCharacter:
            return QStringLiteral("a command body cannot hold control characters");
        case protocol::TextFault::Kind::OffCodePage:
            return QStringLiteral("the unit's code page cannot carry '%1'")
                .arg(fault->characters.join(u' '));
        }
    }
    const QByteArray frame = protocol::assembleFrame(
        "", {protocol::toWire(body),
             hash ? protocol::Terminator::HashPercent : protocol::Terminator::Percent});
    if (frame.size() > protocol::MaxFrameLength - 64)
        return QStringLiteral("the command body is too long for one frame");
    return std::nullopt;
}

int runSend(const Invocation &invocation) {
    if (const auto fault = bodyFault(invocation.body, invocation.hashTerminator)) {
        std::fprintf(stderr, "quorvex: %s\nTry 'quorvex send --help' for more information.\n",
                     qPrintable(*fault));
        return ExitStatus::Usage;
    }
    const protocol::Command command{protocol::toWire(invocation.body),
                                    invocation.hashTerminator ? protocol::Terminator::HashPercent
                                                              : protocol::Terminator::Percent};
    return sendAll(invocation, {profile::NamedCommand{invocation.body, command}},
                   invocation.sendTimeout, false);
}

} // namespace

namespace {
int run(const Invocation &invocation) {
    switch (invocation.command) {
    case Command::Ports:
        return runPorts(invocation);
    case Command::Read:
        return runRead(invocation);
    case Command::Apply:
        return runApply(invocation);
    case Command::Verify:
        return runVerify(invocation);
    case Command::Send:
        return runSend(invocation);
    }
    return ExitStatus::Usage;
}
} // namespace

int runCommand(const Invocation &invocation) {
    const int status = run(invocation);
    if (invocation.json && status != ExitStatus::Success && !resultWritten) {
        writeOut(errorJson(status, said.isEmpty()
                                       ? QStringLiteral("Stopped before the command was done")
                                       : said.join(u'\n')));
    }
    return status;
}

} // namespace quorvex::cli
