// The read of a unit's settings at the unit's own pace: the requests, the stream of the unit's
// bytes, the judgement that a reply is whole, and the profile built from whole replies only.
#include "profile/unit_read_sequencer.h"

#include "protocol/echo.h"
#include "protocol/wire.h"
#include "replies/decoders.h"
#include "replies/reply_text.h"

#include <QCoreApplication>
#include <algorithm>

namespace quorvex::profile {

namespace {

// Every character is whole in the unit's code page: a lead byte (0x81 to 0xFE) has its trail
// byte (0x40 to 0xFE, not 0x7F) after it, so a text cut inside a character is not whole.
bool wholeOnCodePage(const QByteArray &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = uchar(text[i]);
        if (byte < 0x80)
            continue;
        if (byte == 0x80 || byte == 0xFF || i + 1 == text.size())
            return false;
        const auto trail = uchar(text[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return false;
    }
    return true;
}

// The text of an alarm text reply, from after its marker to where the next reply starts: the
// text the reply holds once (a reply sent twice over holds it twice alike), with no other reply's
// marker in it, up to a NUL and without a closing CR LF, whole in the code page. Nothing when it
// is not whole; doubt is set when the reply holds its marker again with another text after it.
std::optional<QByteArray> wholeText(int source, const QByteArray &span, bool *doubt) {
    const QByteArray marker = replies::alarmTextMarker(source);
    QByteArray text = span;
    if (span.contains(marker)) {
        QList<QByteArray> parts;
        qsizetype at = 0;
        for (qsizetype next; (next = span.indexOf(marker, at)) >= 0; at = next + marker.size())
            parts.append(span.mid(at, next - at));
        parts.append(span.mid(at));
        if (std::any_of(parts.begin(), parts.end(),
                        [&](const QByteArray &part) { return part != parts.first(); })) {
            *doubt = true;
            return std::nullopt;
        }
        text = parts.first();
    }
    for (int other = 0; other < AlarmTextCount; ++other) {
        if (other != source && text.contains(replies::alarmTextMarker(other)))
            return std::nullopt;
    }
    text = protocol::untilNul(text);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (!wholeOnCodePage(text))
        return std::nullopt;
    return text;
}

} // namespace

UnitReadEffects UnitReadSequencer::start(const QByteArray &accessPassword,
                                         const std::optional<QList<int>> &onlyTexts) {
    // The parameter replies first: each ends where its layout ends. Then the texts, each ended by
    // the marker of the reply after it; the last by a fence, a second read of the first text,
    // whose marker is all the read waits for (a read request changes nothing on the unit).
    m_steps.clear();
    QList<int> sources;
    if (onlyTexts) {
        for (int source : *onlyTexts) {
            if (source >= 0 && source < AlarmTextCount && !sources.contains(source))
                sources.append(source);
        }
    } else {
        for (int parameter = 1; parameter <= 3; ++parameter)
            m_steps.append({protocol::parameter(parameter), parameter, -1,
                            replies::parameterHead(parameter), false});
        for (int source = 0; source < AlarmTextCount; ++source)
            sources.append(source);
    }
    for (int source : sources)
        m_steps.append(
            {protocol::readAlarmText(source), 0, source, replies::alarmTextMarker(source), false});
    m_steps.append({protocol::readAlarmText(0), 0, 0, replies::alarmTextMarker(0), true});
    m_step = 0;
    m_running = true;
    m_stream.clear();
    m_sentAt.clear();
    m_frames.clear();
    m_replyEnd = 0;
    m_texts = QList<TextSpan>(m_steps.size());
    m_accessPassword = accessPassword;
    m_result = UnitReadResult{};
    if (onlyTexts)
        m_result.profile = Profile{}; // the texts read whole, and nothing the read did not ask
    if (sources.isEmpty())
        return finish();
    return sendStep();
}

QByteArray UnitReadSequencer::currentRequest() const {
    return m_step < m_steps.size() ? m_steps[m_step].request.body : QByteArray();
}

UnitReadEffects UnitReadSequencer::sendStep() {
    const Step &step = m_steps[m_step];
    m_sentAt.append(m_stream.size());
    m_frames.append(protocol::assembleFrame(m_accessPassword, step.request));
    UnitReadEffects effects;
    effects.send = step.request;
    effects.replyTimer = TimerCall::Restart;
    effects.progressed = true;
    return effects;
}

UnitReadEffects UnitReadSequencer::advance() {
    ++m_step;
    // The fence only ends the last text: with no text begun there is nothing to end.
    const bool more =
        m_step < m_steps.size() && (!m_steps[m_step].fence || m_texts[m_step - 1].from >= 0);
    if (!more)
        return finish();
    return sendStep();
}

UnitReadEffects UnitReadSequencer::received(const QByteArray &chunk) {
    if (!m_running)
        return {};
    m_stream += chunk.left(MaxStream - m_stream.size());
    // Our own frame coming back is no answer of the unit's: nothing on this line can be trusted.
    if (protocol::echoesFrame(m_stream, m_frames, m_sentAt))
        return fail(failure(UnitReadFailure::Kind::Echo));
    return m_steps[m_step].parameter != 0 ? judgeParameter(false) : judgeText(false);
}

UnitReadEffects UnitReadSequencer::timedOut() {
    if (!m_running)
        return {};
    return m_steps[m_step].parameter != 0 ? judgeParameter(true) : judgeText(true);
}

UnitReadEffects UnitReadSequencer::stop() {
    if (!m_running)
        return {};
    return fail(failure(UnitReadFailure::Kind::Stopped));
}

UnitReadEffects UnitReadSequencer::judgeParameter(bool timedOut) {
    const Step &step = m_steps[m_step];
    const qsizetype from = std::max(m_sentAt[m_step], m_replyEnd);
    const QByteArray came = m_stream.mid(from);
    // Bytes before the head are no part of the reply; from each head to the next is one try at
    // it (a reply cut short and sent again, a copy of it), and the first whole one is the reply.
    QList<qsizetype> heads;
    for (qsizetype at = came.indexOf(step.head); at >= 0; at = came.indexOf(step.head, at + 1))
        heads.append(at);
    // With no head come, the unit's refusal ends the read as soon as its words have ended.
    if (heads.isEmpty() && replies::isRefusal(came) && (timedOut || !replies::isRefusalStart(came)))
        return fail(failure(UnitReadFailure::Kind::Refused, came));
    replies::Wholeness last;
    const char *const noHead =
        QT_TRANSLATE_NOOP("quorvex::profile::UnitRead", "does not start with %1");
    last.missing = QCoreApplication::translate("quorvex::profile::UnitRead", noHead)
                       .arg(QLatin1String(step.head));
    last.missingInEnglish = QString::fromUtf8(noHead).arg(QLatin1String(step.head));
    for (qsizetype i = 0; i < heads.size(); ++i) {
        // A reply is at most what the window's read-back keeps of one.
        const qsizetype to = i + 1 < heads.size() ? heads[i + 1] : came.size();
        const QByteArray tried =
            came.mid(heads[i], std::min(to - heads[i], replies::MaxReplyLength));
        last = replies::checkParameterReply(step.parameter, tried);
        if (last.whole()) {
            const QByteArray reply = tried.left(last.length);
            m_result.profile.apply(replies::decodeParameter(step.parameter, reply).writes);
            m_replyEnd = from + heads[i] + last.length;
            return advance();
        }
        if (last.verdict == replies::Wholeness::Verdict::Bad && i + 1 == heads.size()) {
            // Every position is there and a value does not convert: no byte more mends it.
            const replies::Decoded decoded = replies::decodeParameter(step.parameter, tried);
            const UnitReadConversion conversion{step.parameter,
                                                decoded.error.value_or(last.missing)};
            m_result.conversionErrors << conversion;
            m_replyEnd = m_stream.size();
            UnitReadEffects effects = advance();
            effects.conversion = conversion;
            return effects;
        }
    }
    if (!timedOut)
        return {};
    if (m_stream.size() == m_sentAt[m_step])
        return fail(failure(UnitReadFailure::Kind::NoAnswer));
    if (heads.isEmpty() && !replies::holdsParameterMarkers(step.parameter, came))
        return fail(failure(UnitReadFailure::Kind::Refused, replies::replyText(came)));
    return fail({UnitReadFailure::Kind::Incomplete,
                 step.parameter,
                 step.request.body,
                 {},
                 last.missing,
                 last.missingInEnglish});
}

UnitReadEffects UnitReadSequencer::judgeText(bool timedOut) {
    const Step &step = m_steps[m_step];
    const qsizetype from = std::max(m_sentAt[m_step], m_replyEnd);
    const qsizetype marker = m_stream.indexOf(step.head, from);
    if (marker < 0 && !timedOut)
        return {};
    // The reply before, a text, ends where this one starts; with no start its end is unknown.
    if (marker >= 0 && m_step > 0 && m_steps[m_step - 1].parameter == 0)
        m_texts[m_step - 1].to = marker;
    if (marker >= 0) {
        m_replyEnd = marker + step.head.size();
        if (step.fence)
            return finish();
        m_texts[m_step].from = m_replyEnd;
    }
    return advance();
}

UnitReadFailure UnitReadSequencer::failure(UnitReadFailure::Kind kind,
                                           const QByteArray &reply) const {
    return UnitReadFailure{kind, m_steps[m_step].parameter, currentRequest(), reply, {}, {}};
}

UnitReadEffects UnitReadSequencer::fail(UnitReadFailure why) {
    m_result.failure = std::move(why);
    return finish();
}

UnitReadEffects UnitReadSequencer::finish() {
    m_running = false;
    // A text whose successor held its marker again with another text after it: where that reply
    // started is in doubt, and so where this one ended.
    for (qsizetype k = m_steps.size() - 1; k > 0; --k) {
        const TextSpan &span = m_texts[k];
        if (m_steps[k].parameter != 0 || m_steps[k].fence || span.from < 0 || span.to < 0)
            continue;
        bool doubt = false;
        wholeText(m_steps[k].source, m_stream.mid(span.from, span.to - span.from), &doubt);
        if (doubt && m_steps[k - 1].parameter == 0)
            m_texts[k - 1].doubt = true;
    }
    for (qsizetype k = 0; k < m_steps.size(); ++k) {
        if (m_steps[k].parameter == 0 && !m_steps[k].fence)
            takeText(int(k));
    }
    UnitReadEffects effects;
    effects.replyTimer = TimerCall::Stop;
    effects.finished = m_result;
    return effects;
}

void UnitReadSequencer::takeText(int step) {
    const TextSpan &span = m_texts[step];
    const int source = m_steps[step].source;
    if (span.from < 0)
        return; // the unit did not answer it: the text stays unknown
    bool doubt = false;
    const std::optional<QByteArray> text =
        span.to < 0 || span.doubt
            ? std::nullopt
            : wholeText(source, m_stream.mid(span.from, span.to - span.from), &doubt);
    // Kept as the unit reported it, so that a comparison sees it; quorvex read leaves out a text
    // that could not go back into a frame.
    if (text)
        m_result.profile.setAlarmText(source, protocol::fromWire(*text));
    else
        m_result.textsNotWhole << source;
}

} // namespace quorvex::profile
