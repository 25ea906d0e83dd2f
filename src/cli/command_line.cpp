// quorvex's command line: one parser a command, so each command names exactly its own options.
#include "cli/command_line.h"

#include "cli/batch_report.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/register_command_line.h"
#include "cli/units_file.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>

namespace quorvex::cli {

namespace {

const QString Program = QStringLiteral("quorvex");

struct CommandInfo {
    Command command;
    const char *name;
    const char *synopsis;
    const char *summary;
};

constexpr std::array<CommandInfo, 9> Commands{{
    {Command::Ports, "ports", "ports [--json]",
     QT_TRANSLATE_NOOP(
         "quorvex::cli",
         "List the serial ports of this computer, and the simulated unit's when it runs.")},
    {Command::Read, "read",
     "read --port P... [-o FILE|FOLDER] [--json] [--timed] [--jobs N]\n"
     "        [--password-file FILE]",
     QT_TRANSLATE_NOOP(
         "quorvex::cli",
         "Read the unit's settings back and write them as a profile to FILE or stdout.")},
    {Command::Apply, "apply",
     "apply --port P... FILE [--set KEY=VALUE]... [--set-clock]\n"
     "        [--no-check] [--timed] [--password-file FILE]\n"
     "  apply --units UNITS.csv FILE [--report REPORT] [--resume REPORT] ...",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "Send every setting of the profile FILE to the unit, print each reply, "
                       "then read\nthe unit and name each setting sent that it does not hold.")},
    {Command::Verify, "verify",
     "verify --port P... FILE [--set KEY=VALUE]... [--json] [--timed]\n"
     "        [--password-file FILE]\n"
     "  verify --units UNITS.csv FILE [--report REPORT] [--resume REPORT] ...",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "Read the unit and print the settings that differ from the profile FILE.")},
    {Command::Send, "send",
     "send --port P BODY [--hash] [--timeout MS]\n        [--password-file FILE]",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "Send one command body, such as STATUS, and print the unit's reply.")},
    {Command::History, "history", "history [--station N] [--port P] [--since DATE] [--json]",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "List the runs the register keeps, newest first: what ran, how it came\n"
                       "out, and what changed.")},
    {Command::Units, "units", "units [--differs-from PROFILE] [--json]",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "List each station the register knows with its last read, and the\n"
                       "settings in which that read differs from PROFILE.")},
    {Command::Sync, "sync", "sync [--register URL]",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "Send the records that wait in this computer's register to the team's.")},
    {Command::Sheet, "sheet", "sheet FILE -o SHEET.pdf",
     QT_TRANSLATE_NOOP("quorvex::cli",
                       "Print the profile FILE as the commissioning sheet to leave at the site:\n"
                       "a PDF of its settings as the window names them, and lines to sign.")},
}};

