// Decoders of the three parameter replies: shared rules over 1-based reply positions, applied to
// each block of the reply layout to turn a reply into the ordered field writes of the window; and
// the wholeness check, which walks the same layout.
#include "replies/decoders.h"

#include "protocol/wire.h"
#include "replies/read_steps.h"
#include "replies/reply_layout.h"

#include <QCoreApplication>
#include <algorithm>
#include <initializer_list>

namespace quorvex::replies {

namespace {

// A reply seen through 1-based positions. Every read is checked against the reply's length:
// a position outside 1..n holds no character, so the decoders never read past the end.
class ReplyPositions {
public:
    explicit ReplyPositions(const QByteArray &reply)
        : m_data(reply.constData()), m_size(reply.size()) {}

    qsizetype size() const { return m_size; }
    bool has(qsizetype pos) const { return pos >= 1 && pos <= m_size; }
    // Outside 1..n there is no character; the searches never ask for one there.
    char at(qsizetype pos) const { return has(pos) ? m_data[pos - 1] : '\0'; }

    // The characters that exist at the listed positions, in the order listed.
    template <typename Positions> QByteArray pick(const Positions &positions) const {
        QByteArray out;
        out.reserve(qsizetype(std::size(positions)));
        for (qsizetype pos : positions) {
            if (has(pos))
                out.append(m_data[pos - 1]);
        }
        return out;
    }

    // The characters that exist from position first to position last, both included.
    QByteArray span(qsizetype first, qsizetype last) const {
        const qsizetype from = std::max<qsizetype>(first, 1);
        const qsizetype to = std::min(last, m_size);
        if (from > to)
            return QByteArray();
        return QByteArray(m_data + from - 1, to - from + 1);
    }

private:
    const char *m_data;
    qsizetype m_size;
};

// Marker search: the first position p where the marker stands whole; n+1 when it does not.
qsizetype findMarker(const ReplyPositions &reply, QByteArrayView marker) {
    const qsizetype n = reply.size();
    const qsizetype len = marker.size();
    for (qsizetype p = 1; p + len - 1 <= n; ++p) {
        bool match = true;
        for (qsizetype i = 0; i < len && match; ++i)
            match = reply.at(p + i) == marker[i];
        if (match)
            return p;
    }
    return n + 1;
}

// Comma scan: the first "," at or after p; n+1 when there is none (so q = p when p = n+1).
qsizetype findComma(const ReplyPositions &reply, qsizetype p) {
    for (qsizetype q = p; q <= reply.size(); ++q) {
        if (reply.at(q) == ',')
            return q;
    }
    return reply.size() + 1;
}

// Delimited number: from the number's first position, p+3, to q-1 when there is at least one
// character, else empty; the character before it is never read.
bool numberPresent(qsizetype p, qsizetype q, const layout::Piece &number) {
    return q - p > number.at;
}
QByteArray delimitedNumber(const ReplyPositions &reply, qsizetype p, qsizetype q,
                           const layout::Piece &number) {
    return numberPresent(p, q, number) ? reply.span(p + number.at, q - 1) : QByteArray();
}
// A control centre's upload period code: after the number's ",", or with no number where it
// stands after an empty number's ",".
qsizetype periodCodeAt(qsizetype p, qsizetype q, const layout::Piece &number) {
    return numberPresent(p, q, number) ? q + 1 : p + number.at + 1;
}

// The positions of a piece's value in the reply, its block starting at p.
QList<qsizetype> positionsAt(qsizetype p, const layout::Piece &piece) {
    QList<qsizetype> at;
    for (int offset : piece.positions())
        at.append(p + offset);
    return at;
}

// Conversion of the one or two characters read. A single character converts only when it is
// a decimal digit; longer texts as a signed decimal integer after leading blanks, with one sign.
std::optional<int> convert(const QByteArray &chars) {
    if (chars.size() == 1)
        return protocol::isDigit(chars[0]) ? std::optional<int>(chars[0] - '0') : std::nullopt;
    qsizetype i = 0;
    while (i < chars.size() && chars[i] == ' ')
        ++i;
    bool negative = false;
    if (i < chars.size() && (chars[i] == '-' || chars[i] == '+')) {
        negative = chars[i] == '-';
        ++i;
    }
    if (i == chars.size())
        return std::nullopt; // empty, blanks only, or a sign without digits
    int value = 0;
    for (; i < chars.size(); ++i) {
        if (!protocol::isDigit(chars[i]))
            return std::nullopt;
        value = value * 10 + (chars[i] - '0'); // at most two characters: no overflow
    }
    return negative ? -value : value;
}

QString conversionError(const QByteArray &chars) {
    return QCoreApplication::translate("quorvex::replies::Decoders",
                                       "'%1' is not a valid integer value")
        .arg(QString::fromLatin1(chars));
}

using form::Control;

// One decoding run: the writes made so far and, once a conversion fails, the error that ends it.
// Each write returns false when the run has ended, so a table reads as a chain of writes.
class Run {
public:
    explicit Run(const QByteArray &reply) : m_reply(reply) {}

