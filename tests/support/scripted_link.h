// A serial link whose unit is a script: what it answers to which frame, in which pieces and after
// which pauses, on the tests' virtual clock. The unit takes one frame at a time, as a real one
// does: the answer to a frame starts after the answer before it has gone out, so a test sees what
// is still queued at the unit.
#pragma once

#include "serial/serial_link.h"
#include "support/virtual_clock.h"
#include <QHash>
#include <QList>
#include <functional>
#include <optional>

namespace support {

class ScriptedLink : public quorvex::serial::SerialLink {
    Q_OBJECT
public:
    // A piece of an answer, the milliseconds after the piece before it (or after the frame).
    struct Piece {
        int after = 0;
        QByteArray bytes;
    };
    using Answer = QList<Piece>;

    explicit ScriptedLink(VirtualClock &clock) : m_clock(clock) {}

    void open(const QString &portName) override;
    void close() override;
    bool write(const char *data, quint16 count) override;
    bool isOpen() const override { return m_open; }

    // What the unit answers to a frame whose body starts with the keyword ("PARAMETER1", "CTR1");
    // other frames get what the fallback gives them (nothing by default).
    void answer(const QByteArray &keyword, const Answer &answer) { m_answers[keyword] = answer; }
    void answerOthers(std::function<Answer(const QByteArray &keyword)> fallback) {
        m_fallback = std::move(fallback);
    }
    // A unit that confirms every command in its words: "CTR1 OK", in one piece after the pause.
    static Answer confirmed(const QByteArray &keyword, int after = 20) {
        return {{after, keyword + " OK"}};
    }
    // The next open fails with this message.
    void refuseOpen(const QString &message) { m_refusal = message; }
    // The unit speaks now, unasked.
    void speak(const QByteArray &bytes);
    // The device goes away: the port is closed and lost.
    void lose();

    // The frames written, whole, and their bodies' keywords, in order.
    const QList<QByteArray> &frames() const { return m_frames; }
    QList<QByteArray> keywords() const;
    // Answer bytes the unit has still to send.
    int queued() const { return m_queued; }
    // Where the time stood when each frame was written, and whether the unit was still answering
    // an earlier frame then.
    const QList<bool> &writtenWhileAnswering() const { return m_whileAnswering; }

private:
    VirtualClock &m_clock;
    bool m_open = false;
    std::optional<QString> m_refusal;
    QHash<QByteArray, Answer> m_answers;
    std::function<Answer(const QByteArray &)> m_fallback;
    QList<QByteArray> m_frames;
    QList<bool> m_whileAnswering;
    qint64 m_busyUntil = 0; // the unit's last queued piece goes out then
    int m_queued = 0;
    int m_generation = 0; // a close drops what was queued
};

// The keyword of a frame's body: "PWD:qbxt,CTR1:...%" is CTR1, "PWD:qbxt,PARAMETER1%" PARAMETER1.
QByteArray keywordOf(const QByteArray &frame);

} // namespace support
