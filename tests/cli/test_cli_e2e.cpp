// quorvex against simulated units, each a quorvex-sim program on its own pseudo-terminal: a unit
// read into a profile, the profile applied to a second unit and verified there, the differences a
// verify names, units that stay silent or refuse the access password, the password's ways in,
// and the ports. The runs that take a whole read-back start together in initTestCase.
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "quorvex_process.h"
#include "replies/decoders.h"
#include "support/full_folder.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <memory>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using clitest::QuorvexOutcome;
using clitest::QuorvexRun;
using clitest::runQuorvex;
using clitest::send;
using support::SimUnit;

// An access password of the tests' own, to look for in the process list and every output.
const QByteArray Secret = "z9v4";

// A simulated unit and the quorvex run that works on it.
struct UnitRun {
    std::unique_ptr<SimUnit> unit;
    std::unique_ptr<QuorvexRun> run;
    QString file;      // the profile the run writes or reads
    int terminal = -1; // master end of the terminal the run's stderr goes to, or -1
};

// What the window shows for a unit fresh from the factory, with an SMS text that no read-back
// reads.
QByteArray bytesOfFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quorvex::profile::Profile factoryProfile() {
    quorvex::profile::Profile profile = quorvex::profile::startProfile();
    profile.apply(quorvex::replies::decodeParameter1(support::FactoryParameter1).writes);
    profile.apply(quorvex::replies::decodeParameter2(support::FactoryParameter2).writes);
    profile.apply(quorvex::replies::decodeParameter3(support::FactoryParameter3).writes);
    profile.setAlarmText(0, QStringLiteral("门磁报警 door"));
    return profile;
}

QStringList filesIn(const QString &dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

QByteArray commandLineOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything the terminal's master end holds now.
QByteArray drainTerminal(int master) {
    QByteArray out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    return out;
}

// A terminal in its ordinary settings (echo on), as an operator's shell has it.
bool openTerminal(int *master, QString *slavePath) {
    int slave = -1;
    char name[256] = {};
    if (::openpty(master, &slave, name, nullptr, nullptr) != 0)
        return false;
    ::close(slave); // the program opens it by name
    ::fcntl(*master, F_SETFL, ::fcntl(*master, F_GETFL) | O_NONBLOCK);
    *slavePath = QString::fromLocal8Bit(name);
    return true;
}

QString silentRow(int parameter) {
    return QStringLiteral("silent PARAMETER%1").arg(parameter);
}

class TestCliE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sendPrintsTheUnitsReply_data();
    void sendPrintsTheUnitsReply();
    void alarmTextTravelsInTheUnitsCodePage();
    void passwordFileStaysSecret_data();
    void passwordFileStaysSecret();
    void promptTakesThePasswordWithoutEcho();
    void relativePathIsTheShells();
    void heldPortEndsWithItsCause();
    void stopSignalClosesThePortAndWritesNothing();
    void portsListTheSimulatedUnitsLink();
    void wrongAccessPasswordIsNamed();
    void saveToFullFileSystemKeepsTheOldProfile();
    void silentUnitLeavesNoProfile_data();
    void silentUnitLeavesNoProfile();
    void conversionErrorNamesItsRequestAndKeepsTheOldFile();
    void garbledMarkerFailsVerify();
    void garbledMarkerLeavesNoProfile();
    void verifyNamesExactlyTheSettingsThatDiffer();
    void readApplyVerifyRoundTrip();
    void readPrintsJsonAndSaysWhereItSaved();
    void verifyPrintsTheDifferencesAsJson();
    void errorsAsJson_data();
    void errorsAsJson();
    void applyRefusesBlankSettings();

private:
    UnitRun &started(const QString &name);
    QString writePasswordFile(const QString &name, QFileDevice::Permissions permissions);

    QTemporaryDir m_dir;
    FullFolder m_full; // a full file system for a read's -o
    QByteArray m_oldProfile;
    QByteArray m_keptProfile; // in the -o file of the read that fails on a conversion error
    std::map<QString, UnitRun> m_runs;
};

} // namespace

