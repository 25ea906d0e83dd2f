// The pace at which tests drive whole runs: the production pace's proportions (a reply is decoded
// well before the second tick after it), at a twentieth of its time.
#pragma once

#include "session/pacing.h"

namespace support {

// The silence that ends a chunk for tests that drive whole runs on a line whose replies come in
// one piece: quorvex's at the unit's own pace, a fifth of the window's.
constexpr int FastSilenceMs = 20; // milliseconds

inline quorvex::session::Pacing fastPacing() {
    quorvex::session::Pacing pacing;
    pacing.readTick = 50;
    pacing.decodeDelay = 15;
    pacing.receiveWait = 0;
    pacing.commandReply = 400;
    pacing.commandQuiet = 30;
    pacing.readReply = 1000;
    return pacing;
}

} // namespace support
