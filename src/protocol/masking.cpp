// Masking the secrets of a conversation, one rule for what goes out and what comes back.
#include "protocol/masking.h"

#include "protocol/wire.h"
#include <algorithm>
#include <utility>

namespace quorvex::protocol {

namespace {

// Where a masked value that starts at from ends: before its "," or its "%" ("#%" for a new
// password, which may hold a ","), or the text's end (-1 then).
template <typename Text> qsizetype valueEnd(const Text &text, qsizetype from, bool newPassword) {
    for (qsizetype i = from; i < text.size(); ++i) {
        const auto c = text[i];
        if (c == '%')
            return newPassword && i > from && text[i - 1] == '#' ? i - 1 : i;
        if (c == ',' && !newPassword)
            return i;
    }
    return -1;
}

template <typename Text> Text maskedText(Text text, const QList<Text> &secrets, MaskState *state) {
    const Text mask(SecretMask);
    for (const Text &secret : secrets) {
        for (qsizetype at = text.indexOf(secret); at >= 0; at = text.indexOf(secret, at + 4))
            text.replace(at, secret.size(), mask);
    }
    Text out;
    qsizetype from = 0;
    if (state && state->inValue) {
        // The chunk before ended inside a value: it goes on up to its end.
        const qsizetype end = valueEnd(text, 0, state->newPassword);
        if (end < 0)
            return text.isEmpty() ? text : mask;
        out += mask;
        from = end;
        state->inValue = false;
    }
    const Text head("PWD:");
    for (qsizetype at = text.indexOf(head, from); at >= 0; at = text.indexOf(head, from)) {
        const bool newPassword = at >= 3 && text.mid(at - 3, 3) == Text("NEW");
        const qsizetype start = at + head.size();
        out += text.mid(from, start - from);
        const qsizetype end = valueEnd(text, start, newPassword);
        if (end < 0) {
            if (state) {
                state->inValue = true;
                state->newPassword = newPassword;
            }
            return out + mask;
        }
        out += mask;
        from = end;
    }
    return out + text.mid(from);
}

// The longest end of the text that begins "NEWPWD:" or "PWD:" without completing it.
QByteArray markerStart(const QByteArray &text) {
    for (qsizetype length = std::min<qsizetype>(6, text.size()); length > 0; --length) {
        const QByteArray end = text.right(length);
        if (QByteArray("NEWPWD:").startsWith(end) || QByteArray("PWD:").startsWith(end))
            return end;
    }
    return {};
}

} // namespace

void Secrets::sent(const QByteArray &frame, const QByteArray &accessPassword) {
    add(accessPassword);
    const QByteArray head = "PWD:" + accessPassword + ",NEWPWD:";
    if (!frame.startsWith(head))
        return;
    QByteArray value = frame.mid(head.size());
    if (value.endsWith("#%"))
        value.chop(2);
    else if (value.endsWith('%'))
        value.chop(1);
    add(value);
}

void Secrets::add(const QByteArray &secret) {
    if (secret.isEmpty() || m_list.contains(secret))
        return;
    m_list.append(secret);
    std::stable_sort(m_list.begin(), m_list.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
}

QByteArray masked(const QByteArray &text, const Secrets &secrets, MaskState *state) {
    if (!state)
        return maskedText(text, secrets.list(), nullptr);
    // A marker the chunk before began is read whole with this chunk; its bytes went out then.
    const QByteArray tail = std::exchange(state->tail, {});
    QByteArray shown = maskedText(tail + text, secrets.list(), state);
    if (shown.startsWith(tail))
        shown.remove(0, tail.size());
    if (!state->inValue)
        state->tail = markerStart(text);
    return shown;
}

QString masked(const QString &text, const Secrets &secrets) {
    QList<QString> decoded;
    for (const QByteArray &secret : secrets.list())
        decoded << fromWire(secret);
    std::stable_sort(decoded.begin(), decoded.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return maskedText(text, decoded, nullptr);
}

} // namespace quorvex::protocol
