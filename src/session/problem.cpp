// Each problem of a conversation with the unit in the operator's words, once for both front ends.
#include "session/problem.h"

#include "form/field_names.h"
#include "protocol/command.h"
#include "replies/read_back.h"
#include "replies/reply_text.h"
#include <QCoreApplication>

namespace quorvex::session {

namespace {

// The words of a problem.
class ProblemTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::session::Problem)
};

} // namespace

namespace {

// A problem's words are masked before it leaves the session (masked()): its wording masks no
// more.
const protocol::Secrets NoSecrets;

// Built outside tr(): the request's name reads the same in every language.
QString parameterName(int parameter) {
    return QStringLiteral("PARAMETER%1").arg(parameter);
}

} // namespace

QString textFault(const QString &name, const protocol::TextFault &fault) {
    using Kind = protocol::TextFault::Kind;
    switch (fault.kind) {
    case Kind::Percent:
        break;
    // The fault must list at least one character here, since first() needs a non-empty list; only
    // that one is named, while the code page case lists them all.
    case Kind::ControlCharacter:
        return ProblemTexts::tr("The %1 holds the control character %2, which would "
                                "steer the unit's line")
            .arg(name, protocol::namedCharacters(fault.characters.first()));
    case Kind::OffCodePage:
        return ProblemTexts::tr("The %1 holds characters the unit's code page cannot hold (%2)")
            .arg(name, fault.characters.join(u' '));
    }
    return ProblemTexts::tr("The %1 holds '%', which ends a frame on the unit's line").arg(name);
}

QString textRefusal(const QString &name, const protocol::TextFault &fault) {
    return ProblemTexts::tr("%1; nothing was sent").arg(textFault(name, fault));
}

// Tries the variant's alternatives one by one and returns at the first match. Nothing is masked
// here, so a problem that may quote a secret has to pass through masked() first.
QString wording(const Problem &problem, Front front) {
    const bool window = front == Front::Window;
    if (const auto *p = std::get_if<OpenFailed>(&problem))
        return p->message; // the cause and the fix follow it, each front end lays them out
    if (const auto *p = std::get_if<PortLost>(&problem)) {
        // Tested before the case of a stopped run: a run that goes on is named too, and would
        // otherwise be reported as stopped. The command line makes no such distinction and falls
        // through to its one text.
        if (window && p->runGoesOn)
            return QCoreApplication::translate(
                       "quorvex::session::Problem",
                       "Serial port %1 is no longer available; %2 goes on, its requests are "
                       "dropped until the port is back")
                .arg(p->port, p->run);
        // Both places marked %1 take the run's name: "Send all" cut at "ALMLEVEL2" on COM1 gives
        // "Send all stopped at ALMLEVEL2: the port COM1 was lost; press Send all again when it is
        // back".
        if (window && !p->run.isEmpty())
            return QCoreApplication::translate("quorvex::session::Problem",
                                               "%1 stopped at %2: the port %3 was lost; press %1 "
                                               "again when it is back")
                .arg(p->run, p->at, p->port);
        if (window)
            return ProblemTexts::tr("Serial port %1 is no longer available").arg(p->port);
        return ProblemTexts::tr("The port %1 went away before the unit was done; check the cable "
                                "and the adaptor")
            .arg(p->port);
    }
    if (const auto *p = std::get_if<Refused>(&problem)) {
        const QString message = replies::refusalMessage(p->parameter, p->reply, NoSecrets);
        if (!window)
            return message;
        // Where to act in the window.
        return (replies::isPasswordRefusal(p->reply)
                    ? ProblemTexts::tr("%1 (Access password...)")
                    : ProblemTexts::tr("%1; the fields keep their values"))
            .arg(message);
    }
    if (const auto *p = std::get_if<CommandRefused>(&problem)) {
        const QString shown = replies::shownReply(p->reply, NoSecrets);
        // A refusal that is not about the password carries no hint where to act and reads the same
        // for both front ends.
        if (!replies::isPasswordRefusal(p->reply))
            return ProblemTexts::tr("The unit refused %1 ('%2')").arg(p->command, shown);
        return (window ? ProblemTexts::tr("The unit refused %1 ('%2'); check the access "
                                          "password (Access password...)")
                       : ProblemTexts::tr("The unit refused %1 ('%2'); check the access "
                                          "password (--password-file)"))
            .arg(p->command, shown);
    }
    if (const auto *p = std::get_if<NoAnswer>(&problem))
        return ProblemTexts::tr("The unit did not answer %1; check that it is switched on and "
                                "connected to this port")
            .arg(parameterName(p->parameter));
    if (const auto *p = std::get_if<ConversionError>(&problem))
        return window ? p->text
                      : QStringLiteral("%1: %2").arg(parameterName(p->parameter), p->text);
    if (const auto *p = std::get_if<TextRefused>(&problem))
        return textRefusal(form::spokenName(p->field), p->fault);
    if (const auto *p = std::get_if<IncompleteReply>(&problem))
        return ProblemTexts::tr("%1: %2; the unit's reply was not whole, so no setting was taken "
                                "from it")
            .arg(QString::fromLatin1(p->request), p->missing);
    if (std::holds_alternative<LineEchoes>(problem))
        return ProblemTexts::tr("The line echoes what is sent: a loopback plug or an echoing "
                                "adaptor? Nothing more was sent");
    // The last alternative is taken without a test. std::get throws std::bad_variant_access if the
    // variant holds anything else, so a new problem type needs its own branch above this line.
    const auto &p = std::get<FrameTooLong>(problem);
    return ProblemTexts::tr("The frame is %1 bytes long; the serial line takes at most %2 bytes in "
                            "one frame, so nothing was sent")
        .arg(p.size)
        .arg(protocol::MaxFrameLength);
}

// Takes the problem by value and masks that copy. Alternatives without a branch here pass through
// unchanged; a new type that quotes the unit or a sent command needs a branch, because wording()
// will not mask it later.
Problem masked(Problem problem, const protocol::Secrets &secrets) {
    if (auto *refused = std::get_if<Refused>(&problem))
        refused->reply = protocol::masked(refused->reply, secrets);
    else if (auto *command = std::get_if<CommandRefused>(&problem)) {
        command->command = protocol::masked(command->command, secrets); // "NEWPWD:..." sent
        command->reply = protocol::masked(command->reply, secrets);
    } else if (auto *error = std::get_if<ConversionError>(&problem))
        error->text = protocol::masked(error->text, secrets);
    else if (auto *incomplete = std::get_if<IncompleteReply>(&problem)) {
        incomplete->missing = protocol::masked(incomplete->missing, secrets);
        incomplete->missingInEnglish = protocol::masked(incomplete->missingInEnglish, secrets);
    }
    return problem;
}

// The comparison is by character code, so a text ending in "!", ")" or "." is returned as it is,
// while one ending in a digit, a letter or "?" gets the stop: "... on COM1" becomes "... on
// COM1.". The test for an empty text comes first because back() needs at least one character.
QString withFullStop(QString text) {
    if (text.isEmpty() || text.back() <= u'.')
        return text;
    // In Chinese the stop is "。", and a sentence that already ends with one (or with "？" or
    // "！") takes none.
    const QString stop = ProblemTexts::tr(".");
    // Needed because the Chinese marks sort after "." and so get past the first test; without it a
    // text ending in "。" would get a second one. It is skipped when the translated stop is a plain
    // ".".
    if (stop != QLatin1String(".") && QStringView(u"。？！").contains(text.back()))
        return text;
    return text + stop;
}

} // namespace quorvex::session
