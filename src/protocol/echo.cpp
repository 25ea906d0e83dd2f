// A line that sends back what it is sent.
#include "protocol/echo.h"

namespace quorvex::protocol {

bool echoesFrame(const QByteArray &received, const QList<QByteArray> &frames,
                 const QList<qsizetype> &sentAt) {
    for (qsizetype i = 0; i < frames.size() && i < sentAt.size(); ++i) {
        // An empty frame would match at once, so it is skipped.
        if (!frames[i].isEmpty() && received.indexOf(frames[i], sentAt[i]) >= 0)
            return true;
    }
    return false;
}

void EchoDetector::clear() {
    m_bytes.clear();
    m_frames.clear();
    m_sentAt.clear();
}

void EchoDetector::sent(const QByteArray &frame) {
    // With 120 bytes already kept, the search for this frame starts at index 120.
    m_sentAt.append(m_bytes.size());
    m_frames.append(frame);
}

bool EchoDetector::received(const QByteArray &chunk) {
    // With 65530 bytes kept, a chunk of 10 adds only its first 6.
    m_bytes += chunk.left(MaxBytes - m_bytes.size());
    // Searching the joined bytes finds a frame split across chunks.
    return echoesFrame(m_bytes, m_frames, m_sentAt);
}

} // namespace quorvex::protocol
