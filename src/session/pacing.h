// Every delay of a conversation with the unit, in one value: the production pace by default, a
// fast one in the tests that drive whole runs.
#pragma once

namespace quorvex::session {

struct Pacing {
    int readTick = 1000;      // milliseconds between read-back ticks (Timer1)
    int decodeDelay = 300;    // milliseconds from a reply to its decoding (Timer2)
    int receiveWait = 150;    // milliseconds each chunk waits before it is handled
    int replyNotice = 3000;   // milliseconds a frame waits for a reply before the status says so
    int commandReply = 2000;  // milliseconds the unit has to answer a command of Send all
    int commandQuiet = 300;   // milliseconds of silence that end the unit's answer to a command
    int statusRefresh = 1000; // milliseconds between looks at the link for the status line
};

} // namespace quorvex::session
