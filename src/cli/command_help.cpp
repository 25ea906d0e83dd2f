// quorvex's help: the whole, and each command's with its options.
#include "cli/command_info.h"

#include "cli/output.h"
#include "cli/register_command_line.h"
#include "cli/texts.h"
#include "cli/units_file.h"
#include <QCoreApplication>

namespace quorvex::cli {

namespace {

// Paragraphs of the help, wrapped for an 80-column terminal (a Chinese character takes two).
QString passwordHelp() {
    // Ends with an empty line, as portHelp() does, so that the block helpText() appends next
    // stands apart. The exit status texts close the help and end with a plain line end.
    return Texts::tr(
        "The access password comes from --password-file FILE (its first line), else from\n"
        "a prompt when stdin is a terminal, else from the keyring entry quorvex-setup\n"
        "remembers, else the unit's factory password. It is never taken on the command\n"
        "line, where the process list would show it, and never printed.\n\n");
}

QString portHelp() {
    return Texts::tr(
        "P is COM1 to COM5 (/dev/ttyS0 to /dev/ttyS4), a device name such as ttyUSB0, a\n"
        "path such as /dev/serial/by-id/usb-... or ./unit.tty, or a file of the current\n"
        "folder (s0.tty when ./s0.tty exists). The port opens before the password is asked.\n\n");
}

// The text cut into lines of at most width terminal columns (a Chinese character takes two),
// each line cut after a space or a Chinese comma where it can be.
QString wrapped(const QString &text, int width) {
    // Fills line one character at a time and cuts it as soon as it is wider than width. With width
    // 5, "ab cdef" grows to "ab cde", is cut after the space, and comes out as "ab" and "cdef".
    QString out;
    QString line;
    // The index just after the last break character, so a left() of that length keeps the comma on
    // the line it ends.
    qsizetype breakAt = -1; // in line: where it may be cut
    for (const QChar c : text) {
        line += c;
        if (c == u' ' || c == u'\u3001' || c == u'\uff0c')
            breakAt = line.size();
        if (terminalColumns(line) <= width)
            continue;
        // Without a break place, every character but the last one is put out, and the one that
        // made the line too wide starts the next. A space that is itself the overflow makes cut
        // the whole line, and trimmed() then drops it.
        const qsizetype cut = breakAt > 0 ? breakAt : line.size() - 1;
        out += line.left(cut).trimmed() + u'\n';
        line = line.mid(cut);
        // The index belonged to the line just cut. It was the last break place there, so the part
        // carried over holds none.
        breakAt = -1;
    }
    // What is left has not been put out yet. An empty text therefore still gives one line end.
    return out + line.trimmed() + u'\n';
}

// The names a units file's columns may have, in the operator's language.
QString unitsColumnsHelp() {
    // The separator is translated too, so a language may use its own. wrapped() cuts after a
    // space, U+3001 or U+FF0C, so a separator holding none of these would leave the list to be cut
    // inside names.
    const QString names = columnNamesForHelp().join(Texts::tr(", "));
    // The names go in before the wrapping, since their length decides where the lines break. The
    // added line end leaves an empty line before the port help.
    return wrapped(
               Texts::tr("A column of UNITS.csv may be named by its key or as the window names the "
                         "setting, in English or in Chinese: %1, and so on for every setting.")
                   .arg(names),
               78) +
           u'\n';
}

QString exitHelp() {
    return Texts::tr(
        "Exit status: 0 done; 1 settings differ (verify), the unit does not hold what\n"
        "was sent (apply), or the unit did not answer, refused, or gave a reply that\n"
        "could not be read whole; 2 usage error; 3 the port could not be opened or\n"
        "went away. With --json an error is printed on stdout too, as\n"
        "{\"error\": {\"code\": STATUS, \"message\": TEXT}}, TEXT the whole message.\n"
        "With several ports a closing line for each unit gives its cause.\n");
}

// Takes the place of exitHelp() for the sheet command, which opens no port and compares no
// settings, so status 3 and the unit's causes do not apply.
QString sheetExitHelp() {
    return Texts::tr(
        "Exit status: 0 the sheet was written; 1 it could not be written (a full disk);\n"
        "2 usage error (a profile file that is not one, a folder that does not exist).\n");
}

// Lists a command's own options first, then those shared by groups of commands, and --help last.
// The conditions repeat those by which parseCommandLine() adds options to its parser, so an option
// added or moved there needs the same change here.
QString optionLines(Command command) {
    QString lines;
    // The option, then its text; the text's further lines under its first.
    const auto line = [&lines](const char *option, const QString &text) {
        const QStringList texts = text.split(u'\n');
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // The width of -24 pads the option on its right, so each text starts after 2 + 24
            // columns. A further line gets an empty option and so the same indent; an option
            // longer than 24 characters would not be cut but would push its text right.
            lines += QStringLiteral("  %1%2\n")
                         .arg(i == 0 ? QLatin1String(option) : QLatin1String(), -24)
                         .arg(texts[i]);
        }
    };
    // There is no default, so a compiler that warns of unhandled enum values points here when a
    // Command is added.
    switch (command) {
    case Command::Ports:
        line("--json", Texts::tr("One JSON array of objects instead of lines."));
        break;
    case Command::Read:
        line("-o, --output FILE",
             Texts::tr("Write the profile to FILE (saved whole or not at all);\n"
                       "with several ports FILE is a folder: PORT.profile in it."));
        line("--json", Texts::tr("Print the settings as one JSON object on stdout, key "
                                 "by key."));
        break;
    case Command::Apply:
        line("--set KEY=VALUE", Texts::tr("Send VALUE for the setting KEY instead of the file's\n"
                                          "(station=018, clock=now, any key of a profile)."));
        line("--set-clock", Texts::tr("Also set the unit's clock to this computer's time."));
        line("--no-check", Texts::tr("Do not read the unit afterwards: "
                                     "\"sent, not checked\"."));
        line("--plan, --dry-run",
             Texts::tr("Send nothing: read each unit and print what would change,\n"
                       "each setting's value on the unit → the profile's. Status 0\n"
                       "when no unit would change, 1 when one would."));
        break;
    case Command::Send:
        line("--hash", Texts::tr("End the frame with \"#%\" (numbers and "
                                 "texts) instead of \"%\"."));
        line("--timeout MS", Texts::tr("Wait MS milliseconds for the answer "
                                       "to begin (default 2000)."));
        break;
    case Command::Sheet:
        line("-o, --output SHEET.pdf",
             Texts::tr("Write the sheet to SHEET.pdf (saved whole or not at all):\n"
                       "one A4 page, two when the alarm texts are long."));
        break;
    case Command::Verify:
        line("--set KEY=VALUE", Texts::tr("Compare with VALUE for the setting KEY instead of the\n"
                                          "file's, as apply --set sent it."));
        line("--json", Texts::tr("Print the differences as one JSON object on stdout."));
        break;
    // Nothing is listed here for these; registerOptionLines() below is called for them as for
    // every command.
    case Command::History:
    case Command::Units:
    case Command::Sync:
        break;
    }
    if (command == Command::Apply || command == Command::Verify) {
        line("--units UNITS.csv",
             Texts::tr("The units of a batch, in place of --port: a header row\n"
                       "naming \"port\" and profile keys (or \"clock\"), then one\n"
                       "row a unit, its values in place of the profile's."));
        line("--report REPORT",
             Texts::tr("A row a unit as each one ends, synced to the disk:\n"
                       "REPORT.csv or REPORT.jsonl, REPORT.xlsx (a new workbook,\n"
                       "not resumed from), or - for stdout (JSON lines alone)."));
        line("--resume REPORT", Texts::tr("Run only the units REPORT does not say hold the same\n"
                                          "profile and values; the report goes on in REPORT."));
    }
    // The same three commands as manyUnits in parseCommandLine(), which lets them take more than
    // one --port.
    if (command == Command::Read || command == Command::Apply || command == Command::Verify) {
        line("--timed", Texts::tr("Keep the window's timed pace, for a unit that needs it."));
        line("--port P", Texts::tr("The serial port the unit is on; "
                                   "several run side by side."));
        line("--jobs N", Texts::tr("Run at most N units at a time; the others wait their\n"
                                   "turn (by default as many as the open-file limit lets\n"
                                   "run, up to 256)."));
        line("--quiet", Texts::tr("Print only the closing line of each unit (and, on a\n"
                                  "terminal, the line each running unit shows)."));
    } else if (talksToUnit(command)) {
        line("--port P", Texts::tr("The serial port the unit is on."));
    }
    if (talksToUnit(command))
        line("--password-file FILE", Texts::tr("The access password on the first line of FILE."));
    // Gets the lambda itself, so the lines it writes line up with the ones above.
    registerOptionLines(command, line);
    line("-h, --help", Texts::tr("Print this help."));
    return lines;
}

} // namespace

