// The record of a run: made with who, where and when it ran.
#include "register/record.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace quorvex::register_ {

namespace {

// An account without a passwd entry, as can happen in a container, is recorded by its number, such
// as "1000".
QString userName() {
    // The account the program runs as, not what $USER claims.
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

} // namespace

Record Record::now(const QString &run) {
    Record record;
    record.at = QDateTime::currentDateTimeUtc();
    // Taken for the same instant as the time above, so daylight saving counts: in Berlin 7200 in
    // July, 3600 in January.
    record.utcOffset = record.at.toLocalTime().offsetFromUtc();
    const QString version = QCoreApplication::applicationVersion();
    record.program =
        version.isEmpty()
            ? QCoreApplication::applicationName()
            : QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), version);
    record.user = userName();
    record.host = QSysInfo::machineHostName();
    record.run = run;
    return record;
}

QList<Difference> differencesOf(const QList<profile::Difference> &differences) {
    QList<Difference> out;
    out.reserve(differences.size());
    for (const profile::Difference &difference : differences)
        out.append(
            {difference.key, difference.unitText, difference.wantedText, difference.unitKnown});
    return out;
}

QString stationKey(const QString &station) {
    if (station.isEmpty())
        return station;
    // One character other than an ASCII digit, even a space or a sign, keeps the whole text as it
    // is.
    for (const QChar c : station) {
        if (c < u'0' || c > u'9')
            return station;
    }
    qsizetype first = 0;
    // Stops before the last digit, so "000" leaves "0" and "017" leaves "17". Working on the text,
    // it cannot overflow however many digits there are.
    while (first < station.size() - 1 && station[first] == u'0')
        ++first;
    return station.mid(first);
}

QString idText(const QUuid &id) {
    return id.toString(QUuid::WithoutBraces);
}

} // namespace quorvex::register_
