// The scripted unit on the virtual clock.
#include "support/scripted_link.h"

namespace support {

// Cuts at the first comma before looking for a colon, because the "PWD:" prefix holds a colon
// itself. A frame without a comma is taken whole, since indexOf then gives -1 and mid starts at 0.
QByteArray keywordOf(const QByteArray &frame) {
    QByteArray body = frame.mid(frame.indexOf(',') + 1);
    while (body.endsWith('%') || body.endsWith('#'))
        body.chop(1);
    const qsizetype colon = body.indexOf(':');
    return colon < 0 ? body : body.left(colon);
}

void ScriptedLink::open(const QString &portName) {
    // The exchange empties m_refusal before the throw, so one refusal fails one open and the next
    // succeeds.
    if (const std::optional<QString> refusal = std::exchange(m_refusal, std::nullopt))
        throw quorvex::serial::ECommsError(*refusal, portName);
    m_open = true;
}

void ScriptedLink::close() {
    m_open = false;
    // Pieces already on the clock still fire, but find another generation and return, so they
    // neither speak nor lower the count reset here.
    ++m_generation;
    m_queued = 0;
    m_busyUntil = m_clock.now();
}

bool ScriptedLink::write(const char *data, quint16 count) {
    if (!m_open || count == 0)
        return false;
    const QByteArray frame(data, count);
    m_frames << frame;
    // Noted before this frame's own answer is queued, so it tells of earlier answers only.
    m_whileAnswering << (m_queued > 0);
    const QByteArray keyword = keywordOf(frame);
    const Answer answer = m_answers.contains(keyword) ? m_answers.value(keyword)
                          : m_fallback                ? m_fallback(keyword)
                                                      : Answer{};
    // Two frames written at 0, each answered after 20 ms, are answered at 20 and 40.
    qint64 when = qMax(m_busyUntil, m_clock.now());
    for (const Piece &piece : answer) {
        when += piece.after;
        m_queued += int(piece.bytes.size());
        const int generation = m_generation;
        m_clock.at(when - m_clock.now(), [this, piece, generation] {
            if (generation != m_generation)
                return;
            // Lowered before the signal, so a slot that writes at once is not recorded as
            // interrupting this piece.
            m_queued -= int(piece.bytes.size());
            emit receiveData(piece.bytes);
        });
    }
    m_busyUntil = when;
    return true;
}

void ScriptedLink::speak(const QByteArray &bytes) {
    if (m_open)
        emit receiveData(bytes);
}

void ScriptedLink::lose() {
    close();
    emit portLost(QStringLiteral("scripted"));
}

QList<QByteArray> ScriptedLink::keywords() const {
    QList<QByteArray> keywords;
    for (const QByteArray &frame : m_frames)
        keywords << keywordOf(frame);
    return keywords;
}

} // namespace support

#include "moc_scripted_link.cpp"