QString helpText() {
    QString text =
        QStringLiteral("%1\n%2\n\n%3\n")
            .arg(Texts::tr("Usage: quorvex %1").arg(QLatin1String("COMMAND [OPTIONS]")),
                 Texts::tr("Reads, sets and checks a Quorvex GSM alarm and telemetry "
                           "unit over a serial\nline, for scripts and batches of units."),
                 Texts::tr("Commands:"));
    // The table is constexpr and keeps the source text of each summary. It is translated here at
    // each call, so the help follows the translator installed by then.
    for (const CommandInfo &info : Commands) {
        // The summary's lines indented under the synopsis.
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QLatin1String(info.synopsis),
                         Texts::tr(info.summary).replace(u'\n', QStringLiteral("\n      ")));
    }
    text += u'\n' + Texts::tr("Every command takes --help. quorvex --version prints the version.") +
            QStringLiteral("\n\n");
    // std::nullopt stands for no single command; helpText(Command) passes its own instead.
    text += portHelp() + passwordHelp() + registerHelp(std::nullopt) + exitHelp();
    return text;
}

QString helpText(Command command) {
    const CommandInfo &info = infoOf(command);
    QString text = QStringLiteral("%1\n%2\n\n%3\n")
                       .arg(Texts::tr("Usage: quorvex %1").arg(QLatin1String(info.synopsis)),
                            Texts::tr(info.summary), Texts::tr("Options:"));
    text += optionLines(command);
    text += u'\n';
    // Returns before the shared blocks, so the help of these commands ends with what
    // registerHelp() gives and has no port, password or exit status text from here.
    if (asksRegister(command))
        return text + registerHelp(command);
    if (command == Command::Apply || command == Command::Verify)
        text += unitsColumnsHelp();
    if (talksToUnit(command))
        text += portHelp() + passwordHelp();
    // The + binds tighter than ?:, so sheet gets its own exit text alone, and every other command
    // that comes this far gets the register text followed by exitHelp().
    text += command == Command::Sheet ? sheetExitHelp() : registerHelp(command) + exitHelp();
    return text;
}

// helpCommand is the program with or without a command: "quorvex apply" gives "Try 'quorvex apply
// --help' for more information."
QString tryHelp(const QString &helpCommand) {
    return Texts::tr("Try '%1 --help' for more information.").arg(helpCommand);
}

} // namespace quorvex::cli
