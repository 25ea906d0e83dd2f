// Benchmark of the reply path: decodes per second of each decoder on a 255-byte reply, the cost
// of a whole simulated silent read-back in the sequencer, and the rate at which the one masking
// rule reads a flood of the unit's bytes in chunks, as the session log and the console do.
#include "protocol/masking.h"
#include "replies/decoders.h"
#include "replies/read_back.h"
#include "replies/reply_text.h"

#include <chrono>
#include <cstdio>

using namespace quorvex::replies;
using Clock = std::chrono::steady_clock;

namespace {

// Whole parameter replies, filled up with unread characters to 255 bytes.
QByteArray padded(const QByteArray &reply) {
    return reply + QByteArray(MaxReplyLength - reply.size(), 'x');
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the decoder for about half a second and prints its rate.
void benchDecoder(const char *name, Decoded (*decode)(const QByteArray &),
                  const QByteArray &reply) {
    qsizetype sink = 0;
    long long runs = 0;
    const auto start = Clock::now();
    Clock::duration elapsed{};
    do {
        for (int i = 0; i < 1000; ++i)
            sink += decode(reply).writes.size();
        runs += 1000;
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(500));
    std::printf("%-18s %10.0f decodes/s  (%6.0f ns/decode, %lld writes in all)\n", name,
                double(runs) / seconds(elapsed), seconds(elapsed) * 1e9 / double(runs),
                static_cast<long long>(sink));
}

// Masks 8 MB of the unit's words (a digit password standing in them now and then, and cut by the
// chunks) in chunks of the given size, as the session log does, and prints the rate.
void benchMasking(qsizetype chunkBytes) {
    constexpr qsizetype FloodBytes = 8 * 1000 * 1000;
    quorvex::protocol::Secrets secrets;
    secrets.add("1234");
    secrets.add("qbxt");
    QByteArray pattern;
    for (int line = 0; pattern.size() < 64 * 1024; ++line)
        pattern += "ZONE " + QByteArray::number(line % 11) + " ALARM SEQ " +
                   QByteArray::number(line * 7) + (line % 50 ? "\r\n" : " ERROR 1234\r\n");
    quorvex::protocol::MaskedStream stream;
    qsizetype shown = 0;
    const auto start = Clock::now();
    for (qsizetype done = 0; done < FloodBytes; done += chunkBytes) {
        const qsizetype at = done % (pattern.size() - chunkBytes);
        stream.push(pattern.mid(at, chunkBytes), secrets);
        for (const auto &decided : stream.takeDecided())
            shown += decided.shown.size();
    }
    const double elapsed = seconds(Clock::now() - start);
    std::printf("%-18s %10.1f MB/s in %5lld-byte chunks  (%lld bytes shown)\n", "MaskedStream",
                double(FloodBytes) / 1e6 / elapsed, static_cast<long long>(chunkBytes),
                static_cast<long long>(shown));
}

} // namespace

int main() {
    const QByteArray p1 =
        padded("xxx017xxxxx06x11x02x17x20xF1x12345678909,05xF2x,00xC1x12345678909,"
               "1xC2x,0xC3x12345678909,0xC4x123,1");
    const QByteArray p2 =
        padded("VLx11.5xxx11x1000x100xA1xx5.000x1.000x1x5.000x00000xxx10x0000x000x"
               "A2xx5.000x1.000x0x4.500x0.500xxx01x0100x001xK1x2xxx11x1100x010");
    const QByteArray p3 =
        padded("K2x0xxx10x0100x100xK3x1xxx11x1000x000xK4x2xxx01x0010x010xK5x3xxx00x"
               "0001x001xK6x1xxx11x1111x111xK7x1xxx10x2000x000xK8x1xxx10x3000x000x"
               "OTYx0000x0010x0300");
    std::printf("Decoders on a %lld-byte reply:\n", static_cast<long long>(p1.size()));
    benchDecoder("decodeParameter1", decodeParameter1, p1);
    benchDecoder("decodeParameter2", decodeParameter2, p2);
    benchDecoder("decodeParameter3", decodeParameter3, p3);

    // A silent read-back: the button, then 202 ticks up to RDACH3TEXT (15 requests in all).
    constexpr int Ticks = 202;
    constexpr int Rounds = 20000;
    long long requests = 0;
    const auto start = Clock::now();
    for (int round = 0; round < Rounds; ++round) {
        ReadBackSequencer seq;
        requests += seq.readParameter().request.has_value();
        for (int t = 0; t < Ticks; ++t)
            requests += seq.tick().request.has_value();
    }
    const double elapsed = seconds(Clock::now() - start);
    const double events = double(Rounds) * (Ticks + 1);
    std::printf("Silent read-back (1 press + %d ticks, %lld requests per run):\n", Ticks,
                requests / Rounds);
    std::printf("%-18s %10.1f ns/event  (%8.2f us per read-back)\n", "ReadBackSequencer",
                elapsed * 1e9 / events, elapsed * 1e6 / Rounds);
    std::printf("The masking rule over a flood of the unit's words, two secrets known:\n");
    benchMasking(16);
    benchMasking(2048);
    return requests == 15LL * Rounds ? 0 : 1;
}
