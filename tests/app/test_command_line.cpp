// The program's command line: what each option does, and how the real program answers help,
// version and mistakes.
#include "app/command_line.h"
#include "support/test_registry.h"
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using quorvex::app::CommandLine;
using Outcome = CommandLine::Outcome;

// Checks the command line at three levels: argument lists are parsed in-process, the toolkit's
// options are filtered out of such lists, and the built program is run as a child process to see
// what it prints and returns. The tests are table driven: a function ending in _data adds columns
// and named rows, and Qt Test then runs the slot of the same name once per row. QFETCH finds a
// column by name and type, so both must agree between the two functions. Outcome is declared as a
// metatype because it travels through such a column.
Q_DECLARE_METATYPE(CommandLine::Outcome)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parses_data();
    void parses();
    void toolkitOptionsAreLeftToTheToolkit_data();
    void toolkitOptionsAreLeftToTheToolkit();
    void programAnswers_data();
    void programAnswers();
};

// Qt Test calls this once before the first test function, so the in-process tests run with the
// program's identity already set.
void TestCommandLine::initTestCase() {
    quorvex::app::setProgramIdentity();
}

// The first element of each list is the program's name, as in QCoreApplication::arguments(). The
// last column is a fragment of the expected text; the Run rows leave it empty, which makes no
// demand on the text.
void TestCommandLine::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("textHas");

    const QString setup = QStringLiteral("quorvex-setup");
    QTest::newRow("none") << QStringList{setup} << Outcome::Run << QString() << QString();
    QTest::newRow("--port device")
        << QStringList{setup, "--port", "ttyUSB0"} << Outcome::Run << "ttyUSB0" << QString();
    QTest::newRow("--port=path") << QStringList{setup, "--port=/dev/ttyUSB0"} << Outcome::Run
                                 << "/dev/ttyUSB0" << QString();
    // One dash must still give the long option. Read as bundled short options it would be p, o, r
    // and t, and COM3 would be left over as a stray argument.
    QTest::newRow("-port") << QStringList{setup, "-port", "COM3"} << Outcome::Run << "COM3"
                           << QString();
    QTest::newRow("--port path with blanks")
        << QStringList{setup, "--port", "/tmp/unit on desk.tty"} << Outcome::Run
        << "/tmp/unit on desk.tty" << QString();
    QTest::newRow("--help") << QStringList{setup, "--help"} << Outcome::Help << QString()
                            << "--port <NAME>";
    QTest::newRow("-h") << QStringList{setup, "-h"} << Outcome::Help << QString() << "--version";
    // Help wins over a valid port, and the expected port name is empty although COM2 was given.
    QTest::newRow("--help beside --port") << QStringList{setup, "--port", "COM2", "--help"}
                                          << Outcome::Help << QString() << "--port <NAME>";
    QTest::newRow("--version") << QStringList{setup, "--version"} << Outcome::Version << QString()
                               << "quorvex-setup " QUORVEX_VERSION "\n";
    QTest::newRow("-v") << QStringList{setup, "-v"} << Outcome::Version << QString()
                        << "quorvex-setup " QUORVEX_VERSION "\n";
    QTest::newRow("unknown option") << QStringList{setup, "--prot", "COM3"} << Outcome::Error
                                    << QString() << "Unknown option 'prot'";
    QTest::newRow("stray argument") << QStringList{setup, "COM3"} << Outcome::Error << QString()
                                    << "unexpected argument 'COM3'";
    // A name that is absent and a name that is present but empty are different mistakes: here the
    // option has no value at all, while in the next row it has one, of length zero, which must be
    // refused too.
    QTest::newRow("--port without a name")
        << QStringList{setup, "--port"} << Outcome::Error << QString() << "Missing value";
    QTest::newRow("--port with an empty name")
        << QStringList{setup, "--port", ""} << Outcome::Error << QString() << "port name";
}

void TestCommandLine::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);
    QFETCH(QString, portName);
    QFETCH(QString, textHas);

    const CommandLine line = quorvex::app::parseCommandLine(arguments);
    QCOMPARE(line.outcome, outcome);
    QCOMPARE(line.portName, portName);
    QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
    // Only a mistake gives 2; Run, Help and Version give 0.
    QCOMPARE(line.exitStatus(), outcome == Outcome::Error ? 2 : 0);
    if (outcome == Outcome::Error) // says how to find the right way
        QVERIFY(line.text.contains(QLatin1String("quorvex-setup --help")));
}