void TestCliE2e::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Each read starts at once on a unit that is ready for it.
    const auto read = [this](const QString &name, std::unique_ptr<SimUnit> unit) {
        QVERIFY2(!unit->path().isEmpty(), qPrintable(name));
        UnitRun &entry = m_runs[name];
        entry.unit = std::move(unit);
        const QString dir = m_dir.filePath(name);
        QVERIFY(QDir().mkpath(dir));
        entry.file = dir + QStringLiteral("/unit.profile");
        entry.run = std::make_unique<QuorvexRun>(
            QStringList{"read", "--port", entry.unit->link(), "-o", entry.file});
    };
    // Settings given to units through quorvex send, each unit's in order, the units side by side
    // (each send waits out the quiet after the unit's answer).
    struct Setting {
        const SimUnit *unit;
        QString body;
        QStringList options;
    };
    const auto sendOk = [](const QList<Setting> &settings) {
        QList<Setting> left = settings;
        while (!left.isEmpty()) {
            std::vector<std::pair<Setting, std::unique_ptr<QuorvexRun>>> round;
            QList<const SimUnit *> busy;
            for (qsizetype i = 0; i < left.size();) {
                if (busy.contains(left[i].unit)) {
                    ++i;
                    continue;
                }
                const Setting setting = left.takeAt(i);
                busy << setting.unit;
                round.emplace_back(setting,
                                   std::make_unique<QuorvexRun>(
                                       QStringList{"send", "--port", setting.unit->link()} +
                                       setting.options + QStringList{setting.body}));
            }
            for (auto &[setting, run] : round) {
                const QuorvexOutcome outcome = run->finish();
                QVERIFY2(outcome.exitCode == 0 && outcome.out.endsWith(" OK\n"),
                         qPrintable(setting.body + ": " + outcome.out + outcome.err));
            }
        }
    };

    // Units that stop the read-back early or refuse it.
    for (int parameter = 1; parameter <= 3; ++parameter) {
        read(silentRow(parameter), std::make_unique<SimUnit>(QStringList{
                                       "--silent", QStringLiteral("PARAMETER%1").arg(parameter)}));
    }
    read(QStringLiteral("wrong password"),
         std::make_unique<SimUnit>(QStringList{"--password", "k7q2"}));

    // A read whose -o replaces a profile on a file system that is full by then.
    if (m_full.isValid()) {
        UnitRun &full = m_runs["full"];
        full.unit = std::make_unique<SimUnit>();
        full.file = m_full.filePath(QStringLiteral("site.profile"));
        QCOMPARE(quorvex::profile::saveProfile(full.file, factoryProfile()), std::nullopt);
        QFile old(full.file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        m_oldProfile = old.readAll();
        QVERIFY(m_full.fill());
        full.run = std::make_unique<QuorvexRun>(
            QStringList{"read", "--port", full.unit->link(), "-o", full.file});
    }

    // A unit with settings of its own, set through quorvex send, read into a profile.
    auto own = std::make_unique<SimUnit>();
    // A unit whose PARAMETER2 reply has a letter where a digit belongs; its relay 3 delay, which
    // only PARAMETER3 reports, differs from the factory's.
    QByteArray broken = support::FactoryParameter2;
    broken.replace("VL:11.5,R:11,", "VL:11.5,R:1x,");
    auto faulty = std::make_unique<SimUnit>(
        QStringList{"--answer", "PARAMETER2=" + QString::fromLatin1(broken)});
    // A unit fresh from the factory but for two settings, verified against the factory profile,
    // with its progress on a terminal.
    UnitRun &verify = m_runs["verify"];
    verify.unit = std::make_unique<SimUnit>();
    // The same units for --json: one read into a file with stderr on a terminal, one verified.
    UnitRun &jsonRead = m_runs["json read"];
    jsonRead.unit = std::make_unique<SimUnit>();
    UnitRun &jsonVerify = m_runs["json verify"];
    jsonVerify.unit = std::make_unique<SimUnit>();
    sendOk({{own.get(), "SN:123", {}},
            {own.get(), "OUT2DLAY:0042", {}},
            {own.get(), "CTR1:13800138000,07", {"--hash"}},
            {own.get(), "ALMLEVEL3:2,01,1230,101", {}},
            {faulty.get(), "OUT3DLAY:0033", {}},
            {verify.unit.get(), "SN:042", {}},
            {verify.unit.get(), "OUT1DLAY:0099", {}},
            {jsonRead.unit.get(), "SN:077", {}},
            {jsonVerify.unit.get(), "SN:042", {}}});
    if (QTest::currentTestFailed())
        return;

    read(QStringLiteral("read"), std::move(own));
    // A good profile is in the read's -o file already.
    const QString kept = m_dir.filePath(QStringLiteral("conversion/unit.profile"));
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    QCOMPARE(quorvex::profile::saveProfile(kept, factoryProfile()), std::nullopt);
    m_keptProfile = bytesOfFile(kept);
    read(QStringLiteral("conversion"), std::move(faulty));

    verify.file = m_dir.filePath(QStringLiteral("factory.profile"));
    QCOMPARE(quorvex::profile::saveProfile(verify.file, factoryProfile()), std::nullopt);
    QString terminal;
    QVERIFY(openTerminal(&verify.terminal, &terminal));
    verify.run = std::make_unique<QuorvexRun>(
        QStringList{"verify", "--port", verify.unit->link(), verify.file},
        QuorvexRun::withoutKeyring(),
        [terminal](QProcess &process) { process.setStandardErrorFile(terminal); });

    // Units holding alarm number 4 whose PARAMETER1 reply lost its C4 marker to line noise: the
    // number would decode as none.
    QByteArray garbled = support::FactoryParameter1;
    garbled.replace("C4:NUL,0", "C$:13912345678,1");
    const QStringList garbling{"--answer", "PARAMETER1=" + QString::fromLatin1(garbled)};
    UnitRun &garbledVerify = m_runs["garbled verify"];
    garbledVerify.unit = std::make_unique<SimUnit>(garbling);
    garbledVerify.run = std::make_unique<QuorvexRun>(
        QStringList{"verify", "--port", garbledVerify.unit->link(), verify.file});
    read(QStringLiteral("garbled read"), std::make_unique<SimUnit>(garbling));

    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("json"))));
    jsonRead.file = m_dir.filePath(QStringLiteral("json/unit.profile"));
    QString readTerminal;
    QVERIFY(openTerminal(&jsonRead.terminal, &readTerminal));
    jsonRead.run = std::make_unique<QuorvexRun>(
        QStringList{"read", "--json", "--port", jsonRead.unit->link(), "-o", jsonRead.file},
        QuorvexRun::withoutKeyring(),
        [readTerminal](QProcess &process) { process.setStandardErrorFile(readTerminal); });
    jsonVerify.run = std::make_unique<QuorvexRun>(
        QStringList{"verify", "--json", "--port", jsonVerify.unit->link(), verify.file});
}

