// What a received chunk becomes: the reply text the read-back keeps, the console's line.
#include "replies/reply_text.h"

#include <QStringDecoder>

namespace quorvex::replies {

QByteArray replyText(const QByteArray &chunk) {
    // Bytes after the 255th reach nothing; NUL bytes stay, the decoders count positions over them.
    return chunk.left(MaxReplyLength);
}

QString consoleText(const QByteArray &reply) {
    // The console shows a reply only up to its first NUL.
    const qsizetype nul = reply.indexOf('\0');
    QByteArray shown = nul < 0 ? reply : reply.left(nul);
    // A CR LF pair starts a new console line, a lone CR shows nothing. CR is never the second
    // byte of a GBK character (those are 0x40 and above), so dropping it before decoding is safe.
    shown.replace('\r', QByteArray());

    // The unit writes Chinese alarm texts in GBK. Qt finds the codec by name through ICU even
    // where QStringConverter::encodingForName does not know it. A fresh decoder per reply, so a
    // character cut at the end of one reply never spills into the next.
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        return QString::fromLatin1(shown);
    return decoder.decode(shown);
}

} // namespace quorvex::replies
