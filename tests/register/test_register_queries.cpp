// The questions asked of a register: history by station, port and day, newest first, with what
// changed since the station's read before; each station's last read and how it differs from a
// profile; and what a hostile register holds, bounded.
#include "register/local_register.h"
#include "register/queries.h"
#include "register/record_rows.h"
#include "register_fixture.h"
#include "support/test_registry.h"

#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvex;
using namespace registerfixture;

// QTest::addColumn and QFETCH carry their values in a QVariant, which needs each type declared as
// a metatype. The macro specialises a Qt template, so it has to stand outside any namespace and
// ahead of the first use.
Q_DECLARE_METATYPE(register_::HistoryFilter)
Q_DECLARE_METATYPE(register_::Change)
Q_DECLARE_METATYPE(QList<register_::Change>)

namespace {

// A fixed UTC time in December 2026, nine o'clock unless told otherwise, so that neither the clock
// nor the time zone of the machine running the tests can change an expected order.
QDateTime day(int d, int hour = 9) {
    return QDateTime(QDate(2026, 12, d), QTime(hour, 0), Qt::UTC);
}

} // namespace

// Two kinds of test share this class. historyFinds, historySaysWhatChanged and
// unitsLastReadAndDifferences only ask questions of the register filled by initTestCase; tests
// that need other contents open a register of their own, so no test alters what another counts on.
class TestRegisterQueries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void historyFinds_data();
    void historyFinds();
    void historySaysWhatChanged();
    void readsInTheirOrderWhateverCameFirst_data();
    void readsInTheirOrderWhateverCameFirst();
    void unitsLastReadAndDifferences();
    void changesBetweenReads_data();
    void changesBetweenReads();
    void hostileRegisterIsBounded();

private:
    // Declared before m_local because members are destroyed in reverse order: the register goes
    // first, and only then is the directory holding its file removed.
    QTemporaryDir m_dir;
    register_::LocalRegister m_local;
};

// Runs once, before the other slots. The expected lists further down are counted from exactly
// these five records, so one added or moved to another day here changes the answers in several
// tests.
void TestRegisterQueries::initTestCase() {
    QVERIFY(m_dir.isValid());
    QCOMPARE(m_local.open(m_dir.filePath(QStringLiteral("register.sqlite"))), std::nullopt);
    // Station 017 on two ports over three days, 102 once, and a run that read nothing.
    QList<register_::Record> records{
        verifyRecord(QStringLiteral("017"), day(1), QStringLiteral("13800138000")),
        verifyRecord(QStringLiteral("017"), day(2), QStringLiteral("13800138000"),
                     QStringLiteral("/dev/ttyUSB1")),
        verifyRecord(QStringLiteral("017"), day(3), QStringLiteral("13900139000")),
        verifyRecord(QStringLiteral("102"), day(2, 10), QStringLiteral("13900139000"),
                     QStringLiteral("/dev/ttyUSB2")),
    };
    // Gives station 102's read a stable adaptor name besides its port /dev/ttyUSB2, for the row
    // that looks a run up by that name.
    records[3].adaptor = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_B77-if00-port0");
    // This run gets no station and no settings, which is why it is listed as "@4" and must never
    // count as a read. Its time is set by hand so that it sorts as the newest.
    register_::Record failed = register_::Record::now(QString::fromLatin1(register_::runs::Read));
    failed.at = day(4);
    failed.port = QStringLiteral("/dev/ttyUSB0");
    failed.result = QString::fromLatin1(register_::results::NoAnswer);
    records.append(failed);
    QCOMPARE(m_local.add(records), std::nullopt);
}