void TestCliE2e::cleanupTestCase() {
    for (auto &[name, entry] : m_runs) {
        if (entry.terminal >= 0)
            ::close(entry.terminal);
    }
}

UnitRun &TestCliE2e::started(const QString &name) {
    return m_runs[name];
}

QString TestCliE2e::writePasswordFile(const QString &name, QFileDevice::Permissions permissions) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(Secret + "\n");
    file.close();
    file.setPermissions(permissions);
    return path;
}

void TestCliE2e::sendPrintsTheUnitsReply_data() {
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("errHas");

    QTest::newRow("query") << QStringList{} << QStringList{} << "STATUS" << 0
                           << QByteArray("SYSTEM NORMAL\n") << QString();
    QTest::newRow("number closed with #%")
        << QStringList{} << QStringList{"--hash"} << "CTR1:13800138000,05" << 0
        << QByteArray("CTR1 OK\n") << QString();
    QTest::newRow("number closed with % only")
        << QStringList{} << QStringList{} << "CTR1:13800138000,05" << 1 << QByteArray("ERROR\n")
        << "quorvex: The unit refused CTR1:13800138000,05 ('ERROR')\n";
    QTest::newRow("unit that stays silent")
        << QStringList{"--silent", "STATUS"} << QStringList{"--timeout", "500"} << "STATUS" << 1
        << QByteArray() << "quorvex: The unit did not answer within 500 ms\n";
    QTest::newRow("reply in two chunks")
        << QStringList{"--split", "200"} << QStringList{} << "CHECKVR" << 0
        << QByteArray("QUORVEX SIM V1.0\n") << QString();
}

