// The local register on real files: a record comes back whole, the file is the user's own and
// written ahead, two writers lose nothing, a killed writer leaves no half record, a file that is
// not ours, corrupt or unwritable is named and left as it was, and an older schema migrates.
#include "register/local_register.h"
#include "register/queries.h"
#include "register/recorder.h"
#include "register/schema.h"
#include "register_fixture.h"
#include "support/full_folder.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using namespace registerfixture;

namespace {

mode_t modeOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

// A file's bytes; a FIFO or a folder is not read (a FIFO would wait for a writer).
QByteArray bytesOf(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return QByteArray("<no regular file>");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// A register with a few records, closed again.
void makeRegister(const QString &path, int records) {
    register_::LocalRegister local;
    QVERIFY(!local.open(path));
    for (int i = 0; i < records; ++i)
        QVERIFY(!local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
}

// The first schema as the first program made it, kept here as it was: a register of that age
// must open in every later program.
const char *const FirstSchema[] = {
    "CREATE TABLE register_schema (version INTEGER NOT NULL)",
    "INSERT INTO register_schema (version) VALUES (1)",
    "CREATE TABLE records (id TEXT PRIMARY KEY, at_utc TEXT NOT NULL, utc_offset INTEGER NOT "
    "NULL, program TEXT NOT NULL, user_name TEXT NOT NULL, host TEXT NOT NULL, port TEXT NOT "
    "NULL, adaptor TEXT NOT NULL, serial_number TEXT NOT NULL, station TEXT NOT NULL, run TEXT "
    "NOT NULL, result TEXT NOT NULL, detail TEXT NOT NULL, settings_read TEXT, settings_sent "
    "TEXT)",
    "CREATE TABLE differences (record_id TEXT NOT NULL REFERENCES records (id), place INTEGER NOT "
    "NULL, setting TEXT NOT NULL, unit_value TEXT NOT NULL, wanted_value TEXT NOT NULL, "
    "unit_known INTEGER NOT NULL, PRIMARY KEY (record_id, place))",
    "CREATE INDEX records_at ON records (at_utc)",
    "CREATE TABLE waiting (record_id TEXT PRIMARY KEY REFERENCES records (id))",
    "PRAGMA application_id = 1364350552",
    "INSERT INTO records VALUES ('6f1c2a4e-0000-4000-8000-000000000001', "
    "'2026-12-01T08:00:00.000Z', 28800, 'quorvex 5.0', 'ana', 'site-laptop', '/dev/ttyUSB0', '', "
    "'', '017', 'read', 'done', '', 'quorvex-profile 1\nstation = 017\n', NULL)",
    "INSERT INTO records VALUES ('6f1c2a4e-0000-4000-8000-000000000002', "
    "'2026-12-02T08:00:00.000Z', 28800, 'quorvex 5.0', 'ana', 'site-laptop', '/dev/ttyUSB0', '', "
    "'', '017', 'verify', 'differs', '', 'quorvex-profile 1\nstation = 017\n', NULL)",
    "INSERT INTO records VALUES ('6f1c2a4e-0000-4000-8000-000000000003', "
    "'2026-12-03T08:00:00.000Z', 28800, 'quorvex 5.0', 'ana', 'site-laptop', '/dev/ttyUSB1', '', "
    "'', '102', 'read', 'done', '', 'quorvex-profile 1\nstation = 102\n', NULL)",
    "INSERT INTO differences VALUES ('6f1c2a4e-0000-4000-8000-000000000002', 0, "
    "'controlCentre1.number', '13800138000', '13900139000', 1)",
    "INSERT INTO waiting VALUES ('6f1c2a4e-0000-4000-8000-000000000002')",
};

// The same register as the program of the third schema left it: station keys, what changed
// since each station's read before (nothing, the reads of 017 being alike), version 3.
const char *const ThirdSchemaSteps[] = {
    "ALTER TABLE records ADD COLUMN station_key TEXT NOT NULL DEFAULT ''",
    "UPDATE records SET station_key = ltrim(station, '0')",
    "CREATE INDEX records_station ON records (station_key, at_utc)",
    "CREATE INDEX records_port ON records (port, at_utc)",
    "CREATE INDEX records_adaptor ON records (adaptor, at_utc)",
    "ALTER TABLE records ADD COLUMN previous_read TEXT",
    "CREATE TABLE changes (record_id TEXT NOT NULL REFERENCES records (id), place INTEGER NOT "
    "NULL, setting TEXT NOT NULL, before_value TEXT, after_value TEXT, PRIMARY KEY (record_id, "
    "place))",
    "CREATE INDEX records_reads ON records (station_key, at_utc, id) WHERE settings_read IS NOT "
    "NULL",
    "UPDATE records SET previous_read = ''",
    "UPDATE records SET previous_read = '6f1c2a4e-0000-4000-8000-000000000001' WHERE id = "
    "'6f1c2a4e-0000-4000-8000-000000000002'",
    "UPDATE register_schema SET version = 3",
};

} // namespace

class TestLocalRegister : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordComesBackWhole();
    void fileIsTheUsersOwnAndWrittenAhead();
    void defaultPathFollowsXdg_data();
    void defaultPathFollowsXdg();
    void fileNotOursIsNamedAndLeftAlone_data();
    void fileNotOursIsNamedAndLeftAlone();
    void fullDiskIsNamedAndRegisterStaysWhole();
    void olderSchemaMigrates_data();
    void olderSchemaMigrates();
    void twoWritersLoseNothing();
    void killedWriterLeavesNoHalfRecord();
    void recorderMasksAndTakesTheStation();
    void noRegisterRecordsNothing();

private:
    QTemporaryDir m_dir;
};

void TestLocalRegister::initTestCase() {
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")),
             "Qt's SQLite driver is missing (Debian: libqt6sql6-sqlite)");
    QVERIFY(m_dir.isValid());
}

