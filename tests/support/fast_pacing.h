// The pace at which tests drive whole runs: the production pace's proportions (a reply is decoded
// well before the second tick after it), at a twentieth of its time.
#pragma once

#include "session/pacing.h"

namespace support {

inline quorvex::session::Pacing fastPacing() {
    quorvex::session::Pacing pacing;
    pacing.readTick = 50;
    pacing.decodeDelay = 15;
    pacing.receiveWait = 0;
    pacing.commandReply = 400;
    pacing.commandQuiet = 30;
    return pacing;
}

} // namespace support