void TestCliE2e::sendPrintsTheUnitsReply() {
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, options);
    QFETCH(QString, body);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QString, errHas);

    SimUnit unit(simOptions);
    const QuorvexOutcome outcome = send(unit, body, options);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(outcome.err), errHas);
}

void TestCliE2e::alarmTextTravelsInTheUnitsCodePage() {
    SimUnit unit;
    const QString text = QStringLiteral("门磁报警"); // "door contact alarm"
    QCOMPARE(send(unit, "ALM1TEXT:" + text, {"--hash"}).out, QByteArray("ALM1TEXT OK\n"));
    const QuorvexOutcome read = send(unit, QStringLiteral("READ1TEXT"));
    QCOMPARE(QString::fromUtf8(read.out), "ALM1TEXT:" + text + u'\n');
    QCOMPARE(read.exitCode, 0);
    // Two bytes a character on the line, as the unit's code page has them.
    QVERIFY2(unit.log().contains("ALM1TEXT:\\xc3\\xc5\\xb4\\xc5\\xb1\\xa8\\xbe\\xaf#%"),
             unit.log().constData());
}

void TestCliE2e::passwordFileStaysSecret_data() {
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    QTest::addColumn<bool>("warned");
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QTest::newRow("file of the user's own") << QFileDevice::Permissions(owner) << false;
    QTest::newRow("file others can read")
        << QFileDevice::Permissions(owner | QFileDevice::ReadGroup | QFileDevice::ReadOther)
        << true;
}

void TestCliE2e::passwordFileStaysSecret() {
    QFETCH(QFileDevice::Permissions, permissions);
    QFETCH(bool, warned);

    const QString unitFile = writePasswordFile(QStringLiteral("unit.password"),
                                               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString file = writePasswordFile(QStringLiteral("quorvex.password"), permissions);
    SimUnit unit({"--password-file", unitFile});
    QuorvexRun run({"send", "--port", unit.link(), "--password-file", file, "STATUS"});
    QVERIFY(run.process().waitForStarted());
    // Read once the program is in place: during its exec the process shows no command line.
    QByteArray commandLine;
    QTRY_VERIFY_WITH_TIMEOUT(
        (commandLine = commandLineOf(run.process().processId())).contains("--password-file"), 5000);
    QVERIFY(!commandLine.contains(Secret));
    const QuorvexOutcome outcome = run.finish();
    QCOMPARE(outcome.out, QByteArray("SYSTEM NORMAL\n")); // the unit took the file's password
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(!outcome.err.contains(Secret));
    QCOMPARE(outcome.err.contains("can be read by other users"), warned);
}

void TestCliE2e::promptTakesThePasswordWithoutEcho() {
    const QString unitFile = writePasswordFile(QStringLiteral("unit.password"),
                                               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SimUnit unit({"--password-file", unitFile});
    int master = -1;
    QString terminal;
    QVERIFY(openTerminal(&master, &terminal));
    QuorvexRun run({"send", "--port", unit.link(), "STATUS"}, QuorvexRun::withoutKeyring(),
                   [terminal](QProcess &process) { process.setStandardInputFile(terminal); });
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.process().readAllStandardError()).contains("password"),
                             5000);
    QCOMPARE(::write(master, Secret + "\n", size_t(Secret.size() + 1)), Secret.size() + 1);
    const QuorvexOutcome outcome = run.finish();
    err += outcome.err;
    QCOMPARE(outcome.out, QByteArray("SYSTEM NORMAL\n"));
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(!err.contains(Secret), err.constData());
    // The terminal showed the Enter and nothing of what was typed.
    const QByteArray shown = drainTerminal(master);
    QVERIFY2(!shown.contains(Secret), shown.constData());
    QVERIFY(shown.contains('\n'));
    // ... and shows typing again afterwards.
    const int slave = ::open(QFile::encodeName(terminal).constData(), O_RDWR | O_NOCTTY);
    termios settings{};
    QCOMPARE(::tcgetattr(slave, &settings), 0);
    QVERIFY(settings.c_lflag & ECHO);
    ::close(slave);
    ::close(master);
}

