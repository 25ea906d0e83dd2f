// quorvex --units FILE.csv: a fleet from a list. Each row names one unit's port and the values
// that unit takes in place of the profile's, as a spreadsheet saves them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace quorvex::cli {

// The cells of a CSV file, row by row, as spreadsheets write it: "," between cells, a cell in
// double quotes may hold commas, line breaks and doubled quotes, lines end in LF or CR LF. The
// line each row starts on is kept for messages. Nothing, and the reason, for a quote left open or
// text after a closing quote.
struct CsvRow {
    int line = 0;
    QStringList cells;
};
std::variant<QList<CsvRow>, QString> parseCsv(const QString &text);

// One unit of the list: where it is and what it takes.
struct UnitRow {
    int line = 0;     // in the file, for messages and the report
    QString port;     // as --port takes it
    QStringList sets; // KEY=VALUE for each non-empty cell, in column order, as --set takes them
    // The unit's own access password, from the file its "passwordFile" cell names (read by the
    // rules of --password-file); nothing when the cell is empty or there is no such column, and
    // the unit takes the batch's.
    QString passwordFile; // as found: a relative name from the units file's folder
    std::optional<QByteArray> password;
    // The row's values as the report writes them: "station=017; alarmNumber1=139..."
    QString valuesText() const { return sets.join(QStringLiteral("; ")); }
};

// Why a row's settings cannot be taken (an unknown key, a value the window would refuse), or
// nothing: the same judgement --set gets.
using SettingsCheck = std::function<std::optional<QString>(const QStringList &sets)>;

// What the rows are checked by: the judgement --set gets, and the device a port name opens, so
// that two names of one device are found (COM1 and /dev/ttyS0, a link and its device).
struct UnitsChecks {
    SettingsCheck settings;
    std::function<QString(const QString &port)> device;
    // Where a password file named by a relative name is: the units file's folder (empty: the
    // current one).
    QString folder;
};

// The column that names a unit's password file.
inline constexpr char PasswordFileColumn[] = "passwordFile";

// The key a column's name stands for: a key itself ("port", "clock", "passwordFile", a profile
// key), or the words a person writes for it in either language, as the window names the setting
// ("Station NO.", 站号, "Control Centre #1", 监控中心1) or as a sheet heads it (串口, 时钟,
// 密码文件, 监控中心1号码); spaces, case, a closing colon and full-width letters do not count.
// Nothing for a name that stands for no key.
std::optional<QString> keyOfColumn(const QString &name);
// The names a units file's header may give its first columns, in the operator's language, for
// the help: "Port", "Station NO.", ... or 串口, 站号, ...
QStringList columnNamesForHelp();

// Reads the file (a regular file of at most MaxUnitsFileBytes, UTF-8 or else GBK) and checks every
// row before anything is sent: the header names a "port" column and otherwise profile keys,
// "clock" or "passwordFile" (a "password" column is refused: a secret does not belong in a
// spreadsheet), each row a port, no two rows one device, every value one the window would take,
// every password file one --password-file would take. The rows, or one message that names the
// file, the row's line and the column.
constexpr qint64 MaxUnitsFileBytes = 1024 * 1024;
struct UnitsFile {
    QList<UnitRow> rows;
    bool readAsGbk = false; // the file was no UTF-8 but GBK text
    QStringList warnings;   // a password file other users may read, once each
};
std::variant<UnitsFile, QString> readUnitsFile(const QString &path, const UnitsChecks &checks);
// The same from text already read; name is what messages call the file.
std::variant<UnitsFile, QString> unitsFromText(const QString &text, const QString &name,
                                               const UnitsChecks &checks);

} // namespace quorvex::cli