void TestCommandLine::toolkitOptionsAreLeftToTheToolkit_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("ours");
    const QString setup = QStringLiteral("quorvex-setup");
    QTest::newRow("none") << QStringList{setup} << QStringList{setup};
    QTest::newRow("ours only") << QStringList{setup, "--port", "COM2"}
                               << QStringList{setup, "--port", "COM2"};
    // Options that take a value must go together with it: dropping "-platform", "xcb", "--style"
    // and "fusion" leaves three of the seven elements. Were "fusion" to stay behind, the parser
    // would meet it as a stray argument.
    QTest::newRow("one dash and two, with values")
        << QStringList{setup, "-platform", "xcb", "--style", "fusion", "--port", "COM2"}
        << QStringList{setup, "--port", "COM2"};
    // Neither "-reverse" nor "--style=fusion" may swallow the element after it, so "-bogus"
    // survives and the parser can report it.
    QTest::newRow("flags and style=") << QStringList{setup, "-reverse", "--style=fusion", "-bogus"}
                                      << QStringList{setup, "-bogus"};
    // The word after --port is its value, whatever it looks like, so the filter has to know our
    // option as well as the toolkit's.
    QTest::newRow("a port named like an option stays")
        << QStringList{setup, "--port", "-style"} << QStringList{setup, "--port", "-style"};
    QTest::newRow("an option without its value is left for the parser")
        << QStringList{setup, "-platform"} << QStringList{setup, "-platform"};
}

void TestCommandLine::toolkitOptionsAreLeftToTheToolkit() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, ours);
    QCOMPARE(quorvex::app::withoutToolkitOptions(arguments), ours);
}

// These lists hold no program name, since QProcess supplies it. An empty stdoutHas demands that
// nothing is printed there, while an empty stderrHas checks nothing.
void TestCommandLine::programAnswers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // Help, version and mistakes are met in shells without a display (a terminal over ssh, a
    // packaging script): they must answer there, with the toolkit's own options left for it.
    QTest::newRow("--version") << QStringList{"--version"} << false << 0
                               << "quorvex-setup " QUORVEX_VERSION "\n"
                               << QString();
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "--port <NAME>" << QString();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << false << 2 << QString() << "Unknown option 'bogus'";
    QTest::newRow("stray argument") << QStringList{"--port", "COM2", "COM3"} << false << 2
                                    << QString() << "unexpected argument 'COM3'";
    QTest::newRow("--port without a name")
        << QStringList{"--port"} << false << 2 << QString() << "Missing value";
    QTest::newRow("Qt's option and a mistake")
        << QStringList{"-style", "fusion", "--bogus"} << false << 2 << QString() << "'bogus'";
    // Once the platform pair and the flag are taken out, COM3 is the only argument left to
    // complain about.
    QTest::newRow("Qt's platform and a stray argument")
        << QStringList{"--platform", "offscreen", "-reverse", "COM3"} << false << 2 << QString()
        << "unexpected argument 'COM3'";
    QTest::newRow("mistake with a display")
        << QStringList{"--bogus"} << true << 2 << QString() << "Unknown option 'bogus'";
}

void TestCommandLine::programAnswers() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDisplay);
    QFETCH(int, exitStatus);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    // Starts from the test's own environment, so whatever else the child needs to run is kept and
    // only the display settings differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Without a display (and no platform asked for), a program that opened its window would
    // abort here.
    if (withDisplay)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEX_SETUP_PROGRAM), arguments);
    // False if the program could not start or is still running after 20 seconds, as it would be
    // had it opened its window and waited for the user.
    QVERIFY(program.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Comes before the exit code, which means something only after a normal exit; an abort shows
    // up here as CrashExit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitStatus);
    // An empty string is contained in any output, so the check below would pass whatever was
    // printed; silence needs this comparison of its own.
    if (stdoutHas.isEmpty())
        QCOMPARE(out, QString());
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    // Without the multiline option "^" matches only at the very start of the output, hence the
    // "\n" alternative: the message may follow other lines on stderr, but must begin its own.
    if (exitStatus == 2) // a line of its own, named after the program, as Unix tools do
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\n)quorvex-setup: ")).match(err).hasMatch(),
                 qPrintable(err));
}

QUORVEX_TEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
