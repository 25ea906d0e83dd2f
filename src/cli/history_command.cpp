// quorvex history: the runs the register keeps, newest first, what ran, how it came out and what
// changed; with --json one object a line.
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/register_command_line.h"
#include "cli/register_commands.h"
#include "cli/texts.h"
#include "register/queries.h"
#include "serial/port_names.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvex::cli {

namespace {

// How a run came out, in the operator's language; a word a newer program wrote, as it stands.
QString shownResult(const QString &result) {
    // A record keeps its result as the English word, so the lookup compares with english() and
    // prints shown(). A new result word needs an entry here as well, or it prints untranslated
    // through the fallback at the end.
    static const i18n::Words Results[] = {
        Texts::trWords("done"),      Texts::trWords("holds"),
        Texts::trWords("differs"),   Texts::trWords("sent, not checked"),
        Texts::trWords("refused"),   Texts::trWords("no answer"),
        Texts::trWords("port lost"), Texts::trWords("stopped"),
        Texts::trWords("failed"),
    };
    for (const i18n::Words &word : Results) {
        if (result == word.english())
            return word.shown();
    }
    return plainText(result);
}

// Stands in for a side of a change that has no value, so it cannot be mistaken for a value that
// was read and is empty.
QString notRead() {
    return Texts::tr("(not read)");
}

// Builds one entry as text: a headline, then indented lines for the detail, the first-read note,
// the changes and the wanted values the unit did not hold. The optional parts leave no blank line
// when they are absent.
QString entryLines(const register_::HistoryEntry &entry) {
    const register_::Record &record = entry.record;
    QString port = shownOrDash(record.port);
    if (!record.serialNumber.isEmpty())
        port += QStringLiteral(" (%1)").arg(plainText(record.serialNumber));
    // All eight values go into one arg() call on purpose: it replaces the places in a single pass,
    // so a station or host name that itself contains "%1" stays as it is. Chained calls would
    // substitute into such a name.
    QString text =
        QStringLiteral("%1  %2  %3  %4  %5  %6@%7  %8\n")
            .arg(recordTime(record.at, record.utcOffset), shownOrDash(record.station),
                 shownOrDash(record.run), shownResult(record.result), port,
                 shownOrDash(record.user), shownOrDash(record.host), shownOrDash(record.program));
    if (!record.detail.isEmpty())
        text += QStringLiteral("    %1\n").arg(plainText(record.detail));
    if (entry.firstRead)
        text += QStringLiteral("    %1\n").arg(Texts::tr("the first read of this station"));
    // An absent before or after is tested on the optional itself, so a value that is an empty
    // string still prints as empty and not as unread.
    for (const register_::Change &change : entry.changes) {
        text += QStringLiteral("    %1\n")
                    .arg(Texts::tr("changed: %1: %2 -> %3")
                             .arg(plainText(change.key),
                                  change.before ? plainText(*change.before) : notRead(),
                                  change.after ? plainText(*change.after) : notRead()));
    }
    // When unitKnown is false there is no value from the unit to show, so the line names only the
    // key and the wanted value; unitValue is left out of the text.
    for (const register_::Difference &difference : record.differences) {
        text +=
            QStringLiteral("    %1\n")
                .arg(difference.unitKnown
                         ? Texts::tr("differs: %1: wanted %2, the unit "
                                     "holds %3")
                               .arg(plainText(difference.key), plainText(difference.wantedValue),
                                    plainText(difference.unitValue))
                         : Texts::tr("not read: %1 (wanted %2)")
                               .arg(plainText(difference.key), plainText(difference.wantedValue)));
    }
    return text;
}

// Keeps null and "" apart for scripts: null means the value was not read, "" that it was read and
// is empty.
QJsonValue optionalText(const std::optional<QString> &text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The fields every record has in --json, also for units.
QJsonObject recordJson(const register_::Record &record) {
    // Values go in raw here, without plainText or translation; the JSON writer does its own
    // escaping, and a script can match the result word whatever the operator's language.
    QJsonArray differences;
    for (const register_::Difference &difference : record.differences)
        differences.append(QJsonObject{{QStringLiteral("key"), difference.key},
                                       {QStringLiteral("unit"), difference.unitValue},
                                       {QStringLiteral("wanted"), difference.wantedValue},
                                       {QStringLiteral("unitKnown"), difference.unitKnown}});
    // The time is written in UTC with milliseconds, and the offset stands beside it as its own
    // field, so records from computers in different zones compare directly while the local time
    // can still be worked out.
    return QJsonObject{
        {QStringLiteral("id"), register_::idText(record.id)},
        {QStringLiteral("at"), record.at.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("utcOffset"), record.utcOffset},
        {QStringLiteral("program"), record.program},
        {QStringLiteral("user"), record.user},
        {QStringLiteral("host"), record.host},
        {QStringLiteral("port"), record.port},
        {QStringLiteral("adaptor"), record.adaptor},
        {QStringLiteral("serialNumber"), record.serialNumber},
        {QStringLiteral("station"), record.station},
        {QStringLiteral("run"), record.run},
        {QStringLiteral("result"), record.result},
        {QStringLiteral("detail"), record.detail},
        {QStringLiteral("differences"), differences},
    };
}

// Turns the options into a filter, then does the query and the printing inside the callback given
// to askRegister, whose return value becomes the exit status.
int runHistory(const Invocation &invocation) {
    register_::HistoryFilter filter;
    filter.station = invocation.station;
    if (!invocation.port.isEmpty()) {
        // The port by any name the runs may have kept: as given, as its device, and the device
        // a link such as /dev/serial/by-id/... leads to.
        for (const QString &name : {invocation.port, serial::deviceForPortName(invocation.port),
                                    serial::realDevice(invocation.port)}) {
            // The three names are often equal, for example when the option already gives the real
            // device path; each distinct name goes into the filter once.
            if (!filter.ports.contains(name))
                filter.ports.append(name);
        }
    }
    if (!invocation.since.isEmpty())
        filter.since = parseSince(invocation.since).value_or(QDateTime());
    return askRegister(invocation, [&](QSqlDatabase database) {
        // The query returns a variant: a QString holds the reason it failed, otherwise it holds
        // the list of entries. The failure has to be tested first, since std::get on the list
        // would throw if the variant held the reason.
        const auto found = register_::history(database, filter);
        if (const QString *why = std::get_if<QString>(&found)) {
            say(Texts::tr("The register cannot be read: %1").arg(plainText(*why)));
            return ExitStatus::UnitProblem;
        }
        for (const register_::HistoryEntry &entry :
             std::get<QList<register_::HistoryEntry>>(found)) {
            QByteArray bytes;
            if (invocation.json) {
                // recordJson gives only the fields that units shares; read, firstRead and changes
                // belong to the history entry and are added here.
                QJsonObject object = recordJson(entry.record);
                object.insert(QStringLiteral("read"), entry.read);
                object.insert(QStringLiteral("firstRead"), entry.firstRead);
                QJsonArray changes;
                for (const register_::Change &change : entry.changes)
                    changes.append(
                        QJsonObject{{QStringLiteral("key"), change.key},
                                    {QStringLiteral("before"), optionalText(change.before)},
                                    {QStringLiteral("after"), optionalText(change.after)}});
                object.insert(QStringLiteral("changes"), changes);
                // Compact output contains no line breaks, so the added newline makes exactly one
                // object a line and a script can parse the output line by line.
                bytes = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
            } else {
                bytes = entryLines(entry).toUtf8();
            }
            // Once a write has failed writeOut refuses all later ones, so going on would only
            // format entries for nothing.
            if (!writeOut(bytes))
                break;
        }
        // Also reached after a failed write: runCommand then asks outputFailure and turns this
        // success into UnitProblem with a message.
        return ExitStatus::Success;
    });
}

} // namespace quorvex::cli
