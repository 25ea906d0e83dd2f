// A run of commands to every unit of a run.
#include "cli/sending.h"

#include "cli/texts.h"
#include "profile/send_all.h"
#include "profile/setting_table.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"

namespace quorvex::cli {

namespace {

// The window's refusal of a frame the serial line cannot take in one piece, for the first command
// whose frame is longer than that; nothing when every frame fits.
std::optional<QString> frameTooLong(const QByteArray &password,
                                    const QList<profile::NamedCommand> &commands) {
    for (const profile::NamedCommand &named : commands) {
        const qsizetype length = protocol::assembleFrame(password, named.command).size();
        if (length > protocol::MaxFrameLength)
            return session::wording(session::FrameTooLong{length}, session::Front::CommandLine);
    }
    return std::nullopt;
}

// The keys of the settings the first `written` commands carry, in the commands' order: "station,
// clock, controlCentre1.number".
QStringList keysSent(const QList<profile::NamedCommand> &commands, qsizetype written,
                     const profile::Profile &sent) {
    QStringList keys;
    for (qsizetype i = 0; i < std::min(written, commands.size()); ++i) {
        const QString &name = commands[i].name;
        if (name == QLatin1String("TIME"))
            keys << QStringLiteral("clock");
        for (const profile::Setting &setting : profile::settings()) {
            if (sent.value(setting) && profile::commandName(setting) == name)
                keys << setting.key;
        }
    }
    keys.removeDuplicates();
    return keys;
}

} // namespace

// Sends the commands as the window's Send all does, stopping at the first the unit refuses; the
// exit status. A stop signal names what went before it.
int sendToUnits(const Invocation &invocation, const RunPacing &pacing, const CommandsOf &commandsOf,
                const session::CheckedSendOptions &options, const SendWords &words, Batch *batch) {
    return runUnits(
        invocation, pacing,
        [&](Unit &unit) {
            UnitCommands own = commandsOf(unit);
            unit.commands = std::move(own.commands);
            unit.record.settingsSent = own.sent;
            if (words.stopsPartWay)
                unit.stoppedEnding = [&unit, sent = own.sent] {
                    const qsizetype total = unit.commands.size();
                    if (unit.session().run() == session::RunKind::ReadUnit)
                        return Ending::stoppedChecking(total);
                    const auto progress = unit.session().progress();
                    if (unit.session().run() != session::RunKind::SendAll || !progress ||
                        progress->done <= 0)
                        return Ending::stopped();
                    return Ending::stoppedAfter(progress->done, total,
                                                keysSent(unit.commands, progress->done, sent));
                };
            const QList<profile::NamedCommand> &commands = unit.commands;
            // Refused whole before anything goes: a frame longer than the line takes would go cut.
            if (const auto refusal = frameTooLong(unit.password(), commands)) {
                unit.say(*refusal);
                return unit.finish(ExitStatus::Usage,
                                   Ending::of(UnitResult::Failed, Texts::trWords("not sent")));
            }
            unit.stopNote = [&unit] {
                const QList<profile::NamedCommand> &commands = unit.commands;
                if (unit.session().run() != session::RunKind::SendAll)
                    return QString();
                const qsizetype answered = unit.answered.size();
                const QString sent = unit.answered.join(QStringLiteral(", "));
                // The command on its way when the run stopped, if any.
                const QString next =
                    answered < commands.size() ? commands[answered].name : QString();
                if (answered == 0 && next.isEmpty())
                    return Texts::tr("Stopped before the unit answered any command. Running "
                                     "apply again finishes the unit.");
                if (answered == 0)
                    return Texts::tr("Stopped before the unit answered any command; %1 may have "
                                     "reached the unit too. Running apply again finishes the unit.")
                        .arg(next);
                if (next.isEmpty())
                    return Texts::tr("Stopped; sent and answered: %1. Running apply again "
                                     "finishes the unit.")
                        .arg(sent);
                return Texts::tr("Stopped; sent and answered: %1; %2 may have reached the unit "
                                 "too. Running apply again finishes the unit.")
                    .arg(sent, next);
            };
            QObject::connect(&unit.session(), &session::UnitSession::answered, &unit.session(),
                             [&unit, &words](const QString &name, const QByteArray &reply) {
                                 unit.answered << name;
                                 words.answer(unit, name, reply);
                             });
            QObject::connect(
                &unit.session(), &session::UnitSession::runFinished, &unit.session(),
                [&unit, &words](session::RunKind run) {
                    if (run != session::RunKind::SendAll || !words.summary)
                        return;
                    const profile::SendAllResult &result = unit.session().lastSendAll()->result;
                    if (result.refused || !result.echoed.isEmpty())
                        return;
                    // All sent and answered: the closing line says how it ended.
                    if (result.unanswered.isEmpty() && result.unread.isEmpty() && !result.stopped)
                        unit.summarize(result.summary(unit.secrets()));
                    else
                        unit.say(result.summary(unit.secrets()));
                });
            QObject::connect(
                &unit.session(), &session::UnitSession::checkedSendFinished, &unit.session(),
                [&unit, &words](const session::CheckedSendOutcome &outcome) {
                    // What the check read and found, for the register.
                    if (outcome.check && outcome.check->settingsWhole())
                        unit.record.settingsRead = outcome.check->profile;
                    unit.record.differences = register_::differencesOf(outcome.differences);
                    const profile::SendAllResult &result = outcome.sendAll.result;
                    if (outcome.end() == session::CheckedSendEnd::Refused)
                        return unit.finish(ExitStatus::UnitProblem,
                                           Ending::refused(replies::shownReply(
                                               result.refused->reply, unit.secrets())));
                    if (outcome.end() == session::CheckedSendEnd::Echoed) // the session said so
                        return unit.finish(ExitStatus::UnitProblem,
                                           causeOf(session::LineEchoes{}, unit.secrets()));
                    words.end(unit, outcome);
                });
            unit.session().checkedSend(commands, own.sent, options);
        },
        batch);
}

} // namespace quorvex::cli
