// quorvex and the access password, against simulated units: data (a profile on stdout or in a
// file, --json values) holds the unit's values as they came, whatever password they hold, and
// goes back to the unit as it is; what a person reads (stderr, the lines of results on stdout,
// a JSON error's message) shows the password as ****.
#include "quorvex_process.h"
#include "support/sim_unit.h"
#include "support/test_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using support::SimUnit;

// The unit's PARAMETER1 reply, fresh from the factory but for its first alarm number.
QByteArray parameter1WithAlarmNumber(const QByteArray &number) {
    return "SN:001,TIM:06/11/02 17:20;F1:,05;F2:,05;C1:" + number + ",1;C2:NUL,0;C3:NUL,0;C4:NUL,0";
}

} // namespace

class TestCliSecrets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void profileOnStdoutKeepsTheUnitsValues_data();
    void profileOnStdoutKeepsTheUnitsValues();
    void differencesShowThePasswordMaskedAndTheValuesWhole();
    void refusalShowsNoPassword_data();
    void refusalShowsNoPassword();
    void sendNamesNoNewPassword();

private:
    // A password file of the test's own holding the password.
    QString passwordFile(const QByteArray &password);

    QTemporaryDir m_dir;
};

void TestCliSecrets::initTestCase() {
    QVERIFY(m_dir.isValid());
}

QString TestCliSecrets::passwordFile(const QByteArray &password) {
    const QString path = clitest::writeFile(
        m_dir.path(), QStringLiteral("access-%1.password").arg(QString::fromLatin1(password)),
        password + '\n');
    if (path.isEmpty())
        qFatal("the password file cannot be written");
    return path;
}

// A unit whose values hold its access password: the profile quorvex writes to stdout is the one
// -o writes, holds the value whole, and applies back to the unit; read --json gives the value.
void TestCliSecrets::profileOnStdoutKeepsTheUnitsValues_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("parameter1"); // the unit's own reply, or empty: the factory's
    QTest::addColumn<QByteArray>("line");       // a line the profile holds
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("alarm number holding the password")
        << QByteArray("1234") << parameter1WithAlarmNumber("13912345678")
        << QByteArray("\nalarmNumber1 = 13912345678\n") << "alarmNumber1"
        << "13912345678";
    QTest::newRow("relay delay that is the password")
        << QByteArray("0000") << QByteArray() << QByteArray("\nrelay2.delay = 0000\n")
        << "relay2.delay"
        << "0000";
    QTest::newRow("password in the version line")
        << QByteArray("1") << QByteArray() << QByteArray("quorvex-profile 1\n") << "station"
        << "001";
}

void TestCliSecrets::profileOnStdoutKeepsTheUnitsValues() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, parameter1);
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QStringList options{"--password", QString::fromLatin1(password)};
    if (!parameter1.isEmpty())
        options << "--answer" << QString::fromLatin1("PARAMETER1=" + parameter1);
    const SimUnit unit(options);
    const QString secret = passwordFile(password);

    const QuorvexOutcome read =
        runQuorvex({"read", "--port", unit.link(), "--password-file", secret});
    QCOMPARE(read.exitCode, 0);
    QVERIFY2(read.out.contains(line), read.out.constData());
    const QString file = m_dir.filePath(QStringLiteral("unit.profile"));
    QCOMPARE(
        runQuorvex({"read", "--port", unit.link(), "--password-file", secret, "-o", file}).exitCode,
        0);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(read.out, saved.readAll());

    const QuorvexOutcome json =
        runQuorvex({"read", "--json", "--port", unit.link(), "--password-file", secret});
    QCOMPARE(json.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(json.out).object().value(key).toString(), value);

    // What stdout held goes back to the unit as it is, and the unit holds it.
    const QString piped =
        clitest::writeFile(m_dir.path(), QStringLiteral("piped.profile"), read.out);
    const QuorvexOutcome apply =
        runQuorvex({"apply", piped, "--port", unit.link(), "--password-file", secret});
    QVERIFY2(apply.exitCode == 0, apply.err.constData());
}

