// Fuzz target: the one masking rule over any bytes, with any secrets, the stream split anywhere.
// What a person reads (each chunk as the session log writes it, each chunk as the console shows it
// before the bytes after it came, the log read as one text, the whole text) holds no secret, and
// cut anywhere reads as the whole text's masking does; the data (the chunks, the reply text the
// decoders read) is the bytes that came, unaltered.
//
// The input: a count of secrets (1 to 3); each secret's length (1 to 8) and bytes ('*' read as
// 'x': a secret made of the mask's own character could not be told from it); a count of cuts
// (0 to 7) and where each cuts the stream; then the stream.
#include "protocol/masking.h"
#include "protocol/wire.h"
#include "replies/read_back.h"
#include "replies/reply_text.h"
#include "require.h"

#include <QList>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace quorvex;

constexpr qsizetype MaxStream = 4096;

// Reads the input front to back; past its end every byte reads as 0.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    uint8_t next() { return at < size ? data[at++] : 0; }
    QByteArray rest() {
        const size_t left = at < size ? size - at : 0;
        at = size;
        return QByteArray(reinterpret_cast<const char *>(data + size - left),
                          qsizetype(std::min<size_t>(left, MaxStream)));
    }
};

bool holdsSecret(const QByteArray &text, const protocol::Secrets &secrets) {
    return std::any_of(secrets.list().begin(), secrets.list().end(),
                       [&text](const QByteArray &secret) { return text.contains(secret); });
}

// The text with every run of '*' as one: a value or secret that chunks cut shows a mask in each.
QByteArray masksAsOne(const QByteArray &text) {
    QByteArray out;
    for (const char c : text) {
        if (c != '*' || !out.endsWith('*'))
            out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input input{data, size};
    protocol::Secrets secrets;
    const int secretCount = 1 + input.next() % 3;
    for (int i = 0; i < secretCount; ++i) {
        QByteArray secret;
        const int length = 1 + input.next() % 8;
        for (int j = 0; j < length; ++j) {
            const char c = char(input.next());
            secret += c == '*' ? 'x' : c;
        }
        secrets.add(secret);
    }
    QList<uint8_t> cutAt;
    const int cuts = input.next() % 8;
    for (int i = 0; i < cuts; ++i)
        cutAt << input.next();
    const QByteArray stream = input.rest();

    // The stream in chunks, cut where the input says.
    QList<qsizetype> bounds{0, stream.size()};
    for (const uint8_t cut : cutAt)
        bounds << stream.size() * cut / 256;
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    QList<QByteArray> chunks;
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i)
        chunks << stream.mid(bounds[i], bounds[i + 1] - bounds[i]);
    const QList<QByteArray> received = chunks;

    protocol::MaskedStream people;
    replies::ReadBackSequencer readBack;
    QByteArray logged;
    for (const QByteArray &chunk : chunks) {
        const qint64 number = people.push(chunk, secrets);
        // The console shows the chunk at once, what is not yet decided as ****.
        const std::optional<QByteArray> shown = people.shown(number);
        require(shown.has_value() && !holdsSecret(*shown, secrets));
        for (const protocol::MaskedStream::Decided &decided : people.takeDecided()) {
            require(!holdsSecret(decided.shown, secrets));
            logged += decided.shown;
        }
        // The decoders read the unit's bytes as they came (a chunk of a read-back's step 0 ends
        // its append mode: each chunk is one of a read-back here).
        readBack.setAppendMode(true);
        (void)readBack.receive(chunk);
        require(readBack.lastReply() == replies::replyText(chunk));
    }
    people.finish(secrets);
    for (const protocol::MaskedStream::Decided &decided : people.takeDecided())
        logged += decided.shown;
    require(chunks == received);

    // No secret in what a person reads, nor across the lines: the log read as one text.
    const QByteArray whole = protocol::masked(stream, secrets);
    require(!holdsSecret(logged, secrets));
    require(!holdsSecret(whole, secrets));
    // Cut anywhere, the stream reads as the whole text does.
    require(masksAsOne(logged) == masksAsOne(whole));

    // The same rule over decoded text, and the unit's words in a message, read any bytes.
    (void)protocol::masked(protocol::fromWire(stream), secrets);
    (void)replies::shownReply(stream, secrets);
    return 0;
}
