// What the programs show of the line: the access password and a new unit password never reach a
// screen, a log or a file, whether a frame carries them out or the line brings them back.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// Where a stream of chunks stands between two chunks: inside a masked value, or after the start
// of a "PWD:" or "NEWPWD:" marker.
struct MaskState {
    bool inValue = false;
    bool newPassword = false; // the value is a new password: it ends at "#%" or "%" only
    QByteArray tail;          // the chunk's last bytes that may begin a marker
};

// The text with every secret masked: the value after "PWD:" (up to its "," or the frame's end)
// and after "NEWPWD:" (up to "#%" or "%"), and every other place a known secret stands, show as
// ****. The same rule for a frame as it goes out ("PWD:****,NEWPWD:****%") and for whatever the
// line sends back. With a state, the text is one chunk of a stream: a value or a marker that one
// chunk cuts is masked on in the next.
QByteArray masked(const QByteArray &text, const Secrets &secrets, MaskState *state = nullptr);
// The same for text already decoded from the unit's code page.
QString masked(const QString &text, const Secrets &secrets);

} // namespace quorvex::protocol
