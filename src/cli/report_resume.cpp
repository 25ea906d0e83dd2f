// quorvex --resume REPORT: the units a report says hold the profile and their values, read back
// from its whole rows.
#include "cli/batch_report.h"

#include "cli/texts.h"
#include "cli/units_file.h"
#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvex::cli {

// Turns an earlier report into the set of units already done, each known by its port, profile and
// values together. The path is judged first, then the file is read, cut back to its last whole row
// and parsed as JSON lines or CSV. Only rows whose result is the word for "holds" enter the set,
// and repeated rows fall together in it. Each failure comes back as text in place of the set.
size_t qHash(const DoneUnit &unit, size_t seed) {
    return qHashMulti(seed, unit.port, unit.profile, unit.values);
}

// Returns a length, so 0 means that no row is whole. In CSV the nine bytes h, LF, quote, a, LF,
// quote, LF, c, d give 7: the break at index 4 is inside quotes, the one at index 6 ends a row,
// and "cd" is dropped.
qsizetype wholeRowsEnd(const QByteArray &bytes, BatchReport::Format format) {
    if (format == BatchReport::Format::JsonLines)
        return bytes.lastIndexOf('\n') + 1;
    // A line break inside quotes belongs to a cell; a doubled quote turns the state twice.
    bool quoted = false;
    qsizetype end = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '"')
            quoted = !quoted;
        else if (bytes[i] == '\n' && !quoted)
            end = i + 1;
    }
    return end;
}

std::variant<QSet<DoneUnit>, QString> doneUnitsFrom(const QByteArray &all,
                                                    BatchReport::Format format) {
    QSet<DoneUnit> done;
    const QString holds = resultWord(UnitResult::Holds);
    // A last row cut by a crash is a unit not done, not a broken report; cut inside a character,
    // it would make no text of the rest.
    const QByteArray bytes = all.left(wholeRowsEnd(all, format));
    if (format == BatchReport::Format::JsonLines) {
        int lineNumber = 0;
        for (const QByteArray &line : bytes.split('\n')) {
            // Counted before blank lines are skipped, so that the number in a message is the
            // line's place in the file.
            ++lineNumber;
            if (line.trimmed().isEmpty())
                continue;
            const QJsonDocument document = QJsonDocument::fromJson(line);
            if (!document.isObject())
                return Texts::tr("line %1 is no JSON object").arg(lineNumber);
            const QJsonObject row = document.object();
            // Port and result must be strings in every row, whatever its result; a missing profile
            // or values is let through and becomes an empty string in the key.
            if (!row.value(QLatin1String("port")).isString() ||
                !row.value(QLatin1String("result")).isString())
                return Texts::tr("line %1 is no row of a quorvex report").arg(lineNumber);
            if (row.value(QLatin1String("result")).toString() == holds)
                done.insert({row.value(QLatin1String("port")).toString(),
                             row.value(QLatin1String("profile")).toString(),
                             row.value(QLatin1String("values")).toString()});
        }
        return done;
    }
    const std::optional<protocol::OutsideText> text = protocol::decodeOutsideText(bytes);
    if (!text)
        return Texts::tr("it is no UTF-8 text");
    const auto parsed = parseCsv(text->text);
    if (const QString *why = std::get_if<QString>(&parsed))
        return *why;
    const QList<CsvRow> &rows = std::get<QList<CsvRow>>(parsed);
    if (rows.isEmpty())
        return done;
    // Columns are found by name, so their order is free and further columns do no harm.
    const QStringList &header = rows.first().cells;
    const qsizetype port = header.indexOf(QLatin1String("port"));
    const qsizetype profile = header.indexOf(QLatin1String("profile"));
    const qsizetype values = header.indexOf(QLatin1String("values"));
    const qsizetype result = header.indexOf(QLatin1String("result"));
    if (port < 0 || profile < 0 || values < 0 || result < 0)
        return Texts::tr("its header is not that of a quorvex report");
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList &cells = rows[r].cells;
        // A row too short to have a result cell is passed over: with result at index 3, a row of
        // three cells is skipped. Other missing cells read as empty.
        if (cells.size() > result && cells[result] == holds)
            done.insert({cells.value(port), cells.value(profile), cells.value(values)});
    }
    return done;
}

QString xlsxNotResumed() {
    return Texts::tr("an .xlsx report is for people and is not read back: resume from a .csv "
                     "or .jsonl report (--report FILE.csv writes one)");
}

std::variant<QSet<DoneUnit>, QString> readDoneUnits(const QString &path) {
    const std::optional<BatchReport::Format> format = BatchReport::formatOf(path);
    if (format == BatchReport::Format::Xlsx)
        return xlsxNotResumed();
    // An unknown format passes the .xlsx test above and is caught here, which makes the
    // dereference of format below valid.
    if (!format || path == QLatin1String("-"))
        return Texts::tr("a report to resume is a .csv or a .jsonl file");
    const protocol::OutsideFile file = protocol::readOutsideFile(path, MaxReportBytes);
    if (file.fault != protocol::OutsideFile::Fault::None)
        return file.why;
    return doneUnitsFrom(file.bytes, *format);
}

} // namespace quorvex::cli