void TestCliE2e::relativePathIsTheShells() {
    SimUnit unit;
    const QFileInfo link(unit.link());
    QuorvexRun run({"send", "--port", "./" + link.fileName(), "STATUS"},
                   QuorvexRun::withoutKeyring(),
                   [&link](QProcess &process) { process.setWorkingDirectory(link.path()); });
    const QuorvexOutcome outcome = run.finish();
    QCOMPARE(outcome.out, QByteArray("SYSTEM NORMAL\n"));
    QCOMPARE(outcome.exitCode, 0);
}

void TestCliE2e::heldPortEndsWithItsCause() {
    SimUnit unit;
    QSerialPort holder(unit.path());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    const QuorvexOutcome outcome = send(unit, QStringLiteral("STATUS"));
    QCOMPARE(outcome.exitCode, 3);
    QCOMPARE(outcome.out, QByteArray());
    const QString err = QString::fromUtf8(outcome.err);
    QVERIFY2(err.startsWith(QLatin1String("quorvex: Error opening serial port.\n")),
             qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("in use")), qPrintable(err));
}

void TestCliE2e::stopSignalClosesThePortAndWritesNothing() {
    SimUnit unit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("unit.profile"));
    QuorvexRun run({"read", "--port", unit.link(), "-o", file});
    // The read-back is under way once the unit has seen its first request.
    QTRY_VERIFY_WITH_TIMEOUT(unit.log().contains("PARAMETER1"), 5000);
    ::kill(pid_t(run.process().processId()), SIGTERM);
    const QuorvexOutcome outcome = run.finish(5000);
    QCOMPARE(outcome.exitCode, 128 + SIGTERM);
    QCOMPARE(filesIn(dir.path()), QStringList());
    // The port and its lock file are free again.
    QCOMPARE(send(unit, QStringLiteral("STATUS")).out, QByteArray("SYSTEM NORMAL\n"));
}

