// Decoders of the three parameter replies: shared rules over 1-based reply positions, and the
// three step tables that turn a reply into the ordered field writes of the window.
#include "replies/decoders.h"

#include <algorithm>
#include <array>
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
    QByteArray pick(std::initializer_list<qsizetype> positions) const {
        QByteArray out;
        out.reserve(qsizetype(positions.size()));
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

// Delimited number: p+3 to q-1 when q - p is 4 or more, else empty; p+2 is never read.
bool numberPresent(qsizetype p, qsizetype q) {
    return q - p >= 4;
}
QByteArray delimitedNumber(const ReplyPositions &reply, qsizetype p, qsizetype q) {
    return numberPresent(p, q) ? reply.span(p + 3, q - 1) : QByteArray();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Conversion of the one or two characters read. A single character converts only when it is
// a decimal digit; longer texts as a signed decimal integer after leading blanks, with one sign.
std::optional<int> convert(const QByteArray &chars) {
    if (chars.size() == 1)
        return isDigit(chars[0]) ? std::optional<int>(chars[0] - '0') : std::nullopt;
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
        if (!isDigit(chars[i]))
            return std::nullopt;
        value = value * 10 + (chars[i] - '0'); // at most two characters: no overflow
    }
    return negative ? -value : value;
}

QString conversionError(const QByteArray &chars) {
    return QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(chars));
}

// The control names of the eleven alarm channel rows, in the order a row is written.
enum RowColumn { Cai, Scs1, Scs2, Bjin1, Bjin2, Bjin3, Bjin4, Out1, Out2, Out3, ColumnCount };
using RowNames = std::array<QString, ColumnCount>;

const RowNames &rowNames(int row) {
    static const std::array<RowNames, 12> names = [] {
        static const char *const columns[ColumnCount] = {"CAI",   "SCS1",  "SCS2", "BJIN1", "BJIN2",
                                                         "BJIN3", "BJIN4", "OUT1", "OUT2",  "OUT3"};
        std::array<RowNames, 12> all;
        for (int r = 1; r <= 11; ++r) {
            for (int c = 0; c < ColumnCount; ++c)
                all[r][c] = QStringLiteral("KG%1%2").arg(r).arg(QLatin1String(columns[c]));
        }
        return all;
    }();
    return names[row];
}

// One decoding run: the writes made so far and, once a conversion fails, the error that ends it.
// Each write returns false when the run has ended, so a table reads as a chain of writes.
class Run {
public:
    explicit Run(const QByteArray &reply) : m_reply(reply) {}

    const ReplyPositions &reply() const { return m_reply; }
    Decoded take() { return std::move(m_out); }

    bool text(const QString &control, const QByteArray &value) {
        m_out.writes.append(FieldWrite{control, value});
        return true;
    }