void TestLocalRegister::recordComesBackWhole() {
    const QString path = m_dir.filePath(QStringLiteral("whole/register.sqlite"));
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    register_::Record record = verifyRecord(
        QStringLiteral("017"), QDateTime(QDate(2026, 12, 16), QTime(1, 30, 5, 250), Qt::UTC));
    record.detail = QStringLiteral("refused: PASSWORD ERROR");
    // A read that ended early: some settings, and a text the window would not take.
    profile::Profile sent;
    sent.set(support::setting(QStringLiteral("station")), QStringLiteral("017"));
    sent.set(support::setting(QStringLiteral("alarmText.IN2")), QStringLiteral("50% \"fire\"\n"));
    sent.set(support::setting(QStringLiteral("controlCentre1.uploadPeriod")), 3);
    record.settingsSent = sent;
    record.differences.append(
        {QStringLiteral("alarmText.IN3"), QString(), QStringLiteral("x"), false});
    QCOMPARE(local.add(record), std::nullopt);

    const auto found = register_::recordById(local.database(), record.id);
    QCOMPARE(found.index(), 0u);
    const std::optional<register_::Record> back = std::get<0>(found);
    QVERIFY(back);
    QCOMPARE(*back, record);
    QCOMPARE(std::get<qint64>(local.waitingCount()), 1);
    const auto waiting = local.waiting(10);
    QCOMPARE(std::get<0>(waiting).size(), 1);
    QCOMPARE(std::get<0>(waiting).first().differences, record.differences);
    QCOMPARE(local.markSent({register_::idText(record.id)}), std::nullopt);
    QCOMPARE(std::get<qint64>(local.waitingCount()), 0);
}

