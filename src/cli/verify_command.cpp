// quorvex verify: what each unit holds against a profile and its own values.
#include "cli/json_output.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include "cli/unit_runner.h"
#include "profile/compare.h"
#include "profile/setting_labels.h"

namespace quorvex::cli {

// Compares what each unit reports with the settings it should hold and turns the outcome into that
// unit's result. The profile is fetched and the batch planned first, and either step can end the
// run early with an exit status. runUnits then calls the outer lambda for a unit, which works out
// the wanted settings and hands readUnit a callback for the profile read back. That callback
// splits the comparison into real differences and keys the unit did not report, writes them out
// and finishes the unit.
int runVerify(const Invocation &invocation, const RunPacing &pacing) {
    const auto got = wantedProfile(invocation, "verify");
    if (const int *status = std::get_if<int>(&got))
        return *status;
    auto planned = planBatch(invocation, std::get<0>(got), "verify");
    if (const int *status = std::get_if<int>(&planned))
        return *status;
    // planned keeps ownership, so this pointer is good only while planned lives, which here is
    // until runUnits has returned.
    Batch *batch = std::get<std::unique_ptr<Batch>>(planned).get();
    return runUnits(
        invocation, pacing,
        [&](Unit &unit) {
            const profile::Profile wanted =
                unitWanted(std::get<0>(got), unit.sets, Command::Verify).first;
            // The callback captures wanted by value, so it holds its own copy and does not lean on
            // a local of the outer lambda.
            readUnit(
                invocation, unit,
                [&invocation, &unit, wanted](const profile::Profile &read) {
                    QList<profile::Difference> differences;
                    QStringList notRead;
                    // The record gets the whole comparison, unread keys included; the loop below
                    // separates them for the output.
                    unit.record.differences =
                        register_::differencesOf(profile::compare(wanted, read));
                    for (const profile::Difference &difference : profile::compare(wanted, read)) {
                        // Only a value the unit reported can count as differing. With two known
                        // differences and one unread key the unit ends as Differs with 2; with the
                        // unread key alone it ends as Holds, and the key is still named to the
                        // operator.
                        if (difference.unitKnown)
                            differences << difference;
                        else
                            notRead << difference.key;
                    }
                    if (invocation.json)
                        unit.writeData(differencesJson(differences, notRead));
                    for (const profile::Difference &difference : differences) {
                        // A person reads the window's label and the key; the report keeps the key.
                        const auto line = [&](const QString &name) {
                            return Texts::trWords("%1: profile %2, unit %3")
                                .arg(name)
                                .arg(shownValue(difference.wantedText, unit.secrets()))
                                .arg(shownValue(difference.unitText, unit.secrets()));
                        };
                        if (!invocation.json)
                            unit.print(line(profile::labelAndKey(difference.key)).shown());
                        // Added in JSON mode too, in English and with the bare key, whatever
                        // language the printed line uses.
                        unit.differences << line(difference.key).english();
                    }
                    if (!notRead.isEmpty()) {
                        unit.say(Texts::tr("Not read from the unit, so not compared: %1")
                                     .arg(notRead.join(QStringLiteral(", "))));
                    }
                    unit.summarize(profile::differenceSummary(differences));
                    if (differences.isEmpty())
                        return unit.finish(
                            ExitStatus::Success,
                            Ending::of(UnitResult::Holds, Texts::trWords("matches")));
                    // The summary's words, every difference here being one the unit reported.
                    const Words differ =
                        Texts::trWords("%n setting(s) differ(s)", nullptr, int(differences.size()));
                    unit.finish(ExitStatus::UnitProblem, Ending::of(UnitResult::Differs, differ));
                },
                Texts::tr("A reply could not be read whole; nothing was compared"));
        },
        batch);
}

} // namespace quorvex::cli
