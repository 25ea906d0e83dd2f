// The command table: each command's button, the values it reads and how it builds its body.
#include "form/command_table.h"

#include <QMetaEnum>
#include <vector>

namespace quorvex::form {

namespace {

using protocol::Command;
using Values = QList<InputValue>;

// Builds one list of rows that ties a button to a command name, the controls it reads and a
// function that makes the command from their values. The link between inputs and builder is
// position: a builder picks value 0, 1 and so on in the order its inputs are listed, as bytes
// through text() or as a number through index(), and std::get throws if the kind is wrong. The
// list is built once, on first use, and a second table made from it finds a row by its button.
// Changing the order of a row's inputs therefore means changing its builder too.
QByteArray text(const Values &values, int at) {
    return std::get<QByteArray>(values[at]);
}
int index(const Values &values, int at) {
    return std::get<int>(values[at]);
}

// Appends the rows in a meaningful order: those with setting true come first, in sending order, so
// a new setting belongs at its place among them and not at the end.
QList<CommandRow> buildCommandRows() {
    QList<CommandRow> rows;
    const auto add = [&rows](Control button, const QString &name, QList<CommandInput> inputs,
                             bool setting, std::function<Command(const Values &)> build) {
        rows.append({button, name, std::move(inputs), setting, std::move(build)});
    };
    using C = Control;

    // The settings of a unit, in the order Send all sends them.
    add(C::ENTER1, QStringLiteral("SN"), {{C::Edit1, QStringLiteral("station")}}, true,
        [](const Values &v) { return protocol::stationNumber(text(v, 0)); });
    // The builder captures centre by value because it is called long after the loop has ended. For
    // centre 1 the row is CTR1, with the keys controlCentre1.number and
    // controlCentre1.uploadPeriod.
    for (int centre = 1; centre <= 2; ++centre) {
        const QString prefix = QStringLiteral("controlCentre%1.").arg(centre);
        add(centre == 1 ? C::ENTER4 : C::ENTER5, QStringLiteral("CTR%1").arg(centre),
            {{centre == 1 ? C::Edit2 : C::Edit3, prefix + QStringLiteral("number")},
             {centre == 1 ? C::UPTIME1 : C::UPTIME2, prefix + QStringLiteral("uploadPeriod")}},
            true, [centre](const Values &v) {
                return protocol::controlCentre(centre, text(v, 0), index(v, 1));
            });
    }
    add(C::ENTER6, QStringLiteral("ALMNU1"),
        {{C::Edit6, QStringLiteral("alarmNumber1")},
         {C::Edit15, QStringLiteral("alarmNumber2")},
         {C::Edit9, QStringLiteral("alarmNumber3")},
         {C::Edit8, QStringLiteral("alarmNumber4")}},
        true, [](const Values &v) {
            return protocol::alarmNumbers({text(v, 0), text(v, 1), text(v, 2), text(v, 3)});
        });
    // In the order the analog channel's command carries them.
    struct Analog {
        Control button, range, start, enable, high, low;
    };
    // Positional initializers: the controls must follow the member order of Analog, since a swap
    // would compile and silently read the wrong field.
    const Analog analogs[2]{{C::ENTER7, C::Edit18, C::Edit19, C::AD1BAOJEN, C::Edit20, C::Edit21},
                            {C::ENTER8, C::Edit22, C::Edit23, C::AD2BAOJEN, C::Edit24, C::Edit25}};
    for (int channel = 1; channel <= 2; ++channel) {
        const Analog &a = analogs[channel - 1];
        const QString prefix = QStringLiteral("analog%1.").arg(channel);
        // Five inputs arrive as values 0 to 4. Only value 2, the alarm switch, is a number; the
        // two before it and the two after it are texts.
        add(a.button, QStringLiteral("ADVALE%1").arg(channel),
            {{a.range, prefix + QStringLiteral("range")},
             {a.start, prefix + QStringLiteral("start")},
             {a.enable, prefix + QStringLiteral("alarmEnable")},
             {a.high, prefix + QStringLiteral("thresholdHigh")},
             {a.low, prefix + QStringLiteral("thresholdLow")}},
            true, [channel](const Values &v) {
                return protocol::analogChannel(
                    channel, {text(v, 0), text(v, 1), index(v, 2), text(v, 3), text(v, 4)});
            });
    }
    add(C::Button7, QStringLiteral("POWVL"), {{C::Edit14, QStringLiteral("supplyThreshold")}}, true,
        [](const Values &v) { return protocol::supplyThreshold(text(v, 0)); });
    for (int relay = 1; relay <= RelayCount; ++relay) {
        const RelayControls &controls = Relays[relay - 1];
        add(controls.set, QStringLiteral("OUT%1DLAY").arg(relay),
            {{controls.delay, QStringLiteral("relay%1.delay").arg(relay)}}, true,
            [relay](const Values &v) { return protocol::relayDelay(relay, text(v, 0)); });
    }
    for (int row = 1; row <= AlarmRowCount; ++row) {
        const QString prefix = QStringLiteral("alarmRow%1.").arg(row);
        // Steps n places on from a column, so column(AlarmColumn::BJIN1, 2) is the third phone
        // column. This relies on the phone columns, and likewise the relay columns, having
        // consecutive values in AlarmColumn.
        const auto column = [row](AlarmColumn c, int n = 0) {
            return alarmList(row, AlarmColumn(int(c) + n));
        };
        // With a trigger the row has ten inputs: trigger 0, control centres 1 and 2, phones 3 to
        // 6, relays 7 to 9. Without one it has nine, and everything after the trigger moves down
        // by one. The builder below counts on exactly this order.
        QList<CommandInput> inputs;
        if (row <= RowsWithTrigger)
            inputs.append({column(AlarmColumn::CAI), prefix + QStringLiteral("trigger")});
        inputs.append({column(AlarmColumn::SCS1), prefix + QStringLiteral("smsControlCentre1")});
        inputs.append({column(AlarmColumn::SCS2), prefix + QStringLiteral("smsControlCentre2")});
        for (int n = 0; n < 4; ++n)
            inputs.append(
                {column(AlarmColumn::BJIN1, n), prefix + QStringLiteral("phone%1").arg(n + 1)});
        for (int n = 0; n < 3; ++n)
            inputs.append(
                {column(AlarmColumn::OUT1, n), prefix + QStringLiteral("relay%1").arg(n + 1)});
        // The second name counts from 0: row 9 becomes ADCOUT0 and row 11 ADCOUT2.
        const QString name = row <= RowsWithTrigger
                                 ? QStringLiteral("ALMLEVEL%1").arg(row)
                                 : QStringLiteral("ADCOUT%1").arg(row - RowsWithTrigger - 1);
        add(alarmRowButton(row), name, inputs, true, [row](const Values &v) {
            // Rows 9 to 11 have no trigger list: their values start one place earlier.
            const int first = row <= RowsWithTrigger ? 1 : 0;
            protocol::AlarmRowChoices choices;
            // A row without a trigger list passes 0, since its value 0 is the first control
            // centre's choice.
            choices.cai = row <= RowsWithTrigger ? index(v, 0) : 0;
            choices.scs1 = index(v, first);
            choices.scs2 = index(v, first + 1);
            for (int n = 0; n < 4; ++n)
                choices.bjin[size_t(n)] = index(v, first + 2 + n);
            for (int n = 0; n < 3; ++n)
                choices.out[size_t(n)] = index(v, first + 6 + n);
            return protocol::alarmRow(row, choices);
        });
    }

    // Commands that carry no setting of a profile.
    add(C::ENTER2, QStringLiteral("TIME"), {{C::Edit4, {}}}, false,
        [](const Values &v) { return protocol::clock(text(v, 0)); });
    add(C::ENTER3, QStringLiteral("NEWPWD"), {{C::Edit7, {}}}, false,
        [](const Values &v) { return protocol::newPassword(text(v, 0)); });
    // CHBJIN is read here and by READTEXT below, so one selection serves both writing and reading
    // an alarm text. An input may belong to several rows, while a button should have one.
    add(C::SETTEXT, QStringLiteral("TEXT"), {{C::CHBJIN, {}}, {C::Edit5, {}}}, false,
        [](const Values &v) { return protocol::writeAlarmText(index(v, 0), text(v, 1)); });
    add(C::READTEXT, QStringLiteral("READTEXT"), {{C::CHBJIN, {}}}, false,
        [](const Values &v) { return protocol::readAlarmText(index(v, 0)); });
    add(C::SENDMS, QStringLiteral("SMS"), {{C::ALMPH, {}}, {C::NOMS, {}}, {C::Edit13, {}}}, false,
        [](const Values &v) { return protocol::sendSms(index(v, 0), index(v, 1), text(v, 2)); });
    for (int relay = 1; relay <= RelayCount; ++relay) {
        const RelayControls &controls = Relays[relay - 1];
        add(controls.test, QStringLiteral("OUT%1").arg(relay), {{controls.state, {}}}, false,
            [relay](const Values &v) { return protocol::relayTest(relay, index(v, 0)); });
    }
    // For commands with no inputs: the plain function is wrapped so that it fits the common
    // builder type, and the empty value list is ignored.
    const auto request = [&add](Control button, const QString &name, Command (*body)()) {
        add(button, name, {}, false, [body](const Values &) { return body(); });
    };
    request(C::STATUS, QStringLiteral("STATUS"), protocol::status);
    request(C::PARAMER4, QStringLiteral("RESET"), protocol::reset);
    request(C::Button6, QStringLiteral("CHECKVR"), protocol::checkType);
    request(C::Button5, QStringLiteral("TESCONT"), protocol::testController);
    const Control parameters[3]{C::PARAMER1, C::PARAMER2, C::PARAMER3};
    for (int n = 1; n <= 3; ++n) {
        add(parameters[n - 1], QStringLiteral("PARAMETER%1").arg(n), {}, false,
            [n](const Values &) { return protocol::parameter(n); });
    }
    return rows;
}

} // namespace

// Built on the first call and never changed afterwards, so pointers to its rows stay valid;
// commandRow depends on that.
const QList<CommandRow> &commandRows() {
    static const QList<CommandRow> rows = buildCommandRows();
    return rows;
}

const CommandRow *commandRow(Control button) {
    static const auto byButton = [] {
        // One slot for each enumerator, indexed by its value, so the values of Control must stay
        // below the number of its keys. Slots of controls that start no command remain null.
        std::vector<const CommandRow *> index(size_t(QMetaEnum::fromType<Control>().keyCount()),
                                              nullptr);
        for (const CommandRow &row : commandRows())
            index[size_t(row.button)] = &row;
        return index;
    }();
    const size_t i = size_t(button);
    // Null both for a control without a command and for a value beyond the table, so callers must
    // test the result.
    return i < byButton.size() ? byButton[i] : nullptr;
}

} // namespace quorvex::form