void TestLocalRegister::fileIsTheUsersOwnAndWrittenAhead() {
    const QString folder = m_dir.filePath(QStringLiteral("own/quorvex"));
    const QString path = folder + QStringLiteral("/register.sqlite");
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QVERIFY(!local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(modeOf(folder), mode_t(0700));
    QCOMPARE(modeOf(path + QStringLiteral("-wal")), mode_t(0600));
    QSqlQuery mode(local.database());
    QVERIFY(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
    QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
    mode.finish();
    local.close();
    // Made wider by hand, it is brought back to the user's own at the next open.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(modeOf(path), mode_t(0600));
}

void TestLocalRegister::defaultPathFollowsXdg_data() {
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath() + QStringLiteral("/.local/share/quorvex/register.sqlite");
    QTest::newRow("set") << QByteArray("/srv/data")
                         << QStringLiteral("/srv/data/quorvex/register.sqlite");
    QTest::newRow("unset") << QByteArray() << home;
    QTest::newRow("relative, ignored") << QByteArray("data") << home;
}

void TestLocalRegister::defaultPathFollowsXdg() {
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, expected);
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    const QString path = register_::LocalRegister::defaultPath();
    if (before.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before);
    QCOMPARE(path, expected);
}

void TestLocalRegister::fileNotOursIsNamedAndLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << "text"
                          << "no SQLite database";
    QTest::newRow("another program's database") << "foreign"
                                                << "database of another program";
    QTest::newRow("another application's mark") << "marked"
                                                << "database of another program";
    QTest::newRow("a newer register") << "newer"
                                      << "newer program";
    QTest::newRow("corrupt") << "corrupt"
                             << "corrupt";
    QTest::newRow("folder") << "folder"
                            << "a folder, not a regular file";
    QTest::newRow("FIFO") << "fifo"
                          << "named pipe";
    QTest::newRow("link to a register") << "link"
                                        << "symbolic link";
    QTest::newRow("its log a link") << "wal-link"
                                    << "register.sqlite-wal is a symbolic link";
    QTest::newRow("folder is a file") << "parent-file"
                                      << "Not a directory";
}

void TestLocalRegister::fileNotOursIsNamedAndLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("register.sqlite"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("foreign") || kind == QLatin1String("marked")) {
        RawFile raw(path);
        QVERIFY(raw.database().isOpen());
        QSqlQuery query(raw.database());
        QVERIFY(query.exec(kind == QLatin1String("foreign")
                               ? QStringLiteral("CREATE TABLE accounts (owner TEXT)")
                               : QStringLiteral("PRAGMA application_id = 42")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x)")));
    } else if (kind == QLatin1String("newer")) {
        makeRegister(path, 1);
        RawFile raw(path);
        QSqlQuery query(raw.database());
        QVERIFY(query.exec(QStringLiteral("UPDATE register_schema SET version = 99")));
    } else if (kind == QLatin1String("corrupt")) {
        makeRegister(path, 30);
        // The table of tables, right after the file's header, overwritten.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(100));
        file.write(QByteArray(400, '\x5a'));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    } else if (kind == QLatin1String("link")) {
        const QString real = dir.filePath(QStringLiteral("real.sqlite"));
        makeRegister(real, 1);
        QVERIFY(QFile::link(real, path));
    } else if (kind == QLatin1String("wal-link")) {
        makeRegister(path, 1);
        QVERIFY(
            QFile::link(dir.filePath(QStringLiteral("elsewhere")), path + QStringLiteral("-wal")));
    } else if (kind == QLatin1String("parent-file")) {
        QFile file(dir.filePath(QStringLiteral("data")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath(QStringLiteral("data/quorvex/register.sqlite"));
    }
    const QByteArray before = bytesOf(path);

    register_::LocalRegister local;
    const std::optional<QString> why = local.open(path);
    QVERIFY2(why && why->contains(reason), qPrintable(why.value_or(QStringLiteral("opened"))));
    QVERIFY(!local.isOpen());
    QCOMPARE(bytesOf(path), before);

    // A run goes on unrecorded, and says so once however many it records.
    QStringList said;
    register_::Recorder recorder(
        {true, path, {}, register_::TeamRegister::ConnectTimeout, [&](const QString &message) {
             said.append(message);
         }});
    QVERIFY(!recorder.record(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
    QVERIFY(!recorder.record(verifyRecord(QStringLiteral("018"), QDateTime::currentDateTimeUtc())));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(path) && said.first().contains(reason),
             qPrintable(said.first()));
    QCOMPARE(bytesOf(path), before);
}

void TestLocalRegister::fullDiskIsNamedAndRegisterStaysWhole() {
    FullFolder full(512 * 1024); // room for the register and its log, until it is filled
    if (!full.isValid())
        QSKIP("mounting a small file system needs root");
    const QString path = full.filePath(QStringLiteral("register.sqlite"));
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())),
             std::nullopt);
    QVERIFY(full.fill());
    std::optional<QString> why;
    for (int i = 0; i < 50 && !why; ++i)
        why = local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc()));
    QVERIFY2(why && why->contains(QStringLiteral("cannot be written")),
             qPrintable(why.value_or(QStringLiteral("every record was taken"))));
    // Never written again in this process, and what it holds is whole.
    QVERIFY(!local.isOpen());
    QVERIFY(local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
    local.close();
    QFile::remove(full.filePath(QStringLiteral("filler")));
    RawFile raw(path);
    QCOMPARE(raw.text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM records")),
             raw.count(QStringLiteral("SELECT COUNT(*) FROM waiting")));
}