void TestCliE2e::portsListTheSimulatedUnitsLink() {
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = QuorvexRun::withoutKeyring();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const QString link = runtime.filePath(QStringLiteral("quorvex-sim.tty"));
    {
        SimUnit unit({"--link", link});
        QVERIFY(!unit.path().isEmpty());

        const QuorvexOutcome lines = runQuorvex({"ports"}, environment);
        QCOMPARE(lines.exitCode, 0);
        const QByteArray expected =
            (unit.path() + "\t" + link + "\tyes\tsimulated unit (quorvex-sim)\n").toLocal8Bit();
        QVERIFY2(lines.out.contains(expected), lines.out.constData());

        const QuorvexOutcome json = runQuorvex({"ports", "--json"}, environment);
        QCOMPARE(json.exitCode, 0);
        QJsonParseError error{};
        const QJsonArray ports = QJsonDocument::fromJson(json.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const auto simulated = std::find_if(ports.begin(), ports.end(), [](const QJsonValue &v) {
            return v.toObject().value(QLatin1String("simulated")).toBool();
        });
        QVERIFY2(simulated != ports.end(), json.out.constData());
        const QJsonObject port = simulated->toObject();
        QCOMPARE(port.value(QLatin1String("device")).toString(), unit.path());
        QCOMPARE(port.value(QLatin1String("stableName")).toString(), link);
        QCOMPARE(port.value(QLatin1String("accessible")).toBool(), true);
        QCOMPARE(unit.terminate(), 0);
    }
    // A unit that has stopped is no port.
    const QuorvexOutcome after = runQuorvex({"ports"}, environment);
    QCOMPARE(after.exitCode, 0);
    QVERIFY2(!after.out.contains(link.toLocal8Bit()), after.out.constData());
}

void TestCliE2e::wrongAccessPasswordIsNamed() {
    UnitRun &entry = started(QStringLiteral("wrong password"));
    const QuorvexOutcome outcome = entry.run->finish();
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: The unit answered PARAMETER1 with 'PASSWORD ERROR'; check "
                            "the access password.\n"));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(filesIn(QFileInfo(entry.file).path()), QStringList());
}

// The new profile does not fit: the old one stays whole, and the run fails with status 1.
void TestCliE2e::saveToFullFileSystemKeepsTheOldProfile() {
    if (!m_full.isValid())
        QSKIP("mounting a small tmpfs needs root");
    UnitRun &entry = started(QStringLiteral("full"));
    const QuorvexOutcome outcome = entry.run->finish();
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.err, "quorvex: The profile cannot be saved to " +
                              QFile::encodeName(entry.file) + ": No space left on device\n");
    QFile file(entry.file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_oldProfile);
}

void TestCliE2e::silentUnitLeavesNoProfile_data() {
    QTest::addColumn<int>("parameter");
    for (int parameter = 1; parameter <= 3; ++parameter)
        QTest::newRow(qPrintable(silentRow(parameter))) << parameter;
}

void TestCliE2e::silentUnitLeavesNoProfile() {
    QFETCH(int, parameter);
    UnitRun &entry = started(silentRow(parameter));
    const QuorvexOutcome outcome = entry.run->finish();
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: The unit did not answer PARAMETER%1; check that it is "
                            "switched on and connected to this port.\n")
                 .arg(parameter));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(filesIn(QFileInfo(entry.file).path()), QStringList()); // no profile, whole or part
}

void TestCliE2e::conversionErrorNamesItsRequestAndKeepsTheOldFile() {
    UnitRun &entry = started(QStringLiteral("conversion"));
    const QuorvexOutcome outcome = entry.run->finish();
    const QString err = QString::fromUtf8(outcome.err);
    QVERIFY2(
        err.startsWith(QLatin1String("quorvex: PARAMETER2: 'x' is not a valid integer value.\n")),
        qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("could not be read whole")), qPrintable(err));
    QCOMPARE(outcome.exitCode, 1);
    // A read in part saves nothing: the good profile that was there stays as it was.
    QCOMPARE(bytesOfFile(entry.file), m_keptProfile);
}

void TestCliE2e::garbledMarkerFailsVerify() {
    // The factory profile holds no alarm number 4, and the garbled reply would decode as none:
    // only the whole reply may say so.
    const QuorvexOutcome outcome = started(QStringLiteral("garbled verify")).run->finish();
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: PARAMETER1: no C4 block; the unit's reply was not whole, "
                            "so no setting was taken from it.\n"));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, QByteArray()); // "No setting differs." is never said
}

void TestCliE2e::garbledMarkerLeavesNoProfile() {
    UnitRun &entry = started(QStringLiteral("garbled read"));
    const QuorvexOutcome outcome = entry.run->finish();
    QVERIFY2(outcome.err.contains("PARAMETER1: no C4 block"), outcome.err.constData());
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(filesIn(QFileInfo(entry.file).path()), QStringList());
}

