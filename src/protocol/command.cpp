// Command frames for the unit: frame assembly, numbers, the upload period code and every body.
#include "protocol/command.h"

namespace quorvex::protocol {

namespace {

Command percent(QByteArray body) {
    return Command{std::move(body), Terminator::Percent};
}

Command hashPercent(QByteArray body) {
    return Command{std::move(body), Terminator::HashPercent};
}

// CHBJIN items 0..7 are the inputs IN1..IN8; the comparison is signed, so -1 falls on this side.
bool isInputSource(int sourceIndex) {
    return sourceIndex <= 7;
}

} // namespace

QByteArray assembleFrame(const QByteArray &accessPassword, const Command &command) {
    QByteArray frame;
    frame.reserve(4 + accessPassword.size() + 1 + command.body.size() + 2);
    frame += "PWD:";
    frame += accessPassword;
    frame += ',';
    frame += command.body;
    frame += command.terminator == Terminator::HashPercent ? "#%" : "%";
    return frame;
}

QByteArray number(int value) {
    return QByteArray::number(value);
}

QByteArray uploadPeriodCode(int itemIndex) {
    if (itemIndex > 9)
        return "1" + number(itemIndex - 10);
    return "0" + number(itemIndex);
}

// Station configuration.

Command stationNumber(const QByteArray &station) {
    return percent("SN:" + station);
}

Command clock(const QByteArray &dateTime) {
    return percent("TIME:" + dateTime);
}

Command newPassword(const QByteArray &password) {
    return percent("NEWPWD:" + password);
}

Command controlCentre(int centre, const QByteArray &phone, int uploadIndex) {
    return hashPercent("CTR" + number(centre) + ":" + phone + "," + uploadPeriodCode(uploadIndex));
}

Command alarmNumbers(const std::array<QByteArray, 4> &phones) {
    return hashPercent("ALMNU1:" + phones[0] + ",2:" + phones[1] + ",3:" + phones[2] +
                       ",4:" + phones[3]);
}

Command analogChannel(int channel, const AnalogChannel &values) {
    // The alarm enable is the last field of its window row but the third value of the command.
    return percent("ADVALE" + number(channel) + ":" + values.range + "," + values.start + "," +
                   number(values.alarmEnableIndex) + "," + values.thresholdHigh + "," +
                   values.thresholdLow);
}

Command supplyThreshold(const QByteArray &threshold) {
    return percent("POWVL:" + threshold);
}

Command relayDelay(int relay, const QByteArray &delay) {
    return percent("OUT" + number(relay) + "DLAY:" + delay);
}

// Alarm channel rows.

Command alarmRow(int row, const AlarmRowChoices &choices) {
    QByteArray body;
    if (row <= 8) {
        body = "ALMLEVEL" + number(row) + ":" + number(choices.cai) + ",";
    } else {
        // Rows 9 to 11 are numbered from 0 in their keyword and have no trigger choice.
        body = "ADCOUT" + number(row - 9) + ":";
    }
    body += number(choices.scs1) + number(choices.scs2) + ",";
    for (int choice : choices.bjin)
        body += number(choice);
    body += ',';
    for (int choice : choices.out)
        body += number(choice);
    return percent(body);
}

// Query, test and alarm-text commands.

Command status() {
    return percent("STATUS");
}

Command parameter(int n) {
    return percent("PARAMETER" + number(n));
}

Command reset() {
    return percent("PARAMETER&");
}

Command checkType() {
    return percent("CHECKVR");
}

Command testController() {
    return percent("TESCONT");
}

Command relayTest(int relay, int stateIndex) {
    QByteArray body = "COUT" + number(relay) + ":";
    if (stateIndex == 0)
        body += '1'; // "Close"
    else if (stateIndex == 1)
        body += '0'; // "Open"
    return percent(body);
}

Command writeAlarmText(int sourceIndex, const QByteArray &text) {
    if (isInputSource(sourceIndex))
        return hashPercent("ALM" + number(sourceIndex + 1) + "TEXT:" + text);
    return hashPercent("ACH" + number(sourceIndex - 8) + "TEXT:" + text);
}

Command readAlarmText(int sourceIndex) {
    // The unit's literal is "TEXT%": the body stops before the "%", which is the terminator.
    if (isInputSource(sourceIndex))
        return percent("READ" + number(sourceIndex + 1) + "TEXT");
    return percent("RDACH" + number(sourceIndex - 8) + "TEXT");
}

Command sendSms(int phoneIndex, int contentIndex, const QByteArray &freeText) {
    QByteArray body = "SENDMS" + number(phoneIndex + 1) + ":";
    // ADPOW, ADCH1 and ADCH2 are tested first and go as letters; EXESMS carries the free text
    // closed by "#", so with the "%" terminator its frame ends "#%".
    switch (contentIndex) {
    case 10:
        body += 'A';
        break;
    case 11:
        body += 'B';
        break;
    case 12:
        body += 'C';
        break;
    case 9:
        body += "9," + freeText + "#";
        break;
    default:
        body += number(contentIndex);
        break;
    }
    return percent(body);
}

} // namespace quorvex::protocol
