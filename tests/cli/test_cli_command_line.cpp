// quorvex's command line: what each command takes, and how the program answers help, version,
// mistakes and a port it cannot open, before any unit is involved.
#include "cli/command_line.h"
#include "quorvex_process.h"
#include "support/test_registry.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using quorvex::cli::Command;
using quorvex::cli::Invocation;
using Outcome = Invocation::Outcome;
using clitest::runQuorvex;

// Checks the command line at two levels. The parsing tests call parseCommandLine in-process and
// look at the Invocation it returns, while the later ones run the built program or list the
// libraries it loads. Most tests are table-driven: a _data slot fills the rows and its namesake
// runs once for each. The files that programAnswers_data names by path are prepared once in
// initTestCase, which Qt Test runs before every other slot. Outcome and Command are declared as
// metatypes here so that they can be column types.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Command)

class TestCliCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parses_data();
    void parses();
    void refusesWhatItCannotFollow_data();
    void refusesWhatItCannotFollow();
    void programAnswers_data();
    void programAnswers();
    void needsNoDesktopLibrary();

private:
    // Removed with its contents when the test object is destroyed, so paths built from it hold for
    // the whole run.
    QTemporaryDir m_dir;
    // A profile whose third line holds a value that quorvex rejects.
    QString m_badProfile;
    // An existing empty file, given to quorvex where a port belongs.
    QString m_plainFile;
};

// A QVERIFY that fails in here makes Qt Test skip the remaining tests, so none of them runs
// without its files.
void TestCliCommandLine::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_badProfile = m_dir.filePath(QStringLiteral("site.profile"));
    QFile bad(m_badProfile);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("quorvex-profile 1\nstation = 017\ncontrolCentre1.uploadPeriod = 3hours\n");
    // Closing flushes the buffered text, which quorvex reads later from another process.
    bad.close();
    m_plainFile = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile plain(m_plainFile);
    // Opening for writing is enough to create the file; nothing is written to it.
    QVERIFY(plain.open(QIODevice::WriteOnly));
}

// A row states the whole expected result: port, file and body are compared exactly, textHas only
// as a part of the text. For rows whose outcome is Error, the command, port, file and body columns
// are fillers that parses() never reaches.
void TestCliCommandLine::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("textHas");

    const QString q = QStringLiteral("quorvex");
    // Under port, file or body this demands an empty value; under textHas it demands nothing,
    // since every string contains the empty one.
    const QString none;
    QTest::newRow("ports") << QStringList{q, "ports"} << Outcome::Run << Command::Ports << none
                           << none << none << none;
    QTest::newRow("read to stdout") << QStringList{q, "read", "--port", "COM3"} << Outcome::Run
                                    << Command::Read << "COM3" << none << none << none;
    QTest::newRow("read -o") << QStringList{q, "read", "--port=/dev/ttyUSB0", "-o", "u.profile"}
                             << Outcome::Run << Command::Read << "/dev/ttyUSB0"
                             << "u.profile" << none << none;
    // "-" comes back as an empty file, the same result as leaving -o out, so standard output has a
    // single form in the Invocation.
    QTest::newRow("read -o - is stdout")
        << QStringList{q, "read", "--port", "ttyUSB0", "-o", "-"} << Outcome::Run << Command::Read
        << "ttyUSB0" << none << none << none;
    QTest::newRow("apply, options after the file")
        << QStringList{q, "apply", "site.profile", "--port", "ttyUSB1", "--set-clock"}
        << Outcome::Run << Command::Apply << "ttyUSB1"
        << "site.profile" << none << none;
    QTest::newRow("verify") << QStringList{q, "verify", "--port", "COM1", "site.profile"}
                            << Outcome::Run << Command::Verify << "COM1"
                            << "site.profile" << none << none;
    // The body is compared as Unicode text, before any conversion to the unit's encoding, and
    // --hash leaves it untouched: no "#%" is appended at this stage.
    QTest::newRow("send with a GBK body")
        << QStringList{q, "send", "--port", "COM2", "--hash", "ALM1TEXT:门磁报警"} << Outcome::Run
        << Command::Send << "COM2" << none << "ALM1TEXT:门磁报警" << none;
    // With no command typed, command still reads Ports, so it means something only together with
    // the outcome. The next row shows that a typed command is kept beside Help.
    QTest::newRow("--help") << QStringList{q, "--help"} << Outcome::Help << Command::Ports << none
                            << none << none << "verify --port P... FILE";
    QTest::newRow("help of a command") << QStringList{q, "read", "--help"} << Outcome::Help
                                       << Command::Read << none << none << none << "--output";
    // A mistake wins over help: -h is valid here, but --port has no value, so the outcome is Error
    // and not Help.
    QTest::newRow("--help beside a mistake")
        << QStringList{q, "send", "-h", "--port"} << Outcome::Error << Command::Ports << none
        << none << none << "Missing value";
    QTest::newRow("--version") << QStringList{q, "--version"} << Outcome::Version << Command::Ports
                               << none << none << none << "quorvex " QUORVEX_VERSION "\n";
}

