// quorvex sheet, the program as a technician runs it: the PDF read back in English and in
// Chinese with the stamp a batch report names the profile by, no display needed whatever the
// session names, and every file that cannot be read or written said with quorvex's statuses.
#include "cli/batch_report.h"
#include "profile/profile_file.h"
#include "quorvex_process.h"
#include "sheet/pdf_tools.h"
#include "support/full_folder.h"
#include "support/test_registry.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using clitest::QuorvexOutcome;
using clitest::runQuorvex;
using namespace quorvex;

namespace {

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

class TestCliSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesTheSheet_data();
    void writesTheSheet();
    void refused_data();
    void refused();
    void fullDiskKeepsTheOldSheet();
    void needsItsModule();

private:
    QTemporaryDir m_dir;
    QString m_profile;
    QString m_stamp; // as a batch report names the profile
};

void TestCliSheet::initTestCase() {
    QVERIFY(m_dir.isValid());
    profile::Profile site = profile::startProfile();
    site.setText(form::Control::Edit1, QStringLiteral("017"));
    site.setAlarmText(0, QStringLiteral("前门被打开，请立即到现场检查"));
    site.setAlarmText(1, QStringLiteral("<b>Door</b> open"));
    m_profile = m_dir.filePath(QStringLiteral("site.profile"));
    QCOMPARE(profile::saveProfile(m_profile, site), std::nullopt);
    m_stamp = cli::profileStamp(m_profile, profile::writeProfile(site));
    QVERIFY(m_stamp.startsWith(QLatin1String("site.profile@")));
}

void TestCliSheet::writesTheSheet_data() {
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE added to the run's
    QTest::addColumn<QStringList>("expected");
    const QStringList english{"Commissioning sheet",
                              "Station 017",
                              "Station NO. 017",
                              "Control Centre #1 Upload Period 2hour",
                              "SMS Text IN1 前门被打开，请立即到现场检查",
                              "SMS Text IN2 <b>Door</b> open",
                              "Technician's name"};
    QTest::newRow("English") << QStringList() << english;
    QTest::newRow("Chinese") << QStringList{"LANGUAGE=zh_CN", "LC_ALL=zh_CN.UTF-8"}
                             << QStringList{"调试记录单",
                                            "站号 017",
                                            "监控中心1 上传周期 2小时",
                                            "短信内容 IN1 前门被打开，请立即到现场检查",
                                            "短信内容 IN2 <b>Door</b> open",
                                            "技术员姓名",
                                            "签名"};
    // A session that names a display which is not there, and a platform that needs one: the
    // sheet is drawn in memory all the same.
    QTest::newRow("a display that is not there")
        << QStringList{"DISPLAY=:97", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-97"}
        << english;
}

void TestCliSheet::writesTheSheet() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, expected);
    QProcessEnvironment runEnvironment = clitest::QuorvexRun::withoutKeyring();
    for (const QString &variable : environment)
        runEnvironment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
    QFile::remove(pdf);
    const QDate before = QDate::currentDate();
    const QuorvexOutcome outcome = runQuorvex({"sheet", m_profile, "-o", pdf}, runEnvironment);
    const QDate after = QDate::currentDate();
    QCOMPARE(outcome.exitCode, 0);
    // A script's log gets nothing: the sheet is the file.
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(outcome.err, QByteArray());
    QVERIFY(bytesOf(pdf).startsWith("%PDF-"));

    const QString text = sheettest::squeezed(sheettest::pdfText(pdf));
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
    for (const QString &words : expected)
        QVERIFY2(text.contains(sheettest::squeezed(words)), qPrintable(words));
    // The stamp a batch report writes for a unit set from this profile, and today.
    QVERIFY2(text.contains(m_stamp), qPrintable(m_stamp));
    QVERIFY(text.contains(before.toString(Qt::ISODate)) ||
            text.contains(after.toString(Qt::ISODate)));
}