const CommandInfo *findCommand(const QString &name) {
    for (const CommandInfo &info : Commands) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

const CommandInfo &infoOf(Command command) {
    for (const CommandInfo &info : Commands) {
        if (info.command == command)
            return info;
    }
    return Commands.front();
}

Invocation usageError(const QString &problem, const QString &helpCommand = Program) {
    Invocation invocation;
    invocation.outcome = Invocation::Outcome::Error;
    invocation.problem = problem;
    invocation.text = QStringLiteral("%1: %2\n%3\n").arg(Program, problem, tryHelp(helpCommand));
    return invocation;
}

// Paragraphs of the help, wrapped for an 80-column terminal (a Chinese character takes two).
QString passwordHelp() {
    return QCoreApplication::translate(
        "quorvex::cli",
        "The access password comes from --password-file FILE (its first line), else from\n"
        "a prompt when stdin is a terminal, else from the keyring entry quorvex-setup\n"
        "remembers, else the unit's factory password. It is never taken on the command\n"
        "line, where the process list would show it, and never printed.\n\n");
}

QString portHelp() {
    return QCoreApplication::translate(
        "quorvex::cli",
        "P is COM1 to COM5 (/dev/ttyS0 to /dev/ttyS4), a device name such as ttyUSB0, a\n"
        "path such as /dev/serial/by-id/usb-... or ./unit.tty, or a file of the current\n"
        "folder (s0.tty when ./s0.tty exists). The port opens before the password is asked.\n\n");
}

// The text cut into lines of at most width terminal columns (a Chinese character takes two),
// each line cut after a space or a Chinese comma where it can be.
QString wrapped(const QString &text, int width) {
    QString out;
    QString line;
    qsizetype breakAt = -1; // in line: where it may be cut
    for (const QChar c : text) {
        line += c;
        if (c == u' ' || c == u'\u3001' || c == u'\uff0c')
            breakAt = line.size();
        if (terminalColumns(line) <= width)
            continue;
        const qsizetype cut = breakAt > 0 ? breakAt : line.size() - 1;
        out += line.left(cut).trimmed() + u'\n';
        line = line.mid(cut);
        breakAt = -1;
    }
    return out + line.trimmed() + u'\n';
}

// The names a units file's columns may have, in the operator's language.
QString unitsColumnsHelp() {
    const QString names =
        columnNamesForHelp().join(QCoreApplication::translate("quorvex::cli", ", "));
    return wrapped(QCoreApplication::translate(
                       "quorvex::cli",
                       "A column of UNITS.csv may be named by its key or as the window names the "
                       "setting, in English or in Chinese: %1, and so on for every setting.")
                       .arg(names),
                   78) +
           u'\n';
}

QString exitHelp() {
    return QCoreApplication::translate(
        "quorvex::cli",
        "Exit status: 0 done; 1 settings differ (verify), the unit does not hold what\n"
        "was sent (apply), or the unit did not answer, refused, or gave a reply that\n"
        "could not be read whole; 2 usage error; 3 the port could not be opened or\n"
        "went away. With --json an error is printed on stdout too, as\n"
        "{\"error\": {\"code\": STATUS, \"message\": TEXT}}, TEXT the whole message.\n"
        "With several ports a closing line for each unit gives its cause.\n");
}

// Every command but ports and sheet talks to a unit on a port, with the access password.
bool talksToUnit(Command command) {
    return command != Command::Ports && command != Command::Sheet && !asksRegister(command);
}

QString sheetExitHelp() {
    return QCoreApplication::translate(
        "quorvex::cli",
        "Exit status: 0 the sheet was written; 1 it could not be written (a full disk);\n"
        "2 usage error (a profile file that is not one, a folder that does not exist).\n");
}

QString optionLines(Command command) {
    QString lines;
    // The option, then its text; the text's further lines under its first.
    const auto line = [&lines](const char *option, const char *text) {
        const QStringList texts = QCoreApplication::translate("quorvex::cli", text).split(u'\n');
        for (qsizetype i = 0; i < texts.size(); ++i) {
            lines += QStringLiteral("  %1%2\n")
                         .arg(i == 0 ? QLatin1String(option) : QLatin1String(), -24)
                         .arg(texts[i]);
        }
    };
    switch (command) {
    case Command::Ports:
        line("--json",
             QT_TRANSLATE_NOOP("quorvex::cli", "One JSON array of objects instead of lines."));
        break;
    case Command::Read:
        line("-o, --output FILE",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Write the profile to FILE (saved whole or not at all);\n"
                               "with several ports FILE is a folder: PORT.profile in it."));
        line("--json", QT_TRANSLATE_NOOP("quorvex::cli",
                                         "Print the settings as one JSON object on stdout, key "
                                         "by key."));
        break;
    case Command::Apply:
        line("--set KEY=VALUE",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Send VALUE for the setting KEY instead of the file's\n"
                               "(station=018, clock=now, any key of a profile)."));
        line("--set-clock",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Also set the unit's clock to this computer's time."));
        line("--no-check", QT_TRANSLATE_NOOP("quorvex::cli", "Do not read the unit afterwards: "
                                                             "\"sent, not checked\"."));
        break;
    case Command::Send:
        line("--hash", QT_TRANSLATE_NOOP("quorvex::cli", "End the frame with \"#%\" (numbers and "
                                                         "texts) instead of \"%\"."));
        line("--timeout MS",
             QT_TRANSLATE_NOOP("quorvex::cli", "Wait MS milliseconds for the answer "
                                               "to begin (default 2000)."));
        break;
    case Command::Sheet:
        line("-o, --output SHEET.pdf",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Write the sheet to SHEET.pdf (saved whole or not at all):\n"
                               "one A4 page, two when the alarm texts are long."));
        break;
    case Command::Verify:
        line("--set KEY=VALUE",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Compare with VALUE for the setting KEY instead of the\n"
                               "file's, as apply --set sent it."));
        line("--json", QT_TRANSLATE_NOOP("quorvex::cli",
                                         "Print the differences as one JSON object on stdout."));
        break;
    case Command::History:
    case Command::Units:
    case Command::Sync:
        break;
    }
    if (command == Command::Apply || command == Command::Verify) {
        line("--units UNITS.csv",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "The units of a batch, in place of --port: a header row\n"
                               "naming \"port\" and profile keys (or \"clock\"), then one\n"
                               "row a unit, its values in place of the profile's."));
        line("--report REPORT",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "A row a unit as each one ends, synced to the disk:\n"
                               "REPORT.csv or REPORT.jsonl, REPORT.xlsx (a new workbook,\n"
                               "not resumed from), or - for stdout (JSON lines alone)."));
        line("--resume REPORT",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Run only the units REPORT does not say hold the same\n"
                               "profile and values; the report goes on in REPORT."));
    }
    if (command == Command::Read || command == Command::Apply || command == Command::Verify) {
        line("--timed",
             QT_TRANSLATE_NOOP("quorvex::cli",
                               "Keep the window's timed pace, for a unit that needs it."));
        line("--port P", QT_TRANSLATE_NOOP("quorvex::cli", "The serial port the unit is on; "
                                                           "several run side by side."));
        line("--jobs N", QT_TRANSLATE_NOOP("quorvex::cli",
                                           "Run at most N units at a time; the others wait their\n"
                                           "turn (by default as many as the open-file limit lets\n"
                                           "run, up to 256)."));
    } else if (talksToUnit(command)) {
        line("--port P", QT_TRANSLATE_NOOP("quorvex::cli", "The serial port the unit is on."));
    }
    if (talksToUnit(command))
        line("--password-file FILE",
             QT_TRANSLATE_NOOP("quorvex::cli", "The access password on the first line of FILE."));
    registerOptionLines(command, line);
    line("-h, --help", QT_TRANSLATE_NOOP("quorvex::cli", "Print this help."));
    return lines;
}

} // namespace

