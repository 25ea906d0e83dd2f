// The unit's answers to PARAMETER1, PARAMETER2 and PARAMETER3, built from its state: each block is
// the unit's fixed characters with every value put at the position the reply layout gives it.
#include "sim/parameter_replies.h"

#include "replies/reply_layout.h"

namespace quorvex::sim {

namespace layout = replies::layout;

namespace {

char digit(int value) {
    return char('0' + value);
}

// One block of a reply, over a pattern of the unit's fixed characters where '.' stands for a
// value; index 0 is the block's position p (its marker), so a value at "p+3" goes to index 3.
class Block {
public:
    explicit Block(const char *pattern) : m_text(pattern) {}

    Block &put(int at, const QByteArray &value) {
        m_text.replace(at, value.size(), value);
        return *this;
    }
    Block &put(int at, char value) { return put(at, QByteArray(1, value)); }
    Block &put(layout::Run run, const QByteArray &value) {
        Q_ASSERT(value.size() == run.length); // the state keeps fixed-width values fixed
        return put(run.at, value);
    }
    // SCS1 SCS2 "," BJIN1..4 "," OUT1..3 from index at.
    Block &routing(int at, const AlarmRouting &routing) {
        for (int i = 0; i < 2; ++i)
            put(at + layout::RoutingScs[i], digit(routing.scs[i]));
        for (int i = 0; i < 4; ++i)
            put(at + layout::RoutingBjin[i], digit(routing.bjin[i]));
        for (int i = 0; i < 3; ++i)
            put(at + layout::RoutingOut[i], digit(routing.out[i]));
        return *this;
    }
    QByteArray text() const { return m_text; }

private:
    QByteArray m_text;
};

// "K1:1,R:11,0000,000"
QByteArray inputRowBlock(const UnitState &state, int row) {
    const AlarmRouting &routing = state.routing[row - 1];
    return Block("K.:.,R:..,....,...")
        .put(1, digit(row))
        .put(layout::RowTrigger, digit(routing.cai))
        .routing(layout::RowRouting, routing)
        .text();
}

// "A1:[5.000,1.000,1,5.000,00000]R:11,0000,000"
QByteArray analogBlock(const UnitState &state, int channel) {
    const AnalogChannel &analog = state.analog[channel - 1];
    return Block("A.:[.....,.....,.,.....,.....]R:..,....,...")
        .put(1, digit(channel))
        .put(layout::AnalogRange, analog.range)
        .put(layout::AnalogStart, analog.start)
        .put(layout::AnalogEnable, digit(analog.alarmEnable))
        .put(layout::AnalogHigh, analog.thresholdHigh)
        .put(layout::AnalogLow, analog.thresholdLow)
        .routing(layout::AnalogRouting, state.routing[9 + channel - 1])
        .text();
}

// "F1:<number>,05" and "C1:<number>,1": the number runs from p+3 to the ",", so it has no
// fixed place; the code or flag follows the ",".
QByteArray numberBlock(char letter, int n, const QByteArray &number, const QByteArray &code) {
    QByteArray head = QByteArray(1, letter) + digit(n) + ":";
    Q_ASSERT(head.size() == layout::NumberFrom);
    return head + number + "," + code;
}

// An alarm number travels with a flag: 0 tells the tool the slot is unused ("NUL" or empty).
QByteArray alarmNumberBlock(const UnitState &state, int slot) {
    const QByteArray &number = state.alarmNumbers[slot - 1];
    const char flag = (number.isEmpty() || number == "NUL") ? '0' : '1';
    return numberBlock('C', slot, number, QByteArray(1, flag));
}

} // namespace

// "SN:001,TIM:06/11/02 17:20;F1:,05;F2:,05;C1:NUL,0;C2:NUL,0;C3:NUL,0;C4:NUL,0"
QByteArray parameter1Reply(const UnitState &state) {
    // Station and clock stand at fixed positions from the start of the reply (position 1).
    Block head("SN:...,TIM:../../.. ..:..");
    head.put(layout::Station.at - 1, state.station);
    for (int i = 0; i < layout::ClockDigits; ++i)
        head.put(layout::Clock[i] - 1, state.clock[i]);
    QByteArray reply = head.text();
    for (int centre = 1; centre <= 2; ++centre) {
        const ControlCentre &cc = state.centres[centre - 1];
        reply += ";" + numberBlock('F', centre, cc.number, cc.uploadCode);
    }
    for (int slot = 1; slot <= 4; ++slot)
        reply += ";" + alarmNumberBlock(state, slot);
    return reply;
}

// "VL:11.5,R:11,0000,000;A1:[...]R:...;A2:[...]R:...;K1:1,R:11,0000,000"
QByteArray parameter2Reply(const UnitState &state) {
    const QByteArray supply = Block("VL:....,R:..,....,...")
                                  .put(layout::SupplyThreshold, state.supplyThreshold)
                                  .routing(layout::SupplyRouting, state.routing[8])
                                  .text();
    return supply + ";" + analogBlock(state, 1) + ";" + analogBlock(state, 2) + ";" +
           inputRowBlock(state, 1);
}

// "K2:1,R:11,0000,000;...;K8:1,R:11,0000,000;OTY:0000,0000,0000"
QByteArray parameter3Reply(const UnitState &state) {
    QByteArray reply;
    for (int row = 2; row <= 8; ++row)
        reply += inputRowBlock(state, row) + ";";
    Block delays("OTY:....,....,....");
    for (int relay = 0; relay < 3; ++relay)
        delays.put(layout::RelayDelays[relay], state.relayDelays[relay]);
    return reply + delays.text();
}

} // namespace quorvex::sim
