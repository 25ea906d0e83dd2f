// Where the values stand in the unit's three parameter replies: the one statement of their layout,
// read by the decoders and written by the simulated unit. Positions count from 1; a block's
// positions count from p, the position where its marker ("F1", "K3", "VL", "OTY" ...) starts.
#pragma once

#include <array>

namespace quorvex::replies::layout {

// A run of characters: first position and length.
struct Run {
    int at;
    int length;
};

// PARAMETER1: "SN:001,TIM:06/11/02 17:20;F1:<number>,05;F2:...;C1:<number>,0;...;C4:..."
// Station and clock stand at fixed positions from the start of the reply.
constexpr Run Station{4, 3};
constexpr int ClockDigits = 10;
constexpr std::array<int, ClockDigits> Clock{12, 13, 15, 16, 18, 19, 21, 22, 24, 25}; // YYMMDDhhmm
// Control-centre blocks "F1"/"F2" and alarm-number blocks "C1" to "C4": the number runs from p+3
// to the "," after it; the two-digit upload period code (F) or the in-use flag digit (C) follows
// that ",". With no number the code stands at p+4.
constexpr int NumberFrom = 3;
constexpr int CodeWithoutNumber = 4;

// The routing of an alarm source, from r: SCS1 SCS2 "," BJIN1..4 "," OUT1..3.
constexpr std::array<int, 2> RoutingScs{0, 1};
constexpr std::array<int, 4> RoutingBjin{3, 4, 5, 6};
constexpr std::array<int, 3> RoutingOut{8, 9, 10};
constexpr int RoutingLength = 11;

// Input rows "K1" to "K8": the trigger digit at p+3, the routing from p+7.
constexpr int RowTrigger = 3;
constexpr int RowRouting = 7;

// PARAMETER2: "VL:11.5,R:<routing>;A1:[5.000,1.000,1,5.000,00000]R:<routing>;A2:...;K1:..."
// Supply block "VL": the threshold's four characters at p+3, the supply alert's routing at p+10.
constexpr Run SupplyThreshold{3, 4};
constexpr int SupplyRouting = 10;
// Analog blocks "A1"/"A2": range, start, alarm-enable digit, high and low thresholds, then the
// channel alarm's routing.
constexpr Run AnalogRange{4, 5};
constexpr Run AnalogStart{10, 5};
constexpr int AnalogEnable = 16;
constexpr Run AnalogHigh{18, 5};
constexpr Run AnalogLow{24, 5};
constexpr int AnalogRouting = 32;

// PARAMETER3: "K2:...;...;K8:...;OTY:0000,0000,0000": the three relay delays.
constexpr std::array<Run, 3> RelayDelays{Run{4, 4}, Run{9, 4}, Run{14, 4}};

} // namespace quorvex::replies::layout
