// The program's command line: --help, --version and --port NAME.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace quorvex::app {

namespace {

// The texts of the window's command line.
class CommandLineTexts {
    // Gives the free functions below a tr() without a QObject. The name in the macro is the
    // translation context, so changing it would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(quorvex::app::CommandLine)
};

} // namespace

namespace {
// Both values go into one arg() call, which substitutes in a single pass. A "%1" typed by the user
// and quoted in the problem therefore stays literal instead of being replaced by the next value.
QString usageError(const QString &problem) {
    const QString program = QCoreApplication::applicationName();
    return CommandLineTexts::tr("%1: %2\nTry '%1 --help' for more information.\n")
        .arg(program, problem);
}
} // namespace

// One pass that copies what it does not recognise, in order. For example, "quorvex-setup -platform
// offscreen --port COM1" becomes "quorvex-setup --port COM1".
QStringList withoutToolkitOptions(const QStringList &arguments) {
    // As QGuiApplication and QApplication read them: one dash or two, the value in the next
    // argument; -style and -stylesheet also as -style=NAME.
    static const QStringList valued{"platform",        "platformpluginpath",
                                    "platformtheme",   "plugin",
                                    "qwindowgeometry", "geometry",
                                    "qwindowtitle",    "title",
                                    "qwindowicon",     "icon",
                                    "session",         "display",
                                    "style",           "stylesheet"};
    static const QStringList flags{"reverse", "widgetcount", "nograb",
                                   "dograb",  "sync",        "testability"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The first argument is the program's name, which the parser expects in front, so it is
        // kept whatever it looks like.
        if (i == 0 || !argument.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // These carry their value after "=" in the same argument, or have none, so the next
        // argument must not be skipped.
        if (flags.contains(name) || name.startsWith(QLatin1String("style=")) ||
            name.startsWith(QLatin1String("stylesheet=")) ||
            name.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        // A valued option at the very end has nothing to skip. It falls through and is kept, so
        // the parser reports it as a mistake.
        if (valued.contains(name) && i + 1 < arguments.size()) {
            ++i; // its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

// Has to run before parseCommandLine(), whose texts read the name and version back. Without it
// applicationName() falls back to the name of the executable.
void setProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("quorvex-setup"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
}

// Uses parse() instead of process(), which would print and exit by itself; here the caller acts on
// the outcome. The order of the checks decides between options: a parse error wins over --help,
// and "--help --version" gives Help.
CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    // "-port" reads as "--port", and a mistyped "-prot" is named whole in the error.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        CommandLineTexts::tr("Sets up a Quorvex GSM alarm and telemetry unit over a serial line."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        CommandLineTexts::tr("Start with NAME in \"COM:\" (COM1 to COM5, a device such as ttyUSB0, "
                             "or a path); press Connect to open it."),
        CommandLineTexts::tr("NAME"));
    parser.addOption(port);

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.outcome = CommandLine::Outcome::Error;
        line.text = usageError(parser.errorText());
        return line;
    }
    if (parser.isSet(help)) {
        line.outcome = CommandLine::Outcome::Help;
        line.text = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.outcome = CommandLine::Outcome::Version;
        line.text = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion());
        return line;
    }
    // The program takes no bare arguments, so "quorvex-setup COM1" is refused and the first such
    // argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        line.outcome = CommandLine::Outcome::Error;
        line.text = usageError(CommandLineTexts::tr("unexpected argument '%1'")
                                   .arg(parser.positionalArguments().first()));
        return line;
    }
    if (parser.isSet(port)) {
        // When --port is given more than once, value() returns the last one: "--port COM1 --port
        // COM2" starts with COM2.
        line.portName = parser.value(port);
        // An empty portName already means that the option was not given, so "--port=" has to
        // become an error here or it would pass unnoticed.
        if (line.portName.isEmpty()) {
            line.outcome = CommandLine::Outcome::Error;
            line.text = usageError(CommandLineTexts::tr("--port needs a port name"));
        }
    }
    return line;
}

} // namespace quorvex::app
