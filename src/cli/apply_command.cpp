// quorvex apply: a profile and each unit's own values sent to the units, and checked by a read of
// each unit (the session's checked send), or trusted to the unit's own words with --no-check.
#include "cli/sending.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include "profile/compare.h"
#include "profile/send_all.h"
#include "replies/reply_text.h"

namespace quorvex::cli {

namespace {

// How an apply ended, refusals aside: what the check found the unit does not hold ("station:
// sent 077, the unit holds 001") and what it did not report (an alarm text whose reply carried no
// marker: not checked, never held); unchecked, the unit's own answers.
void applied(Unit &unit, const session::CheckedSendOutcome &outcome) {
    const profile::SendAllResult &result = outcome.sendAll.result;
    switch (outcome.end()) {
    case session::CheckedSendEnd::Refused:
    case session::CheckedSendEnd::Echoed:
        return;                            // each run of commands ends so alike
    case session::CheckedSendEnd::Stopped: // a run that did not go to its end has nothing checked
        return unit.finish(ExitStatus::UnitProblem, Ending::stopped());
    case session::CheckedSendEnd::NotChecked:
        if (const auto &unknown = result.unknown) {
            unit.say(Texts::tr("What the unit holds is unknown: run without --no-check "
                               "to check it."));
            const QString reply = replies::shownReply(unknown->reply, unit.secrets());
            return unit.finish(
                ExitStatus::UnitProblem,
                Ending::of(UnitResult::Failed,
                           (unknown->ended ? Texts::trWords("%1 answered in other words: %2")
                                           : Texts::trWords("the answer to %1 did not end: %2"))
                               .arg(unknown->command)
                               .arg(reply)));
        }
        if (!result.unanswered.isEmpty())
            return unit.finish(
                ExitStatus::UnitProblem,
                Ending::of(UnitResult::NoAnswer,
                           Texts::trWords("no answer to %1").arg(result.unanswered.first())));
        unit.summarize(Texts::tr("Sent, not checked."));
        return unit.finish(ExitStatus::Success, Ending::of(UnitResult::SentNotChecked,
                                                           Texts::trWords("sent, not checked")));
    case session::CheckedSendEnd::CheckStopped:
    case session::CheckedSendEnd::NotRead: {
        // A failure was said as it happened.
        const session::ReadUnitOutcome &read = *outcome.check;
        if (!read.failure && !read.stopped)
            unit.say(Texts::tr("Sent, but the check could not read the unit whole: run verify "
                               "to see what it holds"));
        return unit.finish(ExitStatus::UnitProblem, readCause(read, unit.secrets()));
    }
    case session::CheckedSendEnd::Checked:
        break;
    }
    for (const profile::Difference &difference : outcome.differences) {
        if (!difference.unitKnown)
            continue;
        const Words line = Texts::trWords("%1: sent %2, the unit holds %3")
                               .arg(difference.key)
                               .arg(shownValue(difference.wantedText, unit.secrets()))
                               .arg(shownValue(difference.unitText, unit.secrets()));
        unit.print(line.shown());
        unit.differences << line.english();
    }
    const QStringList notHeld = outcome.notHeld();
    const QStringList notChecked = outcome.notChecked();
    if (!notChecked.isEmpty()) {
        unit.say(Texts::tr("Not checked, the unit did not report them whole: %1")
                     .arg(notChecked.join(QStringLiteral(", "))));
        unit.differences
            << QStringLiteral("not checked: %1").arg(notChecked.join(QStringLiteral(", ")));
    }
    if (notHeld.isEmpty() && notChecked.isEmpty()) {
        unit.summarize(Texts::tr("The unit holds every setting sent."));
        return unit.finish(ExitStatus::Success,
                           Ending::of(UnitResult::Holds, Texts::trWords("applied")));
    }
    if (!notHeld.isEmpty()) {
        unit.summarize(Texts::tr("Sent, but the unit does not hold %1 of the settings sent.")
                           .arg(notHeld.size()));
        return unit.finish(
            ExitStatus::UnitProblem,
            Ending::of(UnitResult::Differs,
                       Texts::trWords("the unit does not hold %1 of the settings sent")
                           .arg(notHeld.size())));
    }
    unit.summarize(
        Texts::tr("Sent, but %1 of the settings sent not checked.").arg(notChecked.size()));
    unit.finish(
        ExitStatus::UnitProblem,
        Ending::of(UnitResult::Differs,
                   Texts::trWords("%1 of the settings sent not checked").arg(notChecked.size())));
}
} // namespace

int runApply(const Invocation &invocation, const RunPacing &pacing) {
    const auto got = wantedProfile(invocation, "apply");
    if (const int *status = std::get_if<int>(&got))
        return *status;
    const auto &wanted = std::get<0>(got);
    // Before the port: a blank station or threshold would zero the unit's.
    if (const QStringList blank = wanted.first.blankKeys(); !blank.isEmpty()) {
        say(Texts::tr("%1: %2; nothing was sent").arg(invocation.file, profile::blankText(blank)));
        return ExitStatus::Usage;
    }
    auto planned = planBatch(invocation, wanted, "apply");
    if (const int *status = std::get_if<int>(&planned))
        return *status;
    if (invocation.plan)
        return runApplyPlan(invocation, pacing, wanted,
                            std::get<std::unique_ptr<Batch>>(planned).get());
    session::CheckedSendOptions options;
    options.sendAll.timed = invocation.timed;
    // Unchecked, only the unit's own words say what it did with each command.
    options.sendAll.onlyKnownWords = invocation.noCheck;
    // Whatever the answers were, what the unit holds decides.
    options.check = !invocation.noCheck;
    options.pace = paceOf(invocation);
    const SendWords words{[](Unit &unit, const QString &name, const QByteArray &reply) {
                              const QString shown =
                                  reply.isEmpty()
                                      ? Texts::tr("(no reply)")
                                      : unitText(reply, unit.secrets()).replace(u'\n', u' ');
                              unit.print(QStringLiteral("%1: %2").arg(name, shown));
                          },
                          applied, true, true};
    const CommandsOf commandsOf = [&wanted](Unit &unit) {
        const auto [own, time] = unitWanted(wanted, unit.sets, Command::Apply);
        return UnitCommands{profile::commandsFor(own, time), own};
    };
    return sendToUnits(invocation, pacing, commandsOf, options, words,
                       std::get<std::unique_ptr<Batch>>(planned).get());
}

} // namespace quorvex::cli
