// Every delay of a conversation with the unit, in one value: the production pace by default, a
// fast one in the tests that drive whole runs.
#pragma once

#include "serial/port_watcher.h"

namespace quorvex::session {

struct Pacing {
    int readTick = 1000;     // milliseconds between read-back ticks (Timer1)
    int decodeDelay = 300;   // milliseconds from a reply to its decoding (Timer2)
    int receiveWait = 150;   // milliseconds each chunk waits before it is handled
    bool waitInRuns = false; // also during Send all and a read of the unit (the timed pace)
    int replyNotice = 3000;  // milliseconds a frame waits for a reply before the status says so
    int commandReply = 2000; // milliseconds the unit has to answer a command of Send all
    int commandQuiet = 300;  // milliseconds of silence that end the unit's answer to a command
    // Milliseconds after an answer that is whole by its words ("SN OK", "ERROR") before the next
    // command: none, the line has already been quiet for the 100 ms that end a chunk.
    int commandSettle = 0;
    int statusRefresh = 1000; // milliseconds between looks at the link for the status line
    // Milliseconds between looks at a lost port's name for its return.
    int portCheck = serial::PortWatcher::CheckIntervalMs;
    // A read at the unit's own pace: how long the unit has to answer a request whole. The read
    // ends when its last reply is whole, with no quiet to wait out: a unit may pause inside a
    // reply (up to 300 ms seen), and the reply is whole only when the reply after it has started.
    int readReply = 3000;
};

} // namespace quorvex::session