void TestCliE2e::verifyNamesExactlyTheSettingsThatDiffer() {
    UnitRun &entry = started(QStringLiteral("verify"));
    const QuorvexOutcome outcome = entry.run->finish();
    // The alarm text the profile holds is compared too: the unit holds none. Each setting by the
    // window's label, and the key a script and --set know it by.
    QCOMPARE(outcome.out, QByteArray("Station NO. (station): profile 001, unit 042\n"
                                     "out1daly (relay1.delay): profile 0000, unit 0099\n"
                                     "SMS Text IN1 (alarmText.IN1): profile "
                                     "\xE9\x97\xA8\xE7\xA3\x81\xE6\x8A"
                                     "\xA5\xE8\xAD\xA6 door, unit \"\"\n"));
    QCOMPARE(outcome.exitCode, 1);
    // On a terminal the read-back shows where it stands; the summary follows.
    const QString shown = QString::fromUtf8(drainTerminal(entry.terminal));
    for (const char *part : {"Reading 1 of 26: PARAMETER1", "Reading 25 of 26: RDACH2TEXT",
                             "quorvex: 3 settings differ."}) {
        QVERIFY2(shown.contains(QLatin1String(part)), qPrintable(shown));
    }
}

void TestCliE2e::readApplyVerifyRoundTrip() {
    UnitRun &entry = started(QStringLiteral("read"));
    const QuorvexOutcome read = entry.run->finish();
    QCOMPARE(read.err, QByteArray()); // no progress where stderr is no terminal
    QCOMPARE(read.exitCode, 0);
    QCOMPARE(read.out, QByteArray());
    QFile file(entry.file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char *line :
         {"quorvex-profile 1\n", "\nstation = 123\n", "\ncontrolCentre1.number = 13800138000\n",
          "\ncontrolCentre1.uploadPeriod = 6hour\n", "\nrelay2.delay = 0042\n",
          "\nalarmRow3.trigger = NC\n", "\nalarmRow3.smsControlCentre1 = 0\n",
          "\nalarmRow3.phone3 = 3\n", "\nalarmRow3.relay2 = 0\n"}) {
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + text));
    }

    SimUnit second;
    const QuorvexOutcome applied = runQuorvex({"apply", "--port", second.link(), entry.file});
    QCOMPARE(applied.exitCode, 0);
    const auto profile =
        std::get<quorvex::profile::Profile>(quorvex::profile::loadProfile(entry.file));
    const auto commands = quorvex::profile::commandsFor(profile, std::nullopt);
    QString expected;
    for (const auto &command : commands)
        expected += QStringLiteral("%1: %1 OK\n").arg(command.name);
    QCOMPARE(QString::fromUtf8(applied.out), expected);
    // The unit read back holds every setting sent.
    QCOMPARE(QString::fromUtf8(applied.err),
             QStringLiteral("quorvex: %1 commands sent and answered.\n"
                            "quorvex: The unit holds every setting sent.\n")
                 .arg(commands.size()));

    const QuorvexOutcome verified = runQuorvex({"verify", "--port", second.link(), entry.file});
    QCOMPARE(verified.out, QByteArray());
    QCOMPARE(verified.err, QByteArray("quorvex: No setting differs.\n"));
    QCOMPARE(verified.exitCode, 0);
}

