// One run as the register keeps it: when, who, where, which unit, what ran and how it came out,
// the settings read and sent, and where the unit differed from what was wanted.
#pragma once

#include "profile/compare.h"
#include "profile/profile.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace quorvex::register_ {

// What ran: a word the register keeps whatever the language. A record written by a newer program
// may hold a word this one does not know; it is shown as it stands.
namespace runs {
inline constexpr char Read[] = "read";                      // quorvex read
inline constexpr char Apply[] = "apply";                    // quorvex apply, read back and compared
inline constexpr char ApplyUnchecked[] = "apply-unchecked"; // quorvex apply --no-check
inline constexpr char Verify[] = "verify";                  // quorvex verify
inline constexpr char Plan[] = "plan";                      // what a batch would send
inline constexpr char ReadParameter[] = "read-parameter";   // the window's "Read  parameter"
inline constexpr char Compare[] = "compare";                // the window's Compare with unit
inline constexpr char SendAll[] = "send-all";               // the window's Send all
inline constexpr char AlarmTexts[] = "alarm-texts";         // the alarm SMS texts table
} // namespace runs

// How a run came out, as the batch report words it.
namespace results {
inline constexpr char Done[] = "done";       // a read, a plan: nothing was wanted of the unit
inline constexpr char Holds[] = "holds";     // the unit holds what was sent or wanted
inline constexpr char Differs[] = "differs"; // the unit holds otherwise
inline constexpr char SentNotChecked[] = "sent, not checked";
inline constexpr char Refused[] = "refused";
inline constexpr char NoAnswer[] = "no answer";
inline constexpr char PortLost[] = "port lost";
inline constexpr char Stopped[] = "stopped";
inline constexpr char Failed[] = "failed";
} // namespace results

// A setting in which the unit differs from what was wanted, by the values' texts as
// profile::valueText() gives them.
struct Difference {
    QString key;
    QString unitValue;
    QString wantedValue;
    bool unitKnown = true; // false: the unit's value was not read, unitValue is empty
    bool operator==(const Difference &) const = default;
};

// A setting that changed from one read of a unit to a later one, by the values' texts; a value
// that one of the reads lacks is nothing.
struct Change {
    QString key;
    std::optional<QString> before;
    std::optional<QString> after;
    bool operator==(const Change &) const = default;
};

struct Record {
    // Made when the record is made; the team register takes a record once by it.
    QUuid id = QUuid::createUuid();
    QDateTime at = QDateTime::currentDateTimeUtc(); // UTC, to the millisecond
    int utcOffset = 0;                              // seconds east of UTC where it ran
    QString program;                                // "quorvex 5.0", "quorvex-setup 5.0"
    QString user;
    QString host;
    QString port;         // as the run named it: "/dev/ttyUSB0", "COM1"
    QString adaptor;      // its stable /dev/serial/by-id name, or ""
    QString serialNumber; // the adaptor's USB serial number, or ""
    QString station;      // the station number read from the unit, or "" when none was read
    QString run;          // a runs:: word
    QString result;       // a results:: word
    QString detail;       // the unit's words for a refusal, what failed (masked by the recorder)
    std::optional<profile::Profile> settingsRead; // whole or in part; never a password
    std::optional<profile::Profile> settingsSent;
    QList<Difference> differences;

    // A record of a run that ends now, of this program (its application name and version), this
    // user and this computer, with the local offset from UTC.
    static Record now(const QString &run);

    bool operator==(const Record &) const = default;
};

// The differences profile::compare() found, as data.
QList<Difference> differencesOf(const QList<profile::Difference> &differences);

// The station as a number is looked up: "017" and "17" are one station, "000" is "0"; a station
// that is no number stays as it is.
QString stationKey(const QString &station);

// A UUID without braces, as the registers keep it.
QString idText(const QUuid &id);

} // namespace quorvex::register_
