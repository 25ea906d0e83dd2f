// A line that sends back what it is sent (a loopback plug, an echoing RS-485 adaptor): recognised
// by our own frame among the bytes received, for every run that reads the unit's answers.
#pragma once

#include <QByteArray>
#include <QList>

namespace quorvex::protocol {

// Whether the bytes received hold one of the frames sent, whole. Each frame is looked for only in
// what arrived after it went out: sentAt[i] is where the received bytes stood when frames[i] was
// written (a frame cannot come back before it was sent).
bool echoesFrame(const QByteArray &received, const QList<QByteArray> &frames,
                 const QList<qsizetype> &sentAt);

// The one echo detector of a run: the frames it wrote and every byte the line sent back since it
// began (bounded), told apart by when each frame went out. A run that reads replies reads them
// from bytes().
class EchoDetector {
public:
    // The most bytes kept: many times a whole run's answers, so a flood cannot grow it.
    static constexpr qsizetype MaxBytes = 64 * 1024;

    void clear();
    // The frame goes out now: from here on, its coming back is an echo.
    void sent(const QByteArray &frame);
    // Bytes came, kept up to MaxBytes. True when they bring back a frame sent, whole.
    bool received(const QByteArray &chunk);

    const QByteArray &bytes() const { return m_bytes; }
    // Where bytes() stood when the frame (counted from 0) went out.
    qsizetype sentAt(qsizetype frame) const { return m_sentAt[frame]; }

private:
    QByteArray m_bytes;
    QList<QByteArray> m_frames;
    QList<qsizetype> m_sentAt;
};

} // namespace quorvex::protocol
