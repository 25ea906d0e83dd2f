// quorvex send: one command body to each unit, and its answer.
#include "cli/sending.h"
#include "cli/texts.h"
#include "cli/unit_commands.h"
#include "protocol/masking.h"
#include "protocol/wire.h"

namespace quorvex::cli {

namespace {

// Why a body cannot go into a frame, or nothing: the unit's line must carry exactly the command
// that was asked for.
std::optional<QString> bodyFault(const QString &body, bool hash) {
    if (const std::optional<protocol::TextFault> fault = protocol::frameTextFault(body))
        return session::textRefusal(Texts::tr("command body"), *fault);
    const QByteArray frame = protocol::assembleFrame(
        "", {protocol::toWire(body),
             hash ? protocol::Terminator::HashPercent : protocol::Terminator::Percent});
    if (frame.size() > protocol::MaxFrameLength - 64)
        return Texts::tr("the command body is too long for one frame");
    return std::nullopt;
}

} // namespace

int runSend(const Invocation &invocation, const RunPacing &pacing) {
    if (const auto fault = bodyFault(invocation.body, invocation.hashTerminator)) {
        std::fprintf(stderr, "quorvex: %s\n%s\n", qPrintable(*fault),
                     qPrintable(tryHelp(QStringLiteral("quorvex send"))));
        return ExitStatus::Usage;
    }
    const protocol::Command command{protocol::toWire(invocation.body),
                                    invocation.hashTerminator ? protocol::Terminator::HashPercent
                                                              : protocol::Terminator::Percent};
    session::CheckedSendOptions options;
    options.sendAll.replyTimeout = invocation.sendTimeout;
    options.sendAll.timed = true; // an answer of any words: it is over when the line goes quiet
    options.check = false;
    const SendWords words{
        [](Unit &unit, const QString &, const QByteArray &reply) {
            if (!reply.isEmpty())
                unit.print(unitText(reply, unit.secrets()));
        },
        [&options](Unit &unit, const session::CheckedSendOutcome &outcome) {
            if (!outcome.sendAll.result.unanswered.isEmpty()) {
                unit.say(Texts::tr("The unit did not answer within %1 ms")
                             .arg(*options.sendAll.replyTimeout));
                return unit.finish(ExitStatus::UnitProblem,
                                   Ending::of(UnitResult::NoAnswer, Texts::trWords("no answer")));
            }
            // send writes no report
            unit.finish(ExitStatus::Success,
                        Ending::of(UnitResult::SentNotChecked, Texts::trWords("sent")));
        }};
    return sendToUnits(
        invocation, pacing,
        [&](Unit &unit) {
            // Named as a person reads it: "NEWPWD:****" (the frame carries the body as it is).
            const QString name = protocol::masked(invocation.body, unit.secrets());
            return UnitCommands{{profile::NamedCommand{name, command}}, profile::Profile{}};
        },
        options, words);
}

} // namespace quorvex::cli
