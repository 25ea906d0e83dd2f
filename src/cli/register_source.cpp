// Which register a question goes to, opened for it; a register that cannot be read is said.
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/register_commands.h"
#include "cli/texts.h"
#include "register/local_register.h"
#include "register/team_register.h"
#include <QCoreApplication>
#include <QDir>

namespace quorvex::cli {

// Picks the register a question goes to, opens it, runs the question on its database and hands the
// question's own status back. A register that cannot be opened is said here, so the question never
// runs on it. The two helpers after it word a record's text and time for display.
int askRegister(const Invocation &invocation, const std::function<int(QSqlDatabase)> &question) {
    if (!invocation.registerUrl.isEmpty()) {
        const auto parsed = register_::parseTeamUrl(invocation.registerUrl);
        if (const QString *why = std::get_if<QString>(&parsed)) {
            say(*why);
            return ExitStatus::Usage;
        }
        const register_::TeamAddress address = std::get<register_::TeamAddress>(parsed);
        register_::TeamRegister team;
        if (const auto why = team.open(address)) {
            say(Texts::tr("The team register %1 cannot be read: %2")
                    .arg(address.shown(), plainText(*why)));
            return ExitStatus::UnitProblem;
        }
        // The register object is a local, so the question has to be done with the database by the
        // time it returns.
        return question(team.database());
    }
    register_::LocalRegister local;
    const QString path = register_::LocalRegister::defaultPath();
    if (const auto why = local.open(path)) {
        say(Texts::tr("The register %1 cannot be read: %2")
                .arg(plainText(QDir::toNativeSeparators(path)), plainText(*why)));
        return ExitStatus::UnitProblem;
    }
    return question(local.database());
}

QString shownOrDash(const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : plainText(text);
}

QString recordTime(const QDateTime &utc, int utcOffset) {
    if (!utc.isValid())
        return QStringLiteral("-");
    const QDateTime there = utc.toOffsetFromUtc(utcOffset);
    // The offset is in seconds, and its sign is written apart because -1800 would lose it in a
    // zero hour: 28800 gives 480 minutes and "+08:00", -12600 gives 210 and "-03:30".
    const int minutes = std::abs(utcOffset) / 60;
    return QStringLiteral("%1 %2%3:%4")
        .arg(there.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(QChar(utcOffset < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace quorvex::cli