void TestLocalRegister::olderSchemaMigrates_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("first schema") << 1;
    QTest::newRow("third schema, its changes kept") << 3;
}

void TestLocalRegister::olderSchemaMigrates() {
    QFETCH(int, version);
    const QString path = m_dir.filePath(QStringLiteral("schema-%1.sqlite").arg(version));
    {
        RawFile raw(path);
        QSqlQuery query(raw.database());
        for (const char *statement : FirstSchema)
            QVERIFY2(query.exec(QString::fromUtf8(statement)),
                     qPrintable(query.lastError().text()));
        if (version == 3) {
            for (const char *statement : ThirdSchemaSteps)
                QVERIFY2(query.exec(QString::fromUtf8(statement)),
                         qPrintable(query.lastError().text()));
        }
    }
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(count(local.database(), QStringLiteral("SELECT version FROM register_schema")),
             register_::SchemaVersion);
    // History of a station is read from an index of its own, never from the settings texts.
    QCOMPARE(count(local.database(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE "
                                                    "type = 'index' AND name = 'records_history'")),
             1);
    // The records kept, found by the station's number, the one that waited still waiting.
    register_::HistoryFilter filter;
    filter.station = QStringLiteral("17");
    const auto found = register_::history(local.database(), filter);
    QCOMPARE(std::get<0>(found).size(), 2);
    QCOMPARE(std::get<0>(found).first().record.differences.size(), 1);
    QVERIFY(std::get<0>(found).last().firstRead);
    QCOMPARE(std::get<qint64>(local.waitingCount()), 1);
    // Each read keeps what changed since the one before, found by the station's reads in order.
    QCOMPARE(RawFile(path).text(QStringLiteral("SELECT previous_read FROM records WHERE id = "
                                               "'6f1c2a4e-0000-4000-8000-000000000002'")),
             QStringLiteral("6f1c2a4e-0000-4000-8000-000000000001"));
    QCOMPARE(RawFile(path).text(QStringLiteral("SELECT previous_read FROM records WHERE id = "
                                               "'6f1c2a4e-0000-4000-8000-000000000003'")),
             QString());
    QCOMPARE(local.add(verifyRecord(QStringLiteral("102"), QDateTime::currentDateTimeUtc())),
             std::nullopt);
    filter.station = QStringLiteral("102");
    QCOMPARE(std::get<0>(register_::history(local.database(), filter)).size(), 2);
    local.close();
    // Opened again, it is not migrated twice.
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(count(local.database(), QStringLiteral("SELECT COUNT(*) FROM records")), 4);
}

void TestLocalRegister::twoWritersLoseNothing() {
    constexpr int Each = 150;
    const QString path = m_dir.filePath(QStringLiteral("two/register.sqlite"));
    // Both make the register too: the first to come makes it, the other finds it made.
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(REGISTER_WRITER),
                {QStringLiteral("record"), path, QString::number(Each), QStringLiteral("017")});
    second.start(QStringLiteral(REGISTER_WRITER),
                 {QStringLiteral("record"), path, QString::number(Each), QStringLiteral("018")});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    RawFile raw(path);
    QCOMPARE(raw.text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM records")), 2 * Each);
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM records WHERE station = '018'")), Each);
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM differences")), 2 * Each);
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM waiting")), 2 * Each);
}

