// Cuts the byte stream from the serial line into command frames "PWD:" ... "%".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace quorvex::sim {

// Bytes outside a frame are line noise and are dropped. A frame starts at "PWD:" and ends at
// the first "%" after it. Memory stays bounded whatever arrives: a frame that grows past
// MaxFrameLength without its "%" is given up and reported once as an overflow.
class FrameReader {
public:
    static constexpr qsizetype MaxFrameLength = 1024; // bytes, "PWD:" and "%" included

    struct Frame {
        QByteArray bytes;      // the whole frame; for an overflow, the part that was kept
        bool overflow = false; // no "%" within MaxFrameLength bytes
        bool operator==(const Frame &) const = default;
    };

    QList<Frame> push(QByteArrayView bytes);

    // Forgets a half-received frame, as when the line is dropped.
    void clear();

    qsizetype pendingBytes() const { return m_buffer.size(); }

private:
    bool m_inFrame = false;
    bool m_passwordDone = false; // the "," after the password has been seen
    QByteArray m_buffer;         // outside a frame: at most the last 3 bytes, a possible "PWD"
};

} // namespace quorvex::sim
