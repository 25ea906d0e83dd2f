// quorvex --units FILE.csv: a fleet from a list.
#include "cli/units_file.h"

#include "cli/texts.h"
#include "i18n/translators.h"
#include "profile/setting_labels.h"
#include "profile/setting_table.h"
#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include "protocol/password_file.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace quorvex::cli {

namespace {

// The port column names the unit and never becomes a setting.
constexpr QLatin1StringView PortColumn("port");
// Unlike the port, a clock cell is passed on as "clock=value" among the unit's sets, checked like
// any setting.
constexpr QLatin1StringView ClockColumn("clock");

// Column names besides the settings' own labels, as a sheet heads them; each is taken in English
// and in Chinese.
struct ColumnWords {
    // Several rows may share a key: "Port" and "COM" both stand for "port".
    const char *key;
    const char *words; // QT_TR_NOOP'd
};
// Nothing makes an object of this class. It exists so that the translation tools file the
// QT_TR_NOOP words under the context the macro names; the words stay English until Texts::tr is
// called on them.
class ExtraColumnNames {
    Q_DECLARE_TR_FUNCTIONS(quorvex::cli)
public:
    static constexpr ColumnWords All[] = {
        {"port", QT_TR_NOOP("Port")},
        {"port", "COM"}, // the window's caption
        {"clock", QT_TR_NOOP("Clock")},
        {"clock", QT_TR_NOOP("Date/time")},
        {PasswordFileColumn, QT_TR_NOOP("Password file")},
        {"controlCentre1.number", QT_TR_NOOP("Control Centre #1 number")},
        {"controlCentre2.number", QT_TR_NOOP("Control Centre #2 number")},
    };
};
constexpr auto &ExtraColumnWords = ExtraColumnNames::All;

// A column's name as it is compared: full-width letters and digits as ASCII, no spaces, no
// closing colon, case folded.
QString comparable(const QString &name) {
    // Spaces go before the colons, or "Port: " would keep its colon behind the space. Normalizing
    // comes first because it also turns a full-width colon or space into the plain one. A name of
    // colons and spaces alone comes out empty.
    QString bare = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    bare.removeIf([](QChar c) { return c.isSpace(); });
    while (bare.endsWith(u':'))
        bare.chop(1);
    return bare;
}

// Every name a column may have, by its comparable form, and the key it stands for.
const QHash<QString, QString> &columnKeys() {
    // Built once, at the first call, and kept for the life of the process; it holds both
    // languages, so it need not be rebuilt when the language changes.
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> byName;
        // The first name added under a comparable form keeps it and later ones are dropped, so the
        // order of the passes below is their order of precedence. Moving a pass can change which
        // key a header means.
        const auto add = [&byName](const QString &name, const QString &key) {
            const QString bare = comparable(name);
            if (!bare.isEmpty() && !byName.contains(bare))
                byName.insert(bare, key);
        };
        // The keys first: a key is never taken for another's label.
        add(QString(PortColumn), QString(PortColumn));
        add(QString(ClockColumn), QString(ClockColumn));
        add(QLatin1String(PasswordFileColumn), QLatin1String(PasswordFileColumn));
        for (const profile::Setting &setting : profile::settings())
            add(setting.key, setting.key);
        for (const ColumnWords &extra : ExtraColumnWords)
            add(QString::fromUtf8(extra.words), QString::fromLatin1(extra.key));
        for (const profile::Setting &setting : profile::settings())
            add(profile::settingLabel(setting, profile::Wording::English), setting.key);
        // Then the same in Chinese, under any language.
        const i18n::ChineseTexts chinese;
        // These two passes ask for the translated wording while chinese is in scope, so it has to
        // stay declared ahead of them.
        for (const ColumnWords &extra : ExtraColumnWords)
            add(Texts::tr(extra.words), QString::fromLatin1(extra.key));
        for (const profile::Setting &setting : profile::settings())
            add(profile::settingLabel(setting, profile::Wording::Shown), setting.key);
        return byName;
    }();
    return keys;
}

// A column that would hold the access password itself: refused with the way to do it.
bool namesAPassword(const QString &column) {
    // The whole name has to match: "Access Password" becomes "accesspassword" and is refused,
    // while "Password file" becomes "passwordfile" and goes on to be looked up as a column.
    const QString bare = column.simplified().remove(u' ').toCaseFolded();
    return bare == QLatin1String("password") || bare == QLatin1String("accesspassword") ||
           bare == QLatin1String("pwd") || bare == QStringLiteral("密码") ||
           bare == QStringLiteral("访问密码");
}