int Invocation::exitStatus() const {
    return outcome == Outcome::Error ? ExitStatus::Usage : ExitStatus::Success;
}

QString helpText() {
    QString text =
        QStringLiteral("%1\n%2\n\n%3\n")
            .arg(QCoreApplication::translate("quorvex::cli", "Usage: quorvex %1")
                     .arg(QLatin1String("COMMAND [OPTIONS]")),
                 QCoreApplication::translate(
                     "quorvex::cli", "Reads, sets and checks a Quorvex GSM alarm and telemetry "
                                     "unit over a serial\nline, for scripts and batches of units."),
                 QCoreApplication::translate("quorvex::cli", "Commands:"));
    for (const CommandInfo &info : Commands) {
        // The summary's lines indented under the synopsis.
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QLatin1String(info.synopsis),
                         QCoreApplication::translate("quorvex::cli", info.summary)
                             .replace(u'\n', QStringLiteral("\n      ")));
    }
    text +=
        u'\n' +
        QCoreApplication::translate(
            "quorvex::cli", "Every command takes --help. quorvex --version prints the version.") +
        QStringLiteral("\n\n");
    text += portHelp() + passwordHelp() + registerHelp(std::nullopt) + exitHelp();
    return text;
}

QString helpText(Command command) {
    const CommandInfo &info = infoOf(command);
    QString text = QStringLiteral("%1\n%2\n\n%3\n")
                       .arg(QCoreApplication::translate("quorvex::cli", "Usage: quorvex %1")
                                .arg(QLatin1String(info.synopsis)),
                            QCoreApplication::translate("quorvex::cli", info.summary),
                            QCoreApplication::translate("quorvex::cli", "Options:"));
    text += optionLines(command);
    text += u'\n';
    if (asksRegister(command))
        return text + registerHelp(command);
    if (command == Command::Apply || command == Command::Verify)
        text += unitsColumnsHelp();
    if (talksToUnit(command))
        text += portHelp() + passwordHelp();
    text += command == Command::Sheet ? sheetExitHelp() : registerHelp(command) + exitHelp();
    return text;
}

