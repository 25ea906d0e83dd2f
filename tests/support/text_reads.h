// Plays the unit on a pseudo-terminal for the alarm texts of a read of its settings at its own
// pace: the read asks for each text twice (two reads that agree make a text whole), a third time
// when they differ, and ends with the fence, IN1's request again.
#pragma once

#include "replies/reply_text.h"
#include "support/pty_pair.h"
#include <QElapsedTimer>
#include <functional>
#include <optional>

namespace support {

struct TextReads {
    QList<int> asked; // the sources of the text requests, in the order they came
    QByteArray next;  // a frame that is no text request, which came after them
};

// Answers each text request as it comes with reply(source), or not at all when that gives
// nothing, until over() says the read has ended, a frame that is no text request comes, or
// timeoutMs have passed.
inline TextReads answerTextReads(PtyPair &unit, const std::function<bool()> &over,
                                 const std::function<std::optional<QByteArray>(int)> &reply,
                                 int timeoutMs = 20000) {
    TextReads reads;
    QElapsedTimer clock;
    clock.start();
    while (!over() && clock.elapsed() < timeoutMs) {
        const QByteArray frame = unit.receiveFrame(50);
        if (frame.isEmpty())
            continue;
        const qsizetype comma = frame.indexOf(',');
        const int source =
            comma < 0 ? -1 : quorvex::replies::alarmSourceRead(frame.mid(comma + 1).chopped(1));
        if (source < 0) {
            reads.next = frame;
            break;
        }
        reads.asked << source;
        if (const std::optional<QByteArray> answer = reply(source))
            unit.send(*answer);
    }
    return reads;
}

} // namespace support
