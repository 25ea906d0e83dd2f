// quorvex apply --plan: each unit read at its own pace and compared with what apply would send
// it, each setting that would change named as the window names it; nothing is sent.
#include "cli/unit_commands.h"
#include "cli/unit_runner.h"
#include "profile/compare.h"
#include "profile/send_all.h"
#include "profile/setting_labels.h"
#include "profile/setting_table.h"

namespace quorvex::cli {

namespace {

// A value as a line for a person quotes it: as the window shows it (a list's item in the
// operator's words), masked.
QString planValue(const profile::Setting &setting, const std::optional<profile::Value> &value,
                  const protocol::Secrets &secrets) {
    return value ? shownValue(profile::shownValueText(setting, *value), secrets) : QString();
}

} // namespace

int runApplyPlan(const Invocation &invocation, const RunPacing &pacing, const Wanted &wanted,
                 Batch *batch) {
    return runUnits(
        invocation, pacing,
        [&](Unit &unit) {
            const Wanted own = unitWanted(wanted, unit.sets, Command::Apply);
            readUnit(
                invocation, unit,
                [&unit, own](const profile::Profile &read) {
                    qsizetype changes = 0;
                    QStringList notRead;
                    for (const profile::Difference &difference :
                         profile::compare(own.first, read)) {
                        const profile::Setting *setting = profile::settingForKey(difference.key);
                        if (!difference.unitKnown || !setting) {
                            notRead << difference.key;
                            continue;
                        }
                        ++changes;
                        // "Station NO.: 001 → 077": the window's label, the unit's value, the
                        // profile's; the report keeps the label in English and the values as data.
                        const Words change = Texts::trWords("%1: %2 → %3");
                        unit.print(change.shown().arg(
                            profile::settingLabel(*setting),
                            planValue(*setting, read.value(*setting), unit.secrets()),
                            planValue(*setting, own.first.value(*setting), unit.secrets())));
                        unit.differences << change.english().arg(
                            profile::settingLabel(*setting, profile::Wording::English),
                            shownValue(difference.unitText, unit.secrets()),
                            shownValue(difference.wantedText, unit.secrets()));
                    }
                    if (own.second) {
                        // The unit's clock cannot be read: apply sets it whatever it says.
                        ++changes;
                        const Words clock =
                            Texts::trWords("clock: set to %1").arg(profile::clockText(*own.second));
                        unit.print(clock.shown());
                        unit.differences << clock.english();
                    }
                    if (!notRead.isEmpty())
                        unit.say(Texts::tr("Not read from the unit, so not compared: %1")
                                     .arg(notRead.join(QStringLiteral(", "))));
                    const Ending ending = Ending::planned(changes);
                    unit.summarize(ending.words.shown());
                    unit.finish(changes == 0 ? ExitStatus::Success : ExitStatus::UnitProblem,
                                ending);
                },
                Texts::tr("A reply could not be read whole; nothing was compared"));
        },
        batch);
}

} // namespace quorvex::cli
