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
#include <deque>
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
    // sent in this session show as ****, also where chunks cut them. A chunk whose last bytes may
    // begin a secret is written once the bytes after it decide (the next chunk, or the log's
    // stop, which shows them as ****); the lines after it wait behind it, each with its own
    // time. false as for sent().
    bool received(const QByteArray &chunk);
    // The secrets the frames of this session carried, logged or not: what a front end masks in
    // the unit's replies it shows.
    const protocol::Secrets &secrets() const { return m_secrets; }
    // The number of the chunk received last (from 0; -1 before the first).
    qint64 lastReceived() const { return m_last; }
    // A chunk received, its first `length` bytes as a person may read them now (a console line):
    // masked as the log masks it, the bytes that may still begin a secret as ****. Nothing for a
    // chunk older than the one before the last.
    std::optional<QByteArray> shownReceived(qint64 chunk, qsizetype length) const;
    // Whether every byte of the chunk is decided: it reads as it always will.
    bool isDecided(qint64 chunk) const { return m_received.isDecided(chunk); }
    // The secrets, and the pieces of secrets the last two chunks hold (a password cut between
    // them, a value after "PWD:", an end not yet decided): what masks a text that quotes one of
    // those chunks alone, as "Read  parameter" quotes a reply.
    protocol::Secrets secretsWithPieces() const;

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
    // A line written now, or after the chunks received before it that wait.
    bool logLine(const char *direction, const QByteArray &text);
    // Takes the chunks the stream has decided and writes the lines no chunk holds back.
    bool settle();
    // Writes every line that waits, a chunk not yet decided as it may be read now.
    bool writeWaiting();
    // The most lines that wait behind a chunk not yet decided.
    static constexpr qsizetype MaxWaitingLines = 64;
    // The chunk is decided (or written before it was): its line gets its text.
    void settleChunk(qint64 chunk, const QByteArray &shown);
    void fail(const QString &why);

    // A line of the log waiting behind a received chunk not yet decided.
    struct Waiting {
        QDateTime when;
        const char *direction = "";
        std::optional<QByteArray> text; // a received chunk's, once decided
        qint64 chunk = -1;              // the received chunk it shows, or -1
    };

    int m_fd = -1;
    QString m_path;
    std::optional<QString> m_failure;
    protocol::Secrets m_secrets;
    protocol::MaskedStream m_received; // the chunks received, masked as one stream
    qint64 m_last = -1;                // the chunk received last
    qint64 m_settled = -1; // chunks up to this one are written, or passed while the log was off
    std::deque<Waiting> m_waiting;
    bool m_cut = false; // the chunk settled last ended on a character's first half
};

} // namespace quorvex::session
