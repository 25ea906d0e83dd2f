// The session log the operator asks for: every frame sent (the passwords it carries masked) and
// every chunk received, each with a timestamp and its direction, one line each, written as it
// happens; a write that fails stops the log and says why.
#pragma once

#include "protocol/masking.h"
#include <QByteArray>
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

    // Starts a log in the file, a regular file or a new name; the reason when it cannot.
    std::optional<QString> start(const QString &path, Mode mode = Mode::Append);
    void stop();
    bool isOn() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Why the log stopped by itself ("session.log: No space left on device"), until the next
    // start or stop.
    std::optional<QString> failure() const { return m_failure; }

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

    // One logged line's bytes: printable ASCII as it is, anything else as \xNN (so is '\').
    static QByteArray escaped(const QByteArray &bytes);

private:
    bool line(const char *direction, const QByteArray &bytes);
    void fail(const QString &why);

    int m_fd = -1;
    QString m_path;
    std::optional<QString> m_failure;
    protocol::Secrets m_secrets;
    protocol::MaskState m_received;   // where the stream of received chunks stands
    protocol::MaskState m_beforeLast; // where it stood before the chunk received last
};

} // namespace quorvex::session