    const ReplyPositions &reply() const { return m_reply; }
    Decoded take() { return std::move(m_out); }

    bool text(Control control, const QByteArray &value) {
        m_out.writes.append(FieldWrite{control, value});
        return true;
    }

    // The characters at the positions become the item index of the list.
    bool item(Control control, std::initializer_list<qsizetype> positions) {
        const std::optional<int> value = convertAt(positions);
        if (value)
            m_out.writes.append(FieldWrite{control, *value});
        return value.has_value();
    }
    bool digit(Control control, qsizetype pos) { return item(control, {pos}); }
    bool code(Control control, qsizetype pos) { return item(control, {pos, pos + 1}); }

    std::optional<int> convertAt(std::initializer_list<qsizetype> positions) {
        const QByteArray chars = m_reply.pick(positions);
        // A code cut off by the end of the reply is no value, even where its first digit
        // alone would convert: a plausible wrong period is worse than the error.
        std::optional<int> value = convert(chars);
        if (chars.size() != qsizetype(positions.size()))
            value.reset();
        if (!value)
            m_out.error = conversionError(chars);
        return value;
    }

private:
    ReplyPositions m_reply;
    Decoded m_out;
};

// Control-centre block "F1"/"F2": the number, then the upload period code after its ",", or at
// its fixed place when the number is empty.
bool controlCentre(Run &run, qsizetype p, const layout::Piece &number) {
    const qsizetype q = findComma(run.reply(), p);
    run.text(number.control, delimitedNumber(run.reply(), p, q, number));
    return run.code(number.period, periodCodeAt(p, q, number));
}

// Alarm-number block "C1" to "C4": the number, and a flag digit 0 after its "," that turns it
// into "NUL"; an empty number is "NUL" at once and nothing more is read.
bool alarmNumber(Run &run, qsizetype p, const layout::Piece &number) {
    static const QByteArray nul = QByteArrayLiteral("NUL");
    const qsizetype q = findComma(run.reply(), p);
    if (!numberPresent(p, q, number))
        return run.text(number.control, nul);
    run.text(number.control, delimitedNumber(run.reply(), p, q, number));
    const std::optional<int> flag = run.convertAt({q + 1});
    if (!flag)
        return false;
    if (*flag == 0)
        run.text(number.control, nul);
    return true;
}

// One block: its values in the order they are written, up to the first that does not convert.
// A block whose marker is missing reads from p = n+1, where no character stands.
bool decodeBlock(Run &run, const layout::Block &block) {
    const qsizetype p = block.fromStart ? 1 : findMarker(run.reply(), block.marker);
    for (const layout::Piece *piece : block.writeOrder()) {
        switch (piece->kind) {
        case layout::Piece::Kind::Text:
            run.text(piece->control, run.reply().pick(positionsAt(p, *piece)));
            break;
        case layout::Piece::Kind::Digit:
            if (!run.digit(piece->control, p + piece->at))
                return false;
            break;
        case layout::Piece::Kind::ControlCentre:
            if (!controlCentre(run, p, *piece))
                return false;
            break;
        case layout::Piece::Kind::AlarmNumber:
            if (!alarmNumber(run, p, *piece))
                return false;
            break;
        case layout::Piece::Kind::Fixed:
            break;
        }
    }
    return true;
}

} // namespace

bool holdsParameterMarkers(int parameter, const QByteArray &reply) {
    const ReplyPositions positions(reply);
    for (const layout::Block &block : layout::parameterBlocks(parameter)) {
        if (!block.fromStart && findMarker(positions, block.marker) <= positions.size())
            return true;
    }
    return false;
}

Decoded decodeParameter1(const QByteArray &reply) {
    return decodeParameter(1, reply);
}

Decoded decodeParameter2(const QByteArray &reply) {
    return decodeParameter(2, reply);
}

Decoded decodeParameter3(const QByteArray &reply) {
    return decodeParameter(3, reply);
}

Decoded decodeParameter(int parameter, const QByteArray &reply) {
    Run run(reply);
    for (const layout::Block &block : layout::parameterBlocks(parameter)) {
        if (!decodeBlock(run, block))
            break;
    }
    return run.take();
}

Decoded decodeForStep(int readStep, const QByteArray &reply) {
    return decodeParameter(ReadStep::parameterAwaited(readStep), reply);
}

QByteArray parameterHead(int parameter) {
    // The first block's marker and the unit's character after it.
    const QList<layout::Block> &blocks = layout::parameterBlocks(parameter);
    if (blocks.isEmpty())
        return QByteArray();
    const layout::Block &first = blocks.first();
    return first.marker + first.pieces.first().chars;
}

namespace {

// A reply that is not whole, and what it lacks in the operator's language and in English, each
// value put in.
template <typename... Values>
Wholeness lacking(Wholeness::Verdict verdict, const char *missing, const Values &...values) {
    QString shown = QCoreApplication::translate("quorvex::replies::Decoders", missing);
    QString english = QString::fromUtf8(missing);
    if constexpr (sizeof...(Values) > 0) {
        shown = shown.arg(values...);
        english = english.arg(values...);
    }
    return Wholeness{verdict, 0, shown, english};
}

// One wholeness check: the blocks a decoder reads, in its order, each position looked at as the
// decoder looks at it. The first fault ends it; the furthest position read is the reply's end.
class Check {
public:
    explicit Check(const QByteArray &reply) : m_reply(reply) {}