void TestCliCommandLine::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);
    QFETCH(Command, command);
    QFETCH(QString, port);
    QFETCH(QString, file);
    QFETCH(QString, body);
    QFETCH(QString, textHas);

    const Invocation invocation = quorvex::cli::parseCommandLine(arguments);
    QCOMPARE(invocation.outcome, outcome);
    // Checked before the early return below, so that error rows have their message tested too.
    QVERIFY2(invocation.text.contains(textHas), qPrintable(invocation.text));
    if (outcome == Outcome::Error)
        return;
    QCOMPARE(invocation.command, command);
    QCOMPARE(invocation.port, port);
    QCOMPARE(invocation.file, file);
    QCOMPARE(invocation.body, body);
    // Help and Version count as success, just as Run does at this point.
    QCOMPARE(invocation.exitStatus(), 0);
}

// Arguments are given without the program name, which the test puts in front; the empty list of
// the first row thus becomes a bare "quorvex".
void TestCliCommandLine::refusesWhatItCannotFollow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
    QTest::newRow("option before the command") << QStringList{"--port", "COM1", "read"}
                                               << "a command comes first, not the option '--port'";
    QTest::newRow("read without --port") << QStringList{"read"} << "--port P is needed";
    QTest::newRow("--port without a name") << QStringList{"read", "--port"} << "Missing value";
    // An empty name is treated as if --port had not been given, unlike the row above, where the
    // option is last and its value is missing altogether.
    QTest::newRow("--port with an empty name")
        << QStringList{"read", "--port", ""} << "--port P is needed";
    QTest::newRow("another command's option")
        << QStringList{"read", "--port", "COM1", "--set-clock"} << "Unknown option 'set-clock'";
    QTest::newRow("ports takes no port")
        << QStringList{"ports", "--port", "COM1"} << "Unknown option 'port'";
    QTest::newRow("apply without a file")
        << QStringList{"apply", "--port", "COM1"} << "apply needs a profile FILE";
    QTest::newRow("verify with two files")
        << QStringList{"verify", "--port", "COM1", "a.profile", "b.profile"}
        << "unexpected argument 'b.profile'";
    QTest::newRow("send without a body")
        << QStringList{"send", "--port", "COM1"} << "send needs a command body";
    // Only the option's name is expected, so the wording around it may change freely.
    QTest::newRow("send with a timeout of 0")
        << QStringList{"send", "--port", "COM1", "STATUS", "--timeout", "0"} << "--timeout";
    QTest::newRow("a plan that skips its check")
        << QStringList{"apply", "--port", "COM1", "--dry-run", "--no-check", "a.profile"}
        << "give no --no-check with it";
    QTest::newRow("verify has no plan")
        << QStringList{"verify", "--port", "COM1", "--plan", "a.profile"}
        << "Unknown option 'plan'";
    QTest::newRow("send is never quiet")
        << QStringList{"send", "--port", "COM1", "--quiet", "STATUS"} << "Unknown option 'quiet'";
    // An empty name is refused and not taken as standard output, which is asked for by "-" or by
    // leaving -o out.
    QTest::newRow("-o with an empty name")
        << QStringList{"read", "--port", "COM1", "-o", ""} << "--output needs a file";
    // The secret itself is never repeated, also not in the message that refuses it.
    QTest::newRow("password as an argument")
        << QStringList{"read", "--port", "COM1", "--password", "k7q2"} << "--password-file FILE";
    // The joined form needs its own row because the secret is then part of the option's own
    // argument, which a message quoting that argument would repeat.
    QTest::newRow("password=value as an argument")
        << QStringList{"send", "--port", "COM1", "--password=k7q2", "STATUS"}
        << "--password-file FILE";
}

void TestCliCommandLine::refusesWhatItCannotFollow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    const Invocation invocation =
        quorvex::cli::parseCommandLine(QStringList{QStringLiteral("quorvex")} + arguments);
    QCOMPARE(invocation.outcome, Outcome::Error);
    QCOMPARE(invocation.exitStatus(), 2);
    QVERIFY2(invocation.text.startsWith(QLatin1String("quorvex: ")), qPrintable(invocation.text));
    QVERIFY2(invocation.text.contains(problem), qPrintable(invocation.text));
    // The match starts at "--help'", so it holds whether or not the hint names a command before
    // it.
    QVERIFY2(invocation.text.contains(QLatin1String("--help' for more information")),
             qPrintable(invocation.text));
    // Runs for every row but tells something only for the two password rows; their secret and this
    // literal must be changed together.
    QVERIFY2(!invocation.text.contains(QLatin1String("k7q2")), qPrintable(invocation.text));
}

