// What the register's tests share: records of a unit with its settings, and the tables a
// register file holds, read straight with SQL.
#pragma once

#include "profile/compare.h"
#include "profile/profile.h"
#include "register/record.h"
#include "support/profile_keys.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace registerfixture {

using namespace quorvex;

// A unit's whole settings with a station and a control centre number of its own.
inline profile::Profile unitSettings(const QString &station, const QString &centre) {
    profile::Profile settings = profile::startProfile();
    settings.set(support::setting(QStringLiteral("station")), station);
    settings.set(support::setting(QStringLiteral("controlCentre1.number")), centre);
    settings.set(support::setting(QStringLiteral("alarmText.IN1")),
                 QStringLiteral("门磁报警 door"));
    return settings;
}

// A verify of station at a time: the unit read, the profile wanted, what differed.
inline register_::Record verifyRecord(const QString &station, const QDateTime &at,
                                      const QString &unitCentre = QStringLiteral("13800138000"),
                                      const QString &port = QStringLiteral("/dev/ttyUSB0")) {
    register_::Record record = register_::Record::now(QString::fromLatin1(register_::runs::Verify));
    record.at = at;
    record.utcOffset = 8 * 3600;
    record.port = port;
    record.adaptor = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A10K3-if00-port0");
    record.serialNumber = QStringLiteral("A10K3");
    record.station = station;
    record.settingsRead = unitSettings(station, unitCentre);
    record.settingsSent = std::nullopt;
    const profile::Profile wanted = unitSettings(station, QStringLiteral("13900139000"));
    record.differences = register_::differencesOf(profile::compare(wanted, *record.settingsRead));
    record.result = QString::fromLatin1(record.differences.isEmpty() ? register_::results::Holds
                                                                     : register_::results::Differs);
    return record;
}

// One number the database answers, -1 when it cannot.
inline qint64 count(QSqlDatabase database, const QString &sql) {
    QSqlQuery query(database);
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// A connection of its own to a local register file, for looking at it from outside.
class RawFile {
public:
    explicit RawFile(const QString &path)
        : m_name(QStringLiteral("raw-%1").arg(QUuid::createUuid().toString())) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        database.open();
    }
    ~RawFile() {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    qint64 count(const QString &sql) const { return registerfixture::count(database(), sql); }
    QString text(const QString &sql) const {
        QSqlQuery query(database());
        if (!query.exec(sql) || !query.next())
            return QStringLiteral("<none>");
        return query.value(0).toString();
    }

private:
    QString m_name;
};

} // namespace registerfixture
