// The text of a file that comes from outside the program.
#include "protocol/outside_text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>

namespace quorvex::protocol {

std::optional<OutsideText> decodeOutsideText(const QByteArray &bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) // the mark some editors put before UTF-8 text
        return data.sliced(3).isValidUtf8()
                   ? std::optional(OutsideText{QString::fromUtf8(data.sliced(3)), false})
                   : std::nullopt;
    if (data.isValidUtf8())
        return OutsideText{QString::fromUtf8(data), false};
    // A decoder of its own for the whole file: a half character at its end is an error too.
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk.isValid())
        return std::nullopt;
    QString text = gbk.decode(data);
    // Some GBK decoders put U+FFFD for a byte they cannot read and raise no error; the user-defined
    // area (0xFF alone becomes U+F8F5) is never what an editor saves as text.
    const bool privateUse = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_PrivateUse;
    });
    if (gbk.hasError() || text.contains(QChar::ReplacementCharacter) || privateUse)
        return std::nullopt;
    return OutsideText{std::move(text), true};
}

} // namespace quorvex::protocol
