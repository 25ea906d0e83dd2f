// The unit's code page.
#include "protocol/wire.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quorvex::protocol {

// Encoders and decoders keep state between calls, so each call makes its own: a half-decoded
// multi-byte character must never leak from one field or reply into the next.

QByteArray toWire(const QString &text) {
    QStringEncoder encoder(WireCodePage);
    QByteArray bytes = encoder.encode(text);
    // A high surrogate at the very end waits for its other half and would vanish: it is one
    // character the code page cannot hold, so it becomes '?' like any other.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        bytes += '?';
    return bytes;
}

QStringList charactersOffCodePage(const QString &text) {
    QStringList off;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype units = characterUnits(text, at);
        const QString character = text.mid(at, units);
        at += units;
        // A half without its other half is no character the unit could show; an encoder of its
        // own would wait for a high half's other half and report nothing.
        bool held = !(units == 1 && character.front().isSurrogate());
        if (held) {
            QStringEncoder encoder(WireCodePage);
            const QByteArray bytes = encoder.encode(character);
            // Sent only if a read takes it back as itself: whole by the code page's ranges, and
            // not the bytes of another character (the codec writes a few characters it lacks as a
            // look-alike's).
            held = !encoder.hasError() && !bytes.isEmpty() && wholeOnCodePage(bytes) &&
                   fromWire(bytes) == character;
        }
        if (!held && !off.contains(character))
            off.append(character);
    }
    return off;
}

bool wholeOnCodePage(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = uchar(bytes[i]);
        if (isSingleByte(byte))
            continue;
        if (!isLeadByte(byte) || i + 1 == bytes.size() || !isTrailByte(uchar(bytes[++i])))
            return false;
    }
    return true;
}

qsizetype characterUnits(QStringView text, qsizetype at) {
    const bool pair =
        at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

std::optional<TextFault> frameTextFault(const QString &text) {
    if (text.contains(u'%'))
        return TextFault{TextFault::Kind::Percent, {QStringLiteral("%")}};
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return TextFault{TextFault::Kind::ControlCharacter, {QString(c)}};
    }
    QStringList off = charactersOffCodePage(text);
    if (!off.isEmpty())
        return TextFault{TextFault::Kind::OffCodePage, std::move(off)};
    return std::nullopt;
}

QString characterNumber(QChar character) {
    return QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
}

bool isNamedCharacter(QChar character) {
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString namedCharacters(const QString &text, bool keepLineBreaks) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (characterUnits(text, i) == 2) {
            out += c;
            out += text[++i];
        } else if (isNamedCharacter(c) && !(keepLineBreaks && c == u'\n')) {
            out += characterNumber(c);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray untilNul(const QByteArray &bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QString fromWire(const QByteArray &bytes) {
    QStringDecoder decoder(WireCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace quorvex::protocol
