// Decoders of the three parameter replies: shared rules over 1-based reply positions, and the
// three step tables that turn a reply into the ordered field writes of the window.
#include "replies/decoders.h"

#include "i18n/words.h"
#include "protocol/wire.h"
#include "replies/read_steps.h"
#include "replies/reply_layout.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace quorvex::replies {

namespace {

using i18n::Words;

// The words of a value that does not convert, and of what a reply that is not whole lacks.
class Decoders {
    QUORVEX_DECLARE_TR_FUNCTIONS(quorvex::replies::Decoders)

public:
    static QString conversionError(const QByteArray &chars) {
        return tr("'%1' is not a valid integer value").arg(QString::fromLatin1(chars));
    }
    //: A reply to PARAMETER1..3 lacks the block that starts with this marker ("C4").
    static Words noBlock(const QString &block) {
        return Words(trContext, QT_TR_NOOP("no %1 block")).arg(block);
    }
    //: A reply to PARAMETER1..3 ends inside the block that starts with this marker ("OTY").
    static Words cutShort(const QString &block) {
        return Words(trContext, QT_TR_NOOP("cut short in the %1 block")).arg(block);
    }
    static Words notANumber(const QString &chars, const QString &block) {
        return Words(trContext, QT_TR_NOOP("'%1' in the %2 block is not a number"))
            .arg(chars)
            .arg(block);
    }
    static Words noParameterReply() { return Words(trContext, QT_TR_NOOP("no parameter reply")); }
    //: %1 is the head a reply to PARAMETER1..3 starts with ("SN:").
    static Words withoutHead(const QString &head) {
        return Words(trContext, QT_TR_NOOP("does not start with %1")).arg(head);
    }
};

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

// Delimited number: p+3 to q-1 when there is at least one character, else empty; p+2 is never
// read.
bool numberPresent(qsizetype p, qsizetype q) {
    return q - p > layout::NumberFrom;
}
QByteArray delimitedNumber(const ReplyPositions &reply, qsizetype p, qsizetype q) {
    return numberPresent(p, q) ? reply.span(p + layout::NumberFrom, q - 1) : QByteArray();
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
    return Decoders::conversionError(chars);
}

using form::AlarmColumn;
using form::alarmList;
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

// The routing of an alarm row (all but its CAI list), r the position of the SCS1 digit.
bool routing(Run &run, int row, qsizetype r) {
    using namespace layout;
    for (int i = 0; i < 2; ++i) {
        if (!run.digit(alarmList(row, AlarmColumn(int(AlarmColumn::SCS1) + i)), r + RoutingScs[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!run.digit(alarmList(row, AlarmColumn(int(AlarmColumn::BJIN1) + i)),
                       r + RoutingBjin[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!run.digit(alarmList(row, AlarmColumn(int(AlarmColumn::OUT1) + i)), r + RoutingOut[i]))
            return false;
    }
    return true;
}

// Input row block "K1" to "K8": the CAI digit, then the routing.
bool inputRowBlock(Run &run, int row) {
    static const char *const markers[] = {"", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8"};
    const qsizetype p = findMarker(run.reply(), markers[row]);
    return run.digit(alarmList(row, AlarmColumn::CAI), p + layout::RowTrigger) &&
           routing(run, row, p + layout::RowRouting);
}

// Control-centre block "F1"/"F2": the number, then the upload period code after its ",", or at
// its fixed place when the number is empty.
bool controlCentreBlock(Run &run, QByteArrayView marker, Control number, Control period) {
    const qsizetype p = findMarker(run.reply(), marker);
    const qsizetype q = findComma(run.reply(), p);
    run.text(number, delimitedNumber(run.reply(), p, q));
    return run.code(period, numberPresent(p, q) ? q + 1 : p + layout::CodeWithoutNumber);
}

// Alarm-number block "C1" to "C4": the number, and a flag digit 0 after its "," that turns it
// into "NUL"; an empty number is "NUL" at once and nothing more is read.
bool alarmNumberBlock(Run &run, QByteArrayView marker, Control field) {
    static const QByteArray nul = QByteArrayLiteral("NUL");
    const qsizetype p = findMarker(run.reply(), marker);
    const qsizetype q = findComma(run.reply(), p);
    if (!numberPresent(p, q))
        return run.text(field, nul);
    run.text(field, delimitedNumber(run.reply(), p, q));
    const std::optional<int> flag = run.convertAt({q + 1});
    if (!flag)
        return false;
    if (*flag == 0)
        run.text(field, nul);
    return true;
}

QByteArray runAt(const ReplyPositions &reply, qsizetype p, layout::Run run) {
    return reply.span(p + run.at, p + run.at + run.length - 1);
}

// Analog channel block "A1"/"A2": four text runs, the alarm-enable digit written after them, then
// the channel alarm's routing.
struct AnalogFields {
    Control range, start, high, low, enable;
    int row;
};
bool analogBlock(Run &run, QByteArrayView marker, const AnalogFields &fields) {
    using namespace layout;
    const ReplyPositions &reply = run.reply();
    const qsizetype p = findMarker(reply, marker);
    run.text(fields.range, runAt(reply, p, AnalogRange));
    run.text(fields.start, runAt(reply, p, AnalogStart));
    run.text(fields.high, runAt(reply, p, AnalogHigh));
    run.text(fields.low, runAt(reply, p, AnalogLow));
    return run.digit(fields.enable, p + AnalogEnable) &&
           routing(run, fields.row, p + AnalogRouting);
}

} // namespace

namespace {

// The block markers of each parameter reply, in the order the unit sends them.
const QList<QByteArray> &parameterMarkers(int parameter) {
    static const QList<QByteArray> markers[3]{{"F1", "F2", "C1", "C2", "C3", "C4"},
                                              {"VL", "A1", "A2", "K1"},
                                              {"K2", "K3", "K4", "K5", "K6", "K7", "K8", "OTY"}};
    return markers[parameter - 1];
}

// How many of the parameter reply's markers the reply holds.
int markersHeld(int parameter, const QByteArray &reply) {
    if (parameter < 1 || parameter > 3)
        return 0;
    const ReplyPositions positions(reply);
    int held = 0;
    for (const QByteArray &marker : parameterMarkers(parameter)) {
        if (findMarker(positions, marker) <= positions.size())
            ++held;
    }
    return held;
}

} // namespace

bool holdsParameterMarkers(int parameter, const QByteArray &reply) {
    return markersHeld(parameter, reply) > 0;
}

Decoded decodeParameter1(const QByteArray &reply) {
    Run run(reply);
    const ReplyPositions &r = run.reply();
    run.text(Control::Edit1, runAt(r, 0, layout::Station));
    run.text(Control::Edit4, r.pick(layout::Clock));
    [[maybe_unused]] const bool complete =
        controlCentreBlock(run, "F1", Control::Edit2, Control::UPTIME1) &&
        controlCentreBlock(run, "F2", Control::Edit3, Control::UPTIME2) &&
        alarmNumberBlock(run, "C1", Control::Edit6) &&
        alarmNumberBlock(run, "C2", Control::Edit15) &&
        alarmNumberBlock(run, "C3", Control::Edit9) && alarmNumberBlock(run, "C4", Control::Edit8);
    return run.take();
}

Decoded decodeParameter2(const QByteArray &reply) {
    Run run(reply);
    const ReplyPositions &r = run.reply();
    const auto supplyBlock = [&] {
        const qsizetype p = findMarker(r, "VL");
        run.text(Control::Edit14, runAt(r, p, layout::SupplyThreshold));
        return routing(run, 9, p + layout::SupplyRouting);
    };
    using C = Control;
    static constexpr AnalogFields channel1{C::Edit18, C::Edit19,    C::Edit20,
                                           C::Edit21, C::AD1BAOJEN, 10};
    static constexpr AnalogFields channel2{C::Edit22, C::Edit23,    C::Edit24,
                                           C::Edit25, C::AD2BAOJEN, 11};
    [[maybe_unused]] const bool complete = supplyBlock() && analogBlock(run, "A1", channel1) &&
                                           analogBlock(run, "A2", channel2) &&
                                           inputRowBlock(run, 1);
    return run.take();
}

Decoded decodeParameter3(const QByteArray &reply) {
    Run run(reply);
    for (int row = 2; row <= 8; ++row) {
        if (!inputRowBlock(run, row))
            return run.take();
    }
    // The relay delays are copied as they stand, four characters each; they never fail.
    const ReplyPositions &r = run.reply();
    const qsizetype p = findMarker(r, "OTY");
    const Control delays[3]{Control::Edit10, Control::Edit11, Control::Edit12};
    for (int relay = 0; relay < 3; ++relay)
        run.text(delays[relay], runAt(r, p, layout::RelayDelays[relay]));
    return run.take();
}

Decoded decodeParameter(int parameter, const QByteArray &reply) {
    switch (parameter) {
    case 1:
        return decodeParameter1(reply);
    case 2:
        return decodeParameter2(reply);
    case 3:
        return decodeParameter3(reply);
    default:
        return Decoded{};
    }
}

Decoded decodeForStep(int readStep, const QByteArray &reply) {
    return decodeParameter(ReadStep::parameterAwaited(readStep), reply);
}

QByteArray parameterHead(int parameter) {
    static const QByteArray heads[3]{"SN:", "VL:", "K2:"};
    return parameter >= 1 && parameter <= 3 ? heads[parameter - 1] : QByteArray();
}

namespace {

// A reply that is not whole, and what it lacks.
Wholeness lacking(Wholeness::Verdict verdict, const i18n::Words &missing) {
    return Wholeness{verdict, 0, missing.shown(), missing.english()};
}

// One wholeness check: the blocks a decoder reads, in its order, each position looked at as the
// decoder looks at it. The first fault ends it; the furthest position read is the reply's end.
class Check {
public:
    explicit Check(const QByteArray &reply) : m_reply(reply) {}

    const ReplyPositions &reply() const { return m_reply; }

    // The block's marker, found as the decoder finds it.
    bool block(QByteArrayView marker, qsizetype *p) {
        m_block = QString::fromLatin1(marker);
        *p = findMarker(m_reply, marker);
        if (*p > m_reply.size())
            return fault(Wholeness::Verdict::Short, Decoders::noBlock(m_block));
        return there(*p, *p + marker.size() - 1);
    }
    // Positions first to last hold characters.
    bool there(qsizetype first, qsizetype last) {
        if (first < 1 || last > m_reply.size())
            return fault(Wholeness::Verdict::Short, Decoders::cutShort(m_block));
        m_end = std::max(m_end, last);
        return true;
    }
    bool there(qsizetype p, layout::Run run) {
        return there(p + run.at, p + run.at + run.length - 1);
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
        return fault(Wholeness::Verdict::Bad,
                     Decoders::notANumber(QString::fromLatin1(chars), m_block));
    }
    // SCS1 SCS2 "," BJIN1..4 "," OUT1..3 from r: nine digits.
    bool routing(qsizetype r) {
        using namespace layout;
        for (int at : RoutingScs)
            if (!converts({r + at}))
                return false;
        for (int at : RoutingBjin)
            if (!converts({r + at}))
                return false;
        for (int at : RoutingOut)
            if (!converts({r + at}))
                return false;
        return true;
    }

    Wholeness take() const {
        if (m_fault.missing.isEmpty())
            return Wholeness{Wholeness::Verdict::Whole, m_end, {}, {}};
        return m_fault;
    }

private:
    bool fault(Wholeness::Verdict verdict, const i18n::Words &missing) {
        m_fault = lacking(verdict, missing);
        return false;
    }

    ReplyPositions m_reply;
    QString m_block;
    qsizetype m_end = 0;
    Wholeness m_fault{Wholeness::Verdict::Whole, 0, {}, {}};
};

// "F1" and "F2": the number up to its ",", then the period code; "C1" to "C4": the number up to
// its ",", then the in-use flag (read only after a number, but always sent).
bool numberBlockWhole(Check &check, QByteArrayView marker, bool periodCode) {
    qsizetype p = 0;
    if (!check.block(marker, &p))
        return false;
    const qsizetype q = findComma(check.reply(), p);
    if (!check.there(p, q))
        return false;
    if (periodCode) {
        const qsizetype at = numberPresent(p, q) ? q + 1 : p + layout::CodeWithoutNumber;
        return check.converts({at, at + 1});
    }
    if (!numberPresent(p, q))
        return check.there(q + 1, q + 1);
    return check.converts({q + 1});
}

bool inputRowWhole(Check &check, int row) {
    qsizetype p = 0;
    const QByteArray marker = QByteArray("K") + char('0' + row);
    return check.block(marker, &p) && check.converts({p + layout::RowTrigger}) &&
           check.routing(p + layout::RowRouting);
}

bool parameter1Whole(Check &check) {
    qsizetype p = 0;
    if (!check.block("SN", &p) || !check.there(0, layout::Station) ||
        !check.there(1, layout::Clock.back()))
        return false;
    return numberBlockWhole(check, "F1", true) && numberBlockWhole(check, "F2", true) &&
           numberBlockWhole(check, "C1", false) && numberBlockWhole(check, "C2", false) &&
           numberBlockWhole(check, "C3", false) && numberBlockWhole(check, "C4", false);
}

bool parameter2Whole(Check &check) {
    using namespace layout;
    qsizetype p = 0;
    if (!check.block("VL", &p) || !check.there(p, SupplyThreshold) ||
        !check.routing(p + SupplyRouting))
        return false;
    for (const char *marker : {"A1", "A2"}) {
        if (!check.block(marker, &p) || !check.there(p, AnalogRange) ||
            !check.there(p, AnalogStart) || !check.there(p, AnalogHigh) ||
            !check.there(p, AnalogLow) || !check.converts({p + AnalogEnable}) ||
            !check.routing(p + AnalogRouting))
            return false;
    }
    return inputRowWhole(check, 1);
}

bool parameter3Whole(Check &check) {
    for (int row = 2; row <= 8; ++row) {
        if (!inputRowWhole(check, row))
            return false;
    }
    qsizetype p = 0;
    if (!check.block("OTY", &p))
        return false;
    for (const layout::Run &delay : layout::RelayDelays) {
        if (!check.there(p, delay))
            return false;
    }
    return true;
}

} // namespace

Wholeness checkParameterReply(int parameter, const QByteArray &reply) {
    const QByteArray head = parameterHead(parameter);
    if (head.isEmpty())
        return lacking(Wholeness::Verdict::Bad, Decoders::noParameterReply());
    if (!reply.startsWith(head)) {
        // A reply that is still arriving may yet show its head; one that shows another does not.
        const bool mayStart = head.startsWith(reply);
        return lacking(mayStart ? Wholeness::Verdict::Short : Wholeness::Verdict::Bad,
                       Decoders::withoutHead(QString::fromLatin1(head)));
    }
    Check check(reply);
    if (parameter == 1)
        parameter1Whole(check);
    else if (parameter == 2)
        parameter2Whole(check);
    else
        parameter3Whole(check);
    return check.take();
}

} // namespace quorvex::replies
