// quorvex read: each unit's settings into a profile, on stdout or in a file.
#include "cli/json_output.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include "cli/unit_runner.h"
#include "profile/profile_file.h"
#include "protocol/masking.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <unistd.h>

namespace quorvex::cli {

// Reads settings from one or more units and delivers each as a profile, to stdout, a file or a
// folder. The output target is checked first, so a usage error returns before runUnits() starts.
// For each unit, readUnit() hands the values read to a callback that drops texts that cannot be
// sent back, validates the rest, saves or prints it, and reports how the unit ended. Each path
// through the callback calls unit.finish() once.
int runRead(const Invocation &invocation, const RunPacing &pacing) {
    const bool several = invocation.ports.size() > 1;
    if (several && invocation.file.isEmpty()) {
        say(Texts::tr("Several units need -o FOLDER: each profile goes to a file of its own"));
        return ExitStatus::Usage;
    }
    // Where each unit's profile goes: the file, or PORT.profile in the folder.
    const auto target = [&invocation, several](const QString &port) {
        if (!several)
            return invocation.file;
        // With -o backup, /dev/ttyUSB0 goes to backup/ttyUSB0.profile; only the last part of the
        // port's path counts.
        return QDir(invocation.file)
            .filePath(QFileInfo(port).fileName() + QStringLiteral(".profile"));
    };
    if (several) {
        // Two ports of one file name (/a/unit.tty, /b/unit.tty) would write one profile.
        QMap<QString, QString> portOf;
        // A port listed twice is refused here too, as its target is already in the map.
        for (const QString &port : invocation.ports) {
            const QString file = target(port);
            if (portOf.contains(file)) {
                say(Texts::tr("The ports %1 and %2 would both be saved to %3; read them "
                              "one at a time, each with its own -o FILE")
                        .arg(portOf.value(file), port, file));
                return ExitStatus::Usage;
            }
            portOf.insert(file, port);
        }
    }
    // With several units a fault found for the path as a file is passed over, as the path names a
    // folder then.
    if (!invocation.file.isEmpty()) {
        // Said before the read, not after it.
        if (const auto fault = profile::profileTargetFault(invocation.file); fault && !several) {
            say(Texts::tr("Cannot save %1: %2").arg(invocation.file, *fault));
            return ExitStatus::Usage;
        }
        // For several units the folder is the path itself, for one unit the file's parent: -o
        // line/a.profile needs line to exist, as nothing here creates it.
        const QFileInfo folder(several ? QFileInfo(invocation.file).absoluteFilePath()
                                       : QFileInfo(invocation.file).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            say((folder.isDir() ? Texts::tr("Cannot save %1: the folder %2 cannot be written to")
                                : Texts::tr("Cannot save %1: the folder %2 does not exist"))
                    .arg(invocation.file, folder.filePath()));
            return ExitStatus::Usage;
        }
    }
    const QString failed = invocation.file.isEmpty()
                               ? Texts::tr("A reply could not be read whole; no profile "
                                           "was written")
                               : Texts::tr("A reply could not be read whole; no profile "
                                           "was saved, a file that was there is untouched");
    // failed is copied into the callback, the rest is captured by reference: invocation and target
    // must live until the last unit's callback has run.
    return runUnits(invocation, pacing, [&, failed](Unit &unit) {
        readUnit(
            invocation, unit,
            [&](profile::Profile read) {
                // A text the unit holds that could not go back into a frame is no value of a
                // profile: left out, and said.
                QStringList leftOut;
                // The texts go before validateProfile() runs, so one that cannot be sent back
                // costs its own setting, not the unit's whole profile.
                for (int source = 0; source < profile::AlarmTextCount; ++source) {
                    const profile::Setting &setting = *profile::alarmTextSetting(source);
                    const std::optional<profile::Value> text = read.value(setting);
                    if (text && profile::checkValue(setting, *text)) {
                        read.remove(setting);
                        leftOut << setting.key;
                    }
                }
                if (!leftOut.isEmpty()) {
                    unit.say(Texts::tr("Left out, the unit's text could not be sent back "
                                       "as it is: %1")
                                 .arg(leftOut.join(QStringLiteral(", "))));
                }
                if (const auto invalid = profile::validateProfile(read)) {
                    // The message quotes the unit's value.
                    unit.say(Texts::tr("The unit's settings make no profile: %1")
                                 .arg(protocol::masked(invalid->message, unit.secrets())));
                    return unit.finish(
                        ExitStatus::UnitProblem,
                        Ending::of(UnitResult::Failed, Texts::trWords("no profile")));
                }
                const QString file = target(unit.port());
                // Empty only for a single unit, since several without -o were refused above.
                if (file.isEmpty()) {
                    // With --json the profile goes out once, as the JSON document below, not as
                    // profile text as well.
                    if (!invocation.json)
                        unit.writeData(profile::writeProfile(read));
                } else if (const auto error = profile::saveProfile(file, read)) {
                    unit.say(*error);
                    return unit.finish(ExitStatus::UnitProblem,
                                       Ending::of(UnitResult::Failed, Texts::trWords("not saved")));
                } else if (::isatty(STDERR_FILENO)) {
                    unit.say(Texts::tr("The profile was saved to %1").arg(file));
                }
                // Reached only when saving did not fail, so with -o the document stands for a
                // profile that was saved.
                if (invocation.json)
                    unit.writeData(profileJson(read));
                unit.finish(ExitStatus::Success,
                            Ending::of(UnitResult::Holds, Texts::trWords("read")));
            },
            failed);
    });
}

} // namespace quorvex::cli
