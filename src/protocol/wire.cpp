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
    return encoder.encode(text);
}

QString fromWire(const QByteArray &bytes) {
    QStringDecoder decoder(WireCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace quorvex::protocol
