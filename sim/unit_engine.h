// The simulated unit's protocol engine: bytes from the line in, the unit's replies out.
#pragma once

#include "protocol/wire.h"
#include "sim/frame_reader.h"
#include "sim/unit_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <optional>

namespace quorvex::sim {

// Feed it the bytes the setup tool writes, split anyhow; it answers every complete frame the way
// the unit does and keeps the unit's settings. It knows nothing of ports or time, so tests and
// the fuzzer drive it directly; the program around it adds the line, the delays and the logging.
//
// Passwords: every frame must carry the access password the engine was made with, otherwise the
// unit answers "PASSWORD ERROR" and changes nothing. NEWPWD changes the unit's own password
// (UnitState::unitPassword), which is reported but never checked against, because the setup
// tool keeps sending its configured access password after a NEWPWD.
class UnitEngine {
public:
    static constexpr const char *DefaultPassword = protocol::FactoryAccessPassword;
    static constexpr qsizetype MaxReplyLength = 255; // what the setup tool keeps of a chunk
    static constexpr qsizetype MaxPhoneLength = 16;  // control centre and alarm numbers
    static constexpr qsizetype MaxTextLength = 160;  // stored SMS texts, in bytes
    static constexpr qsizetype MaxUnitPasswordLength = 8;

    struct Outcome {
        // The frame as it may be logged: the access password and a NEWPWD value are "****".
        QByteArray maskedFrame;
        std::optional<QByteArray> reply; // empty: the unit stays silent
    };

    explicit UnitEngine(const QByteArray &accessPassword = DefaultPassword);

    // Handles every frame that these bytes complete, in order.
    QList<Outcome> feed(QByteArrayView bytes);

    // The line was dropped: a half-received frame is forgotten, the settings stay.
    void dropLine() { m_reader.clear(); }
    qsizetype pendingBytes() const { return m_reader.pendingBytes(); }

    // Test hooks of the simulator. A request ending in ":" ("SN:") matches every command body
    // that starts with it, any other request ("PARAMETER2") only that exact body. The frame is
    // still carried out; only its reply is dropped or replaced.
    void addSilent(const QByteArray &request);
    void addAnswer(const QByteArray &request, const QByteArray &text);

    const UnitState &state() const { return m_state; }
    QByteArray parameterReply(int n) const; // n = 1, 2 or 3

    static QByteArray maskFrame(const QByteArray &frame);

private:
    struct Setter;
    static const Setter *findSetter(const QByteArray &keyword);

    Outcome handleFrame(const FrameReader::Frame &frame);
    std::optional<QByteArray> hookedReply(const QByteArray &body, const QByteArray &reply) const;
    QByteArray execute(const QByteArray &body);
    std::optional<QByteArray> query(const QByteArray &body);
    void factoryReset();

    bool setStation(int, const QByteArray &value);
    bool setClock(int, const QByteArray &value);
    bool setUnitPassword(int, const QByteArray &value);
    bool setControlCentre(int centre, const QByteArray &value);
    bool setAlarmNumbers(int, const QByteArray &value);
    bool setAnalogChannel(int channel, const QByteArray &value);
    bool setSupplyThreshold(int, const QByteArray &value);
    bool setRelayDelay(int relay, const QByteArray &value);
    bool setRouting(int row, const QByteArray &value);
    bool setInputText(int input, const QByteArray &value);
    bool setChannelText(int channel, const QByteArray &value);
    bool testRelay(int relay, const QByteArray &value);
    bool sendSms(int phone, const QByteArray &value);

    QByteArray m_accessPassword;
    FrameReader m_reader;
    UnitState m_state;
    QList<QByteArray> m_silent;
    QList<QPair<QByteArray, QByteArray>> m_answers;
};

} // namespace quorvex::sim