// read --json: the settings as one object, key by key as the profile file has them; with -o the
// file is saved as well, and an operator at a terminal is told where.
void TestCliE2e::readPrintsJsonAndSaysWhereItSaved() {
    UnitRun &entry = started(QStringLiteral("json read"));
    const QuorvexOutcome outcome = entry.run->finish();
    QCOMPARE(outcome.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), outcome.out);
    const QJsonObject object = document.object();
    QCOMPARE(object.value("station").toString(), QStringLiteral("077"));
    QCOMPARE(object.value("controlCentre1.uploadPeriod").toString(), QStringLiteral("2hour"));
    QCOMPARE(object.value("alarmRow9.relay3").toString(), QStringLiteral("0"));

    const auto read = quorvex::profile::loadProfile(entry.file);
    QVERIFY(std::holds_alternative<quorvex::profile::Profile>(read));
    const auto &saved = std::get<quorvex::profile::Profile>(read);
    int held = 0;
    for (const quorvex::profile::Setting &setting : quorvex::profile::settings()) {
        if (const auto value = saved.value(setting)) {
            QCOMPARE(object.value(setting.key).toString(),
                     quorvex::profile::valueText(setting, *value));
            ++held;
        }
    }
    QCOMPARE(object.size(), held); // nothing beside the settings
    const QString shown = QString::fromUtf8(drainTerminal(entry.terminal));
    QVERIFY2(shown.contains("quorvex: The profile was saved to " + entry.file), qPrintable(shown));
}

void TestCliE2e::verifyPrintsTheDifferencesAsJson() {
    UnitRun &entry = started(QStringLiteral("json verify"));
    const QuorvexOutcome outcome = entry.run->finish();
    QCOMPARE(outcome.exitCode, 1);
    const QJsonDocument document = QJsonDocument::fromJson(outcome.out);
    QVERIFY2(document.isObject(), outcome.out);
    const QJsonArray differences = document.object().value("differences").toArray();
    QCOMPARE(differences.size(), 2);
    QCOMPARE(differences.first().toObject(),
             (QJsonObject{{"key", "station"}, {"profile", "001"}, {"unit", "042"}}));
    // The profile's alarm text is compared with the unit's, which holds none.
    QCOMPARE(differences.last().toObject(),
             (QJsonObject{{"key", "alarmText.IN1"},
                          {"profile", QString::fromUtf8("门磁报警 door")},
                          {"unit", ""}}));
    QCOMPARE(document.object().value("notCompared").toArray(), QJsonArray{});
    QVERIFY2(outcome.err.contains("quorvex: 2 settings differ."), outcome.err);
}

// Every way a command with --json ends in error: stdout holds one object with the exit status and
// what stderr says.
void TestCliE2e::errorsAsJson_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString missing = m_dir.filePath(QStringLiteral("missing.profile"));
    QTest::newRow("unknown option")
        << QStringList{"read", "--json", "--bogus"} << 2 << "Unknown option 'bogus'.";
    QTest::newRow("no profile") << QStringList{"verify", "--json", "--port", "ttyS9", missing} << 2
                                << missing + ": the profile cannot be opened: No such file or "
                                             "directory.";
    QTest::newRow("no port") << QStringList{"read", "--json", "--port", "/nonexistent/tty"} << 3
                             << "Error opening serial port.";
}

void TestCliE2e::errorsAsJson() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QuorvexOutcome outcome = runQuorvex(arguments);
    QCOMPARE(outcome.exitCode, status);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, outcome.out);
    const QJsonObject object = document.object().value("error").toObject();
    QCOMPARE(object.value("code").toInt(), status);
    QVERIFY2(object.value("message").toString().startsWith(message),
             qPrintable(object.value("message").toString()));
    QVERIFY(outcome.err.startsWith("quorvex: " + message.toUtf8()));
}

// A profile saved from a fresh window: its blank station and threshold would zero the unit's, so
// apply refuses it before it opens the port (which here does not exist).
void TestCliE2e::applyRefusesBlankSettings() {
    const QString path = m_dir.filePath(QStringLiteral("fresh.profile"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = quorvex::profile::writeProfile(quorvex::profile::startProfile());
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const QuorvexOutcome outcome = runQuorvex({"apply", "--port", "/nonexistent/tty", path});
    QCOMPARE(QString::fromUtf8(outcome.err),
             "quorvex: " + path +
                 ": \"station\" and \"supplyThreshold\" are blank, and the unit would take them as "
                 "zeros; nothing was sent\n");
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.out, QByteArray());
}

QUORVEX_TEST_GUILESS_MAIN(TestCliE2e)
#include "test_cli_e2e.moc"
