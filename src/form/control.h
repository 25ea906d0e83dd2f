// Every control of the window, named once: the names the operator's documentation uses are the
// enumerators and, spelled the same, the controls' objectNames. A misspelled control does not
// compile.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace quorvex::form {
Q_NAMESPACE

enum class Control : int {
    // Top strip: title, version, port, Connect, controller test, the Tools menu and the open
    // profile's name.
    Label1,
    Label18,
    Label49,
    Label8,
    SPREALCOM,
    Opencom,
    Button5,
    Tools,
    ProfileName,
    // System configuration: station, clock, password, control centres, alarm numbers, supply
    // threshold, analog channels and SMS dispatch.
    GroupBox1,
    Edit1,
    ENTER1,
    Edit4,
    ENTER2,
    Edit7,
    ENTER3,
    Button1,
    Edit2,
    UPTIME1,
    ENTER4,
    Edit3,
    UPTIME2,
    ENTER5,
    Edit6,
    Edit15,
    Edit9,
    Edit8,
    ENTER6,
    Edit14,
    Button7,
    Edit18,
    Edit19,
    Edit20,
    Edit21,
    AD1BAOJEN,
    ENTER7,
    Edit22,
    Edit23,
    Edit24,
    Edit25,
    AD2BAOJEN,
    ENTER8,
    ALMPH,
    NOMS,
    Edit13,
    SENDMS,
    // Alarm channel rows 1 to 11 (rows 9 to 11 have no trigger list), then their SET buttons.
    GroupBox3,
    KG1CAI,
    KG1SCS1,
    KG1SCS2,
    KG1BJIN1,
    KG1BJIN2,
    KG1BJIN3,
    KG1BJIN4,
    KG1OUT1,
    KG1OUT2,
    KG1OUT3,
    KG2CAI,
    KG2SCS1,
    KG2SCS2,
    KG2BJIN1,
    KG2BJIN2,
    KG2BJIN3,
    KG2BJIN4,
    KG2OUT1,
    KG2OUT2,
    KG2OUT3,
    KG3CAI,
    KG3SCS1,
    KG3SCS2,
    KG3BJIN1,
    KG3BJIN2,
    KG3BJIN3,
    KG3BJIN4,
    KG3OUT1,
    KG3OUT2,
    KG3OUT3,
    KG4CAI,
    KG4SCS1,
    KG4SCS2,
    KG4BJIN1,
    KG4BJIN2,
    KG4BJIN3,
    KG4BJIN4,
    KG4OUT1,
    KG4OUT2,
    KG4OUT3,
    KG5CAI,
    KG5SCS1,
    KG5SCS2,
    KG5BJIN1,
    KG5BJIN2,
    KG5BJIN3,
    KG5BJIN4,
    KG5OUT1,
    KG5OUT2,
    KG5OUT3,
    KG6CAI,
    KG6SCS1,
    KG6SCS2,
    KG6BJIN1,
    KG6BJIN2,
    KG6BJIN3,
    KG6BJIN4,
    KG6OUT1,
    KG6OUT2,
    KG6OUT3,
    KG7CAI,
    KG7SCS1,
    KG7SCS2,
    KG7BJIN1,
    KG7BJIN2,
    KG7BJIN3,
    KG7BJIN4,
    KG7OUT1,
    KG7OUT2,
    KG7OUT3,
    KG8CAI,
    KG8SCS1,
    KG8SCS2,
    KG8BJIN1,
    KG8BJIN2,
    KG8BJIN3,
    KG8BJIN4,
    KG8OUT1,
    KG8OUT2,
    KG8OUT3,
    KG9SCS1,
    KG9SCS2,
    KG9BJIN1,
    KG9BJIN2,
    KG9BJIN3,
    KG9BJIN4,
    KG9OUT1,
    KG9OUT2,
    KG9OUT3,
    KG10SCS1,
    KG10SCS2,
    KG10BJIN1,
    KG10BJIN2,
    KG10BJIN3,
    KG10BJIN4,
    KG10OUT1,
    KG10OUT2,
    KG10OUT3,
    KG11SCS1,
    KG11SCS2,
    KG11BJIN1,
    KG11BJIN2,
    KG11BJIN3,
    KG11BJIN4,
    KG11OUT1,
    KG11OUT2,
    KG11OUT3,
    ENTER9,
    ENTER10,
    ENTER11,
    ENTER12,
    ENTER13,
    ENTER14,
    ENTER15,
    ENTER16,
    ENTER17,
    ENTER18,
    ENTER19,
    // Relay output test: state, test button, delay and its SET button of each relay.
    GroupBox4,
    OUT1FALSE,
    OUTKONG1,
    Edit10,
    Button2,
    OUT2FALSE,
    OUTKONG2,
    Edit11,
    Button3,
    OUT3FALSE,
    OUTKONG3,
    Edit12,
    Button4,
    // SMS texts the unit stores for each alarm source.
    GroupBox2,
    CHBJIN,
    SETTEXT,
    READTEXT,
    CLEARMS,
    Edit5,
    // Bottom strip: the reply console, the read-back's progress and the query buttons.
    Label17,
    Memo1,
    ReadProgressLabel,
    ReadProgress,
    LinkStatus,
    SendAllStop,
    PARAMER1,
    PARAMER2,
    PARAMER3,
    STATUS,
    Button6,
    PARAMER4,
    CLEAREIVE,
};
Q_ENUM_NS(Control)

