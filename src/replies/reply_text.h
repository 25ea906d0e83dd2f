// What a received chunk becomes: the reply text the read-back keeps, the console's line.
#pragma once

#include "protocol/masking.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvex::replies {

// A reply keeps at most this many bytes of its chunk; the rest reaches nothing.
constexpr qsizetype MaxReplyLength = 255;

// The unit did not carry out the frame: its "ERROR" or "PASSWORD ERROR", or the same in other
// words ("ERROR!", "PASSWORD ERROR.", "error", "ERR"), with noise or an echo around it. Judged
// on the safe side: a reply with the word ERROR or ERR in it is a refusal.
bool isRefusal(const QByteArray &reply);
// A refusal that names the access password.
bool isPasswordRefusal(const QByteArray &reply);
// The start of the unit's own refusal, short of its end ("ERR" of "ERROR", "PASSWORD E"): more of
// it may be on its way.
bool isRefusalStart(const QByteArray &reply);
// The most characters of the unit's words a message, a table's cell or a closing line quotes.
constexpr qsizetype ShownWordsLength = 60;
// The unit's words cut to ShownWordsLength characters, "..." ending a cut text; a character of
// two UTF-16 units is never cut in half. The one rule for shortening what the unit said.
QString shortWords(const QString &words);
// The unit's words as a person reads them in a message, a status line, a table's cell, a closing
// line or a report: the secrets masked (protocol::masked), decoded from the code page, on one line,
// every control character named by its number (a NUL too, which hides nothing after it), short by
// shortWords: the unit's words cannot steer a terminal or hide a password.
QString shownReply(const QByteArray &reply, const protocol::Secrets &secrets);

// The first 255 bytes of the chunk, NUL bytes included.
QByteArray replyText(const QByteArray &chunk);

// What the console shows of a reply: up to its first NUL, decoded from the unit's code page,
// a CR LF pair starting a new line.
QString consoleText(const QByteArray &reply);

// The alarm source whose stored text a request reads (READ1TEXT 0 .. READ8TEXT 7, RDACH0TEXT 8 ..
// RDACH2TEXT 10), or -1 for any other request.
int alarmSourceRead(const QByteArray &requestBody);
// The marker that starts the unit's answer to that request: "ALM1TEXT:", "ACH0TEXT:".
QByteArray alarmTextMarker(int source);
// The text an alarm text reply holds, from the bytes after its marker to where the reply ends: the
// text the reply holds once (a reply sent twice over holds it twice alike), with no other reply's
// marker in it, without a closing CR LF, ending at a NUL only where nothing but NULs and a line end
// follow ("a\0b" is no text), and whole in the code page (protocol::wholeOnCodePage). Nothing
// when it is not whole: the text is then unknown, never guessed. repeatedUnlike is set when the
// reply holds its marker again with another text after it.
std::optional<QByteArray> wholeAlarmText(int source, const QByteArray &afterMarker,
                                         bool *repeatedUnlike = nullptr);
// The text a reply holds for the alarm source: wholeAlarmText of what follows its marker. Nothing
// when the marker is not there.
std::optional<QByteArray> alarmTextOf(int source, const QByteArray &reply);

} // namespace quorvex::replies
