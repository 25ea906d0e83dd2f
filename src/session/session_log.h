// The session log the operator asks for: a first line naming the program, its version, the port
// and the local time with its offset, then every frame sent (the passwords it carries masked) and
// every chunk received, each with a timestamp and its direction, one line each, written as it
// happens, the unit's code page shown as the characters it carries; a write that fails stops the
// log and says why. A record for support: its words are English under any locale.
#pragma once

#include "protocol/masking.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvex::session {

class SessionLog {
public:
    // What to do with a file that already holds a log.
    enum class Mode { Append, Replace };

    SessionLog() = default;
    SessionLog(const SessionLog &) = delete;
    SessionLog &operator=(const SessionLog &) = delete;
    ~SessionLog() { stop(); }

    // Starts a log in the file, a regular file or a new name; the reason when it cannot. Its first
    // line names the port when one is open (an empty name: none yet).
    std::optional<QString> start(const QString &path, Mode mode = Mode::Append,
                                 const QString &port = {});
    void stop();
    bool isOn() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Why the log stopped by itself ("session.log: No space left on device"), until the next
    // start or stop.
    std::optional<QString> failure() const { return m_failure; }

    // The link opened on a port (again, after a replug), as a line of its own. false as for
    // sent().
    bool opened(const QString &port);
    // A frame as it went out; the access password and a new unit password it carries show as
    // ****. false when the line could not be written and the log stopped.
    bool sent(const QByteArray &frame, const QByteArray &accessPassword);
    // A chunk as it came in, masked by the same rule: whatever the line sends back, the secrets
    // sent in this session show as ****. false as for sent().
    bool received(const QByteArray &chunk);
    // The secrets the frames of this session carried, logged or not: what a front end masks in
    // the unit's replies it shows.
    const protocol::Secrets &secrets() const { return m_secrets; }
    // Text of the chunk received last (its console line) masked as the log masks that chunk: a
    // value the chunk before cut is masked on.
    QByteArray shownReceived(const QByteArray &text) const;

    // One logged line's bytes, decoded from the unit's code page (GBK) into UTF-8: printable
    // ASCII and each character of the code page as it is; a control character, '\', a byte that
    // is no character and a pair that decodes to none as \xNN, so that the line stays
    // unambiguous. A character that a chunk cuts is shown as each chunk brought it: its first
    // half escaped at the end of the one, its second escaped at the start of the next, neither
    // lost nor shown twice. cut: in, the bytes begin after a chunk that ended on a first half;
    // out, whether they end on one.
    static QByteArray escaped(const QByteArray &bytes, bool *cut = nullptr);
    // A name from outside (a port's) for a line of the log: printable characters as UTF-8, any
    // other and '\' as \xNN of its UTF-8.
    static QByteArray escapedName(const QString &name);

private:
    bool line(const char *direction, const QByteArray &text,
              const QDateTime &when = QDateTime::currentDateTime());
    void fail(const QString &why);

    int m_fd = -1;
    QString m_path;
    std::optional<QString> m_failure;
    protocol::Secrets m_secrets;
    protocol::MaskState m_received;   // where the stream of received chunks stands
    protocol::MaskState m_beforeLast; // where it stood before the chunk received last
    bool m_cut = false;               // the chunk received last ended on a character's first half
};

} // namespace quorvex::session
