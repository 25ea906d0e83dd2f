// Masking the secrets of a conversation: one rule for what goes out and what comes back, for a
// whole text and for a stream of chunks.
#include "protocol/masking.h"

#include "protocol/wire.h"
#include <QByteArrayView>
#include <QStringView>
#include <algorithm>
#include <array>
#include <limits>

namespace quorvex::protocol {

namespace {

// A byte not yet decided, shown as part of the mask before it (or a mask of its own).
constexpr int Undecided = std::numeric_limits<int>::max();

// A marker as the last plain units read, a byte each, the last lowest.
constexpr quint64 markerBits(const char *marker) {
    quint64 bits = 0;
    for (; *marker; ++marker)
        bits = (bits << 8) | quint8(*marker);
    return bits;
}
constexpr quint64 PwdMarker = markerBits("PWD:");
constexpr quint64 NewPwdMarker = markerBits("NEWPWD:");
constexpr quint64 SevenUnits = (quint64(1) << 56) - 1;

// The unit at i as a number: a byte, or a UTF-16 unit of decoded text.
char16_t unitAt(const QByteArray &text, qsizetype i) {
    return uchar(text[i]);
}
char16_t unitAt(const QString &text, qsizetype i) {
    return text[i].unicode();
}

QByteArrayView viewOf(const QByteArray &text) {
    return text;
}
QStringView viewOf(const QString &text) {
    return text;
}

// A unit that ends a value: its terminator, or a control character (no password holds one, and
// a value must not hide the unit's next line).
bool endsValue(char16_t unit, MaskScan::Mode mode) {
    return unit == u'%' || unit < 0x20 || (mode == MaskScan::Mode::Value && unit == u',');
}

// Decides the units of the text from `at` on, into marks (sized as the text), and returns where
// it stopped: the text's end, or a unit that may begin a secret the text does not hold whole yet
// (never when atEnd: there nothing more comes).
template <typename Text>
qsizetype scan(const Text &text, qsizetype at, const QList<Text> &secrets, MaskScan &state,
               QList<int> &marks, bool atEnd) {
    const auto view = viewOf(text);
    std::array<bool, 256> mayStart{}; // by a secret's first unit's low byte: most units start none
    for (const Text &secret : secrets)
        mayStart[unitAt(secret, 0) & 0xff] = true;
    while (at < text.size()) {
        // A secret standing here, the longest, in a value or not (a password may hold a value's
        // terminator); a longer one this text may yet complete waits.
        qsizetype found = 0;
        const qsizetype left = text.size() - at;
        if (mayStart[unitAt(text, at) & 0xff]) {
            for (const Text &secret : secrets) {
                if (secret.size() <= left) {
                    if (secret.size() > found && view.sliced(at, secret.size()) == viewOf(secret))
                        found = secret.size();
                } else if (!atEnd && viewOf(secret).startsWith(view.sliced(at))) {
                    return at;
                }
            }
        }
        const bool inValue = state.mode != MaskScan::Mode::Plain;
        if (found > 0) {
            const int occurrence = inValue ? state.value : ++state.occurrences;
            for (qsizetype i = at; i < at + found; ++i)
                marks[i] = occurrence;
            at += found;
            if (!inValue)
                state.recent = 0;
            continue;
        }
        const char16_t unit = unitAt(text, at);
        if (inValue) {
            const bool newPassword = state.mode == MaskScan::Mode::NewValue;
            if (newPassword && unit == u'#') {
                if (at + 1 == text.size() && !atEnd)
                    return at; // "#%" ends the value, a "#" alone belongs to it
                if (at + 1 < text.size() && unitAt(text, at + 1) == u'%') {
                    state.mode = MaskScan::Mode::Plain;
                    continue; // read again as shown text
                }
            } else if (endsValue(unit, state.mode)) {
                state.mode = MaskScan::Mode::Plain;
                continue; // read again as shown text
            }
            marks[at++] = state.value;
            continue;
        }
        marks[at] = 0;
        state.recent = ((state.recent << 8) | (unit < 0x80 ? unit : 0x80)) & SevenUnits;
        if ((state.recent & 0xffffffff) == PwdMarker) {
            state.value = ++state.occurrences;
            state.mode =
                state.recent == NewPwdMarker ? MaskScan::Mode::NewValue : MaskScan::Mode::Value;
            marks[at] = -state.value; // the value's mask shows right after the marker
            state.recent = 0;
        }
        ++at;
    }
    return at;
}

// The units from..to as a person reads them: each occurrence of a secret, or the part of it in
// these units, as one ****; the units from `decided` on as ****.
template <typename Text>
Text rendered(const Text &text, const QList<int> &marks, qsizetype from, qsizetype to,
              qsizetype decided) {
    const Text mask(SecretMask);
    Text out;
    out.reserve(to - from + 8);
    int shown = 0; // the occurrence whose mask was shown last; 0 after a shown unit
    for (qsizetype i = from; i < to; ++i) {
        const int mark = i < decided ? marks[i] : Undecided;
        if (mark == 0) { // a run of shown units at once
            qsizetype end = i + 1;
            while (end < to && end < decided && marks[end] == 0)
                ++end;
            out += viewOf(text).sliced(i, end - i);
            shown = 0;
            i = end - 1;
            continue;
        }
        if (mark > 0) {
            if (mark != shown && !(mark == Undecided && shown != 0))
                out += mask;
            shown = mark == Undecided && shown != 0 ? shown : mark;
            continue;
        }
        out += text[i];
        shown = 0;
        if (mark < 0) {
            out += mask;
            shown = -mark;
        }
    }
    return out;
}

template <typename Text> Text maskedWhole(const Text &text, const QList<Text> &secrets) {
    MaskScan state;
    QList<int> marks(text.size(), 0);
    scan(text, 0, secrets, state, marks, true);
    return rendered(text, marks, 0, text.size(), text.size());
}

} // namespace

void Secrets::sent(const QByteArray &frame, const QByteArray &accessPassword) {
    add(accessPassword);
    const QByteArray head = "PWD:" + accessPassword + ",NEWPWD:";
    if (!frame.startsWith(head))
        return;
    QByteArray value = frame.mid(head.size());
    if (value.endsWith("#%"))
        value.chop(2);
    else if (value.endsWith('%'))
        value.chop(1);
    add(value);
}

void Secrets::add(const QByteArray &secret) {
    if (secret.isEmpty() || m_list.contains(secret))
        return;
    m_list.append(secret);
    std::stable_sort(m_list.begin(), m_list.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
}

QByteArray masked(const QByteArray &text, const Secrets &secrets) {
    return maskedWhole(text, secrets.list());
}

QString masked(const QString &text, const Secrets &secrets) {
    QList<QString> decoded;
    for (const QByteArray &secret : secrets.list()) {
        const QString shown = fromWire(secret);
        if (!shown.isEmpty() && !decoded.contains(shown))
            decoded << shown;
    }
    return maskedWhole(text, decoded);
}

qint64 MaskedStream::push(const QByteArray &chunk, const Secrets &secrets) {
    const Chunk added{m_next++, m_units.size(), chunk.size(), false};
    m_units += chunk;
    m_marks.resize(m_units.size());
    m_decided = scan(m_units, m_decided, secrets.list(), m_scan, m_marks, false);
    m_chunks.push_back(added);
    prune();
    return added.number;
}

QList<MaskedStream::Decided> MaskedStream::takeDecided() {
    QList<Decided> decided;
    for (Chunk &chunk : m_chunks) {
        if (chunk.taken)
            continue;
        if (chunk.start + chunk.size > m_decided)
            break;
        chunk.taken = true;
        decided.append({chunk.number, rendered(m_units, m_marks, chunk.start,
                                               chunk.start + chunk.size, m_decided)});
    }
    prune();
    return decided;
}

std::optional<QByteArray> MaskedStream::shown(qint64 number, qsizetype length) const {
    const Chunk *chunk = find(number);
    if (!chunk)
        return std::nullopt;
    const qsizetype size = length < 0 ? chunk->size : std::min(length, chunk->size);
    return rendered(m_units, m_marks, chunk->start, chunk->start + size, m_decided);
}

bool MaskedStream::isDecided(qint64 number) const {
    const Chunk *chunk = find(number);
    return !chunk || chunk->start + chunk->size <= m_decided;
}

QList<QByteArray> MaskedStream::secretPieces(qint64 number) const {
    QList<QByteArray> pieces;
    const Chunk *chunk = find(number);
    if (!chunk)
        return pieces;
    const qsizetype end = chunk->start + chunk->size;
    for (qsizetype i = chunk->start; i < end; ++i) {
        if (i < m_decided && m_marks[i] <= 0)
            continue;
        qsizetype last = i + 1;
        while (last < end && (last >= m_decided || m_marks[last] > 0))
            ++last;
        pieces << m_units.mid(i, last - i);
        i = last;
    }
    return pieces;
}

void MaskedStream::finish(const Secrets &secrets) {
    m_decided = scan(m_units, m_decided, secrets.list(), m_scan, m_marks, true);
}

const MaskedStream::Chunk *MaskedStream::find(qint64 number) const {
    for (const Chunk &chunk : m_chunks) {
        if (chunk.number == number)
            return &chunk;
    }
    return nullptr;
}

void MaskedStream::prune() {
    // A chunk taken goes once it is older than the last two: the console may still ask for the
    // one before the last.
    qsizetype dropped = 0;
    while (!m_chunks.empty() && m_chunks.front().taken && m_chunks.front().number < m_next - 2) {
        dropped += m_chunks.front().size;
        m_chunks.pop_front();
    }
    if (dropped == 0)
        return;
    m_units.remove(0, dropped);
    m_marks.remove(0, dropped);
    m_decided -= dropped;
    for (Chunk &chunk : m_chunks)
        chunk.start -= dropped;
}

} // namespace quorvex::protocol