// The objectName of a control: its enumerator's name ("Edit4", "KG3BJIN2").
QString objectName(Control control);
// The control of that objectName, if there is one.
std::optional<Control> controlNamed(QStringView name);

// The eleven alarm channel rows: rows 1 to 8 are the inputs, 9 the supply-voltage alert, 10 and
// 11 the analog channels; rows 9 to 11 have no trigger (CAI) list.
// The relays, each with the controls of its row in the relay output test: the state list, the
// test button, the delay field and the delay's SET button. The relay count is this table's.
struct RelayControls {
    Control state, test, delay, set;
};
inline constexpr RelayControls Relays[]{
    {Control::OUT1FALSE, Control::OUTKONG1, Control::Edit10, Control::Button2},
    {Control::OUT2FALSE, Control::OUTKONG2, Control::Edit11, Control::Button3},
    {Control::OUT3FALSE, Control::OUTKONG3, Control::Edit12, Control::Button4},
};
constexpr int RelayCount = int(sizeof(Relays) / sizeof(Relays[0]));

constexpr int AlarmRowCount = 11;
constexpr int RowsWithTrigger = 8;

enum class AlarmColumn : int { CAI, SCS1, SCS2, BJIN1, BJIN2, BJIN3, BJIN4, OUT1, OUT2, OUT3 };
constexpr int AlarmColumnCount = 10;

// alarmList(3, AlarmColumn::BJIN2) == Control::KG3BJIN2. Rows 9 to 11 have no CAI column.
constexpr Control alarmList(int row, AlarmColumn column) {
    const int c = int(column);
    if (row <= RowsWithTrigger)
        return Control(int(Control::KG1CAI) + (row - 1) * AlarmColumnCount + c);
    return Control(int(Control::KG9SCS1) + (row - RowsWithTrigger - 1) * (AlarmColumnCount - 1) +
                   c - 1);
}
// The SET button of an alarm row: ENTER9 to ENTER19.
constexpr Control alarmRowButton(int row) {
    return Control(int(Control::ENTER9) + row - 1);
}

static_assert(alarmList(1, AlarmColumn::SCS1) == Control::KG1SCS1);
static_assert(alarmList(8, AlarmColumn::OUT3) == Control::KG8OUT3);
static_assert(alarmList(9, AlarmColumn::SCS1) == Control::KG9SCS1);
static_assert(alarmList(10, AlarmColumn::BJIN3) == Control::KG10BJIN3);
static_assert(alarmList(11, AlarmColumn::OUT3) == Control::KG11OUT3);
static_assert(alarmRowButton(11) == Control::ENTER19);

} // namespace quorvex::form