QString tryHelp(const QString &helpCommand) {
    return QCoreApplication::translate("quorvex::cli", "Try '%1 --help' for more information.")
        .arg(helpCommand);
}

Invocation parseCommandLine(const QStringList &arguments) {
    if (arguments.size() < 2)
        return usageError(QCoreApplication::translate("quorvex::cli", "no command given"));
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
        return usageError(
            first.startsWith(u'-')
                ? QCoreApplication::translate("quorvex::cli",
                                              "a command comes first, not the option '%1'")
                      .arg(first)
                : QCoreApplication::translate("quorvex::cli", "unknown command '%1'").arg(first));
    }
    const Command command = info->command;
    const QString commandHelp = QStringLiteral("quorvex %1").arg(QLatin1String(info->name));
    const QStringList rest = arguments.mid(2);
    if (asksRegister(command))
        return parseRegisterCommand(command, rest, commandHelp);
    for (const QString &argument : rest) {
        // Named without its value: the value would be the secret itself.
        if (argument == QLatin1String("--password") ||
            argument.startsWith(QLatin1String("--password="))) {
            return usageError(
                QCoreApplication::translate("quorvex::cli",
                                            "the access password is not taken on the command "
                                            "line, where the process list shows it; put it in "
                                            "a file and give --password-file FILE"),
                commandHelp);
        }
    }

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
    const bool manyUnits =
        command == Command::Read || command == Command::Apply || command == Command::Verify;
    parser.addOptions({help, registerUrl, noRegister});
    if (manyUnits)
        parser.addOptions({timed, jobs});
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
    if (command == Command::Apply) {
        parser.addOption(setClock);
        parser.addOption(noCheck);
    }
    if (command == Command::Apply || command == Command::Verify)
        parser.addOptions({set, units, report, resume});
    if (command == Command::Send) {
        parser.addOption(hash);
        parser.addOption(timeout);
    }
    if (!parser.parse(QStringList{Program} + rest))
        return usageError(parser.errorText(), commandHelp);

    Invocation invocation;
    invocation.command = command;
    if (parser.isSet(help)) {
        invocation.outcome = Invocation::Outcome::Help;
        invocation.text = helpText(command);
        return invocation;
    }

    const QStringList positional = parser.positionalArguments();
    const bool takesOne = command == Command::Apply || command == Command::Verify ||
                          command == Command::Send || command == Command::Sheet;
    if (positional.size() > (takesOne ? 1 : 0)) {
        return usageError(QCoreApplication::translate("quorvex::cli", "unexpected argument '%1'")
                              .arg(positional[takesOne ? 1 : 0]),
                          commandHelp);
    }
    if (takesOne && (positional.isEmpty() || positional.first().isEmpty())) {
        return usageError(
            command == Command::Send
                ? QCoreApplication::translate("quorvex::cli", "send needs a command body")
                : QCoreApplication::translate("quorvex::cli", "%1 needs a profile FILE")
                      .arg(QLatin1String(info->name)),
            commandHelp);
    }

    const bool batch = command == Command::Apply || command == Command::Verify;
    if (batch && (parser.isSet(units) || parser.isSet(report) || parser.isSet(resume))) {
        invocation.unitsFile = parser.value(units);
        invocation.resumeReport = parser.value(resume);
        // A resumed batch goes on in the report it resumes.
        invocation.reportFile =
            parser.isSet(report) ? parser.value(report) : invocation.resumeReport;
        if (parser.isSet(units) && invocation.unitsFile.isEmpty())
            return usageError(QCoreApplication::translate("quorvex::cli", "--units needs a file"),
                              commandHelp);
        if (parser.isSet(units) && parser.isSet(port))
            return usageError(
                QCoreApplication::translate("quorvex::cli",
                                            "--units names the ports: give no --port with it"),
                commandHelp);
        if (parser.isSet(units) && takesJson && parser.isSet(json))
            return usageError(
                QCoreApplication::translate("quorvex::cli",
                                            "--json takes one --port; a batch's results go to "
                                            "--report FILE.jsonl"),
                commandHelp);
        for (const QString &file : {invocation.reportFile, invocation.resumeReport}) {
            if (!file.isEmpty() && !BatchReport::formatOf(file))
                return usageError(QCoreApplication::translate(
                                      "quorvex::cli", "a report is a .csv, a .jsonl or an .xlsx "
                                                      "file, or - for the standard output, not "
                                                      "'%1'")
                                      .arg(file),
                                  commandHelp);
        }
        if (invocation.resumeReport == QLatin1String("-"))
            return usageError(
                QCoreApplication::translate("quorvex::cli", "--resume needs the report's file"),
                commandHelp);
    }
    if (talksToUnit(command)) {
        // A units file names the ports of its batch.
        if (invocation.unitsFile.isEmpty()) {
            invocation.ports = parser.values(port);
            invocation.port = invocation.ports.value(0);
            if (invocation.port.isEmpty() || invocation.ports.contains(QString()))
                return usageError(QCoreApplication::translate("quorvex::cli", "--port P is needed"),
                                  commandHelp);
        }
        if (!manyUnits && invocation.ports.size() > 1)
            return usageError(QCoreApplication::translate("quorvex::cli", "%1 takes one --port")
                                  .arg(QLatin1String(info->name)),
                              commandHelp);
        if (invocation.ports.removeDuplicates() > 0)
            return usageError(
                QCoreApplication::translate("quorvex::cli", "a --port is given twice"),
                commandHelp);
        invocation.timed = manyUnits && parser.isSet(timed);
        if (manyUnits && parser.isSet(jobs)) {
            bool ok = false;
            invocation.jobs = parser.value(jobs).toInt(&ok);
            if (!ok || invocation.jobs < 1 || invocation.jobs > Invocation::MaxJobs)
                return usageError(QCoreApplication::translate("quorvex::cli",
                                                              "--jobs needs a number of units "
                                                              "from 1 to %1")
                                      .arg(Invocation::MaxJobs),
                                  commandHelp);
        }
        if (takesJson && parser.isSet(json) && invocation.ports.size() > 1)
            return usageError(
                QCoreApplication::translate("quorvex::cli", "--json takes one --port"),
                commandHelp);
        if (parser.isSet(passwordFile)) {
            invocation.passwordFile = parser.value(passwordFile);
            if (invocation.passwordFile.isEmpty())
                return usageError(
                    QCoreApplication::translate("quorvex::cli", "--password-file needs a file"),
                    commandHelp);
        }
    }
    invocation.json = takesJson && parser.isSet(json);
    invocation.registerUrl = parser.value(registerUrl);
    invocation.noRegister = parser.isSet(noRegister);
    if (const auto why = registerOptionFault(invocation, parser.isSet(registerUrl)))
        return usageError(*why, commandHelp);
    switch (command) {
    case Command::Ports:
        break;
    case Command::Read:
        if (parser.isSet(output)) {
            invocation.file = parser.value(output);
            if (invocation.file.isEmpty())
                return usageError(
                    QCoreApplication::translate("quorvex::cli", "--output needs a file"),
                    commandHelp);
            if (invocation.file == QLatin1String("-"))
                invocation.file.clear(); // "-" is stdout, as for most tools
        }
        break;
    case Command::Apply:
        invocation.file = positional.first();
        invocation.setClock = parser.isSet(setClock);
        invocation.noCheck = parser.isSet(noCheck);
        invocation.settings = parser.values(set);
        break;
    case Command::Verify:
        invocation.file = positional.first();
        invocation.settings = parser.values(set);
        break;
    case Command::Sheet:
        invocation.file = positional.first();
        invocation.output = parser.value(output);
        if (invocation.output.isEmpty())
            return usageError(
                QCoreApplication::translate("quorvex::cli", "sheet needs -o SHEET.pdf"),
                commandHelp);
        break;
    case Command::Send:
        invocation.body = positional.first();
        invocation.hashTerminator = parser.isSet(hash);
        if (parser.isSet(timeout)) {
            bool ok = false;
            invocation.sendTimeout = parser.value(timeout).toInt(&ok);
            if (!ok || invocation.sendTimeout < 1 || invocation.sendTimeout > 600000) {
                return usageError(
                    QCoreApplication::translate("quorvex::cli",
                                                "--timeout needs milliseconds from 1 to 600000"),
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

Invocation usageErrorOf(const QString &problem, const QString &helpCommand) {
    return usageError(problem, helpCommand);
}

} // namespace quorvex::cli
