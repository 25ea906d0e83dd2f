// A batch's plan: the units a run of apply or verify goes to, each with its own values (a units
// file's row, as --set takes them), what each is to hold, and the units a resumed report says are
// done. Pure but for the files it reads and the ports' names it looks up: no port is opened.
#pragma once

#include "cli/batch_report.h"
#include "cli/command_line.h"
#include "profile/profile.h"
#include "protocol/masking.h"
#include <QDateTime>
#include <QSet>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace quorvex::cli {

// A path relative to the shell's folder ("./unit.tty", or "s0.tty" when the folder holds such a
// file) as the shell means it; another name without a "/" stays a device name (ttyUSB0 is
// /dev/ttyUSB0), as in the window's "COM:".
QString portName(const QString &given);

// The profile FILE as the command line gives it: its settings and the clock --set asks for.
using Wanted = std::pair<profile::Profile, std::optional<QDateTime>>;

// The units of a run, each with its own values, and the report of a batch.
struct UnitPlan {
    QString port;
    QStringList sets;                   // its row of a units file, as --set takes it
    QString station;                    // the station number it is to hold
    QString adaptor;                    // its adaptor's stable /dev/serial/by-id name, or ""
    QString serial;                     // its adaptor's USB serial number, or ""
    std::optional<QByteArray> password; // its own, from its row's password file
};
struct Batch {
    QList<UnitPlan> units; // the units to run
    QList<UnitPlan> all;   // every unit of the batch, those a resumed report says are done too
    QStringList settings;  // --set: every unit's values, before its own
    QString profileStamp;  // which profile the rows were run with
    BatchReport report;    // open when --report names one
    // Units the resumed report says hold, by rows whose texts it masked: which plan each stands
    // for is known only with the access password (masked alike).
    QSet<DoneUnit> maskedDone;

    QString valuesOf(const UnitPlan &plan) const {
        return (settings + plan.sets).join(QStringLiteral("; "));
    }
    // The resumed report says the unit holds, by a row it masked with these secrets.
    bool heldByMaskedRow(const UnitPlan &plan, const protocol::Secrets &secrets) const {
        return !maskedDone.isEmpty() &&
               maskedDone.contains(
                   {plan.port, profileStamp, protocol::masked(valuesOf(plan), secrets)});
    }
};

// The unit's row of the report, as far as its plan and the batch tell it.
ReportRow planRow(const UnitPlan &plan, const Batch &batch);

// Why a KEY=VALUE is refused: as --set says it ("--set: no setting is called 'x'"), and as a
// units file's cell does ("no setting is called 'x'").
struct SetRefusal {
    QString option;
    QString cell;
};

// The profile with the --set values in place of the file's, and the clock they ask for; the
// reason when a key or a value is refused.
std::variant<Wanted, SetRefusal>
withSettings(profile::Profile wanted, std::optional<QDateTime> clock, const QStringList &settings);

// The profile file, or the exit status when it cannot be read (said).
std::variant<profile::Profile, int> loadProfileFile(const QString &path);

// The profile FILE with the --set values, or the exit status when it cannot be had (said).
std::variant<Wanted, int> wantedProfile(const Invocation &invocation, const char *command);

// The unit's values as a units file's row gives them, over the profile and the --set values; for
// verify without the clock, which it cannot compare.
Wanted unitWanted(const Wanted &wanted, QStringList sets, Command command);

// Why --report names a file the run reads (the units file, the profile, the password file), or
// nothing: a report's rows appended to it would spoil it for every later run.
std::optional<QString> reportTakesAFileOfTheRun(const Invocation &invocation);

// The batch of a units file, a report or a resumed report: the units, each with its own values,
// checked whole before anything is sent; the exit status when there is nothing to run (said).
// Without those options, no batch: the --port units alone.
std::variant<std::unique_ptr<Batch>, int> planBatch(const Invocation &invocation,
                                                    const Wanted &wanted, const char *command);

} // namespace quorvex::cli
