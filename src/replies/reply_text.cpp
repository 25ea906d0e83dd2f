// What a received chunk becomes: the reply text the read-back keeps, the console's line.
#include "replies/reply_text.h"

#include "protocol/command.h"
#include "protocol/wire.h"
#include <cctype>

namespace quorvex::replies {

namespace {
constexpr int AlarmSources = 11; // IN1 .. IN8, POWBL, ADCH1, ADCH2: the texts a read-back reads
}

bool isRefusal(const QByteArray &reply) {
    // Words of letters; anything else between them (a noise byte, a line end, "!", ".").
    qsizetype i = 0;
    while (i < reply.size()) {
        while (i < reply.size() && !std::isalpha(static_cast<unsigned char>(reply[i])))
            ++i;
        const qsizetype start = i;
        while (i < reply.size() && std::isalpha(static_cast<unsigned char>(reply[i])))
            ++i;
        const QByteArray word = reply.mid(start, i - start).toUpper();
        if (word == "ERROR" || word == "ERR")
            return true;
    }
    return false;
}

bool isPasswordRefusal(const QByteArray &reply) {
    return isRefusal(reply) && reply.toUpper().contains("PASSWORD");
}

bool isRefusalStart(const QByteArray &reply) {
    const QByteArray text = reply.trimmed();
    for (const QByteArray &whole : {QByteArray("ERROR"), QByteArray("PASSWORD ERROR")}) {
        if (text.size() < whole.size() && whole.startsWith(text))
            return true;
    }
    return false;
}

QString shortWords(const QString &words) {
    if (words.size() <= ShownWordsLength)
        return words;
    const QString dots = QStringLiteral("...");
    qsizetype end = ShownWordsLength - dots.size();
    if (words[end - 1].isHighSurrogate() && words[end].isLowSurrogate())
        --end;
    return words.left(end) + dots;
}

QString shownReply(const QByteArray &reply, const protocol::Secrets &secrets) {
    // Masked before decoding: no byte of a secret is read as part of a character.
    const QString words = protocol::fromWire(protocol::masked(reply, secrets)).simplified();
    return protocol::namedCharacters(shortWords(words));
}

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

int alarmSourceRead(const QByteArray &requestBody) {
    for (int source = 0; source < AlarmSources; ++source) {
        if (protocol::readAlarmText(source).body == requestBody)
            return source;
    }
    return -1;
}

QByteArray alarmTextMarker(int source) {
    return protocol::writeAlarmText(source, {}).body;
}

std::optional<QByteArray> wholeAlarmText(int source, const QByteArray &afterMarker,
                                         bool *repeatedUnlike) {
    const QByteArray marker = alarmTextMarker(source);
    QByteArray text = afterMarker;
    if (afterMarker.contains(marker)) {
        QList<QByteArray> parts;
        qsizetype at = 0;
        for (qsizetype next; (next = afterMarker.indexOf(marker, at)) >= 0;
             at = next + marker.size())
            parts.append(afterMarker.mid(at, next - at));
        parts.append(afterMarker.mid(at));
        for (const QByteArray &part : std::as_const(parts)) {
            if (part != parts.first()) {
                if (repeatedUnlike)
                    *repeatedUnlike = true;
                return std::nullopt;
            }
        }
        text = parts.first();
    }
    for (int other = 0; other < AlarmSources; ++other) {
        if (other != source && text.contains(alarmTextMarker(other)))
            return std::nullopt;
    }
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    // A NUL may end the text, as a unit's buffer does, but a byte after it other than NUL says
    // the text is not what it seems ("a\0b": the unit holds more than the "a" a read would see).
    const QByteArray cut = protocol::untilNul(text);
    if (cut.size() < text.size()) {
        if (text.mid(cut.size()).count('\0') != text.size() - cut.size())
            return std::nullopt;
        text = cut;
    }
    if (!protocol::wholeOnCodePage(text))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> alarmTextOf(int source, const QByteArray &reply) {
    const QByteArray marker = alarmTextMarker(source);
    const qsizetype at = reply.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    return wholeAlarmText(source, reply.mid(at + marker.size()));
}

} // namespace quorvex::replies
