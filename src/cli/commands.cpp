// The five commands of quorvex: list the ports, read a unit into a profile, apply a profile,
// verify a unit against one, send one command.
#include "cli/commands.h"

#include "app/termination_signals.h"
#include "cli/access_password_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/port_listing.h"
#include "cli/read_back_run.h"
#include "cli/send_all_run.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "serial/qt_serial_link.h"
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace quorvex::cli {

namespace {

// The window's error reporter ends a message with a full stop when its last character sorts
// after "."; the open errors read the same here.
QString withFullStop(QString text) {
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

// One reply on one line, as the console would show it.
QString replyLine(const QByteArray &reply) {
    return replies::consoleText(reply).replace(u'\n', u' ');
}

// The unit's own words for a frame it did not carry out.
bool isRefusal(const QByteArray &reply) {
    const QByteArray text = reply.trimmed();
    return text == "ERROR" || text == "PASSWORD ERROR";
}

// A path relative to the shell's folder ("./unit.tty") as the shell means it; a name without a
// "/" stays a device name (ttyUSB0 is /dev/ttyUSB0), as in the window's "COM:".
QString portName(const QString &given) {
    if (given.contains(u'/') && QDir::isRelativePath(given))
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    return given;
}

// What a command needs while its port is open: the link, the access password, and the stop
// signals that close the port before the program ends.
class Session {
public:
    explicit Session(const Invocation &invocation) : m_invocation(invocation) {
        QObject::connect(&m_link, &serial::SerialLink::portLost, &m_loop, [this] {
            m_portLost = true;
            m_loop.quit();
        });
    }
    ~Session() { m_link.close(); }

    // The access password, then the port. Nothing on success, else the exit status.
    std::optional<int> open() {
        const auto choice = chooseAccessPassword(m_invocation.passwordFile);
        if (const QString *error = std::get_if<QString>(&choice)) {
            say(*error);
            return ExitStatus::Usage;
        }
        m_password = std::get<AccessPasswordChoice>(choice).password;
        // From here a stop closes the port first; before, the prompt has its own way back.
        m_stop.emplace();
        QObject::connect(&*m_stop, &app::TerminationSignals::received, &m_loop, [this](int number) {
            m_signal = number;
            m_loop.quit();
        });
        try {
            m_link.open(portName(m_invocation.port));
        } catch (const serial::ECommsError &error) {
            // The same cause-and-fix text the window gives.
            say(withFullStop(error.message()));
            if (!error.detail().isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(error.detail()));
            return ExitStatus::PortProblem;
        }
        return std::nullopt;
    }

    serial::SerialLink &link() { return m_link; }
    const QByteArray &password() const { return m_password; }

    // Runs the event loop until the run finishes, the port goes away or a stop signal comes.
    // Nothing when the run finished, else the exit status.
    template <typename Run> std::optional<int> wait(Run &run) {
        QObject::connect(&run, &Run::finished, &m_loop, &QEventLoop::quit);
        if (!run.isFinished())
            m_loop.exec();
        m_link.close();
        if (m_signal != 0)
            return ExitStatus::signalled(m_signal);
        if (m_portLost) {
            say(QStringLiteral("The port %1 went away before the unit was done; check the cable "
                               "and the adaptor")
                    .arg(m_invocation.port));
            return ExitStatus::PortProblem;
        }
        return std::nullopt;
    }

private:
    const Invocation &m_invocation;
    std::optional<app::TerminationSignals> m_stop;
    serial::QtSerialLink m_link;
    QEventLoop m_loop;
    QByteArray m_password;
    bool m_portLost = false;
    int m_signal = 0;
};

// The unit's settings through the window's read-back, or the exit status that ends the command.
std::variant<profile::Profile, int> readUnit(const Invocation &invocation, bool *readWhole) {
    Session session(invocation);
    if (const auto status = session.open())
        return *status;
    ReadBackRun run(session.link(), session.password());
    ProgressLine progress;
    QObject::connect(&run, &ReadBackRun::progress, &run,
                     [&progress](const QString &text) { progress.show(text); });
    QObject::connect(&run, &ReadBackRun::conversionError, &run, [&progress](const QString &text) {
        progress.clear();
        say(text);
    });
    run.start();
    const std::optional<int> ended = session.wait(run);
    progress.clear();
    if (ended)
        return *ended;
    if (run.failure()) {
        say(*run.failure());
        return ExitStatus::UnitProblem;
    }
    *readWhole = run.conversionErrors().isEmpty();
    return run.profile();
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
    const QList<ListedPort> ports = listPorts();
    writeOut(invocation.json ? portsJson(ports) : portLines(ports));
    if (ports.isEmpty() && !invocation.json)
        say(QStringLiteral("No serial port found"));
    return ExitStatus::Success;
}

int runRead(const Invocation &invocation) {
    if (!invocation.file.isEmpty()) {
        // Said before the read-back's half minute, not after it.
        if (const auto fault = profile::profileTargetFault(invocation.file)) {
            say(QStringLiteral("Cannot save %1: %2").arg(invocation.file, *fault));
            return ExitStatus::Usage;
        }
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
        writeOut(profile::writeProfile(read));
    } else if (const auto error = profile::saveProfile(invocation.file, read)) {
        say(*error);
        return ExitStatus::UnitProblem;
    }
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
    for (const profile::Difference &difference : differences) {
        lines += QStringLiteral("%1: profile %2, unit %3\n")
                     .arg(difference.key, profile::encodeValue(difference.wantedText),
                          profile::encodeValue(difference.unitText))
                     .toUtf8();
    }
    writeOut(lines);
    if (!notRead.isEmpty()) {
        say(QStringLiteral("Not compared, the read-back does not read them: %1")
                .arg(notRead.join(QStringLiteral(", "))));
    }
    say(profile::differenceSummary(differences));
    if (!readWhole)
        return ExitStatus::UnitProblem;
    return differences.isEmpty() ? ExitStatus::Success : ExitStatus::UnitProblem;
}

// The window's refusal of a frame the serial line cannot take in one piece, for the first command
// whose frame is longer than that; nothing when every frame fits.
std::optional<QString> frameTooLong(const QByteArray &password,
                                    const QList<profile::NamedCommand> &commands) {
    for (const profile::NamedCommand &named : commands) {
        const qsizetype length = protocol::assembleFrame(password, named.command).size();
        if (length > protocol::MaxFrameLength)
            return QStringLiteral("The frame is %1 bytes long; the serial line takes at most %2 "
                                  "bytes in one frame, so nothing was sent")
                .arg(length)
                .arg(protocol::MaxFrameLength);
    }
    return std::nullopt;
}

// Sends the commands as the window's Send all does and prints each reply; the exit status.
int sendAll(const Invocation &invocation, const QList<profile::NamedCommand> &commands,
            int replyTimeout, bool namePrefix) {
    Session session(invocation);
    if (const auto status = session.open())
        return *status;
    if (const auto refusal = frameTooLong(session.password(), commands)) {
        say(*refusal);
        return ExitStatus::Usage;
    }
    SendAllRun run(session.link(), session.password());
    run.setReplyTimeout(replyTimeout);
    ProgressLine progress;
    QStringList refused;
    QObject::connect(&run, &SendAllRun::progress, &run,
                     [&progress](const QString &text) { progress.show(text); });
    QObject::connect(
        &run, &SendAllRun::answered, &run, [&](const QString &name, const QByteArray &reply) {
            progress.clear();
            if (isRefusal(reply))
                refused << name;
            if (!namePrefix) {
                if (!reply.isEmpty())
                    writeOut(replies::consoleText(reply).toUtf8() + '\n');
                return;
            }
            const QString shown = reply.isEmpty() ? QStringLiteral("(no reply)") : replyLine(reply);
            writeOut(QStringLiteral("%1: %2\n").arg(name, shown).toUtf8());
        });
    run.start(commands);
    if (const auto ended = session.wait(run))
        return *ended;
    progress.clear();
    const profile::SendAllResult &result = *run.result();
    if (!result.unanswered.isEmpty()) {
        say(namePrefix ? result.summary()
                       : QStringLiteral("The unit did not answer within %1 ms").arg(replyTimeout));
        return ExitStatus::UnitProblem;
    }
    if (!refused.isEmpty()) {
        say(namePrefix ? QStringLiteral("The unit refused %1").arg(refused.join(u", "))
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
    const std::optional<QDateTime> clock =
        invocation.setClock ? std::optional(QDateTime::currentDateTime()) : std::nullopt;
    return sendAll(invocation, profile::commandsFor(std::get<profile::Profile>(wanted), clock),
                   profile::SendAllSequencer::ReplyTimeout, true);
}

// Why a body cannot go into a frame, or nothing: the unit's line must carry exactly the command
// that was asked for.
std::optional<QString> bodyFault(const QString &body, bool hash) {
    if (body.contains(u'%'))
        return QStringLiteral("a command body cannot hold '%': it ends the frame on the unit's "
                              "line");
    for (const QChar c : body) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("a command body cannot hold control characters");
    }
    const QStringList off = protocol::charactersOffCodePage(body);
    if (!off.isEmpty())
        return QStringLiteral("the unit's code page cannot carry '%1'").arg(off.join(u' '));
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

int runOne(const Invocation &invocation) {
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
    const int status = runOne(invocation);
    // Results that did not reach stdout are a failure of the command, however the unit did.
    if (const std::optional<QString> lost = outputFailure()) {
        say(QStringLiteral("The results could not be written to stdout: %1").arg(*lost));
        return status == ExitStatus::Success ? ExitStatus::UnitProblem : status;
    }
    return status;
}

} // namespace quorvex::cli
