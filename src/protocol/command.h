// Command frames for the unit: "PWD:" + access password + "," + body + terminator, and every body.
#pragma once

#include "protocol/wire.h"
#include <QByteArray>
#include <QString>
#include <array>

namespace quorvex::protocol {

// Frames that carry telephone numbers or free SMS text end with "#%", all others with "%".
enum class Terminator { Percent, HashPercent };

struct Command {
    QByteArray body;
    Terminator terminator = Terminator::Percent;
    bool operator==(const Command &) const = default;
};

// The write operation of the serial link takes a 16-bit count.
constexpr qsizetype MaxFrameLength = 65535;

QByteArray assembleFrame(const QByteArray &accessPassword, const Command &command);

// Decimal writing of a signed integer: "-1" for a list with no item selected.
QByteArray number(int value);

// Upload period code of UPTIME1/UPTIME2: index > 9 gives "1" + (i - 10), otherwise "0" + i,
// so no item selected gives "0-1".
QByteArray uploadPeriodCode(int itemIndex);

// Station configuration.
Command stationNumber(const QByteArray &station);                            // SN:
Command clock(const QByteArray &dateTime);                                   // TIME:
Command newPassword(const QByteArray &password);                             // NEWPWD:
Command controlCentre(int centre, const QByteArray &phone, int uploadIndex); // CTR1: / CTR2:
Command alarmNumbers(const std::array<QByteArray, 4> &phones);               // ALMNU1:
struct AnalogChannel {
    QByteArray range;
    QByteArray start;
    int alarmEnableIndex = 1;
    QByteArray thresholdHigh;
    QByteArray thresholdLow;
};
Command analogChannel(int channel, const AnalogChannel &values); // ADVALE1: / ADVALE2:
Command supplyThreshold(const QByteArray &threshold);            // POWVL:
Command relayDelay(int relay, const QByteArray &delay);          // OUT1DLAY: .. OUT3DLAY:

// Alarm channel rows 1 to 11; rows 9 to 11 have no trigger (CAI) list and ignore cai.
struct AlarmRowChoices {
    int cai = 1;
    int scs1 = 1;
    int scs2 = 1;
    std::array<int, 4> bjin{0, 0, 0, 0};
    std::array<int, 3> out{0, 0, 0};
};
Command alarmRow(int row,
                 const AlarmRowChoices &choices); // ALMLEVEL1: .. ALMLEVEL8:, ADCOUT0: .. 2:

// Requests without arguments.
Command status();         // STATUS
Command parameter(int n); // PARAMETER1 .. PARAMETER3
Command reset();          // PARAMETER&
Command checkType();      // CHECKVR
Command testController(); // TESCONT

// Relay test: item 0 ("Close") sends "1", item 1 ("Open") "0", anything else nothing.
Command relayTest(int relay, int stateIndex);

// Alarm texts, by the item index of CHBJIN (0..7 the inputs, 8.. the other sources).
Command writeAlarmText(int sourceIndex, const QByteArray &text); // ALMnTEXT: / ACHnTEXT:
Command readAlarmText(int sourceIndex);                          // READnTEXT / RDACHnTEXT

// SMS dispatch by ALMPH and NOMS; "EXESMS" (index 9) carries the free text of SENDTEXT.
Command sendSms(int phoneIndex, int contentIndex, const QByteArray &freeText);

} // namespace quorvex::protocol
