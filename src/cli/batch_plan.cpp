// A batch's plan, from the command line, the profile, a units file and a resumed report.
#include "cli/batch_plan.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/texts.h"
#include "cli/units_file.h"
#include "profile/profile_file.h"
#include "protocol/masking.h"
#include "serial/port_discovery.h"
#include "serial/port_names.h"
#include "serial/port_watcher.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace quorvex::cli {

namespace {

// Whether two names are one file: the same file when both are there, else the same path.
bool sameFile(const QString &a, const QString &b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

// A path relative to the shell's folder ("./unit.tty", or "s0.tty" when the folder holds such a
// file) as the shell means it; another name without a "/" stays a device name (ttyUSB0 is
// /dev/ttyUSB0), as in the window's "COM:".
QString portName(const QString &given) {
    if (given.contains(u'/') && QDir::isRelativePath(given))
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    if (!given.contains(u'/') && !given.isEmpty() && QFileInfo::exists(given))
        return QDir::current().absoluteFilePath(given);
    return given;
}

// The unit's row of the report, as far as its plan and the batch tell it.
ReportRow planRow(const UnitPlan &plan, const Batch &batch) {
    ReportRow row;
    row.port = plan.port;
    row.adaptor = plan.adaptor;
    row.serial = plan.serial;
    row.station = plan.station;
    row.profile = batch.profileStamp;
    row.values = batch.valuesOf(plan);
    return row;
}

std::variant<profile::Profile, int> loadProfileFile(const QString &path) {
    bool gbk = false;
    profile::ReadResult read = profile::loadProfile(path, &gbk);
    if (gbk && std::holds_alternative<profile::Profile>(read))
        say(Texts::tr("%1 was read as GBK text").arg(path));
    if (const auto *error = std::get_if<profile::ProfileError>(&read)) {
        say(error->message);
        return ExitStatus::Usage;
    }
    return std::get<profile::Profile>(std::move(read));
}

// The profile FILE with the --set values, or the exit status when it cannot be had (said).
std::variant<Wanted, int> wantedProfile(const Invocation &invocation, const char *command) {
    const auto loaded = loadProfileFile(invocation.file);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    const std::optional<QDateTime> clock =
        invocation.setClock ? std::optional(QDateTime::currentDateTime()) : std::nullopt;
    auto set = withSettings(std::get<profile::Profile>(loaded), clock, invocation.settings);
    QString why =
        std::holds_alternative<SetRefusal>(set) ? std::get<SetRefusal>(set).option : QString();
    if (why.isEmpty() && invocation.command == Command::Verify && std::get<0>(set).second)
        why = Texts::tr("verify cannot compare the clock");
    if (!why.isEmpty()) {
        say(why); // also the message of a JSON error
        std::fprintf(stderr, "%s\n",
                     qPrintable(tryHelp(QStringLiteral("quorvex %1").arg(QLatin1String(command)))));
        return ExitStatus::Usage;
    }
    return std::get<0>(std::move(set));
}

// The unit's values as a units file's row gives them, over the profile and the --set values; for
// verify without the clock, which it cannot compare.
Wanted unitWanted(const Wanted &wanted, QStringList sets, Command command) {
    if (command == Command::Verify)
        sets.removeIf([](const QString &set) { return set.startsWith(QLatin1String("clock=")); });
    const auto set = withSettings(wanted.first, wanted.second, sets);
    // Every row was checked against these very values before anything was sent.
    return std::holds_alternative<SetRefusal>(set) ? wanted : std::get<0>(set);
}

// Why --report names a file the run reads (the units file, the profile, the password file), or
// nothing: a report's rows appended to it would spoil it for every later run.
std::optional<QString> reportTakesAFileOfTheRun(const Invocation &invocation) {
    const QString &report = invocation.reportFile;
    if (report.isEmpty() || report == QLatin1String("-"))
        return std::nullopt;
    const struct {
        const QString &file;
        const QString why;
    } read[] = {
        {invocation.unitsFile,
         Texts::tr("--report %1 is the units file: a report needs a file of its own")},
        {invocation.file,
         Texts::tr("--report %1 is the profile: a report needs a file of its own")},
        {invocation.passwordFile,
         Texts::tr("--report %1 is the password file: a report needs a file of its own")},
    };
    for (const auto &file : read) {
        if (!file.file.isEmpty() && sameFile(report, file.file))
            return file.why.arg(report);
    }
    return std::nullopt;
}

// The batch of a units file, a report or a resumed report: the units, each with its own values,
// checked whole before anything is sent; the exit status when there is nothing to run (said).
// Without those options, no batch: the --port units alone.
std::variant<std::unique_ptr<Batch>, int> planBatch(const Invocation &invocation,
                                                    const Wanted &wanted, const char *command) {
    if (invocation.unitsFile.isEmpty() && invocation.reportFile.isEmpty())
        return std::unique_ptr<Batch>();
    auto batch = std::make_unique<Batch>();
    batch->settings = invocation.settings;
    const auto usage = [command](const QString &why) {
        say(why);
        std::fprintf(stderr, "%s\n",
                     qPrintable(tryHelp(QStringLiteral("quorvex %1").arg(QLatin1String(command)))));
        return ExitStatus::Usage;
    };
    // The report is written to: never one of the files the batch is read from.
    if (const std::optional<QString> why = reportTakesAFileOfTheRun(invocation))
        return usage(*why);
    if (invocation.unitsFile.isEmpty()) {
        for (const QString &port : invocation.ports)
            batch->units.append(UnitPlan{port, {}, {}, {}, {}, {}});
    } else {
        UnitsChecks checks;
        checks.settings = [&wanted](const QStringList &sets) -> std::optional<QString> {
            const auto set = withSettings(wanted.first, wanted.second, sets);
            if (const SetRefusal *why = std::get_if<SetRefusal>(&set))
                return why->cell;
            return std::nullopt;
        };
        checks.device = [](const QString &port) { return serial::realDevice(portName(port)); };
        const auto units = readUnitsFile(invocation.unitsFile, checks);
        if (const QString *why = std::get_if<QString>(&units))
            return usage(*why);
        if (std::get<UnitsFile>(units).readAsGbk)
            say(Texts::tr("%1 was read as GBK text").arg(invocation.unitsFile));
        for (const QString &warning : std::get<UnitsFile>(units).warnings)
            say(Texts::tr("warning: %1").arg(warning));
        for (const UnitRow &row : std::get<UnitsFile>(units).rows) {
            if (!row.passwordFile.isEmpty() && !invocation.reportFile.isEmpty() &&
                invocation.reportFile != QLatin1String("-") &&
                sameFile(invocation.reportFile, row.passwordFile))
                return usage(Texts::tr("--report %1 is a password file of the units file: a report "
                                       "needs a file of its own")
                                 .arg(invocation.reportFile));
            batch->units.append(UnitPlan{row.port, row.sets, {}, {}, {}, row.password});
        }
    }
    // Which settings the rows are run with, as the profile already read holds them (a comment
    // added to the file changes nothing): a resumed batch runs again every unit whose row was run
    // with others.
    batch->profileStamp = profileStamp(invocation.file, profile::writeProfile(wanted.first));
    // Each unit's station: what its values make of it.
    for (UnitPlan &plan : batch->units) {
        const auto own = withSettings(wanted.first, wanted.second, plan.sets);
        if (const auto *values = std::get_if<0>(&own))
            plan.station = values->first.text(form::Control::Edit1).value_or(QString());
    }
    batch->all = batch->units;
    if (!invocation.resumeReport.isEmpty()) {
        const auto done = readDoneUnits(invocation.resumeReport);
        if (const QString *why = std::get_if<QString>(&done))
            return usage(Texts::tr("Cannot resume from %1: %2").arg(invocation.resumeReport, *why));
        const qsizetype all = batch->units.size();
        const QSet<DoneUnit> &held = std::get<QSet<DoneUnit>>(done);
        batch->units.removeIf([&](const UnitPlan &plan) {
            return held.contains({plan.port, batch->profileStamp, batch->valuesOf(plan)});
        });
        // A row whose texts show the access password masked is matched once it is known.
        for (const DoneUnit &unit : held) {
            if (unit.values.contains(QLatin1StringView(protocol::SecretMask)))
                batch->maskedDone.insert(unit);
        }
        if (batch->units.isEmpty()) {
            say(Texts::tr("Every unit holds the profile and its values by %1; nothing to run")
                    .arg(invocation.resumeReport));
            return ExitStatus::Success;
        }
        say(Texts::tr("%1 of %2 units hold the profile and their values by %3; running the "
                      "other %4")
                .arg(all - batch->units.size())
                .arg(all)
                .arg(invocation.resumeReport)
                .arg(batch->units.size()));
    }
    // Each adaptor by its stable name and serial number, for the report: one look at the stable
    // names, and each port's own identity, never every port of the computer for each unit.
    const QHash<QString, QString> stableNames = serial::stableNames();
    for (UnitPlan &plan : batch->units) {
        const QString device = portName(plan.port);
        plan.adaptor = stableNames.value(serial::realDevice(device));
        plan.serial = serial::PortWatcher::identify(device).serialNumber;
    }
    if (!invocation.reportFile.isEmpty()) {
        if (const std::optional<QString> why = batch->report.open(invocation.reportFile))
            return usage(
                Texts::tr("Cannot write the report %1: %2").arg(invocation.reportFile, *why));
        if (!batch->report.mended().isEmpty())
            say(batch->report.mended());
    }
    return batch;
}

// The profile with the --set values in place of the file's, and the clock they ask for; the
// reason when a key or a value is refused.
std::variant<Wanted, SetRefusal>
withSettings(profile::Profile wanted, std::optional<QDateTime> clock, const QStringList &settings) {
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        const QString key = setting.left(equals);
        const QString value = equals < 0 ? QString() : setting.mid(equals + 1);
        if (equals <= 0)
            return SetRefusal{Texts::tr("--set takes KEY=VALUE, not '%1'").arg(setting),
                              Texts::tr("takes KEY=VALUE, not '%1'").arg(setting)};
        if (key == QLatin1String("clock")) {
            // "now", or the clock's ten digits YYMMDDhhmm.
            const QDateTime given =
                QDateTime::fromString(QStringLiteral("20") + value, QStringLiteral("yyyyMMddHHmm"));
            if (value == QLatin1String("now"))
                clock = QDateTime::currentDateTime();
            else if (value.size() == 10 && given.isValid())
                clock = given;
            else
                return SetRefusal{
                    Texts::tr("--set clock takes now or YYMMDDhhmm, not '%1'").arg(value),
                    Texts::tr("clock takes now or YYMMDDhhmm, not '%1'").arg(value)};
            continue;
        }
        const profile::Setting *found = profile::settingForKey(key);
        if (!found)
            return SetRefusal{Texts::tr("--set: no setting is called '%1'").arg(key),
                              Texts::tr("no setting is called '%1'").arg(key)};
        const auto parsed = profile::valueFromText(*found, value);
        if (const QString *why = std::get_if<QString>(&parsed))
            return SetRefusal{Texts::tr("--set: %1").arg(*why), *why};
        wanted.set(*found, std::get<profile::Value>(parsed));
    }
    return std::pair(wanted, clock);
}

} // namespace quorvex::cli
