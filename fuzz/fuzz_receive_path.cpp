// Fuzz target: whatever bytes the line delivers as one chunk go through the receive path: the
// reply text, the console text, the read-back's handling of the chunk and all three decoders at
// every step of the read-back.
#include "replies/decoders.h"
#include "replies/read_back.h"
#include "replies/reply_text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace quorvex::replies;
    constexpr size_t MaxChunk = 2048; // the link never delivers more at once
    const QByteArray chunk(reinterpret_cast<const char *>(data),
                           qsizetype(std::min(size, MaxChunk)));

    const QByteArray reply = replyText(chunk);
    (void)consoleText(reply);

    ReadBackSequencer sequencer;
    (void)sequencer.readParameter();
    (void)sequencer.receive(chunk);
    (void)sequencer.decode();
    for (int step = ReadStep::AwaitingParameter1 + 1; step >= -1; --step) {
        const Decoded decoded = decodeForStep(step, sequencer.lastReply());
        for (const FieldWrite &write : decoded.writes)
            (void)std::visit([](const auto &value) { return sizeof(value); }, write.value);
    }
    return 0;
}