// True for a row of separators only, such as ",,", and for a row with no cells.
bool blankRow(const QStringList &cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

} // namespace

// Gives the key in its own spelling, however the header wrote it: "Date / Time:" is compared as
// "date/time" and yields "clock". An empty name finds nothing, as no empty form is ever stored.
std::optional<QString> keyOfColumn(const QString &name) {
    const auto found = columnKeys().constFind(comparable(name));
    if (found == columnKeys().cend())
        return std::nullopt;
    return *found;
}

QStringList columnNamesForHelp() {
    QStringList names;
    // These words repeat the source texts marked in ExtraColumnNames; a word added here needs such
    // a mark too, or it has no translation to find.
    for (const char *words : {"Port", "Password file", "Clock"})
        names << Texts::tr(words);
    // The settings of the window's first group, where a site's own values stand.
    for (const profile::Setting &setting : profile::settings()) {
        if (profile::settingGroup(setting) != form::Control::GroupBox1)
            continue;
        // These two take the words ExtraColumnNames gives them instead of their setting labels, so
        // the name shown is one that keyOfColumn leads back to the right number.
        if (setting.key == QLatin1String("controlCentre1.number") ||
            setting.key == QLatin1String("controlCentre2.number"))
            names << Texts::tr(setting.key.endsWith(QLatin1String("1.number"))
                                   ? "Control Centre #1 number"
                                   : "Control Centre #2 number");
        else
            names << profile::settingLabel(setting, profile::Wording::Shown);
    }
    return names;
}

// Goes through the text once, a character at a time, and gives the rows or the first error. The
// row COM1,"a ""b"", c" has two cells: COM1 and a "b", c.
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
        // Blank rows are dropped, but their lines have been counted, so later rows keep the line
        // numbers an editor shows.
        if (!blankRow(row.cells))
            rows.append(row);
        row = CsvRow{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote must be looked for before a single one, or the first of the pair
            // would end the cell. The bounds check lets a closing quote be the last character of
            // the text.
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
            // CR LF is one line end, so its second character is skipped; otherwise each such line
            // would count twice.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // Counted before endRow(), which gives the new row the current line as its start.
            ++line;
            endRow();
        } else if (closed) {
            // Spaces count as text here, so a blank between the closing quote and the comma is
            // refused as well.
            return Texts::tr("line %1: text after the closing quote of a cell").arg(line);
        } else if (c == u'"' && !cellBegun) {
            // A quote opens a quoted cell only as the cell's first character; after a leading
            // space it is an ordinary character.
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
    // Ends a last row that has no line break. Where the text did end with one, this makes a blank
    // row, which is dropped; an empty text therefore gives an empty list.
    endRow();
    return rows;
}

