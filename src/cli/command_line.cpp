// quorvex's command line: one parser a command, so each command names exactly its own options.
#include "cli/command_line.h"
#include "cli/command_info.h"

#include "cli/batch_report.h"
#include "cli/exit_status.h"
#include "cli/register_command_line.h"
#include "cli/texts.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>

namespace quorvex::cli {

namespace {

// Every refusal of parseCommandLine()'s own goes through here. problem keeps the bare reason,
// while text is ready to print, with the program's name in front and the hint on a second line.
Invocation usageError(const QString &problem, const QString &helpCommand = Program) {
    Invocation invocation;
    invocation.outcome = Invocation::Outcome::Error;
    invocation.problem = problem;
    // The three values go in by one arg() call, which does not look for place marks inside them.
    // With chained calls, a "%3" the operator typed and problem quotes would be replaced as well.
    invocation.text = QStringLiteral("%1: %2\n%3\n").arg(Program, problem, tryHelp(helpCommand));
    return invocation;
}

} // namespace

// Tells how the parsing came out, not the run: help, version and a command ready to run all give
// Success.
int Invocation::exitStatus() const {
    return outcome == Outcome::Error ? ExitStatus::Usage : ExitStatus::Success;
}

// Goes from the general to the particular: the words that need no command, the command's name, its
// options, then the values and how they go together. It returns at the first problem, so a line
// with several faults is told of one at a time.
Invocation parseCommandLine(const QStringList &arguments) {
    // arguments[0] is the program itself, so a line with a command has at least two entries.
    if (arguments.size() < 2)
        return usageError(Texts::tr("no command given"));
    const QString first = arguments[1];
    if (first == QLatin1String("-h") || first == QLatin1String("--help") ||
        first == QLatin1String("help")) {
        Invocation invocation;
        invocation.outcome = Invocation::Outcome::Help;
        invocation.text = helpText();
        return invocation;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        Invocation invocation;
        invocation.outcome = Invocation::Outcome::Version;
        invocation.text = QStringLiteral("quorvex %1\n").arg(QStringLiteral(QUORVEX_VERSION));
        return invocation;
    }
    const CommandInfo *info = findCommand(first);
    if (!info) {
        // A leading dash means an option was put before the command, as in "quorvex --json read",
        // which deserves another hint than a misspelt name.
        return usageError(first.startsWith(u'-')
                              ? Texts::tr("a command comes first, not the option '%1'").arg(first)
                              : Texts::tr("unknown command '%1'").arg(first));
    }
    const Command command = info->command;
    const QString commandHelp = QStringLiteral("quorvex %1").arg(QLatin1String(info->name));
    const QStringList rest = arguments.mid(2);
    // These commands have a parser of their own; nothing below runs for them.
    if (asksRegister(command))
        return parseRegisterCommand(command, rest, commandHelp);
    // Looks before the parser does, which would call --password just an unknown option and not say
    // where the password belongs. The match is the exact word or the word with "=", so
    // --password-file passes.
    for (const QString &argument : rest) {
        // Named without its value: the value would be the secret itself.
        if (argument == QLatin1String("--password") ||
            argument.startsWith(QLatin1String("--password="))) {
            return usageError(Texts::tr("the access password is not taken on the command "
                                        "line, where the process list shows it; put it in "
                                        "a file and give --password-file FILE"),
                              commandHelp);
        }
    }

    // The descriptions stay empty because the help text is written by helpText(), not by Qt. For
    // the same reason help is a plain option here and not the parser's built-in one.
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), QString(),
                                          QStringLiteral("FILE"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption setClock(QStringLiteral("set-clock"), QString());
    const QCommandLineOption hash(QStringLiteral("hash"), QString());
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("MS"));
    const QCommandLineOption timed(QStringLiteral("timed"), QString());
    const QCommandLineOption jobs(QStringLiteral("jobs"), QString(), QStringLiteral("N"));
    const QCommandLineOption set(QStringLiteral("set"), QString(), QStringLiteral("KEY=VALUE"));
    const QCommandLineOption units(QStringLiteral("units"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption resume(QStringLiteral("resume"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption registerUrl(QStringLiteral("register"), QString(),
                                         QStringLiteral("URL"));
    const QCommandLineOption noRegister(QStringLiteral("no-register"), QString());
    const QCommandLineOption quiet(QStringLiteral("quiet"), QString());
    // The commands that may run several units side by side; they alone take --timed, --jobs and
    // --quiet.
    const bool manyUnits =
        command == Command::Read || command == Command::Apply || command == Command::Verify;
    // An option is added just for the commands that take it, which is what makes parse() refuse it
    // for the others. Asking the parser later about an option it was not given makes Qt print a
    // warning, hence the guards such as takesJson && parser.isSet(json).
    parser.addOptions({help, registerUrl, noRegister});
    if (manyUnits)
        parser.addOptions({timed, jobs, quiet});
    const bool takesJson =
        command == Command::Ports || command == Command::Read || command == Command::Verify;
    if (takesJson)
        parser.addOption(json);
    if (talksToUnit(command)) {
        parser.addOption(port);
        parser.addOption(passwordFile);
    }
    if (command == Command::Read || command == Command::Sheet)
        parser.addOption(output);
    const QCommandLineOption noCheck(QStringLiteral("no-check"), QString());
    const QCommandLineOption plan({QStringLiteral("plan"), QStringLiteral("dry-run")}, QString());
    if (command == Command::Apply) {
        parser.addOption(setClock);
        parser.addOption(noCheck);
        parser.addOption(plan);
    }
    if (command == Command::Apply || command == Command::Verify)
        parser.addOptions({set, units, report, resume});
    if (command == Command::Send) {
        parser.addOption(hash);
        parser.addOption(timeout);
    }
    // parse() takes the first entry for the program's name and skips it, so Program is put in
    // front of the arguments. Unlike process(), it reports an error to the caller and does not end
    // the program.
    if (!parser.parse(QStringList{Program} + rest))
        return usageError(parser.errorText(), commandHelp);

    Invocation invocation;
    invocation.command = command;
    // Comes after parse() but before the checks for missing values: "quorvex apply --help" needs
    // neither FILE nor --port, while an unknown option beside --help is still an error.
    if (parser.isSet(help)) {
        invocation.outcome = Invocation::Outcome::Help;
        invocation.text = helpText(command);
        return invocation;
    }

    const QStringList positional = parser.positionalArguments();
    const bool takesOne = command == Command::Apply || command == Command::Verify ||
                          command == Command::Send || command == Command::Sheet;
    // Names the first argument too many: for "apply a b" that is b, at index 1; for "read a" it is
    // a, at index 0.
    if (positional.size() > (takesOne ? 1 : 0)) {
        return usageError(Texts::tr("unexpected argument '%1'").arg(positional[takesOne ? 1 : 0]),
                          commandHelp);
    }
    // An argument given as "" counts as missing.
    if (takesOne && (positional.isEmpty() || positional.first().isEmpty())) {
        return usageError(command == Command::Send
                              ? Texts::tr("send needs a command body")
                              : Texts::tr("%1 needs a profile FILE").arg(QLatin1String(info->name)),
                          commandHelp);
    }

    const bool batch = command == Command::Apply || command == Command::Verify;
    // Any one of the three options leads here, so --report and --resume also work with --port and
    // without --units.
    if (batch && (parser.isSet(units) || parser.isSet(report) || parser.isSet(resume))) {
        invocation.unitsFile = parser.value(units);
        invocation.resumeReport = parser.value(resume);
        // A resumed batch goes on in the report it resumes.
        invocation.reportFile =
            parser.isSet(report) ? parser.value(report) : invocation.resumeReport;
        // An empty unitsFile means further down that no --units was given, so an empty name has to
        // be refused here.
        if (parser.isSet(units) && invocation.unitsFile.isEmpty())
            return usageError(Texts::tr("--units needs a file"), commandHelp);
        if (parser.isSet(units) && parser.isSet(port))
            return usageError(Texts::tr("--units names the ports: give no --port with it"),
                              commandHelp);
        if (parser.isSet(units) && takesJson && parser.isSet(json))
            return usageError(Texts::tr("--json takes one --port; a batch's results go to "
                                        "--report FILE.jsonl"),
                              commandHelp);
        // An empty name stands for an option not given and is passed over. This judges the name's
        // format alone and opens nothing.
        for (const QString &file : {invocation.reportFile, invocation.resumeReport}) {
            if (!file.isEmpty() && !BatchReport::formatOf(file))
                return usageError(Texts::tr("a report is a .csv, a .jsonl or an .xlsx "
                                            "file, or - for the standard output, not "
                                            "'%1'")
                                      .arg(file),
                                  commandHelp);
        }
        // Standard output keeps nothing that could be read back to find the finished units.
        if (invocation.resumeReport == QLatin1String("-"))
            return usageError(Texts::tr("--resume needs the report's file"), commandHelp);
    }
    if (talksToUnit(command)) {
        // A units file names the ports of its batch.
        if (invocation.unitsFile.isEmpty()) {
            // A repeated --port gives one entry each, in the order typed. port is the first of
            // them, or empty when there is none.
            invocation.ports = parser.values(port);
            invocation.port = invocation.ports.value(0);
            // An empty entry equals QString(), so "--port ttyUSB0 --port ''" is refused although
            // the first port is good.
            if (invocation.port.isEmpty() || invocation.ports.contains(QString()))
                return usageError(Texts::tr("--port P is needed"), commandHelp);
        }
        if (!manyUnits && invocation.ports.size() > 1)
            return usageError(Texts::tr("%1 takes one --port").arg(QLatin1String(info->name)),
                              commandHelp);
        // Compares the names as typed and opens no device. The list is shortened by the call,
        // which does not matter as the invocation is then dropped.
        if (invocation.ports.removeDuplicates() > 0)
            return usageError(Texts::tr("a --port is given twice"), commandHelp);
        invocation.timed = manyUnits && parser.isSet(timed);
        invocation.quiet = manyUnits && parser.isSet(quiet);
        // Without --jobs the field keeps the value it was constructed with. toInt() clears ok for
        // text such as "4x" and for a number too large for an int; 0 is caught by the lower bound.
        if (manyUnits && parser.isSet(jobs)) {
            bool ok = false;
            invocation.jobs = parser.value(jobs).toInt(&ok);
            if (!ok || invocation.jobs < 1 || invocation.jobs > Invocation::MaxJobs)
                return usageError(Texts::tr("--jobs needs a number of units "
                                            "from 1 to %1")
                                      .arg(Invocation::MaxJobs),
                                  commandHelp);
        }
        // Counts ports and so does not see a units file, whose ports are not in the list; that
        // pair was refused in the batch block.
        if (takesJson && parser.isSet(json) && invocation.ports.size() > 1)
            return usageError(Texts::tr("--json takes one --port"), commandHelp);
        if (parser.isSet(passwordFile)) {
            invocation.passwordFile = parser.value(passwordFile);
            // Refused because an empty passwordFile is also what a line without the option leaves,
            // and the two could not be told apart later.
            if (invocation.passwordFile.isEmpty())
                return usageError(Texts::tr("--password-file needs a file"), commandHelp);
        }
    }
    invocation.json = takesJson && parser.isSet(json);
    invocation.registerUrl = parser.value(registerUrl);
    invocation.noRegister = parser.isSet(noRegister);
    // Needs registerUrl and noRegister filled in first. isSet() is passed along because value() is
    // empty both for an option not given and for one given as "".
    if (const auto why = registerOptionFault(invocation, parser.isSet(registerUrl)))
        return usageError(*why, commandHelp);
    switch (command) {
    case Command::Ports:
        break;
    case Command::Read:
        if (parser.isSet(output)) {
            invocation.file = parser.value(output);
            // Must come before "-" is cleared: from then on an empty file means stdout, and "-o
            // ''" would be taken for it.
            if (invocation.file.isEmpty())
                return usageError(Texts::tr("--output needs a file"), commandHelp);
            if (invocation.file == QLatin1String("-"))
                invocation.file.clear(); // "-" is stdout, as for most tools
        }
        break;
    case Command::Apply:
        invocation.file = positional.first();
        invocation.setClock = parser.isSet(setClock);
        invocation.noCheck = parser.isSet(noCheck);
        invocation.plan = parser.isSet(plan);
        // The two contradict each other: a plan is nothing but the reading that --no-check leaves
        // out.
        if (invocation.plan && invocation.noCheck)
            return usageError(
                Texts::tr("--plan sends nothing and only reads: give no --no-check with it"),
                commandHelp);
        // Kept as typed, in order and with repeats; KEY=VALUE is not taken apart here.
        invocation.settings = parser.values(set);
        break;
    case Command::Verify:
        invocation.file = positional.first();
        invocation.settings = parser.values(set);
        break;
    case Command::Sheet:
        invocation.file = positional.first();
        invocation.output = parser.value(output);
        // One test covers both a missing -o and an empty one, since value() is empty for each.
        // Unlike read, sheet has no stdout to fall back on, and "-" gets no special meaning here.
        if (invocation.output.isEmpty())
            return usageError(Texts::tr("sheet needs -o SHEET.pdf"), commandHelp);
        break;
    case Command::Send:
        invocation.body = positional.first();
        invocation.hashTerminator = parser.isSet(hash);
        if (parser.isSet(timeout)) {
            bool ok = false;
            invocation.sendTimeout = parser.value(timeout).toInt(&ok);
            // Refuses text that is no number, zero and negatives, and anything over ten minutes
            // (600000 ms). Without --timeout the field keeps its constructed value.
            if (!ok || invocation.sendTimeout < 1 || invocation.sendTimeout > 600000) {
                return usageError(Texts::tr("--timeout needs milliseconds from 1 to 600000"),
                                  commandHelp);
            }
        }
        break;
    case Command::History:
    case Command::Units:
    case Command::Sync:
        break;
    }
    return invocation;
}

// The way for other sources to report a problem with the same wording and outcome, since
// usageError() is local to this one.
Invocation usageErrorOf(const QString &problem, const QString &helpCommand) {
    return usageError(problem, helpCommand);
}

} // namespace quorvex::cli