    const ReplyPositions &reply() const { return m_reply; }

    // Where the block starts, found as the decoder finds it.
    bool block(const layout::Block &block, qsizetype *p) {
        m_block = QString::fromLatin1(block.marker);
        *p = block.fromStart ? 1 : findMarker(m_reply, block.marker);
        if (*p > m_reply.size())
            return fault(Wholeness::Verdict::Short,
                         QT_TRANSLATE_NOOP("quorvex::replies::Decoders", "no %1 block"), m_block);
        return there(*p, *p + block.marker.size() - 1);
    }
    // Positions first to last hold characters.
    bool there(qsizetype first, qsizetype last) {
        if (first < 1 || last > m_reply.size())
            return fault(
                Wholeness::Verdict::Short,
                QT_TRANSLATE_NOOP("quorvex::replies::Decoders", "cut short in the %1 block"),
                m_block);
        m_end = std::max(m_end, last);
        return true;
    }
    // The characters at the positions are there and convert, as the decoder converts them.
    bool converts(std::initializer_list<qsizetype> positions) {
        for (qsizetype pos : positions) {
            if (!there(pos, pos))
                return false;
        }
        const QByteArray chars = m_reply.pick(positions);
        if (convert(chars))
            return true;
        return fault(
            Wholeness::Verdict::Bad,
            QT_TRANSLATE_NOOP("quorvex::replies::Decoders", "'%1' in the %2 block is not a number"),
            QString::fromLatin1(chars), m_block);
    }
    Wholeness take() const {
        if (m_fault.missing.isEmpty())
            return Wholeness{Wholeness::Verdict::Whole, m_end, {}, {}};
        return m_fault;
    }

private:
    template <typename... Values>
    bool fault(Wholeness::Verdict verdict, const char *missing, const Values &...values) {
        m_fault = lacking(verdict, missing, values...);
        return false;
    }

    ReplyPositions m_reply;
    QString m_block;
    qsizetype m_end = 0;
    Wholeness m_fault{Wholeness::Verdict::Whole, 0, {}, {}};
};

// "F1" and "F2": the number up to its ",", then the period code; "C1" to "C4": the number up to
// its ",", then the in-use flag (read only after a number, but always sent).
bool numberWhole(Check &check, qsizetype p, const layout::Piece &number) {
    const qsizetype q = findComma(check.reply(), p);
    if (!check.there(p, q))
        return false;
    if (number.kind == layout::Piece::Kind::ControlCentre) {
        const qsizetype at = periodCodeAt(p, q, number);
        return check.converts({at, at + 1});
    }
    if (!numberPresent(p, q, number))
        return check.there(q + 1, q + 1);
    return check.converts({q + 1});
}

// A block is whole when its marker is there and every value it writes is there and converts,
// looked at in the order the decoder writes them.
bool blockWhole(Check &check, const layout::Block &block) {
    qsizetype p = 0;
    if (!check.block(block, &p))
        return false;
    for (const layout::Piece *piece : block.writeOrder()) {
        const QList<int> at = piece->positions();
        switch (piece->kind) {
        case layout::Piece::Kind::Text:
            if (!check.there(p + at.first(), p + at.last()))
                return false;
            break;
        case layout::Piece::Kind::Digit:
            if (!check.converts({p + at.first()}))
                return false;
            break;
        case layout::Piece::Kind::ControlCentre:
        case layout::Piece::Kind::AlarmNumber:
            if (!numberWhole(check, p, *piece))
                return false;
            break;
        case layout::Piece::Kind::Fixed:
            break;
        }
    }
    return true;
}

} // namespace

Wholeness checkParameterReply(int parameter, const QByteArray &reply) {
    const QByteArray head = parameterHead(parameter);
    if (head.isEmpty())
        return lacking(Wholeness::Verdict::Bad,
                       QT_TRANSLATE_NOOP("quorvex::replies::Decoders", "no parameter reply"));
    if (!reply.startsWith(head)) {
        // A reply that is still arriving may yet show its head; one that shows another does not.
        const bool mayStart = head.startsWith(reply);
        return lacking(mayStart ? Wholeness::Verdict::Short : Wholeness::Verdict::Bad,
                       QT_TRANSLATE_NOOP("quorvex::replies::Decoders", "does not start with %1"),
                       QString::fromLatin1(head));
    }
    Check check(reply);
    for (const layout::Block &block : layout::parameterBlocks(parameter)) {
        if (!blockWhole(check, block))
            break;
    }
    return check.take();
}

} // namespace quorvex::replies
