// A line that sends back what it is sent (a loopback plug, an echoing RS-485 adaptor): recognised
// by our own frame among the bytes received, for every run that reads the unit's answers.
#pragma once

#include <QByteArray>
#include <QList>

namespace quorvex::protocol {

// Whether the bytes received hold one of the frames sent, whole. Each frame is looked for only in
// what arrived after it went out: sentAt[i] is where the received bytes stood when frames[i] was
// written (a frame cannot come back before it was sent).
bool echoesFrame(const QByteArray &received, const QList<QByteArray> &frames,
                 const QList<qsizetype> &sentAt);

} // namespace quorvex::protocol
