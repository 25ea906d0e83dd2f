// The register's commands on the command line: their options, their help and their checks.
#include "cli/register_command_line.h"

#include "cli/texts.h"
#include "register/team_register.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimeZone>

namespace quorvex::cli {

namespace {

// Describes and parses the options of the commands that use the register. registerOptionLines()
// and registerHelp() supply help text, while parseRegisterCommand() turns arguments into an
// Invocation or a usage error, and parseSince() reads the date of --since. Which options a command
// has is decided twice, in registerOptionLines() for the help and in parseRegisterCommand() for
// the parser, so a new option needs both.
constexpr int LongestStation = 16; // characters; a unit's station has three digits

bool recorded(Command command) {
    return command == Command::Read || command == Command::Apply || command == Command::Verify;
}

} // namespace

// Calls line once for each option, the command's own ones before --register. A command that
// neither asks, syncs nor records gets no call.
void registerOptionLines(Command command, const OptionLine &line) {
    switch (command) {
    case Command::History:
        line("--station N", Texts::tr("Only the runs of station N (17 is 017)."));
        line("--port P", Texts::tr("Only the runs on port P, by its name or its\n"
                                   "adaptor's /dev/serial/by-id name."));
        line("--since DATE", Texts::tr("Only the runs since DATE: 2026-12-16, or\n"
                                       "2026-12-16T09:30 (local time unless it ends\n"
                                       "in Z or +08:00)."));
        line("--json", Texts::tr("One JSON object a line, a line a run."));
        break;
    case Command::Units:
        line("--differs-from PROFILE", Texts::tr("Under each station, the settings in which its\n"
                                                 "last read differs from PROFILE."));
        line("--json", Texts::tr("One JSON object a line, a line a station."));
        break;
    default:
        break;
    }
    // --register is worded by what the URL does: it replaces this computer's register for history
    // and units, is the target for sync, and is written to as well for read, apply and verify.
    if (command == Command::History || command == Command::Units)
        line("--register URL", Texts::tr("Ask the team register at URL instead of this\n"
                                         "computer's."));
    else if (command == Command::Sync)
        line("--register URL", Texts::tr("The team register (else $QUORVEX_REGISTER)."));
    if (recorded(command)) {
        line("--register URL", Texts::tr("Record the run in the team register at URL too\n"
                                         "(else $QUORVEX_REGISTER)."));
        line("--no-register", Texts::tr("Record nothing of the run."));
    }
}

// Without a command it gives the general text on the register, without exit statuses; a command
// that neither records nor asks the register gets an empty string.
QString registerHelp(std::optional<Command> command) {
    if (command && !recorded(*command) && !asksRegister(*command))
        return {};
    QString text =
        Texts::tr("Every read, apply and verify is recorded in this computer's register,\n"
                  "$XDG_DATA_HOME/quorvex/register.sqlite (else\n"
                  "~/.local/share/quorvex/register.sqlite), and sent to the team's\n"
                  "PostgreSQL register when --register URL or QUORVEX_REGISTER names one:\n"
                  "postgresql://USER@HOST:PORT/DB, its password in ~/.pgpass. A team\n"
                  "register that cannot be reached costs a run at most 2 s and is said once;\n"
                  "the records wait for the next run or quorvex sync.\n\n");
    if (command && asksRegister(*command))
        text += Texts::tr("Exit status: 0 done; 1 the register could not be read (history,\n"
                          "units), or records still wait (sync); 2 usage error.\n");
    return text;
}

// The first fault wins: an empty URL, then --register together with --no-register, then a URL that
// parseTeamUrl() refuses. Without --register it finds no fault, so --no-register alone passes.
std::optional<QString> registerOptionFault(const Invocation &invocation, bool urlGiven) {
    if (urlGiven && invocation.registerUrl.isEmpty())
        return Texts::tr("--register needs a URL");
    if (urlGiven && invocation.noRegister)
        return Texts::tr("give --register URL or --no-register, not both");
    if (urlGiven) {
        const auto parsed = register_::parseTeamUrl(invocation.registerUrl);
        if (const QString *why = std::get_if<QString>(&parsed))
            return *why;
    }
    return std::nullopt;
}

// Takes a date or a date and time, and gives nothing for all else. 2026-12-16 becomes the start of
// that day in local time; 2026-12-16 09:30 has its space turned into T and then reads as 09:30
// local time.
std::optional<QDateTime> parseSince(const QString &text) {
    const QString given = text.trimmed();
    const QDate day = QDate::fromString(given, Qt::ISODate);
    // An ISO date is also found at the head of a longer text, so the length keeps 2026-12-16T09:30
    // from losing its time here.
    if (day.isValid() && given.size() == 10)
        return day.startOfDay();
    QString iso = given;
    if (iso.size() > 10 && iso[10] == u' ')
        iso[10] = u'T';
    // 16 characters reach just to the minutes: 2026-12-16T09 has 13 and is refused. The length is
    // tested first, so iso[10] exists.
    if (iso.size() < 16 || iso[10] != u'T')
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

Invocation parseRegisterCommand(Command command, const QStringList &arguments,
                                const QString &commandHelp) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption station(QStringLiteral("station"), QString(), QStringLiteral("N"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption differsFrom(QStringLiteral("differs-from"), QString(),
                                         QStringLiteral("PROFILE"));
    const QCommandLineOption registerUrl(QStringLiteral("register"), QString(),
                                         QStringLiteral("URL"));
    const QCommandLineOption noRegister(QStringLiteral("no-register"), QString());
    // Each command's parser knows just its own options, so --station given to units ends as a
    // parse error and is not silently ignored.
    parser.addOptions({help, registerUrl, noRegister});
    if (command == Command::History)
        parser.addOptions({json, station, port, since});
    if (command == Command::Units)
        parser.addOptions({json, differsFrom});
    // parse() takes the first entry as the program's name, so one is put in front; unlike
    // process() it returns on an error instead of ending the program.
    if (!parser.parse(QStringList{QStringLiteral("quorvex")} + arguments))
        return usageErrorOf(parser.errorText(), commandHelp);

    Invocation invocation;
    invocation.command = command;
    // Help comes before the checks below, so quorvex history --help still answers beside a bad
    // --since, though not beside an unknown option.
    if (parser.isSet(help)) {
        invocation.outcome = Invocation::Outcome::Help;
        invocation.text = helpText(command);
        return invocation;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageErrorOf(
            Texts::tr("unexpected argument '%1'").arg(parser.positionalArguments().first()),
            commandHelp);
    const bool history = command == Command::History;
    const bool units = command == Command::Units;
    // The command is tested first, as isSet() warns about an option the parser was not given.
    invocation.json = (history || units) && parser.isSet(json);
    invocation.registerUrl = parser.value(registerUrl);
    invocation.noRegister = parser.isSet(noRegister);
    if (parser.isSet(registerUrl)) {
        if (invocation.registerUrl.isEmpty())
            return usageErrorOf(Texts::tr("--register needs a URL"), commandHelp);
        const auto parsed = register_::parseTeamUrl(invocation.registerUrl);
        if (const QString *why = std::get_if<QString>(&parsed))
            return usageErrorOf(*why, commandHelp);
    }
    if (history && parser.isSet(station)) {
        invocation.station = parser.value(station).trimmed();
        if (invocation.station.isEmpty() || invocation.station.size() > LongestStation)
            return usageErrorOf(Texts::tr("--station needs a station number"), commandHelp);
    }
    if (history && parser.isSet(port)) {
        invocation.port = parser.value(port);
        if (invocation.port.isEmpty())
            return usageErrorOf(Texts::tr("--port P is needed"), commandHelp);
        invocation.ports = {invocation.port};
    }
    if (history && parser.isSet(since)) {
        invocation.since = parser.value(since);
        // Only a check: the text is kept and the parsed time dropped, so whoever uses since must
        // parse it again.
        if (!parseSince(invocation.since))
            return usageErrorOf(Texts::tr("--since takes a date, 2026-12-16, or a date and a time, "
                                          "2026-12-16T09:30"),
                                commandHelp);
    }
    if (units && parser.isSet(differsFrom)) {
        invocation.differsFrom = parser.value(differsFrom);
        if (invocation.differsFrom.isEmpty())
            return usageErrorOf(Texts::tr("--differs-from needs a profile FILE"), commandHelp);
    }
    return invocation;
}

} // namespace quorvex::cli
