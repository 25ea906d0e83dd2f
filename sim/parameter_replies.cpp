// The unit's answers to PARAMETER1, PARAMETER2 and PARAMETER3, built from its state.
#include "sim/parameter_replies.h"

namespace quorvex::sim {

namespace {

char digit(int value) {
    return char('0' + value);
}

// SCS1 SCS2 "," BJIN1..4 "," OUT1..3: the eleven characters every alarm row block ends with.
QByteArray routingDigits(const AlarmRouting &routing) {
    QByteArray text;
    for (int scs : routing.scs)
        text += digit(scs);
    text += ',';
    for (int bjin : routing.bjin)
        text += digit(bjin);
    text += ',';
    for (int out : routing.out)
        text += digit(out);
    return text;
}

// "Kn" block of 18 characters: trigger digit at p+3, SCS at p+7, BJIN at p+10, OUT at p+15.
QByteArray inputRowBlock(const UnitState &state, int row) {
    const AlarmRouting &routing = state.routing[row - 1];
    return "K" + QByteArray::number(row) + ":" + digit(routing.cai) +
           ",R:" + routingDigits(routing);
}

// "An" block of 43 characters: range p+4, start p+10, enable p+16, high p+18, low p+24, and
// the row of the channel's alarm from p+32.
QByteArray analogBlock(const UnitState &state, int channel) {
    const AnalogChannel &analog = state.analog[channel - 1];
    return "A" + QByteArray::number(channel) + ":[" + analog.range + "," + analog.start + "," +
           digit(analog.alarmEnable) + "," + analog.thresholdHigh + "," + analog.thresholdLow +
           "]R:" + routingDigits(state.routing[9 + channel - 1]);
}

// An alarm number travels with a flag: 0 tells the tool the slot is unused ("NUL" or empty).
QByteArray alarmNumberBlock(const UnitState &state, int slot) {
    const QByteArray &number = state.alarmNumbers[slot - 1];
    const char flag = (number.isEmpty() || number == "NUL") ? '0' : '1';
    return "C" + QByteArray::number(slot) + ":" + number + "," + flag;
}

} // namespace

// "SN:001,TIM:06/11/02 17:20;F1:,05;F2:,05;C1:NUL,0;C2:NUL,0;C3:NUL,0;C4:NUL,0"
// Station at 4-6, clock in pairs at 12, 15, 18, 21 and 24.
QByteArray parameter1Reply(const UnitState &state) {
    const QByteArray &clock = state.clock;
    QByteArray reply = "SN:" + state.station + ",TIM:" + clock.mid(0, 2) + "/" + clock.mid(2, 2) +
                       "/" + clock.mid(4, 2) + " " + clock.mid(6, 2) + ":" + clock.mid(8, 2);
    for (int centre = 1; centre <= 2; ++centre) {
        const ControlCentre &cc = state.centres[centre - 1];
        reply += ";F" + QByteArray::number(centre) + ":" + cc.number + "," + cc.uploadCode;
    }
    for (int slot = 1; slot <= 4; ++slot)
        reply += ";" + alarmNumberBlock(state, slot);
    return reply;
}

// "VL:11.5,R:11,0000,000;A1:[5.000,1.000,1,5.000,00000]R:11,0000,000;A2:[...]R:...;K1:1,R:..."
// The "VL" block carries the supply threshold at p+3 and the supply alert's row from p+10.
QByteArray parameter2Reply(const UnitState &state) {
    return "VL:" + state.supplyThreshold + ",R:" + routingDigits(state.routing[8]) + ";" +
           analogBlock(state, 1) + ";" + analogBlock(state, 2) + ";" + inputRowBlock(state, 1);
}

// "K2:1,R:11,0000,000;...;K8:1,R:11,0000,000;OTY:0000,0000,0000"
// The "OTY" block carries the three relay delays at p+4, p+9 and p+14.
QByteArray parameter3Reply(const UnitState &state) {
    QByteArray reply;
    for (int row = 2; row <= 8; ++row)
        reply += inputRowBlock(state, row) + ";";
    reply +=
        "OTY:" + state.relayDelays[0] + "," + state.relayDelays[1] + "," + state.relayDelays[2];
    return reply;
}

} // namespace quorvex::sim