void TestCliSheet::refused_data() {
    QTest::addColumn<QStringList>("arguments"); // PROFILE and FOLDER stand for the test's own
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("no output") << QStringList{"sheet", "PROFILE"} << 2
                               << "quorvex: sheet needs -o SHEET.pdf";
    QTest::newRow("no profile") << QStringList{"sheet", "-o", "FOLDER/new.pdf"} << 2
                                << "quorvex: sheet needs a profile FILE";
    QTest::newRow("a port, which a sheet has none of")
        << QStringList{"sheet", "PROFILE", "-o", "FOLDER/new.pdf", "--port", "COM1"} << 2
        << "quorvex: Unknown option 'port'.";
    QTest::newRow("a profile that is not there")
        << QStringList{"sheet", "FOLDER/gone.profile", "-o", "FOLDER/new.pdf"} << 2
        << "FOLDER/gone.profile: the profile cannot be opened";
    QTest::newRow("a file that is no profile")
        << QStringList{"sheet", "FOLDER/notes.txt", "-o", "FOLDER/new.pdf"} << 2
        << "FOLDER/notes.txt";
    QTest::newRow("a folder that does not exist")
        << QStringList{"sheet", "PROFILE", "-o", "FOLDER/missing/new.pdf"} << 2
        << "quorvex: Cannot save FOLDER/missing/new.pdf: the folder FOLDER/missing does not exist";
    QTest::newRow("the profile itself as the sheet")
        << QStringList{"sheet", "PROFILE", "-o", "PROFILE"} << 2
        << "quorvex: Cannot save PROFILE: it is the profile the sheet is of";
    QTest::newRow("a folder named as the sheet")
        << QStringList{"sheet", "PROFILE", "-o", "FOLDER"} << 2
        << "quorvex: Cannot save FOLDER: it is a folder, not a regular file";
}

// Nothing is written when the command cannot be followed, and the cause is said.
void TestCliSheet::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir folder;
    QVERIFY(!clitest::writeFile(folder.path(), QStringLiteral("notes.txt"), "shopping: milk\n")
                 .isEmpty());
    for (QString &argument : arguments)
        argument.replace(QLatin1String("PROFILE"), m_profile)
            .replace(QLatin1String("FOLDER"), folder.path());
    said.replace(QLatin1String("PROFILE"), m_profile)
        .replace(QLatin1String("FOLDER"), folder.path());
    const QByteArray profileBefore = bytesOf(m_profile);
    const QuorvexOutcome outcome = runQuorvex(arguments);
    QCOMPARE(bytesOf(m_profile), profileBefore);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(outcome.err).contains(said), outcome.err.constData());
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("notes.txt")});
}

// The sheet does not fit: the one written before stays whole, and the run fails with status 1.
void TestCliSheet::fullDiskKeepsTheOldSheet() {
    FullFolder full;
    if (!full.isValid())
        QSKIP("mounting a small tmpfs needs root");
    const QString pdf = full.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(!clitest::writeFile(QFileInfo(pdf).path(), QStringLiteral("sheet.pdf"),
                                "%PDF-1.4 the sheet of last week\n")
                 .isEmpty());
    QVERIFY(full.fill());
    const QuorvexOutcome outcome = runQuorvex({"sheet", m_profile, "-o", pdf});
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(QString::fromUtf8(outcome.err),
             QStringLiteral("quorvex: Cannot save %1: No space left on device\n").arg(pdf));
    QCOMPARE(bytesOf(pdf), QByteArray("%PDF-1.4 the sheet of last week\n"));
    QCOMPARE(QDir(QFileInfo(pdf).path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("sheet.pdf")}));
}

// quorvex without its module beside it (a program copied elsewhere): the sheet says what is
// missing, and the other commands run as ever.
void TestCliSheet::needsItsModule() {
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("quorvex"));
    QVERIFY(QFile::copy(QStringLiteral(QUORVEX_PROGRAM), program));
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.setProcessEnvironment(clitest::QuorvexRun::withoutKeyring());
        process.start(program, arguments);
        QuorvexOutcome outcome;
        if (!process.waitForFinished(clitest::QuorvexRun::Timeout)) {
            process.kill();
            process.waitForFinished();
            return outcome;
        }
        outcome.exitCode = process.exitCode();
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    };
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    const QuorvexOutcome sheet = run({"sheet", m_profile, "-o", pdf});
    QCOMPARE(sheet.exitCode, 1);
    QCOMPARE(sheet.err, QByteArray("quorvex: The sheet cannot be drawn: quorvex-sheet.so is not "
                                   "installed beside quorvex\n"));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(run({"--version"}).exitCode, 0);
}

QUORVEX_TEST_GUILESS_MAIN(TestCliSheet)
#include "test_cli_sheet.moc"
