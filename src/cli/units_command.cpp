// quorvex units: each station the register knows, with its last read; with --differs-from, the
// settings in which that read differs from a profile.
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/register_commands.h"
#include "cli/texts.h"
#include "profile/profile_file.h"
#include "register/queries.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorvex::cli {

namespace {

// Builds the text for one station: a line for its last read, then, when compared, four-space
// indented lines for the settings. A read that differs in two settings and lacks a third gives one
// line, two difference lines and one "not read" line.
QString unitLines(const register_::UnitEntry &entry, bool compared) {
    const register_::Record &read = entry.lastRead;
    QString text = Texts::tr("%1  last read %2  %3  %4  %5@%6\n")
                       .arg(shownOrDash(read.station), recordTime(read.at, read.utcOffset),
                            shownOrDash(read.run), shownOrDash(read.port), shownOrDash(read.user),
                            shownOrDash(read.host));
    if (!compared)
        return text;
    QStringList notRead;
    int differing = 0;
    for (const register_::Difference &difference : entry.differences) {
        // A setting the last read did not hold can be called neither equal nor different, so its
        // key is kept apart and does not count in differing.
        if (!difference.unitKnown) {
            notRead.append(plainText(difference.key));
            continue;
        }
        ++differing;
        text += QStringLiteral("    %1\n")
                    .arg(Texts::tr("%1: profile %2, unit %3")
                             .arg(plainText(difference.key), plainText(difference.wantedValue),
                                  plainText(difference.unitValue)));
    }
    if (!notRead.isEmpty())
        text += QStringLiteral("    %1\n").arg(Texts::tr("not read: %1").arg(notRead.join(u' ')));
    // Said only when each setting was read: with no difference but one key unread, the "not read"
    // line stands alone, since equality is not known.
    if (differing == 0 && notRead.isEmpty())
        text += QStringLiteral("    %1\n").arg(Texts::tr("no setting differs"));
    return text;
}

} // namespace

// An overload of the runner's runUnits, told apart by its single parameter. The profile is loaded
// before the register is asked, so a bad profile ends with Usage and no query.
int runUnits(const Invocation &invocation) {
    std::optional<profile::Profile> wanted;
    // Without --differs-from, wanted stays empty, and that alone turns off the comparison in both
    // the text and the JSON output.
    if (!invocation.differsFrom.isEmpty()) {
        const profile::ReadResult loaded = profile::loadProfile(invocation.differsFrom);
        if (const auto *error = std::get_if<profile::ProfileError>(&loaded)) {
            say(plainText(error->message));
            return ExitStatus::Usage;
        }
        wanted = std::get<profile::Profile>(loaded);
    }
    return askRegister(invocation, [&](QSqlDatabase database) {
        const auto found = register_::units(database, wanted);
        if (const QString *why = std::get_if<QString>(&found)) {
            say(Texts::tr("The register cannot be read: %1").arg(plainText(*why)));
            return ExitStatus::UnitProblem;
        }
        for (const register_::UnitEntry &entry : std::get<QList<register_::UnitEntry>>(found)) {
            QByteArray bytes;
            // Compact JSON holds no line breaks, so each station is one object on one line and can
            // be read line by line.
            if (invocation.json) {
                QJsonObject object{{QStringLiteral("station"), entry.lastRead.station},
                                   {QStringLiteral("lastRead"), recordJson(entry.lastRead)}};
                // With a profile both arrays are written even when empty; without one they are
                // absent. A reader can so tell "nothing differs" from "not compared".
                if (wanted) {
                    QJsonArray differences;
                    QJsonArray notRead;
                    for (const register_::Difference &difference : entry.differences) {
                        if (difference.unitKnown)
                            differences.append(
                                QJsonObject{{QStringLiteral("key"), difference.key},
                                            {QStringLiteral("profile"), difference.wantedValue},
                                            {QStringLiteral("unit"), difference.unitValue}});
                        else
                            notRead.append(difference.key);
                    }
                    object.insert(QStringLiteral("differences"), differences);
                    object.insert(QStringLiteral("notRead"), notRead);
                }
                bytes = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
            } else {
                bytes = unitLines(entry, wanted.has_value()).toUtf8();
            }
            if (!writeOut(bytes))
                break;
        }
        // Differences are told in the output, not by the status: a station that differs from the
        // profile still gives Success.
        return ExitStatus::Success;
    });
}

} // namespace quorvex::cli
