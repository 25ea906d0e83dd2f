// Fuzz target: arbitrary bytes from the serial line, cut into pieces, fed to the simulated unit.
#include "require.h"
#include "sim/unit_engine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using quorvex::sim::FrameReader;
using quorvex::sim::UnitEngine;

bool sameOutcomes(const QList<UnitEngine::Outcome> &a, const QList<UnitEngine::Outcome> &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].maskedFrame != b[i].maskedFrame || a[i].reply != b[i].reply)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype length = bytes.size();

    // Two cuts chosen by the input itself, so plain frames work as seeds.
    qsizetype first = length ? data[0] % (length + 1) : 0;
    qsizetype second = length ? (data[length - 1] * 7 + length / 2) % (length + 1) : 0;
    if (first > second)
        std::swap(first, second);

    UnitEngine whole;
    const QList<UnitEngine::Outcome> expected = whole.feed(bytes);

    UnitEngine pieces;
    QList<UnitEngine::Outcome> got = pieces.feed(bytes.first(first));
    require(pieces.pendingBytes() < FrameReader::MaxFrameLength);
    got += pieces.feed(bytes.sliced(first, second - first));
    require(pieces.pendingBytes() < FrameReader::MaxFrameLength);
    got += pieces.feed(bytes.sliced(second));

    // However the line cuts the bytes, the unit hears the same frames and ends the same.
    require(sameOutcomes(expected, got));
    require(whole.state() == pieces.state());
    require(whole.pendingBytes() == pieces.pendingBytes());

    for (const UnitEngine::Outcome &outcome : expected) {
        require(outcome.maskedFrame.startsWith("PWD:****"));
        // Only the test hooks may make a reply longer; none are set here.
        require(outcome.reply && outcome.reply->size() <= UnitEngine::MaxReplyLength);
    }

    // Whatever the settings became, every parameter reply still fits and each marker occurs
    // once, so the setup tool finds every block where it stands.
    static const char *const markers[3][8] = {
        {"F1", "F2", "C1", "C2", "C3", "C4", nullptr, nullptr},
        {"VL", "A1", "A2", "K1", nullptr, nullptr, nullptr, nullptr},
        {"K2", "K3", "K4", "K5", "K6", "K7", "K8", "OTY"}};
    for (int n = 1; n <= 3; ++n) {
        const QByteArray reply = whole.parameterReply(n);
        require(!reply.isEmpty() && reply.size() <= UnitEngine::MaxReplyLength);
        for (const char *marker : markers[n - 1]) {
            if (marker)
                require(reply.count(marker) == 1);
        }
    }
    return 0;
}