    // The characters at the positions become the item index of the list.
    bool item(const QString &control, std::initializer_list<qsizetype> positions) {
        const std::optional<int> value = convertAt(positions);
        if (value)
            m_out.writes.append(FieldWrite{control, *value});
        return value.has_value();
    }
    bool digit(const QString &control, qsizetype pos) { return item(control, {pos}); }
    bool code(const QString &control, qsizetype pos) { return item(control, {pos, pos + 1}); }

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

// Alarm channel row without its CAI list, r the position of the SCS1 digit.
bool alarmChannelRow(Run &run, int row, qsizetype r) {
    const RowNames &names = rowNames(row);
    return run.digit(names[Scs1], r) && run.digit(names[Scs2], r + 1) &&
           run.digit(names[Bjin1], r + 3) && run.digit(names[Bjin2], r + 4) &&
           run.digit(names[Bjin3], r + 5) && run.digit(names[Bjin4], r + 6) &&
           run.digit(names[Out1], r + 8) && run.digit(names[Out2], r + 9) &&
           run.digit(names[Out3], r + 10);
}

// Alarm-row block "K1" to "K8": the CAI digit at p+3, then the row from p+7.
bool alarmRowBlock(Run &run, int row) {
    static const char *const markers[] = {"", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8"};
    const qsizetype p = findMarker(run.reply(), markers[row]);
    return run.digit(rowNames(row)[Cai], p + 3) && alarmChannelRow(run, row, p + 7);
}

// Control-centre block "F1"/"F2": the number, then the upload period code after its ",", or at
// p+4, p+5 when the number is empty.
bool controlCentreBlock(Run &run, QByteArrayView marker, const QString &number,
                        const QString &period) {
    const qsizetype p = findMarker(run.reply(), marker);
    const qsizetype q = findComma(run.reply(), p);
    run.text(number, delimitedNumber(run.reply(), p, q));
    return run.code(period, numberPresent(p, q) ? q + 1 : p + 4);
}

// Alarm-number block "C1" to "C4": the number, and a flag digit 0 after its "," that turns it
// into "NUL"; an empty number is "NUL" at once and nothing more is read.
bool alarmNumberBlock(Run &run, QByteArrayView marker, const QString &field) {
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

// Analog channel block "A1"/"A2": four text runs, the alarm-enable digit at p+16 written after
// them, then the channel's alarm row from p+32.
bool analogBlock(Run &run, QByteArrayView marker, const std::array<QString, 5> &fields, int row) {
    const ReplyPositions &reply = run.reply();
    const qsizetype p = findMarker(reply, marker);
    run.text(fields[0], reply.span(p + 4, p + 8));
    run.text(fields[1], reply.span(p + 10, p + 14));
    run.text(fields[2], reply.span(p + 18, p + 22));
    run.text(fields[3], reply.span(p + 24, p + 28));
    return run.digit(fields[4], p + 16) && alarmChannelRow(run, row, p + 32);
}

} // namespace

Decoded decodeParameter1(const QByteArray &reply) {
    Run run(reply);
    const ReplyPositions &r = run.reply();
    run.text(QStringLiteral("Edit1"), r.pick({4, 5, 6}));
    run.text(QStringLiteral("Edit4"), r.pick({12, 13, 15, 16, 18, 19, 21, 22, 24, 25}));
    [[maybe_unused]] const bool complete =
        controlCentreBlock(run, "F1", QStringLiteral("Edit2"), QStringLiteral("UPTIME1")) &&
        controlCentreBlock(run, "F2", QStringLiteral("Edit3"), QStringLiteral("UPTIME2")) &&
        alarmNumberBlock(run, "C1", QStringLiteral("Edit6")) &&
        alarmNumberBlock(run, "C2", QStringLiteral("Edit15")) &&
        alarmNumberBlock(run, "C3", QStringLiteral("Edit9")) &&
        alarmNumberBlock(run, "C4", QStringLiteral("Edit8"));
    return run.take();
}

Decoded decodeParameter2(const QByteArray &reply) {
    Run run(reply);
    const ReplyPositions &r = run.reply();
    const auto supplyBlock = [&] {
        const qsizetype p = findMarker(r, "VL");
        run.text(QStringLiteral("Edit14"), r.span(p + 3, p + 6));
        return alarmChannelRow(run, 9, p + 10);
    };
    static const std::array<QString, 5> channel1{QStringLiteral("Edit18"), QStringLiteral("Edit19"),
                                                 QStringLiteral("Edit20"), QStringLiteral("Edit21"),
                                                 QStringLiteral("AD1BAOJEN")};
    static const std::array<QString, 5> channel2{QStringLiteral("Edit22"), QStringLiteral("Edit23"),
                                                 QStringLiteral("Edit24"), QStringLiteral("Edit25"),
                                                 QStringLiteral("AD2BAOJEN")};
    [[maybe_unused]] const bool complete = supplyBlock() && analogBlock(run, "A1", channel1, 10) &&
                                           analogBlock(run, "A2", channel2, 11) &&
                                           alarmRowBlock(run, 1);
    return run.take();
}

Decoded decodeParameter3(const QByteArray &reply) {
    Run run(reply);
    for (int row = 2; row <= 8; ++row) {
        if (!alarmRowBlock(run, row))
            return run.take();
    }
    // The relay delays are copied as they stand, four characters each; they never fail.
    const ReplyPositions &r = run.reply();
    const qsizetype p = findMarker(r, "OTY");
    run.text(QStringLiteral("Edit10"), r.span(p + 4, p + 7));
    run.text(QStringLiteral("Edit11"), r.span(p + 9, p + 12));
    run.text(QStringLiteral("Edit12"), r.span(p + 14, p + 17));
    return run.take();
}

Decoded decodeForStep(int readStep, const QByteArray &reply) {
    switch (readStep) {
    case 13:
        return decodeParameter1(reply);
    case 12:
        return decodeParameter2(reply);
    case 11:
        return decodeParameter3(reply);
    default:
        return Decoded{};
    }
}

} // namespace quorvex::replies
