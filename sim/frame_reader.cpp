// Cuts the byte stream from the serial line into command frames "PWD:" ... "%".
#include "sim/frame_reader.h"

namespace quorvex::sim {

namespace {
constexpr char Xon = 17;
constexpr char Xoff = 19;
const QByteArray FrameStart = QByteArrayLiteral("PWD:");
} // namespace

QList<FrameReader::Frame> FrameReader::push(QByteArrayView bytes) {
    QList<Frame> frames;
    for (const char byte : bytes) {
        // The line runs XON/XOFF flow control: those two bytes steer the line, they are no data.
        if (byte == Xon || byte == Xoff)
            continue;
        m_buffer.append(byte);
        if (!m_inFrame) {
            if (m_buffer.endsWith(FrameStart)) {
                m_inFrame = true;
                m_passwordDone = false;
                m_buffer = FrameStart;
            } else if (m_buffer.size() > FrameStart.size() - 1) {
                m_buffer.remove(0, m_buffer.size() - (FrameStart.size() - 1));
            }
            continue;
        }
        if (byte == '%') {
            frames.append({m_buffer, false});
            clear();
        } else if (!m_passwordDone && byte == ',') {
            m_passwordDone = true;
        } else if (!m_passwordDone && m_buffer.size() > FrameStart.size() &&
                   m_buffer.endsWith(FrameStart)) {
            // A fresh "PWD:" where the password should stand: the tool gave up on a frame
            // half-way (or the line dropped it) and started over, so follow the new one.
            m_buffer = FrameStart;
        } else if (m_buffer.size() >= MaxFrameLength) {
            // No room left for the "%": give the frame up rather than grow without limit.
            frames.append({m_buffer, true});
            clear();
        }
    }
    return frames;
}

void FrameReader::clear() {
    m_inFrame = false;
    m_passwordDone = false;
    m_buffer.clear();
}

} // namespace quorvex::sim
