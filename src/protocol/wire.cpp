// The unit's code page.
#include "protocol/wire.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quorvex::protocol {

namespace {
// Qt finds the codec by name through ICU even where QStringConverter::encodingForName does not
// know it. Encoders and decoders keep state between calls, so each call makes its own: a
// half-decoded multi-byte character must never leak from one field or reply into the next.
constexpr const char *WireCodePage = "GBK";
} // namespace

QByteArray toWire(const QString &text) {
    QStringEncoder encoder(WireCodePage);
    QByteArray bytes = encoder.encode(text);
    // A high surrogate at the very end waits for its other half and would vanish: it is one
    // character the code page cannot hold, so it becomes '?' like any other.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        bytes += '?';
    return bytes;
}

QString charactersOffCodePage(const QString &text) {
    QString off;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        QStringEncoder encoder(WireCodePage);
        [[maybe_unused]] const QByteArray bytes = encoder.encode(character); // encodes on taking
        const bool lone = !pair && text[i].isSurrogate();
        if ((encoder.hasError() || lone) && !off.contains(character))
            off += character;
    }
    return off;
}

QString fromWire(const QByteArray &bytes) {
    QStringDecoder decoder(WireCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace quorvex::protocol
