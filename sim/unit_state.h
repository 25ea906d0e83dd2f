// Everything the simulated unit remembers: its settings, its relay states and its alarm texts.
#pragma once

#include "form/control.h"
#include <QByteArray>
#include <array>

namespace quorvex::sim {

// How one alarm source is routed: trigger (inputs 1 to 8 only), SMS to the two control centres,
// SMS or call to the four alarm numbers, and the relays it switches. Values are item indexes.
struct AlarmRouting {
    int cai = 1;
    std::array<int, 2> scs{1, 1};
    std::array<int, 4> bjin{0, 0, 0, 0};
    std::array<int, 3> out{0, 0, 0};
    bool operator==(const AlarmRouting &) const = default;
};

struct ControlCentre {
    QByteArray number;            // empty: no control centre
    QByteArray uploadCode = "05"; // two digits, "05" is every two hours
    bool operator==(const ControlCentre &) const = default;
};

struct AnalogChannel {
    QByteArray range = "5.000";
    QByteArray start = "1.000";
    int alarmEnable = 1;
    QByteArray thresholdHigh = "5.000";
    QByteArray thresholdLow = "00000";
    bool operator==(const AnalogChannel &) const = default;
};

// Every element the same: a new element of a table is never left empty.
template <size_t N> std::array<QByteArray, N> filled(const QByteArray &value) {
    std::array<QByteArray, N> values;
    values.fill(value);
    return values;
}

// Fixed-width values are kept exactly as the unit reports them (padded or cut on the way in).
// The factory values match what a freshly started setup tool shows, so a read-back of a new
// unit changes little on the window.
struct UnitState {
    static constexpr int StationWidth = 3;
    static constexpr int ClockWidth = 10;
    static constexpr int SupplyWidth = 4;
    static constexpr int AnalogWidth = 5;
    static constexpr int DelayWidth = 4;

    QByteArray station = "001";
    QByteArray clock = "0611021720"; // YYMMDDhhmm; the simulated clock does not run
    // The unit's own password as NEWPWD sets it. Frames are still checked against the access
    // password the simulator was started with, because the setup tool keeps sending that one.
    QByteArray unitPassword;
    std::array<ControlCentre, 2> centres;
    std::array<QByteArray, 4> alarmNumbers{"NUL", "NUL", "NUL", "NUL"};
    QByteArray supplyThreshold = "11.5";
    std::array<AnalogChannel, 2> analog;
    std::array<QByteArray, form::RelayCount> relayDelays = filled<form::RelayCount>("0000");
    std::array<bool, form::RelayCount> relayClosed{}; // all open
    // Rows 1 to 8 are the inputs, 9 the supply-voltage alert, 10 and 11 the analog channels.
    std::array<AlarmRouting, 11> routing;
    std::array<QByteArray, 8> inputTexts;   // ALM1TEXT .. ALM8TEXT, raw GBK bytes
    std::array<QByteArray, 4> channelTexts; // ACH0TEXT .. ACH3TEXT, raw GBK bytes

    bool operator==(const UnitState &) const = default;
};

} // namespace quorvex::sim
