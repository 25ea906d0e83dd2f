// What a received chunk becomes: the reply text the read-back keeps, the console's line.
#pragma once

#include <QByteArray>
#include <QString>

namespace quorvex::replies {

// A reply keeps at most this many bytes of its chunk; the rest reaches nothing.
constexpr qsizetype MaxReplyLength = 255;

// The first 255 bytes of the chunk, NUL bytes included.
QByteArray replyText(const QByteArray &chunk);

// What the console shows of a reply: up to its first NUL, decoded from the unit's code page,
// a CR LF pair starting a new line.
QString consoleText(const QByteArray &reply);

} // namespace quorvex::replies