// Checks the header first and then each unit, and stops at the first problem: the result is a
// whole list or one message, never part of a list.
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
    QStringList columns;     // the keys the columns stand for
    QStringList headerNames; // as the header names them, for messages
    int portColumn = -1;
    for (const QString &raw : header.cells) {
        const QString named = raw.trimmed();
        const auto where = [&] {
            // The column being read is not yet in columns, so its number, counted from 1, is the
            // size plus one. This holds only until the key is appended.
            return Texts::tr("%1, line %2, column %3")
                .arg(name)
                .arg(header.line)
                .arg(columns.size() + 1);
        };
        // A trailing comma in the header ends up here too, since it makes one more, empty cell.
        if (named.isEmpty())
            return Texts::tr("%1: the header names no column here.").arg(where());
        // Asked before the key is looked up, so that the operator gets this advice and not the
        // message about an unknown setting.
        if (namesAPassword(named))
            return Texts::tr(
                       "%1: a password does not belong in a spreadsheet, which is copied and "
                       "mailed: put each unit's password in a file of its own (chmod 600) and "
                       "name that file in a \"passwordFile\" column.")
                .arg(where());
        const std::optional<QString> key = keyOfColumn(named);
        if (!key)
            return Texts::tr(
                       "%1: no setting is called \"%2\" (a column is \"port\", \"clock\", "
                       "\"passwordFile\", a key of a profile file, or a setting as the window "
                       "names it, in English or Chinese).")
                .arg(where(), named);
        // Keys are compared, not the words of the header: "port" beside "COM" is a repeat. That
        // leaves each unit at most one value for a key.
        if (columns.contains(*key))
            return named == *key ? Texts::tr("%1: \"%2\" is named twice.").arg(where(), named)
                                 : Texts::tr("%1: \"%2\" is named twice (as \"%3\").")
                                       .arg(where(), *key, named);
        if (*key == PortColumn)
            portColumn = int(columns.size());
        // Both lists grow together, so one index serves the key, the header's name and the cell of
        // a row.
        columns.append(*key);
        headerNames.append(named);
    }
    if (portColumn < 0)
        return Texts::tr("%1, line %2: the header has no \"port\" column.")
            .arg(name)
            .arg(header.line);
    if (rows.size() == 1)
        return Texts::tr("%1 names no unit: it holds the header only.").arg(name);

    UnitsFile units;
    // Maps each device to the line that first named it, to find two units on one device.
    QHash<QString, int> lineOfDevice;
    // Each password file read once, however many units it serves.
    QHash<QString, protocol::PasswordFileRead> passwordFiles;
    // Relative password files are looked for from here; readUnitsFile() sets it to the folder of
    // the list, so that a list and its password files can be moved together.
    const QDir folder(checks.folder.isEmpty() ? QDir::currentPath() : checks.folder);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow &row = rows[r];
        const auto at = [&](qsizetype column) {
            return Texts::tr("%1, line %2, column \"%3\"")
                .arg(name)
                .arg(row.line)
                .arg(headerNames[column]);
        };
        // More cells than columns would index past the end of columns. Fewer are accepted: the
        // cells missing at the end count as empty.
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
            } else if (columns[c] == QLatin1String(PasswordFileColumn)) {
                if (cell.trimmed().isEmpty())
                    continue; // the batch's password
                // An absolute path stays as it is. Cleaning makes "keys/../a.txt" and "a.txt" the
                // same path, so both find the same entry in passwordFiles.
                unit.passwordFile = QDir::cleanPath(folder.absoluteFilePath(cell.trimmed()));
                auto read = passwordFiles.constFind(unit.passwordFile);
                if (read == passwordFiles.cend()) {
                    read = passwordFiles.insert(unit.passwordFile,
                                                protocol::readPasswordFile(unit.passwordFile));
                    // Inside the branch for a first read, so a file that serves fifty units is
                    // warned of once.
                    if (read->othersMayRead)
                        units.warnings
                            << Texts::tr("The password file %1 can be read by other users; "
                                         "chmod 600 keeps the access password yours")
                                   .arg(unit.passwordFile);
                }
                if (!read->password)
                    return QStringLiteral("%1: %2: %3").arg(at(c), unit.passwordFile, read->error);
                unit.password = read->password;
            } else if (!cell.isEmpty()) { // an empty cell keeps the profile's value
                const QString set = columns[c] + u'=' + cell;
                // One assignment is checked at a time, so that the message can name the cell at
                // fault. The cell is passed on untrimmed, unlike the port.
                if (const std::optional<QString> why = checks.settings({set}))
                    return QStringLiteral("%1: %2").arg(at(c), *why);
                unit.sets.append(set);
            }
        }
        // Also met when the row ends before its port column.
        if (unit.port.isEmpty())
            return Texts::tr("%1: the unit has no port.").arg(at(portColumn));
        // The device is compared and not the text of the port, so two names that checks.device()
        // resolves to one device are caught.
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

// Reads at most MaxUnitsFileBytes, decodes them and leaves the rest to unitsFromText(). A file
// that cannot be read is told by its path, later problems by its bare name.
std::variant<UnitsFile, QString> readUnitsFile(const QString &path, const UnitsChecks &checks) {
    const QString name = QFileInfo(path).fileName();
    const protocol::OutsideFile file = protocol::readOutsideFile(path, MaxUnitsFileBytes);
    if (file.fault != protocol::OutsideFile::Fault::None)
        return Texts::tr("Cannot read the units file %1: %2.").arg(path, file.why);
    const std::optional<protocol::OutsideText> text = protocol::decodeOutsideText(file.bytes);
    if (!text)
        return Texts::tr("%1 is neither UTF-8 nor GBK text.").arg(name);
    // A copy, because the caller's checks are const; a folder the caller had set is replaced by
    // the file's own.
    UnitsChecks fromItsFolder = checks;
    fromItsFolder.folder = QFileInfo(path).absolutePath();
    auto units = unitsFromText(text->text, name, fromItsFolder);
    // How the bytes were decoded is known only here, so it is added to a list that was accepted;
    // an error message passes through unchanged.
    if (auto *read = std::get_if<UnitsFile>(&units))
        read->readAsGbk = text->readAsGbk;
    return units;
}

} // namespace quorvex::cli
