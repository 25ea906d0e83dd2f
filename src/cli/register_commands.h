// history, units and sync: quorvex's questions to the register, and what it sends to the team's.
#pragma once

#include "cli/command_line.h"
#include "register/record.h"
#include <QJsonObject>
#include <QSqlDatabase>
#include <functional>

namespace quorvex::cli {

int runHistory(const Invocation &invocation);
int runUnits(const Invocation &invocation);
int runSync(const Invocation &invocation);

// The register a question goes to: the team's when --register URL names it, else this
// computer's. Runs the question on it; the exit status, or UnitProblem with the reason said when
// the register cannot be read.
int askRegister(const Invocation &invocation, const std::function<int(QSqlDatabase)> &question);

// A record in --json, by fixed keys, its settings left out.
QJsonObject recordJson(const register_::Record &record);

// Outside text as a terminal may show it, "-" for none.
QString shownOrDash(const QString &text);

// A record's time as it was where it ran: "2026-12-16 09:30 +08:00".
QString recordTime(const QDateTime &utc, int utcOffset);

} // namespace quorvex::cli
