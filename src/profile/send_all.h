// "Send all": the commands that put a whole profile into a unit, each built exactly as its SET
// button builds it, in a fixed order.
#pragma once

#include "profile/profile.h"
#include "protocol/command.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace quorvex::profile {

struct NamedCommand {
    QString name; // the command keyword the progress line shows: "SN", "CTR1", "ALM1TEXT"
    protocol::Command command;
    bool operator==(const NamedCommand &) const = default;
};

// In this order: SN, TIME (only when a clock is given), CTR1, CTR2, ALMNU1, ADVALE1, ADVALE2,
// POWVL, OUT1DLAY .. OUT3DLAY, ALMLEVEL1 .. ALMLEVEL8, ADCOUT0 .. ADCOUT2, then the alarm texts
// the profile holds: ALM1TEXT .. ALM8TEXT, ACH0TEXT .. ACH2TEXT. A command whose values the
// profile does not all hold, or holds one checkValue() refuses, is left out (a profile read from a
// file never has one); validateProfile() says which.
QList<NamedCommand> commandsFor(const Profile &profile, std::optional<QDateTime> clock);

// The keyword of the command that carries a setting ("CTR1" for controlCentre1.number,
// "ALM3TEXT" for alarmText.IN3), as commandsFor() names it.
QString commandName(const Setting &setting);

// The clock field's text for a time: local time as YYMMDDhhmm ("0611021720").
QString clockText(const QDateTime &time);

} // namespace quorvex::profile
