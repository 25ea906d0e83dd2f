// What a received chunk becomes: the reply text the read-back keeps, the console's line.
#include "replies/reply_text.h"

#include "protocol/wire.h"

namespace quorvex::replies {

QByteArray replyText(const QByteArray &chunk) {
    // Bytes after the 255th reach nothing; NUL bytes stay, the decoders count positions over them.
    return chunk.left(MaxReplyLength);
}

QString consoleText(const QByteArray &reply) {
    // The console shows a reply only up to its first NUL.
    QByteArray shown = protocol::untilNul(reply);
    // A CR LF pair starts a new console line, a lone CR shows nothing. CR is never the second
    // byte of a GBK character (those are 0x40 and above), so dropping it before decoding is safe.
    shown.replace('\r', QByteArray());
    // The unit writes Chinese alarm texts in its code page, GBK.
    return protocol::fromWire(shown);
}

} // namespace quorvex::replies
