// Figures of the register of units: what recording adds to a run, the history of one station out
// of 100,000 records, and a sync of 10,000 waiting records to a PostgreSQL server on this computer
// (started here as the tests start theirs, its writes synced to the disk). Prints figures; asserts
// nothing.
#include "profile/compare.h"
#include "register/local_register.h"
#include "register/queries.h"
#include "register/record_rows.h"
#include "register/recorder.h"
#include "register/sync.h"
#include "support/postgres_server.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvex;

namespace {

constexpr int Stations = 100;
// Not a constant because main replaces it before any figure is taken. The default gives each of
// the 100 stations 1,000 visits.
int HistoryRecords = 100000; // or as many as the first argument says
constexpr int SyncRecords = 10000;

// The visit number moves two settings, one with a period of 7 and one with a period of 3, so
// settings repeat every 21 visits: visit 8 gives offset 1 and door 2, and so does visit 29. The
// lambda dereferences what settingForKey finds, so each key used here must exist.
profile::Profile settingsOf(int station, int visit) {
    profile::Profile settings = profile::startProfile();
    const auto set = [&](const char *key, const QString &value) {
        settings.set(*profile::settingForKey(QString::fromLatin1(key)), value);
    };
    set("station", QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0')));
    set("controlCentre1.number", QString::number(13800000000LL + visit % 7));
    set("alarmText.IN1", QStringLiteral("门磁报警 door %1").arg(visit % 3));
    return settings;
}

// A verify at a site: the unit read, one setting that differs from the profile.
register_::Record visit(int station, int number, const QDateTime &at) {
    register_::Record record = register_::Record::now(QString::fromLatin1(register_::runs::Verify));
    record.at = at;
    record.port = QStringLiteral("/dev/ttyUSB%1").arg(station % 4);
    record.station = QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
    record.settingsRead = settingsOf(station, number);
    record.differences = register_::differencesOf(
        profile::compare(settingsOf(station, number + 1), *record.settingsRead));
    record.result = QString::fromLatin1(register_::results::Differs);
    return record;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

void recordingFigures(const QString &folder) {
    const QString path = folder + QStringLiteral("/recording.sqlite");
    {
        // This register lives only inside the block, so it is gone before the recorder opens the
        // same file and the first timed run pays for the opening.
        register_::LocalRegister local;
        local.open(path);
        QList<register_::Record> earlier;
        // Each record is one second older than the one before it in the list, so the runs timed
        // below are later than all of these.
        for (int i = 0; i < 5000; ++i)
            earlier.append(visit(i % Stations, i, QDateTime::currentDateTimeUtc().addSecs(-i)));
        local.add(earlier);
    }
    // As a run records: one call, its first opening the register (and bringing it up to date),
    // each keeping what changed since the station's read before.
    std::vector<double> ms;
    // Held by pointer so that its destruction, which closes the register, can be set off and timed
    // on its own.
    auto recorder = std::make_unique<register_::Recorder>(
        register_::RecorderOptions{true, path, {}, register_::TeamRegister::ConnectTimeout, {}});
    for (int i = 0; i < 2000; ++i) {
        // Built before the timer starts, so only record() is measured. Visits of one station are
        // 100 numbers apart here, and 100 leaves 2 modulo 7 and 1 modulo 3, so both varying
        // settings change from one timed read of a station to the next.
        register_::Record record = visit(i % Stations, i, QDateTime::currentDateTimeUtc());
        QElapsedTimer timer;
        timer.start();
        recorder->record(std::move(record));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The tail: the last of a process closes the register, writing the log back into the file
    // and syncing it to the disk.
    QElapsedTimer closing;
    closing.start();
    recorder.reset();
    const double closed = double(closing.nsecsElapsed()) / 1e6;
    std::printf("recording a run (local register of 5,000 records, write-ahead, 2,000 runs): "
                "first %.2f ms (opens the register), median %.2f ms, 95th percentile %.2f ms, "
                "99th percentile %.2f ms, slowest %.2f ms (a write of the log back into the file "
                "and its sync); closing at the end of the process %.2f ms (target: at most "
                "5 ms)\n",
                ms.front(), percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 0.99),
                *std::max_element(ms.begin(), ms.end()), closed);
}

// The rows the register's add() writes for the visits, in order (each read changing from its
// station's read before), put in by prepared inserts in one transaction: a station's visits
// differ in 21 ways only, so their texts, differences and changes are made once each.
void fillDirectly(register_::LocalRegister &local, const QDateTime &start) {
    constexpr int Kinds = 21; // the settings repeat every 7 and 3 visits
    // Both caches are keyed by station and place in the cycle of 21, so they hold at most 100 * 21
    // = 2,100 entries however many records are filled in.
    QHash<int, register_::RecordRow> made;
    QHash<int, QList<register_::Change>> changesOf;
    QSqlDatabase db = local.database();
    // One transaction spares a commit for each insert; IMMEDIATE takes SQLite's write lock at the
    // start instead of at the first insert.
    QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlQuery records(db);
    QSqlQuery differences(db);
    QSqlQuery changes(db);
    QSqlQuery waiting(db);
    // The placeholders are made from RecordColumnCount, which has to agree with recordColumns()
    // and with the values bindRecord binds.
    records.prepare(
        QStringLiteral("INSERT INTO records (%1) VALUES (%2)")
            .arg(register_::recordColumns(),
                 QStringList(register_::RecordColumnCount, QStringLiteral("?")).join(u',')));
    differences.prepare(QStringLiteral("INSERT INTO differences (%1) VALUES (?, ?, ?, ?, ?, ?)")
                            .arg(register_::differenceColumns()));
    changes.prepare(QStringLiteral("INSERT INTO changes (%1) VALUES (?, ?, ?, ?, ?)")
                        .arg(register_::changeColumns()));
    waiting.prepare(QStringLiteral("INSERT INTO waiting (record_id) VALUES (?)"));
    // The id of each station's latest row, which the station's next visit names as its previous
    // read.
    std::vector<QString> lastOf(Stations);
    for (int done = 0; done < HistoryRecords; ++done) {
        // Stations take turns: row 2517 is visit 25 of station 17, and its kind is 17 * 21 + 25 %
        // 21 = 361.
        const int station = done % Stations;
        const int number = done / Stations;
        const int kind = station * Kinds + number % Kinds;
        if (!made.contains(kind))
            made.insert(kind, register_::rowOf(visit(station, number, start)));
        // A copy, so the id, time, previous read and changes set below do not reach the cached
        // row.
        register_::RecordRow row = made.value(kind);
        row.id = register_::idText(QUuid::createUuid());
        // Rows are a minute apart, so a station's visits are 100 minutes apart. The cast keeps the
        // product from overflowing an int with large counts.
        row.atUtc = register_::utcText(start.addSecs(qint64(done) * 60));
        // The entries of lastOf start as null strings, which Qt SQL would bind as NULL; a
        // station's first visit gets a non-null string instead.
        row.previousRead = lastOf[size_t(station)].isEmpty() ? QString(QLatin1String(""))
                                                             : lastOf[size_t(station)];
        if (!lastOf[size_t(station)].isEmpty()) {
            if (!changesOf.contains(kind)) {
                // Adding Kinds - 1 steps one visit back without going negative: visit 21 is at
                // place 0 and gives (21 + 20) % 21 = 20, the place of visit 20. The kind before is
                // fixed by the kind itself, which is why the changes can be cached by kind.
                const int before = station * Kinds + (number + Kinds - 1) % Kinds;
                if (!made.contains(before))
                    made.insert(before, register_::rowOf(visit(station, number - 1, start)));
                changesOf.insert(
                    kind, register_::changesBetween(made.value(before).settingsRead.toString(),
                                                    row.settingsRead.toString()));
            }
            row.changes = changesOf.value(kind);
        }
        // Set only after the previous read and the changes were worked out from the old value; any
        // earlier, the row would name itself as its previous read.
        lastOf[size_t(station)] = row.id;
        register_::bindRecord(records, row);
        if (!records.exec())
            std::printf("fill: %s\n", qPrintable(records.lastError().text()));
        // The place keeps the order of the differences within their record; the changes below are
        // numbered the same way.
        for (int place = 0; place < int(row.differences.size()); ++place) {
            register_::bindDifference(differences, row.id, place, row.differences[place]);
            differences.exec();
        }
        for (int place = 0; place < int(row.changes.size()); ++place) {
            register_::bindChange(changes, row.id, place, row.changes[place]);
            changes.exec();
        }
        waiting.addBindValue(row.id);
        waiting.exec();
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
}

void historyFigures(const QString &folder) {
    const QString path = folder + QStringLiteral("/history.sqlite");
    register_::LocalRegister local;
    local.open(path);
    QElapsedTimer fill;
    fill.start();
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1000);
    fillDirectly(local, start);
    std::printf("filled %d records of %d stations in %.1f s\n", HistoryRecords, Stations,
                double(fill.elapsed()) / 1000.0);
    // Ten different stations, 17 to 26, are asked once each; the count printed is that of the last
    // one.
    std::vector<double> ms;
    qsizetype listed = 0;
    for (int i = 0; i < 10; ++i) {
        register_::HistoryFilter filter;
        filter.station = QString::number(17 + i);
        QElapsedTimer timer;
        timer.start();
        const auto found = register_::history(local.database(), filter);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        listed = std::get<0>(found).size();
    }
    std::printf("history of one station (%lld runs, each with what changed since the read "
                "before) out of %d records: median %.1f ms, slowest %.1f ms (target: at most "
                "100 ms)\n",
                qlonglong(listed), HistoryRecords, percentile(ms, 0.5),
                *std::max_element(ms.begin(), ms.end()));
    register_::HistoryFilter since;
    since.station = QStringLiteral("42");
    // The rows end about HistoryRecords minutes after start, not today, so the ten days are
    // counted back from there. They hold 14,400 rows, or 144 visits of station 42.
    since.since = start.addSecs(qint64(HistoryRecords) * 60).addDays(-10);
    QElapsedTimer timer;
    timer.start();
    const auto recent = register_::history(local.database(), since);
    std::printf("history of one station for the last 10 days (%lld runs): %.1f ms\n",
                qlonglong(std::get<0>(recent).size()), double(timer.nsecsElapsed()) / 1e6);
    timer.start();
    // Compares with the settings of visit 0. By default each station ends on visit 999, where 999
    // % 7 = 5 gives another number while 999 % 3 = 0 gives the same alarm text.
    const auto units = register_::units(local.database(), settingsOf(17, 0));
    std::printf("units --differs-from over %d records (%lld stations): %.1f ms\n", HistoryRecords,
                qlonglong(std::get<0>(units).size()), double(timer.nsecsElapsed()) / 1e6);
}

void syncFigures(const QString &folder) {
    // Declared first, so the team register's connection is gone before the server object is
    // destroyed. If the server cannot start, only the sync figures are lost, as the others are
    // printed by then.
    support::PostgresServer server(true);
    if (const auto why = server.start()) {
        std::printf("sync: no PostgreSQL server: %s\n", qPrintable(*why));
        return;
    }
    register_::LocalRegister local;
    // A file of its own, so the only records waiting are those added here.
    local.open(folder + QStringLiteral("/sync.sqlite"));
    QList<register_::Record> records;
    for (int i = 0; i < SyncRecords; ++i)
        records.append(visit(i % Stations, i, QDateTime::currentDateTimeUtc()));
    local.add(records);
    register_::TeamRegister team;
    QElapsedTimer timer;
    // Started after the local records are added, so filling them is left out. The total printed
    // includes the connecting time, which is also given separately.
    timer.start();
    const auto address = register_::parseTeamUrl(server.url());
    if (const auto why = team.open(std::get<0>(address))) {
        std::printf("sync: %s\n", qPrintable(*why));
        return;
    }
    const qint64 connected = timer.elapsed();
    const register_::SyncOutcome outcome = register_::sendWaiting(local, team);
    std::printf("sync of %lld waiting records (each with its settings and a difference) to a "
                "local PostgreSQL: %.2f s, of which %lld ms to connect and make the tables "
                "(target: at most 10 s)%s\n",
                qlonglong(outcome.sent), double(timer.elapsed()) / 1000.0, qlonglong(connected),
                outcome.teamProblem
                    ? qPrintable(QStringLiteral("; refused: ") + *outcome.teamProblem)
                    : "");
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, so it leaves the default in place, as do zero and
    // negative numbers.
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        HistoryRecords = QByteArray(argv[1]).toInt();
    // QUORVEX_BENCH_HISTORY=FILE: only the history of one station, from a register kept before.
    if (const QString kept = qEnvironmentVariable("QUORVEX_BENCH_HISTORY"); !kept.isEmpty()) {
        register_::LocalRegister local;
        if (const auto why = local.open(kept)) {
            std::printf("%s: %s\n", qPrintable(kept), qPrintable(*why));
            return 1;
        }
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            register_::HistoryFilter filter;
            // Twenty stations, 17 to 36, are asked once each; opening the register is not part of
            // the times.
            filter.station = QString::number(17 + i);
            QElapsedTimer timer;
            timer.start();
            register_::history(local.database(), filter);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("history of one station, from %s: median %.1f ms\n", qPrintable(kept),
                    percentile(ms, 0.5));
        return 0;
    }
    QTemporaryDir folder;
    // QUORVEX_BENCH_KEEP=1 keeps the registers made, to look into them afterwards.
    if (qEnvironmentVariableIsSet("QUORVEX_BENCH_KEEP")) {
        // By default the folder goes when main returns, after each function below has closed its
        // registers.
        folder.setAutoRemove(false);
        std::printf("registers kept in %s\n", qPrintable(folder.path()));
    }
    recordingFigures(folder.path());
    historyFigures(folder.path());
    syncFigures(folder.path());
    return 0;
}
