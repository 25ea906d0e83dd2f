// The read of a unit's settings at the unit's own pace: the requests, the stream of the unit's
// bytes, the judgement that a reply is whole, and the profile built from whole replies only.
#include "profile/unit_read_sequencer.h"

#include "protocol/wire.h"
#include "replies/decoders.h"
#include "replies/reply_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace quorvex::profile {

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
    // Each text twice: a text is taken when two reads of it in a row agree, so that bytes of no
    // reply (a unit that talks between replies, a late message of its own) that ran into one read
    // are never taken for the text.
    for (int source : sources) {
        for (int read = 1; read <= 2; ++read)
            m_steps.append(textStep(source, read));
    }
    m_steps.append(fenceStep());
    m_step = 0;
    m_running = true;
    m_line.clear();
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
    m_line.sent(protocol::assembleFrame(m_accessPassword, step.request));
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
    // Our own frame coming back is no answer of the unit's: nothing on this line can be trusted.
    if (m_line.received(chunk))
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
    const qsizetype from = std::max(m_line.sentAt(m_step), m_replyEnd);
    const QByteArray came = m_line.bytes().mid(from);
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
            m_replyEnd = m_line.bytes().size();
            UnitReadEffects effects = advance();
            effects.conversion = conversion;
            return effects;
        }
    }
    if (!timedOut)
        return {};
    if (m_line.bytes().size() == m_line.sentAt(m_step))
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
    const Step step = m_steps[m_step];
    const qsizetype from = std::max(m_line.sentAt(m_step), m_replyEnd);
    const qsizetype marker = m_line.bytes().indexOf(step.head, from);
    if (marker < 0 && !timedOut)
        return {};
    // The reply before, a text, ends where this one starts; with no start its end is unknown.
    if (marker >= 0 && m_step > 0 && m_steps[m_step - 1].parameter == 0) {
        m_texts[m_step - 1].to = marker;
        askAgainIfUnlike(m_step - 1);
    }
    if (marker >= 0) {
        m_replyEnd = marker + step.head.size();
        m_texts[m_step].from = m_replyEnd;
        if (step.fence && m_step + 1 == m_steps.size())
            return finish();
    } else {
        // A text the unit does not answer is not asked for again: it stays unknown.
        if (step.read % 2 == 1 && m_step + 1 < m_steps.size() && isRead(m_step + 1, step.source) &&
            m_steps[m_step + 1].read == step.read + 1) {
            m_steps.removeAt(m_step + 1);
            m_texts.removeAt(m_step + 1);
        }
        // The read before it has no end: one more read of it, ended by another reply.
        if (m_step > 0 && m_steps[m_step - 1].parameter == 0)
            askAgainIfUnlike(m_step - 1);
    }
    return advance();
}

UnitReadSequencer::Step UnitReadSequencer::textStep(int source, int read) {
    return {protocol::readAlarmText(source),  0,     source,
            replies::alarmTextMarker(source), false, read};
}

UnitReadSequencer::Step UnitReadSequencer::fenceStep() {
    return {protocol::readAlarmText(0), 0, 0, replies::alarmTextMarker(0), true, 0};
}

void UnitReadSequencer::askAgainIfUnlike(int closed) {
    const Step &step = m_steps[closed];
    if (step.fence)
        return;
    int reads = 0;
    for (qsizetype k = 0; k < m_steps.size(); ++k) {
        if (isRead(k, step.source)) {
            ++reads;
            if (k > closed)
                return; // another read of it is on its way
        }
    }
    bool came = false;
    if (reads != 2 || agreedText(step.source, &came) || !came)
        return;
    // Two more reads in a row, before the fence that ends the read; a fence already in flight
    // ends this read's predecessor, and another fence follows the new reads.
    const Step third = textStep(step.source, reads + 1);
    const Step fourth = textStep(step.source, reads + 2);
    if (m_steps[m_step].fence && m_step + 1 == m_steps.size()) {
        m_steps << third << fourth << fenceStep();
        m_texts << TextSpan{} << TextSpan{} << TextSpan{};
    } else {
        m_steps.insert(m_steps.size() - 1, fourth);
        m_steps.insert(m_steps.size() - 2, third);
        m_texts.insert(m_texts.size() - 1, 2, TextSpan{});
    }
}

bool UnitReadSequencer::isRead(qsizetype step, int source) const {
    return m_steps[step].parameter == 0 && !m_steps[step].fence && m_steps[step].source == source;
}

std::optional<QByteArray> UnitReadSequencer::readText(qsizetype step) const {
    const TextSpan &span = m_texts[step];
    if (span.from < 0 || span.to < 0)
        return std::nullopt;
    // The reply after it held its marker again with another text after it: where that reply
    // started is in doubt, and so where this one ended.
    if (step + 1 < m_steps.size() && isRead(step + 1, m_steps[step + 1].source)) {
        const TextSpan &next = m_texts[step + 1];
        bool unlike = false;
        if (next.from >= 0 && next.to >= 0)
            replies::wholeAlarmText(m_steps[step + 1].source,
                                    m_line.bytes().mid(next.from, next.to - next.from), &unlike);
        if (unlike)
            return std::nullopt;
    }
    return replies::wholeAlarmText(m_steps[step].source,
                                   m_line.bytes().mid(span.from, span.to - span.from));
}

std::optional<QByteArray> UnitReadSequencer::agreedText(int source, bool *came) const {
    // By read: the first and second, then the third and fourth, are each a pair in a row.
    std::array<std::optional<QByteArray>, MaxTextReads + 1> texts;
    for (qsizetype k = 0; k < m_steps.size(); ++k) {
        if (!isRead(k, source) || m_texts[k].from < 0)
            continue;
        *came = true;
        texts[size_t(m_steps[k].read)] = readText(k);
    }
    for (size_t first = 1; first + 1 < texts.size(); first += 2) {
        if (texts[first] && texts[first] == texts[first + 1])
            return texts[first];
    }
    return std::nullopt;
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
    QList<int> sources;
    for (qsizetype k = 0; k < m_steps.size(); ++k) {
        if (m_steps[k].parameter == 0 && !m_steps[k].fence &&
            !sources.contains(m_steps[k].source)) {
            sources << m_steps[k].source;
            takeText(m_steps[k].source);
        }
    }
    UnitReadEffects effects;
    effects.replyTimer = TimerCall::Stop;
    effects.finished = m_result;
    return effects;
}

void UnitReadSequencer::takeText(int source) {
    bool came = false;
    const std::optional<QByteArray> text = agreedText(source, &came);
    // Kept as the unit reported it, so that a comparison sees it; quorvex read leaves out a text
    // that could not go back into a frame. A text the unit did not answer stays unknown.
    if (text)
        m_result.profile.setAlarmText(source, protocol::fromWire(*text));
    else if (came)
        m_result.textsNotWhole << source;
}

} // namespace quorvex::profile
