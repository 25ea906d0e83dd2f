// quorvex --report FILE: one row a unit, written and synced as each unit finishes, so that a stop
// or a crash keeps what was done; --resume reads it back to run only the units that are left.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>

namespace quorvex::protocol {
class Secrets;
}

namespace quorvex::cli {

// How a unit came out. Holds: the unit holds the profile and the row's values, read back whole;
// SentNotChecked: apply --no-check sent them and did not read the unit; Planned: apply --plan read
// it and sent nothing (never a unit done); Stopped: a stop signal ended its commands part way, so
// it may hold a mix of old and new settings.
enum class UnitResult {
    Holds,
    Differs,
    Refused,
    NoAnswer,
    PortLost,
    NotRun,
    SentNotChecked,
    Failed,
    Planned,
    Stopped
};

// The result as the report writes it: "holds", "differs", "refused", "no answer", "port lost",
// "not run", "sent, not checked", "failed", "plan", "stopped".
QString resultWord(UnitResult result);

struct ReportRow {
    QString port;    // as the units file or --port names it
    QString adaptor; // the adaptor's stable /dev/serial/by-id name, or ""
    QString serial;  // the adaptor's USB serial number, or ""
    QString station; // the station number the unit was to hold
    QString profile; // the profile's name and the start of its settings' SHA-256:
                     // "site.profile@3f2a91c0"
    QString values;  // the row's own values: "station=017; alarmNumber1=13900000000"
    UnitResult result = UnitResult::NotRun;
    QString detail;      // the unit's words for a refusal, what failed
    QString differences; // "station: sent 077, the unit holds 001; ..."
    QDateTime started;
    double seconds = 0;

    // The row as a report keeps it: the access password and every new unit password as ****
    // wherever they stand in the unit's words and the values it shows.
    ReportRow masked(const protocol::Secrets &secrets) const;
};

// "site.profile@3f2a91c0": which profile a row was run with, by its settings as a profile file
// writes them.
QString profileStamp(const QString &fileName, const QByteArray &bytes);

// The most a report may hold to be read back or added to: a few hundred thousand rows.
constexpr qint64 MaxReportBytes = 64 * 1024 * 1024; // bytes

class BatchReport {
public:
    enum class Format { Csv, JsonLines, Xlsx };
    ~BatchReport();

    // "-" is stdout (JSON lines, and every other line quorvex prints goes to stderr);
    // FILE.csv, FILE.jsonl and FILE.xlsx by the extension; another extension is refused. An
    // existing file is added to when it is one of our reports in that format (a CSV file gets
    // its byte-order mark and header only when it is empty); any other file is refused and left
    // as it is. A report whose last row a crash or a full disk cut is mended first: the cut row
    // is dropped (mended() says so). A workbook is written whole at each sync, over a file of its
    // own made beside it and renamed into place, so it is never found half written; it is never
    // added to: an existing one that is not empty is refused. The reason when the file cannot be
    // opened for writing.
    std::optional<QString> open(const QString &path);
    // What open() mended, for the operator; empty when the report was whole.
    const QString &mended() const { return m_mended; }
    // Writes the row whole and, unless told not to, syncs it to the disk; the reason when it
    // could not be written whole. A row the file did not take whole is taken back out, so the
    // report never holds a cut row of its own making.
    std::optional<QString> write(const ReportRow &row, bool sync = true);
    // Syncs the rows written without it.
    std::optional<QString> sync();
    bool isOpen() const { return m_fd >= 0 || m_workbook; }

    static std::optional<Format> formatOf(const QString &path);

private:
    std::optional<QString> openWorkbook();

    bool m_workbook = false;      // an .xlsx report: its rows kept, the file written whole
    QList<ReportRow> m_rows;      // the workbook's rows
    bool m_workbookDirty = false; // rows not yet in the file
    int m_fd = -1;
    bool m_ownsFd = false;
    Format m_format = Format::Csv;
    QString m_path;
    QString m_mended;
};

// One line of the report, without its line end, as a CSV or a JSON line; and the CSV header
// (without the byte-order mark a new CSV report starts with, so that a spreadsheet reads it as
// UTF-8).
QByteArray reportLine(const ReportRow &row, BatchReport::Format format);
QByteArray reportHeader();
inline constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

// The report's columns, in order: their keys (the CSV header, a JSON line's keys, a workbook's
// second header row) and their names in the operator's language (a workbook's first).
QStringList reportColumns();
QStringList reportColumnNames();
// The cells of a row as the report writes them, column by column.
QStringList reportCells(const ReportRow &row);
// What a result is called in the operator's language ("holds" is "the unit holds the profile").
QString resultName(UnitResult result);
// Every result, in the order the workbook counts them.
QList<UnitResult> allResults();

// Where the report's whole rows end: a last row without its line end (a CSV row also with a quote
// left open) was cut by a crash or a full disk, and counts as not written.
qsizetype wholeRowsEnd(const QByteArray &bytes, BatchReport::Format format);

// The units a report says are done: the port's device with the profile stamp and the values,
// for each row whose result is "holds"; a row that says anything else (refused, not run ...) is
// no unit done. A cut last row is not read. The reason when the report cannot be read.
struct DoneUnit {
    QString port;
    QString profile;
    QString values;
    bool operator==(const DoneUnit &) const = default;
};
size_t qHash(const DoneUnit &unit, size_t seed = 0);
// An .xlsx report is for people and is not read back: the reason says where to resume from.
QString xlsxNotResumed();
std::variant<QSet<DoneUnit>, QString> readDoneUnits(const QString &path);
// The same from the report's bytes.
std::variant<QSet<DoneUnit>, QString> doneUnitsFrom(const QByteArray &bytes,
                                                    BatchReport::Format format);

} // namespace quorvex::cli