// verify names a difference for a person with the password masked in the unit's value; its JSON
// gives the values as they are.
void TestCliSecrets::differencesShowThePasswordMaskedAndTheValuesWhole() {
    const SimUnit unit(
        {"--password", "1234", "--answer",
         QString::fromLatin1("PARAMETER1=" + parameter1WithAlarmNumber("13912345678"))});
    const QString secret = passwordFile("1234");
    const QString file = m_dir.filePath(QStringLiteral("verified.profile"));
    QCOMPARE(
        runQuorvex({"read", "--port", unit.link(), "--password-file", secret, "-o", file}).exitCode,
        0);
    const QStringList verify{"verify",          file,   "--port", unit.link(),
                             "--password-file", secret, "--set",  "alarmNumber1=13800000000"};
    const QuorvexOutcome shown = runQuorvex(verify);
    QCOMPARE(shown.exitCode, 1);
    QCOMPARE(shown.out,
             QByteArray("Phone No.1 (alarmNumber1): profile 13800000000, unit 139****5678\n"));
    const QuorvexOutcome json = runQuorvex(verify + QStringList{"--json"});
    QCOMPARE(json.exitCode, 1);
    const QJsonObject difference = QJsonDocument::fromJson(json.out)
                                       .object()
                                       .value("differences")
                                       .toArray()
                                       .first()
                                       .toObject();
    QCOMPARE(difference.value("unit").toString(), QStringLiteral("13912345678"));
}

// A unit that refuses a request in words holding the password: stderr, and a JSON error's
// message, say what it said with the password masked.
void TestCliSecrets::refusalShowsNoPassword_data() {
    QTest::addColumn<QString>("answer");      // the refusing unit's
    QTest::addColumn<QStringList>("command"); // quorvex's, before the profile and the port
    QTest::addColumn<QString>("said");        // what stderr says
    QTest::newRow("apply refused at SN")
        << "SN:=ERROR qbxt" << QStringList{"apply"} << "The unit refused SN ('ERROR ****')";
    QTest::newRow("verify --json refused at PARAMETER1")
        << "PARAMETER1=PASSWORD ERROR qbxt" << QStringList{"verify", "--json"}
        << "The unit answered PARAMETER1 with 'PASSWORD ERROR ****'; check the access password";
}

void TestCliSecrets::refusalShowsNoPassword() {
    QFETCH(QString, answer);
    QFETCH(QStringList, command);
    QFETCH(QString, said);
    const QString secret = passwordFile("qbxt");
    const QString profile = m_dir.filePath(QStringLiteral("fresh.profile"));
    {
        const SimUnit fresh;
        QCOMPARE(
            runQuorvex({"read", "--port", fresh.link(), "--password-file", secret, "-o", profile})
                .exitCode,
            0);
    }
    const SimUnit refusing({"--answer", answer});
    const QuorvexOutcome run = runQuorvex(
        command + QStringList{profile, "--port", refusing.link(), "--password-file", secret});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said.toUtf8()), run.err.constData());
    QVERIFY2(!run.err.contains("qbxt") && !run.out.contains("qbxt"), run.out.constData());
    if (command.contains(QStringLiteral("--json"))) {
        const QString message = QJsonDocument::fromJson(run.out)
                                    .object()
                                    .value("error")
                                    .toObject()
                                    .value("message")
                                    .toString();
        QVERIFY2(message.contains(said), qPrintable(message));
    }
}

// quorvex send of a new unit password names the command it sent with the password masked.
void TestCliSecrets::sendNamesNoNewPassword() {
    const SimUnit unit({"--answer", "NEWPWD:=ERROR"});
    const QuorvexOutcome sent = clitest::send(unit, QStringLiteral("NEWPWD:5555"),
                                              {"--password-file", passwordFile("qbxt")});
    QCOMPARE(sent.exitCode, 1);
    QVERIFY2(sent.err.contains("The unit refused NEWPWD:**** ('ERROR')"), sent.err.constData());
    QVERIFY2(!sent.err.contains("5555") && !sent.out.contains("5555"), sent.err.constData());
}

QUORVEX_TEST_MAIN(TestCliSecrets)
#include "test_cli_secrets.moc"