// Status 2 stands for input that is refused, 3 for a port that does not open. Rows that name
// /nonexistent/ttyQ and still expect 2 therefore show that the other mistake is reported ahead of
// the port's failure.
void TestCliCommandLine::programAnswers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QStringList>("errHas");

    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("quorvex " QUORVEX_VERSION "\n") << QStringList{};
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray()
                                << QStringList{"no command given"};
    QTest::newRow("missing --port") << QStringList{"verify", "site.profile"} << 2 << QByteArray()
                                    << QStringList{"--port P is needed"};
    QTest::newRow("profile that is none")
        << QStringList{"apply", "--port", "/nonexistent/ttyQ", m_badProfile} << 2 << QByteArray()
        << QStringList{"site.profile, line 3: \"controlCentre1.uploadPeriod\" is \"3hours\""};
    QTest::newRow("missing profile")
        << QStringList{"verify", "--port", "/nonexistent/ttyQ", m_dir.filePath("gone.profile")} << 2
        << QByteArray() << QStringList{"gone.profile"};
    QTest::newRow("password file that is missing")
        << QStringList{"read", "--port", "/nonexistent/ttyQ", "--password-file",
                       m_dir.filePath("gone.password")}
        << 2 << QByteArray() << QStringList{"--password-file " + m_dir.filePath("gone.password")};
    // The missing folder must be reported ahead of the missing port; otherwise a whole read could
    // be done before it turned out that it cannot be saved.
    QTest::newRow("profile into a folder that does not exist")
        << QStringList{"read", "--port", "/nonexistent/ttyQ", "-o", "/nonexistent/u.profile"} << 2
        << QByteArray() << QStringList{"the folder /nonexistent does not exist"};
    QTest::newRow("body that would end the frame early")
        << QStringList{"send", "--port", "/nonexistent/ttyQ", "STATUS%PWD:qbxt,PARAMETER&"} << 2
        << QByteArray() << QStringList{"The command body holds '%', which ends a frame"};
    QTest::newRow("body with a line break")
        << QStringList{"send", "--port", "/nonexistent/ttyQ", "STATUS\nRESET"} << 2 << QByteArray()
        << QStringList{"The command body holds the control character \\u000a"};
    // The window's message for a failed open, then the device, the cause and the fix.
    QTest::newRow("port that does not exist")
        << QStringList{"read", "--port", "/nonexistent/ttyQ"} << 3 << QByteArray()
        << QStringList{"quorvex: Error opening serial port.\n", "Device tried: /nonexistent/ttyQ",
                       "There is no device /nonexistent/ttyQ"};
    // This path exists, so the cause given differs from the row above, though the status and the
    // first line are the same.
    QTest::newRow("port that is an ordinary file")
        << QStringList{"send", "--port", m_plainFile, "STATUS"} << 3 << QByteArray()
        << QStringList{"quorvex: Error opening serial port.\n", "is an ordinary file"};
}

void TestCliCommandLine::programAnswers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QStringList, errHas);

    const clitest::QuorvexOutcome outcome = runQuorvex(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    // Compared whole: for failing rows the expected value is empty, so an error message that
    // strays to standard output fails the test.
    QCOMPARE(outcome.out, out);
    const QString err = QString::fromUtf8(outcome.err);
    for (const QString &part : errHas)
        QVERIFY2(err.contains(part), qPrintable(err));
    // An empty list means silence: standard error must then hold nothing at all, not merely lack
    // some text.
    if (errHas.isEmpty())
        QCOMPARE(err, QString());
}

// Scripts run quorvex on machines without a desktop: no widget or GUI library may creep in through
// a library it links.
void TestCliCommandLine::needsNoDesktopLibrary() {
    // ldd also lists the libraries that the linked libraries pull in, which is how an indirect
    // dependency shows up.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(QUORVEX_PROGRAM)});
    QVERIFY(ldd.waitForFinished(10000));
    const QByteArray libraries = ldd.readAllStandardOutput();
    // These two must be present, which proves that ldd really listed the program; with empty
    // output the absence checks below would pass without testing anything.
    QVERIFY2(libraries.contains("libQt6Core.so"), libraries.constData());
    QVERIFY2(libraries.contains("libQt6SerialPort.so"), libraries.constData());
    // Names are matched as parts of the output, without version suffixes, so "libX11" also catches
    // libX11-xcb.
    for (const char *desktop : {"libQt6Gui.so", "libQt6Widgets.so", "libX11", "libGL"})
        QVERIFY2(!libraries.contains(desktop), libraries.constData());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliCommandLine)
#include "test_cli_command_line.moc"
