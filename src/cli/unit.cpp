// One unit of a quorvex run: the words of how it ended, and the read of its settings.
#include "cli/unit.h"

#include "cli/texts.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "protocol/masking.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"

namespace quorvex::cli {

// The unit's whole answer as a person reads it: the secrets masked, decoded from the unit's code
// page, a CR LF pair a line break; a NUL hides nothing (plainText names it, as any control
// character).
QString unitText(const QByteArray &reply, const protocol::Secrets &secrets) {
    return protocol::fromWire(protocol::masked(reply, secrets).replace('\r', QByteArray()));
}

// A setting's value as a line for a person quotes it: masked, then written as a profile writes
// it (the value itself is data, and stays as it is).
QString shownValue(const QString &value, const protocol::Secrets &secrets) {
    return profile::encodeValue(protocol::masked(value, secrets));
}

// Words that quote the unit's (masked before), short, on one line: "PARAMETER2: no C4 block".
QString unitWords(const QString &text) {
    return replies::shortWords(text.simplified());
}

// The cause of a read that failed, for a closing line: "refused: PASSWORD ERROR", "no answer to
// PARAMETER2", "port lost".
Ending causeOf(const session::Problem &unmasked, const protocol::Secrets &secrets) {
    const session::Problem problem = session::masked(unmasked, secrets);
    if (const auto *p = std::get_if<session::NoAnswer>(&problem))
        return Ending::of(UnitResult::NoAnswer,
                          Texts::trWords("no answer to PARAMETER%1").arg(p->parameter));
    if (const auto *p = std::get_if<session::Refused>(&problem))
        return Ending::refused(replies::shownReply(p->reply, secrets));
    if (std::holds_alternative<session::PortLost>(problem))
        return Ending::portLost();
    if (const auto *p = std::get_if<session::ConversionError>(&problem))
        return Ending::of(UnitResult::Failed,
                          Texts::trWords("PARAMETER%1 not read whole").arg(p->parameter));
    if (const auto *p = std::get_if<session::IncompleteReply>(&problem)) {
        // What the reply lacked quotes the unit's bytes: the report keeps its English.
        const Words notWhole = Texts::trWords("%1 not whole: %2");
        const QString request = QString::fromLatin1(p->request);
        return Ending::of(UnitResult::Failed,
                          notWhole.arg(request).arg(Words::verbatim(unitWords(p->missingInEnglish),
                                                                    unitWords(p->missing))));
    }
    if (std::holds_alternative<session::LineEchoes>(problem))
        return Ending::of(UnitResult::Failed, Texts::trWords("the line echoes"));
    // No read ends so today; the session's words, in the operator's language, say it.
    const QString words = unitWords(session::wording(problem, session::Front::CommandLine));
    return Ending::of(UnitResult::Failed, Words::verbatim(words));
}

session::ReadPace paceOf(const Invocation &invocation) {
    return invocation.timed ? session::ReadPace::Timed : session::ReadPace::Fast;
}

// The keys of the alarm texts a read could not read whole: "alarmText.IN1, alarmText.IN2".
QString textKeys(const QList<int> &sources) {
    QStringList keys;
    for (int source : sources)
        keys << profile::alarmTextSetting(source)->key;
    return keys.join(QStringLiteral(", "));
}

// Why a read did not bring every reply whole, for a closing line.
Ending readCause(const session::ReadUnitOutcome &read, const protocol::Secrets &secrets) {
    if (read.failure)
        return causeOf(*read.failure, secrets);
    if (!read.conversionErrors.isEmpty())
        return causeOf(read.conversionErrors.first(), secrets);
    if (!read.stopped && !read.textsNotWhole.isEmpty())
        return Ending::of(UnitResult::Failed,
                          Texts::trWords("%1 not read whole").arg(textKeys(read.textsNotWhole)));
    return Ending::stopped();
}

// Reads the unit; then() gets the profile it read when every reply was read whole. A read that was
// not whole ends the unit (status 1, its cause on the closing line) after failed() said what it
// leaves undone; the problem itself was said as it happened.
void readUnit(const Invocation &invocation, Unit &unit,
              const std::function<void(const profile::Profile &)> &then, const QString &failed) {
    QObject::connect(&unit.session(), &session::UnitSession::runFinished, &unit.session(),
                     [&unit, then, failed](session::RunKind run) {
                         if (run != session::RunKind::ReadUnit)
                             return;
                         const session::ReadUnitOutcome &read = *unit.session().lastRead();
                         if (read.settingsWhole())
                             unit.record.settingsRead = read.profile;
                         if (read.whole())
                             return then(read.profile);
                         // A failure was said as it happened; a read in part says what it
                         // leaves undone.
                         if (read.settingsWhole() && !read.textsNotWhole.isEmpty())
                             unit.say(Texts::tr("The unit's replies were not whole for %1")
                                          .arg(textKeys(read.textsNotWhole)));
                         if (!read.failure && !read.stopped && !failed.isEmpty())
                             unit.say(failed);
                         unit.finish(ExitStatus::UnitProblem, readCause(read, unit.secrets()));
                     });
    unit.session().readUnit(paceOf(invocation));
}

} // namespace quorvex::cli