void TestRegisterQueries::historyFinds_data() {
    QTest::addColumn<register_::HistoryFilter>("filter");
    QTest::addColumn<QStringList>("expected"); // station@day, newest first
    // A filter with nothing set holds nothing back, not even the run without a station.
    register_::HistoryFilter all;
    QTest::newRow("every run") << all << QStringList{"@4", "017@3", "102@2", "017@2", "017@1"};
    register_::HistoryFilter station;
    // Stations match by number and not by text: both "17" and "0017" must find the reads kept
    // under "017".
    station.station = QStringLiteral("17");
    QTest::newRow("station by its number") << station << QStringList{"017@3", "017@2", "017@1"};
    station.station = QStringLiteral("0017");
    QTest::newRow("station with more zeros") << station << QStringList{"017@3", "017@2", "017@1"};
    register_::HistoryFilter port;
    // 017's read on day 2 was made on /dev/ttyUSB1, so it drops out, while the failed run on this
    // port stays in.
    port.ports = {QStringLiteral("/dev/ttyUSB0")};
    QTest::newRow("port") << port << QStringList{"@4", "017@3", "017@1"};
    register_::HistoryFilter adaptor;
    // The same field takes a port or an adaptor's name: this text is in no record's port, only in
    // the adaptor of station 102's read.
    adaptor.ports = {QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_B77-if00-port0")};
    QTest::newRow("adaptor's stable name") << adaptor << QStringList{"102@2"};
    register_::HistoryFilter since;
    // Exactly the time of 017's second read, which is still expected: the bound is inclusive. Day
    // 1 falls before it.
    since.since = day(2, 9);
    since.station = QStringLiteral("017");
    QTest::newRow("since a time") << since << QStringList{"017@3", "017@2"};
    register_::HistoryFilter nothing;
    // A station nobody has read gives an empty list, not a failure; historyFinds checks for
    // alternative 0 here too.
    nothing.station = QStringLiteral("999");
    QTest::newRow("unknown station") << nothing << QStringList{};
}

void TestRegisterQueries::historyFinds() {
    QFETCH(register_::HistoryFilter, filter);
    QFETCH(QStringList, expected);
    const auto found = register_::history(m_local.database(), filter);
    // The answer is a variant with the entries as alternative 0. Checking the index first makes a
    // failed query a plain test failure, where std::get<0> would throw.
    QCOMPARE(found.index(), 0u);
    QStringList got;
    for (const register_::HistoryEntry &entry : std::get<0>(found))
        got.append(
            QStringLiteral("%1@%2").arg(entry.record.station).arg(entry.record.at.date().day()));
    QCOMPARE(got, expected);
}

void TestRegisterQueries::historySaysWhatChanged() {
    const QString centre = QStringLiteral("controlCentre1.number");
    register_::HistoryFilter filter;
    filter.station = QStringLiteral("017");
    const auto whole = std::get<0>(register_::history(m_local.database(), filter));
    QCOMPARE(whole.size(), 3);
    // Entry 0 is day 3, compared with day 2: the number goes from 13800138000 to 13900139000. The
    // two reads also came over different ports, but only settings count as changes.
    QCOMPARE(whole[0].changes, (QList<register_::Change>{{centre, QStringLiteral("13800138000"),
                                                          QStringLiteral("13900139000")}}));
    // Day 2 found the same number as day 1. No changes alone does not mean a first read, so
    // firstRead has to tell the two cases apart.
    QVERIFY(whole[1].changes.isEmpty() && !whole[1].firstRead);
    QVERIFY(whole[2].firstRead && whole[2].read);
    // The unit's 13900139000 is the one wanted; the day before it held another.
    QCOMPARE(whole[0].record.differences.size(), 0);
    QCOMPARE(whole[1].record.differences.size(), 1);
    // The read before the oldest listed is found in the register, and by port alike.
    filter.since = day(3, 0);
    // Day 2's read is now outside the list, yet day 3 must still report the same change against
    // it.
    const auto since = std::get<0>(register_::history(m_local.database(), filter));
    QCOMPARE(since.size(), 1);
    QCOMPARE(since[0].changes, whole[0].changes);
    register_::HistoryFilter port;
    port.ports = {QStringLiteral("/dev/ttyUSB0")};
    const auto byPort = std::get<0>(register_::history(m_local.database(), port));
    // Entry 0 is the failed run of day 4: it read nothing, so it has no changes and read is false.
    // Day 3 follows as entry 1.
    QVERIFY(!byPort[0].read && byPort[0].changes.isEmpty());
    QCOMPARE(byPort[1].changes, whole[0].changes);
}

void TestRegisterQueries::readsInTheirOrderWhateverCameFirst_data() {
    // The days the reads of one unit were made, in the order they reach the register; the unit's
    // control centre number on day d is 1380000000d. Whether the register's kept changes are
    // spoiled afterwards, as by a read of another computer that the team register took between.
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("spoiled");
    QTest::newRow("in their order") << QList<int>{1, 2, 3} << false;
    // Day 3 is first linked to day 1. When day 2 arrives it must take day 1 as its read before,
    // and day 3 must be moved on to day 2.
    QTest::newRow("a clock set back: a read comes between") << QList<int>{1, 3, 2} << false;
    // Day 2 arrives with nothing before it and has to be given day 1 afterwards.
    QTest::newRow("the oldest comes last") << QList<int>{2, 3, 1} << false;
    QTest::newRow("newest first") << QList<int>{3, 2, 1} << false;
    QTest::newRow("kept changes that no longer hold") << QList<int>{1, 2, 3} << true;
}

void TestRegisterQueries::readsInTheirOrderWhateverCameFirst() {
    QFETCH(QList<int>, days);
    QFETCH(bool, spoiled);
    // A new directory for each row, or the reads of one row would stand before those of the next.
    QTemporaryDir dir;
    register_::LocalRegister local;
    QCOMPARE(local.open(dir.filePath(QStringLiteral("order.sqlite"))), std::nullopt);
    const auto centreOn = [](int d) { return QStringLiteral("1380000000%1").arg(d); };
    QHash<int, QUuid> idOn;
    // One add per read, so that the register really meets them in the row's order and has to fit
    // each one among those already there.
    for (int d : days) {
        const register_::Record record = verifyRecord(QStringLiteral("5"), day(d), centreOn(d));
        idOn.insert(d, record.id);
        QCOMPARE(local.add(record), std::nullopt);
    }
    // Each read keeps the read before it by time, whatever order they came in.
    const auto kept = [&](int d) {
        QSqlQuery query(local.database());
        query.prepare(QStringLiteral("SELECT previous_read FROM records WHERE id = ?"));
        query.addBindValue(register_::idText(idOn[d]));
        // The marker stands for a failed query or a missing row. Without it, either would look
        // like the empty value expected for a read that has none before it.
        return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    };
    QCOMPARE(kept(1), QString());
    QCOMPARE(kept(2), register_::idText(idOn[1]));
    QCOMPARE(kept(3), register_::idText(idOn[2]));
    if (spoiled) {
        QSqlQuery query(local.database());
        // Comes after the checks on the kept links, which it overwrites. The expected changes
        // below are the same for spoiled rows, so history may not simply repeat what is kept.
        QVERIFY(query.exec(QStringLiteral("UPDATE records SET previous_read = 'elsewhere'")));
        QVERIFY(query.exec(QStringLiteral("UPDATE changes SET after_value = 'wrong'")));
    }
    const QString centre = QStringLiteral("controlCentre1.number");
    // Newest first, as history lists them: day 3 goes from 13800000002 to 13800000003, day 2 from
    // 13800000001 to 13800000002, and day 1 has nothing to be compared with.
    const QList<QList<register_::Change>> expected{
        {{centre, centreOn(2), centreOn(3)}}, {{centre, centreOn(1), centreOn(2)}}, {}};
    // The whole station, and each read alone (its read before asked of the register).
    register_::HistoryFilter filter;
    filter.station = QStringLiteral("005");
    const auto whole = std::get<0>(register_::history(local.database(), filter));
    QCOMPARE(whole.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(whole[i].record.at, day(3 - i));
        QCOMPARE(whole[i].changes, expected[i]);
        QCOMPARE(whole[i].firstRead, i == 2);
    }
    filter.ports = {QStringLiteral("/dev/ttyUSB0")};
    const auto byPort = std::get<0>(register_::history(local.database(), filter));
    QCOMPARE(byPort.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(byPort[i].changes, expected[i]);
}

void TestRegisterQueries::unitsLastReadAndDifferences() {
    profile::Profile wanted = unitSettings(QStringLiteral("017"), QStringLiteral("13900139000"));
    const auto found = register_::units(m_local.database(), wanted);
    QCOMPARE(found.index(), 0u);
    const QList<register_::UnitEntry> units = std::get<0>(found);
    // Two entries from five records: 017's three reads become one, and the run without a station
    // makes none.
    QCOMPARE(units.size(), 2);
    QCOMPARE(units[0].lastRead.station, QStringLiteral("017"));
    QCOMPARE(units[0].lastRead.at, day(3));
    QVERIFY(units[0].lastRead.settingsRead);
    // Day 3 holds the wanted number. Had day 2's read been taken as the last, the control centre
    // number would differ here.
    QVERIFY(units[0].differences.isEmpty());
    QCOMPARE(units[1].lastRead.station, QStringLiteral("102"));
    // Unit 102 has the wanted control centre number, so only its station differs: first what the
    // unit holds, then what the profile wants.
    QCOMPARE(units[1].differences,
             (QList<register_::Difference>{
                 {QStringLiteral("station"), QStringLiteral("102"), QStringLiteral("017"), true}}));
    // Stations in the order of their numbers, a read of part of the settings not read.
    register_::LocalRegister local;
    QCOMPARE(local.open(m_dir.filePath(QStringLiteral("units.sqlite"))), std::nullopt);
    register_::Record partial = verifyRecord(QStringLiteral("9"), day(5));
    profile::Profile texts;
    texts.set(support::setting(QStringLiteral("station")), QStringLiteral("009"));
    partial.settingsRead = texts;
    // Added with 100 first. Sorted as text "100" would also precede "9", so only sorting by number
    // puts 9 at the front.
    QCOMPARE(local.add({verifyRecord(QStringLiteral("100"), day(5)), partial}), std::nullopt);
    const QList<register_::UnitEntry> two = std::get<0>(register_::units(local.database(), wanted));
    QCOMPARE(two.size(), 2);
    QCOMPARE(two[0].lastRead.station, QStringLiteral("9"));
    QCOMPARE(two[0].differences.first().key, QStringLiteral("station"));
    QVERIFY(std::any_of(two[0].differences.begin(), two[0].differences.end(),
                        [](const register_::Difference &d) { return !d.unitKnown; }));
}

void TestRegisterQueries::changesBetweenReads_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<register_::Change>>("expected");
    // Both sides are whole profile texts, compared without any register, so each has to begin with
    // this line.
    const QString head = QStringLiteral("quorvex-profile 1\n");
    QTest::newRow("alike") << head + "station = 017\n"
                           << head + "station = 017\n"
                           << QList<register_::Change>{};
    QTest::newRow("a value") << head + "station = 017\nrelay1.delay = 5\n"
                             << head + "station = 017\nrelay1.delay = 6\n"
                             << QList<register_::Change>{{"relay1.delay", "5", "6"}};
    // The values compared are the unquoted ones: the leading space survives, and the backslash and
    // t in the text become a real tab.
    QTest::newRow("quoted text read as text")
        << head + "alarmText.IN1 = \" door\"\n"
        << head + "alarmText.IN1 = \"a\\tb\"\n"
        << QList<register_::Change>{{"alarmText.IN1", " door", "a\tb"}};
    // The second text names relay1.delay first, but station is expected first: the order is the
    // profile's own, not that of the lines. A missing value is nullopt, which is distinct from an
    // empty one.
    QTest::newRow("not read before, in file order")
        << head + "station = 017\n"
        << head + "relay1.delay = 5\nstation = 018\n"
        << QList<register_::Change>{{"station", "017", "018"}, {"relay1.delay", std::nullopt, "5"}};
    QTest::newRow("not read now") << head + "relay2.delay = 5\n"
                                  << head
                                  << QList<register_::Change>{{"relay2.delay", "5", std::nullopt}};
    // The two values differ, yet neither may appear among the changes, and the unknown key must
    // not upset the comparison.
    QTest::newRow("a line that is no setting is left out") << head + "password = 1234\n"
                                                           << head + "password = 9999\n"
                                                           << QList<register_::Change>{};
}

void TestRegisterQueries::changesBetweenReads() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<register_::Change>, expected);
    QCOMPARE(register_::changesBetween(before, after), expected);
}