void TestLocalRegister::killedWriterLeavesNoHalfRecord() {
    const QString path = m_dir.filePath(QStringLiteral("killed/register.sqlite"));
    QProcess writer;
    writer.start(QStringLiteral(REGISTER_WRITER),
                 {QStringLiteral("record"), path, QStringLiteral("100000"), QStringLiteral("017")});
    QVERIFY(writer.waitForStarted(10000));
    // Killed in the middle of its records, at whatever step of one it stands.
    QByteArray out;
    while (!out.contains("recorded 25\n") && writer.state() == QProcess::Running)
        if (writer.waitForReadyRead(20000))
            out += writer.readAllStandardOutput();
    QVERIFY2(out.contains("recorded 25\n"), writer.readAllStandardError().constData());
    QTest::qWait(7);
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished(10000));

    RawFile raw(path);
    QCOMPARE(raw.text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    const qint64 records = raw.count(QStringLiteral("SELECT COUNT(*) FROM records"));
    QVERIFY(records >= 25);
    // Every record whole: its difference, waiting for the team register.
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM records r WHERE (SELECT COUNT(*) FROM "
                                      "differences d WHERE d.record_id = r.id) <> 1")),
             0);
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM differences")), records);
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM waiting")), records);
    register_::LocalRegister local;
    QCOMPARE(local.open(path), std::nullopt);
    QCOMPARE(local.add(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())),
             std::nullopt);
}

void TestLocalRegister::recorderMasksAndTakesTheStation() {
    const QString path = m_dir.filePath(QStringLiteral("recorder/register.sqlite"));
    QStringList said;
    register_::Recorder recorder(
        {true, path, {}, register_::TeamRegister::ConnectTimeout, [&](const QString &message) {
             said.append(message);
         }});
    // The run makes its record in one call at its end.
    register_::Record record = register_::Record::now(QString::fromLatin1(register_::runs::Read));
    record.port = QStringLiteral("/dev/ttyUSB0");
    record.settingsRead = unitSettings(QStringLiteral("042"), QStringLiteral("13800138000"));
    record.result = QString::fromLatin1(register_::results::Refused);
    record.detail = QStringLiteral("PASSWORD ERROR PWD:271828, NEWPWD:314159%");
    protocol::Secrets secrets;
    secrets.add("271828");
    secrets.add("314159");
    QVERIFY(recorder.record(record, secrets));
    QVERIFY(said.isEmpty());

    RawFile raw(path);
    const QString detail = raw.text(QStringLiteral("SELECT detail FROM records"));
    QVERIFY2(!detail.contains(QStringLiteral("271828")) &&
                 !detail.contains(QStringLiteral("314159")),
             qPrintable(detail));
    QVERIFY(detail.contains(QStringLiteral("****")));
    QCOMPARE(raw.text(QStringLiteral("SELECT station FROM records")), QStringLiteral("042"));
    QCOMPARE(raw.count(QStringLiteral("SELECT COUNT(*) FROM records WHERE settings_read LIKE "
                                      "'%271828%'")),
             0);
    QVERIFY(!record.program.isEmpty() && !record.user.isEmpty());
}

void TestLocalRegister::noRegisterRecordsNothing() {
    const QString path = m_dir.filePath(QStringLiteral("none/register.sqlite"));
    register_::Recorder recorder({false, path, {}, register_::TeamRegister::ConnectTimeout, {}});
    QVERIFY(!recorder.record(verifyRecord(QStringLiteral("017"), QDateTime::currentDateTimeUtc())));
    QVERIFY(!QFile::exists(path));
}

QUORVEX_TEST_GUILESS_MAIN(TestLocalRegister)
#include "test_local_register.moc"
