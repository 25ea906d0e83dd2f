// What a person reads of the line: the access password and a new unit password never reach a
// screen, a log or a message, whether a frame carries them out or the line brings them back. Data
// (a profile, a value) is never masked: the rule is for what people read.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace quorvex::protocol {

// What a secret shows as.
inline constexpr const char *SecretMask = "****";

// The secrets a conversation has put on the line: the access password of its frames and every
// new unit password a NEWPWD frame carried. Empty ones are left out.
class Secrets {
public:
    // Takes what a frame sent with this access password reveals.
    void sent(const QByteArray &frame, const QByteArray &accessPassword);
    void add(const QByteArray &secret);
    const QList<QByteArray> &list() const { return m_list; }

private:
    QList<QByteArray> m_list; // longest first, so a longer secret is masked whole
};

// Where the one masking rule stands in a text, unit by unit (used by masked() and MaskedStream).
struct MaskScan {
    enum class Mode : quint8 { Plain, Value, NewValue };
    Mode mode = Mode::Plain;
    int value = 0;       // the occurrence a value in progress belongs to
    int occurrences = 0; // occurrences of secrets found so far
    quint64 recent = 0;  // the last seven plain units, a byte each, that may end a marker
};

// The text with every secret masked, read left to right: each place a secret stands whole shows
// as **** (the longest where several start at one place), and so does the value after "PWD:"
// (up to its ",", "%" or a control character) and after "NEWPWD:" (up to "#%", "%" or a control
// character, so that a new password may hold a ","). The same rule for a frame as it goes out
// ("PWD:****,NEWPWD:****%") and for whatever the line sends back. The text is whole: a start of a
// secret at its end that never came whole stays as it came.
QByteArray masked(const QByteArray &text, const Secrets &secrets);
// The same for text already decoded from the unit's code page.
QString masked(const QString &text, const Secrets &secrets);

// The same rule over a stream of chunks, for what shows each chunk as it comes (the session log,
// the console): the matcher carries what it has seen of a marker, a value or a secret from one
// chunk to the next. Bytes at a chunk's end that may begin a secret are not decided until the
// bytes after them come: a chunk whose every byte is decided is taken (takeDecided) as it will
// always read; one shown before that (shown) shows the undecided bytes as ****, so no part of a
// secret is ever shown.
class MaskedStream {
public:
    // Takes the next chunk of the stream, masked by the secrets known now; its number (from 0).
    qint64 push(const QByteArray &chunk, const Secrets &secrets);
    // The chunks now decided and not taken before, oldest first, as a person reads them.
    struct Decided {
        qint64 chunk = 0;
        QByteArray shown;
    };
    QList<Decided> takeDecided();
    // A chunk as a person may read it now, its first `length` bytes (all of them: -1), the bytes
    // not yet decided as ****; nothing for a chunk no longer kept (one taken, older than the last
    // two pushed).
    std::optional<QByteArray> shown(qint64 chunk, qsizetype length = -1) const;
    // Whether every byte of the chunk is decided (a chunk no longer kept is).
    bool isDecided(qint64 chunk) const;
    // The chunk's runs of bytes that are part of a secret or of a value, or not yet decided
    // ("bxt" of a password the chunk before began): what a text quoting the chunk alone (a
    // message about one reply) must mask too. Nothing for a chunk no longer kept.
    QList<QByteArray> secretPieces(qint64 chunk) const;
    // The stream ends here: every byte is decided, a start of a secret that never came whole as
    // it came.
    void finish(const Secrets &secrets);

private:
    struct Chunk {
        qint64 number = 0;
        qsizetype start = 0; // in m_units
        qsizetype size = 0;
        bool taken = false;
    };
    const Chunk *find(qint64 chunk) const;
    void prune();

    QByteArray m_units;      // the bytes of the chunks kept
    QList<int> m_marks;      // per byte: 0 shown, > 0 its secret's occurrence, < 0 opens a value
    qsizetype m_decided = 0; // bytes of m_units decided
    std::deque<Chunk> m_chunks;
    qint64 m_next = 0;
    MaskScan m_scan;
};

} // namespace quorvex::protocol
