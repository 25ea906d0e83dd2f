// "Send all": each command built from the profile's values the way its SET button builds it from
// the window's fields, so the frames are the ones the buttons send.
#include "profile/send_all.h"

#include "protocol/wire.h"

namespace quorvex::profile {

namespace {

using form::AlarmColumn;
using form::Control;

// Reads the profile the way a SET handler reads the window; any value the profile does not hold
// spoils the command, which is then left out.
class Reader {
public:
    explicit Reader(const Profile &profile) : m_profile(profile) {}

    QByteArray text(Control field) {
        const std::optional<QString> value = m_profile.text(field);
        take(field, value ? std::optional<Value>(*value) : std::nullopt);
        return value ? protocol::toWire(*value) : QByteArray();
    }
    int index(Control list) {
        const std::optional<int> value = m_profile.index(list);
        take(list, value ? std::optional<Value>(*value) : std::nullopt);
        return value.value_or(-1);
    }
    // Adds the command when every value it read was there, and starts afresh for the next one.
    void add(QList<NamedCommand> &commands, const char *name, const protocol::Command &command) {
        if (m_whole)
            commands.append({QString::fromLatin1(name), command});
        m_whole = true;
    }

    // A value the window would not take (a "%" in a text, a list on no item) spoils its command
    // too: it would not reach the unit as the profile says.
    void take(Control control, const std::optional<Value> &value) {
        m_whole = m_whole && value && !checkValue(*settingFor(control), *value);
    }

private:
    const Profile &m_profile;
    bool m_whole = true;
};

protocol::AlarmRowChoices alarmRowChoices(Reader &read, int row) {
    const auto column = [&read, row](AlarmColumn c, int n = 0) {
        return read.index(form::alarmList(row, AlarmColumn(int(c) + n)));
    };
    protocol::AlarmRowChoices choices;
    choices.cai = row <= form::RowsWithTrigger ? column(AlarmColumn::CAI) : 0;
    choices.scs1 = column(AlarmColumn::SCS1);
    choices.scs2 = column(AlarmColumn::SCS2);
    for (int n = 0; n < 4; ++n)
        choices.bjin[size_t(n)] = column(AlarmColumn::BJIN1, n);
    for (int n = 0; n < 3; ++n)
        choices.out[size_t(n)] = column(AlarmColumn::OUT1, n);
    return choices;
}

} // namespace

QString clockText(const QDateTime &time) {
    return time.toLocalTime().toString(QStringLiteral("yyMMddHHmm"));
}

QList<NamedCommand> commandsFor(const Profile &profile, std::optional<QDateTime> clock) {
    QList<NamedCommand> commands;
    Reader read(profile);

    read.add(commands, "SN", protocol::stationNumber(read.text(Control::Edit1)));
    if (clock)
        read.add(commands, "TIME", protocol::clock(protocol::toWire(clockText(*clock))));
    read.add(commands, "CTR1",
             protocol::controlCentre(1, read.text(Control::Edit2), read.index(Control::UPTIME1)));
    read.add(commands, "CTR2",
             protocol::controlCentre(2, read.text(Control::Edit3), read.index(Control::UPTIME2)));
    read.add(commands, "ALMNU1",
             protocol::alarmNumbers({read.text(Control::Edit6), read.text(Control::Edit15),
                                     read.text(Control::Edit9), read.text(Control::Edit8)}));
    read.add(commands, "ADVALE1",
             protocol::analogChannel(1, {read.text(Control::Edit18), read.text(Control::Edit19),
                                         read.index(Control::AD1BAOJEN), read.text(Control::Edit20),
                                         read.text(Control::Edit21)}));
    read.add(commands, "ADVALE2",
             protocol::analogChannel(2, {read.text(Control::Edit22), read.text(Control::Edit23),
                                         read.index(Control::AD2BAOJEN), read.text(Control::Edit24),
                                         read.text(Control::Edit25)}));
    read.add(commands, "POWVL", protocol::supplyThreshold(read.text(Control::Edit14)));
    read.add(commands, "OUT1DLAY", protocol::relayDelay(1, read.text(Control::Edit10)));
    read.add(commands, "OUT2DLAY", protocol::relayDelay(2, read.text(Control::Edit11)));
    read.add(commands, "OUT3DLAY", protocol::relayDelay(3, read.text(Control::Edit12)));

    for (int row = 1; row <= form::AlarmRowCount; ++row) {
        const QByteArray name =
            row <= form::RowsWithTrigger
                ? "ALMLEVEL" + QByteArray::number(row)
                : "ADCOUT" + QByteArray::number(row - form::RowsWithTrigger - 1);
        read.add(commands, name.constData(), protocol::alarmRow(row, alarmRowChoices(read, row)));
    }

    // The texts go as SETTEXT sends Edit5 with CHBJIN on the text's alarm source.
    for (int source = 0; source < AlarmTextCount; ++source) {
        const std::optional<QString> text = profile.alarmText(source);
        if (!text)
            continue;
        if (checkValue(*alarmTextSetting(source), *text))
            continue;
        const protocol::Command command = protocol::writeAlarmText(source, protocol::toWire(*text));
        // The keyword without its ":": ALM1TEXT .. ALM8TEXT, ACH0TEXT .. ACH2TEXT.
        const QByteArray name = command.body.left(command.body.indexOf(':'));
        read.add(commands, name.constData(), command);
    }
    return commands;
}

} // namespace quorvex::profile