void TestRegisterQueries::hostileRegisterIsBounded() {
    register_::LocalRegister local;
    QCOMPARE(local.open(m_dir.filePath(QStringLiteral("hostile.sqlite"))), std::nullopt);
    register_::Record record = verifyRecord(QStringLiteral("017"), day(6));
    QCOMPARE(local.add(record), std::nullopt);
    // Someone else's hand in the file: a huge detail and settings, a far offset, many differences.
    QSqlQuery query(local.database());
    // SQLite's printf builds the long texts inside the database, going round whatever add does to
    // a record. The settings begin with a profile's usual first line and go on with two million
    // spaces.
    QVERIFY(query.exec(QStringLiteral("UPDATE records SET detail = printf('%.*c', 3000000, 'x'), "
                                      "settings_read = 'quorvex-profile 1' || "
                                      "printf('%.*c', 2000000, ' '), utc_offset = 999999999")));
    query.prepare(QStringLiteral("INSERT INTO differences VALUES (?, ?, 'station', '1', '2', 1)"));
    // Twice as many differences as there are settings, so the limit checked below is really
    // reached.
    for (int place = 10; place < 10 + 2 * profile::SettingCount; ++place) {
        query.addBindValue(register_::idText(record.id));
        query.addBindValue(place);
        QVERIFY(query.exec());
    }
    const auto found = register_::recordById(local.database(), record.id);
    const register_::Record back = *std::get<0>(found);
    // Three million characters are cut to the longest field allowed, and the oversized settings
    // count as not read at all.
    QCOMPARE(back.detail.size(), register_::LongestField);
    QVERIFY(!back.settingsRead);
    // The offset is brought down to 18 hours, 64800 seconds, and the record is still returned.
    QCOMPARE(back.utcOffset, 18 * 3600);
    QCOMPARE(back.differences.size(), profile::SettingCount);
    register_::HistoryFilter filter;
    // One spoiled record must not make the whole history fail: it is still listed.
    QCOMPARE(std::get<0>(register_::history(local.database(), filter)).size(), 1);
}

// Supplies a main that needs no display. The moc file is included after it because a class with
// Q_OBJECT is defined in this .cpp and not in a header.
QUORVEX_TEST_GUILESS_MAIN(TestRegisterQueries)
#include "test_register_queries.moc"
