// quorvex --units FILE.csv: a fleet from a list.
#include "cli/units_file.h"

#include "cli/texts.h"
#include "profile/setting_table.h"
#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace quorvex::cli {

namespace {

constexpr QLatin1StringView PortColumn("port");
constexpr QLatin1StringView ClockColumn("clock");

bool blankRow(const QStringList &cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

} // namespace

std::variant<QList<CsvRow>, QString> parseCsv(const QString &text) {
    QList<CsvRow> rows;
    CsvRow row{1, {}};
    QString cell;
    bool quoted = false;    // inside a quoted cell
    bool closed = false;    // a quoted cell has ended; only "," or a line end may follow
    bool cellBegun = false; // the cell has a character, or quotes
    int line = 1;
    const auto endCell = [&] {
        row.cells.append(cell);
        cell.clear();
        closed = cellBegun = false;
    };
    const auto endRow = [&] {
        endCell();
        if (!blankRow(row.cells))
            rows.append(row);
        row = CsvRow{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
                closed = true;
            } else {
                if (c == u'\n')
                    ++line;
                cell += c; // a line break inside quotes belongs to the cell
            }
            continue;
        }
        if (c == u',') {
            endCell();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRow();
        } else if (closed) {
            return Texts::tr("line %1: text after the closing quote of a cell").arg(line);
        } else if (c == u'"' && !cellBegun) {
            quoted = cellBegun = true;
        } else {
            cell += c; // a quote inside an unquoted cell is a character, as spreadsheets read it
            cellBegun = true;
        }
    }
    if (quoted)
        return Texts::tr("line %1: a quote opened on line %2 is never closed")
            .arg(line)
            .arg(row.line);
    endRow();
    return rows;
}

std::variant<UnitsFile, QString> unitsFromText(const QString &text, const QString &name,
                                               const UnitsChecks &checks) {
    const auto parsed = parseCsv(text);
    if (const QString *why = std::get_if<QString>(&parsed))
        return Texts::tr("%1, %2.").arg(name, *why);
    const QList<CsvRow> &rows = std::get<QList<CsvRow>>(parsed);
    if (rows.isEmpty())
        return Texts::tr("%1 holds no header and no unit.").arg(name);

    // The header: "port", and otherwise the keys --set takes.
    const CsvRow &header = rows.first();
    QStringList columns;
    int portColumn = -1;
    for (const QString &raw : header.cells) {
        const QString column = raw.trimmed();
        const auto where = [&] {
            return Texts::tr("%1, line %2, column %3")
                .arg(name)
                .arg(header.line)
                .arg(columns.size() + 1);
        };
        if (column.isEmpty())
            return Texts::tr("%1: the header names no column here.").arg(where());
        if (columns.contains(column))
            return Texts::tr("%1: \"%2\" is named twice.").arg(where(), column);
        if (column == PortColumn)
            portColumn = int(columns.size());
        else if (column != ClockColumn && !profile::settingForKey(column))
            return Texts::tr("%1: no setting is called \"%2\" (a column is \"port\", "
                             "\"clock\" or a key of a profile file).")
                .arg(where(), column);
        columns.append(column);
    }
    if (portColumn < 0)
        return Texts::tr("%1, line %2: the header has no \"port\" column.")
            .arg(name)
            .arg(header.line);
    if (rows.size() == 1)
        return Texts::tr("%1 names no unit: it holds the header only.").arg(name);

    UnitsFile units;
    QHash<QString, int> lineOfDevice;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow &row = rows[r];
        const auto at = [&](qsizetype column) {
            return Texts::tr("%1, line %2, column \"%3\"")
                .arg(name)
                .arg(row.line)
                .arg(columns[column]);
        };
        if (row.cells.size() > columns.size())
            return Texts::tr("%1, line %2: %3 cells, but the header names %4 columns.")
                .arg(name)
                .arg(row.line)
                .arg(row.cells.size())
                .arg(columns.size());
        UnitRow unit;
        unit.line = row.line;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const QString &cell = row.cells[c];
            if (c == portColumn) {
                unit.port = cell.trimmed();
            } else if (!cell.isEmpty()) { // an empty cell keeps the profile's value
                const QString set = columns[c] + u'=' + cell;
                if (const std::optional<QString> why = checks.settings({set}))
                    return QStringLiteral("%1: %2").arg(at(c), *why);
                unit.sets.append(set);
            }
        }
        if (unit.port.isEmpty())
            return Texts::tr("%1: the unit has no port.").arg(at(portColumn));
        const QString device = checks.device(unit.port);
        if (const auto seen = lineOfDevice.constFind(device); seen != lineOfDevice.cend())
            return Texts::tr("%1: %2 is the device of line %3 too (%4).")
                .arg(at(portColumn), unit.port)
                .arg(*seen)
                .arg(device);
        lineOfDevice.insert(device, row.line);
        units.rows.append(unit);
    }
    return units;
}

std::variant<UnitsFile, QString> readUnitsFile(const QString &path, const UnitsChecks &checks) {
    const QString name = QFileInfo(path).fileName();
    const protocol::OutsideFile file = protocol::readOutsideFile(path, MaxUnitsFileBytes);
    if (file.fault != protocol::OutsideFile::Fault::None)
        return Texts::tr("Cannot read the units file %1: %2.").arg(path, file.why);
    const std::optional<protocol::OutsideText> text = protocol::decodeOutsideText(file.bytes);
    if (!text)
        return Texts::tr("%1 is neither UTF-8 nor GBK text.").arg(name);
    auto units = unitsFromText(text->text, name, checks);
    if (auto *read = std::get_if<UnitsFile>(&units))
        read->readAsGbk = text->readAsGbk;
    return units;
}

} // namespace quorvex::cli
