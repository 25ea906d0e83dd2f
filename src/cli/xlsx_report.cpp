// quorvex --report FILE.xlsx.
#include "cli/xlsx_report.h"

#include "cli/batch_report.h"
#include "cli/texts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <xlsxwriter.h>

namespace quorvex::cli {

namespace {

// The most characters a cell holds in a spreadsheet; a longer text (a unit's many differences) is
// cut, and says so.
constexpr qsizetype MaxCellCharacters = 32767;
// Widths of the columns, in characters.
constexpr double NarrowColumn = 10;
constexpr double WideColumn = 24;
// "yyyy-mm-dd hh:mm:ss" takes 19 characters, so this leaves one to spare.
constexpr double DateColumn = 20;
constexpr double WidestColumn = 48;

// libxlsxwriter, loaded when a workbook is first written: its libraries (zlib, minizip,
// libcrypto) would otherwise cost every start of quorvex, most of which write none.
struct XlsxWriter {
    // decltype only takes the type from the header's declaration and does not use the function, so
    // these members give checked signatures without linking quorvex to the library.
    decltype(&::workbook_new_opt) workbookNew = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_close) close = nullptr;
    decltype(&::format_set_bold) setBold = nullptr;
    decltype(&::format_set_italic) setItalic = nullptr;
    decltype(&::format_set_font_color) setFontColor = nullptr;
    decltype(&::format_set_num_format) setNumFormat = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_datetime) writeDatetime = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&::lxw_strerror) strerror = nullptr;
    QString problem; // why it could not be loaded
};

// The library's major version the headers were of: its functions as they declare them.
constexpr int XlsxWriterVersion = 4;

// Loads the library on the first call and returns the same table afterwards. A failure is kept as
// well, so a later call does not try again. Function pointers may be null while problem is set, so
// problem must be looked at before any of them is called.
const XlsxWriter &xlsxWriter() {
    static const XlsxWriter loaded = [] {
        XlsxWriter w;
        QLibrary library(QStringLiteral("xlsxwriter"), XlsxWriterVersion);
        // The resolved pointers outlive this local QLibrary object, so the library has to stay
        // mapped for as long as the process runs.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            w.problem = Texts::tr("libxlsxwriter could not be loaded (%1); Debian's "
                                  "libxlsxwriter4 writes workbooks")
                            .arg(library.errorString());
            return w;
        }
        bool whole = true;
        // Takes the pointer type from the member passed in, so a symbol is cast to the signature
        // its header declares. decltype of the parameter is a reference, which the cast cannot use
        // as a function pointer type, hence remove_reference_t. One missing symbol leaves whole
        // false for good, while the remaining ones are still looked up.
        const auto get = [&library, &whole](auto &function, const char *symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(symbol));
            whole = whole && function;
        };
        get(w.workbookNew, "workbook_new_opt");
        get(w.addFormat, "workbook_add_format");
        get(w.addWorksheet, "workbook_add_worksheet");
        get(w.close, "workbook_close");
        get(w.setBold, "format_set_bold");
        get(w.setItalic, "format_set_italic");
        get(w.setFontColor, "format_set_font_color");
        get(w.setNumFormat, "format_set_num_format");
        get(w.writeString, "worksheet_write_string");
        get(w.writeNumber, "worksheet_write_number");
        get(w.writeDatetime, "worksheet_write_datetime");
        get(w.setColumn, "worksheet_set_column");
        get(w.freezePanes, "worksheet_freeze_panes");
        get(w.strerror, "lxw_strerror");
        // Setting problem here is what keeps saveXlsxReport from reaching a null pointer when a
        // library loads but lacks a symbol.
        if (!whole)
            w.problem = Texts::tr("%1 lacks a function quorvex writes workbooks with")
                            .arg(library.fileName());
        return w;
    }();
    return loaded;
}

// strerror answers in the locale's encoding, hence fromLocal8Bit. Pass an errno value saved right
// after the failing call, since later calls may change errno.
QString fileReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Calls through the loaded table, so it may be used only once xlsxWriter() has reported no
// problem.
QString xlsxReason(lxw_error error) {
    return QString::fromUtf8(xlsxWriter().strerror(error));
}

// Counts in QString's UTF-16 units before the conversion, not in UTF-8 bytes. A text of 40000
// units becomes its first 32766 and an ellipsis, 32767 in all; one of exactly 32767 passes
// unchanged.
QByteArray cellText(const QString &text) {
    if (text.size() <= MaxCellCharacters)
        return text.toUtf8();
    return (text.left(MaxCellCharacters - 1) + QChar(0x2026)).toUtf8();
}

// The workbook's sheets; an error of libxlsxwriter as it happened first.
class Workbook {
public:
    // The options are zeroed, which asks the library for its defaults. A null result is not an
    // error code, so the caller has to ask made() before using the book.
    explicit Workbook(const QByteArray &file) {
        lxw_workbook_options options{};
        m_book = xlsxWriter().workbookNew(file.constData(), &options);
    }
    ~Workbook() {
        if (m_book)
            xlsxWriter().close(
                m_book); // a failed workbook is closed to free it; its file is removed
    }
    // The object owns the book; a copy would close and free it a second time.
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    bool made() const { return m_book != nullptr; }
    lxw_workbook *book() { return m_book; }
    // Keeps only the first error, so fill can run through to the end without a test after each
    // cell and close() can still report what went wrong first.
    void check(lxw_error error) {
        if (error != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = error;
    }
    lxw_error error() const { return m_error; }
    // Writes the file; the first error of all.
    lxw_error close() {
        // workbook_close frees the book even when it fails, so m_book is cleared in the same step
        // and the destructor finds nothing left to close. An error kept by check() comes before
        // the one from closing, which may only follow from it.
        const lxw_error closed = xlsxWriter().close(std::exchange(m_book, nullptr));
        return m_error != LXW_NO_ERROR ? m_error : closed;
    }

private:
    lxw_workbook *m_book = nullptr;
    lxw_error m_error = LXW_NO_ERROR;
};

// A sheet's name as a spreadsheet takes it: at most 31 characters, none of []:*?/\.
QByteArray sheetName(QString name) {
    for (QChar &c : name) {
        // Each forbidden character is replaced by one underscore, so "In/Out" becomes "In_Out".
        // The length does not change, and the cut to 31 can follow.
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    }
    return name.left(31).toUtf8();
}

// Lays out both sheets in the library's memory; the file is written when the book is closed. The
// book must have been made. Errors from writing cells and setting columns are collected by
// book.check, so nothing is returned here and the caller learns of them from close().
void fill(Workbook &book, const QList<ReportRow> &rows) {
    const XlsxWriter &x = xlsxWriter();
    lxw_workbook *workbook = book.book();
    lxw_format *heading = x.addFormat(workbook);
    x.setBold(heading);
    lxw_format *keys = x.addFormat(workbook);
    x.setItalic(keys);
    x.setFontColor(keys, LXW_COLOR_GRAY);
    // Text stays text when a person edits the cell: "017" is never turned into 17.
    lxw_format *text = x.addFormat(workbook);
    x.setNumFormat(text, "@");
    lxw_format *when = x.addFormat(workbook);
    x.setNumFormat(when, "yyyy-mm-dd hh:mm:ss");
    lxw_format *seconds = x.addFormat(workbook);
    x.setNumFormat(seconds, "0.0");

    lxw_worksheet *units = x.addWorksheet(workbook, sheetName(Texts::tr("Units")).constData());
    // The two lists run in parallel: names[c] is the heading for the key columns[c], and
    // reportCells must give its cells in that same order.
    const QStringList columns = reportColumns();
    const QStringList names = reportColumnNames();
    // A key that is not found gives -1, which equals no column index, so the special handling
    // below is then simply not used.
    const qsizetype startedColumn = columns.indexOf(QLatin1String("started"));
    const qsizetype secondsColumn = columns.indexOf(QLatin1String("seconds"));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const auto column = lxw_col_t(c);
        book.check(x.writeString(units, 0, column, cellText(names[c]).constData(), heading));
        book.check(x.writeString(units, 1, column, cellText(columns[c]).constData(), keys));
        const bool wide = columns[c] == QLatin1String("values") ||
                          columns[c] == QLatin1String("differences") ||
                          columns[c] == QLatin1String("detail");
        const bool narrow = c == secondsColumn || columns[c] == QLatin1String("station") ||
                            columns[c] == QLatin1String("result");
        const double width = c == startedColumn ? DateColumn
                             : wide             ? WidestColumn
                             : narrow           ? NarrowColumn
                                                : WideColumn;
        // The format given here is the column's default, which covers cells left empty; a value
        // typed into one later is treated like its neighbours.
        book.check(x.setColumn(units, column, column, width,
                               c == secondsColumn   ? seconds
                               : c == startedColumn ? when
                                                    : text));
    }
    // Keeps the two header rows and the first column in view while the sheet scrolls.
    x.freezePanes(units, 2, 1);

    QMap<int, int> counted; // by the result's place in allResults()
    const QList<UnitResult> results = allResults();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ReportRow &row = rows[r];
        // Rows 0 and 1 hold the headers, so the first unit, r = 0, goes to row 2, which a
        // spreadsheet shows as row 3.
        const auto line = lxw_row_t(r + 2);
        const QStringList cells = reportCells(row);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const auto column = lxw_col_t(c);
            if (c == secondsColumn) {
                book.check(x.writeNumber(units, line, column, row.seconds, seconds));
            } else if (c == startedColumn) {
                // Without a valid start the cell stays empty; only this cell is skipped, not the
                // rest of the row.
                if (!row.started.isValid())
                    continue;
                // The wall clock of the place it ran: a spreadsheet's time has no offset.
                const QDateTime local = row.started.toOffsetFromUtc(row.started.offsetFromUtc());
                lxw_datetime at{};
                at.year = local.date().year();
                at.month = local.date().month();
                at.day = local.date().day();
                at.hour = local.time().hour();
                at.min = local.time().minute();
                // The library takes seconds as a fraction, so 5 s and 250 ms become 5.25.
                at.sec = local.time().second() + local.time().msec() / 1000.0;
                book.check(x.writeDatetime(units, line, column, &at, when));
            } else if (!cells[c].isEmpty()) {
                book.check(
                    x.writeString(units, line, column, cellText(cells[c]).constData(), text));
            }
        }
        ++counted[int(results.indexOf(row.result))];
    }

    lxw_worksheet *byResult =
        x.addWorksheet(workbook, sheetName(Texts::tr("By result")).constData());
    const QStringList countNames = {Texts::tr("Result"), Texts::tr("In words"), Texts::tr("Units")};
    const QStringList countKeys = {QStringLiteral("result"), QStringLiteral("name"),
                                   QStringLiteral("units")};
    for (qsizetype c = 0; c < countNames.size(); ++c) {
        book.check(
            x.writeString(byResult, 0, lxw_col_t(c), cellText(countNames[c]).constData(), heading));
        book.check(
            x.writeString(byResult, 1, lxw_col_t(c), cellText(countKeys[c]).constData(), keys));
    }
    book.check(x.setColumn(byResult, 0, 1, WideColumn, nullptr));
    lxw_row_t line = 2;
    // QMap iterates in key order, so the results appear in the order of allResults(), and a result
    // no unit had gets no line.
    for (auto count = counted.cbegin(); count != counted.cend(); ++count, ++line) {
        // indexOf gives -1 for a result that is not in the list; value() with a default then
        // yields Failed where plain indexing would go out of bounds.
        const UnitResult result = results.value(count.key(), UnitResult::Failed);
        book.check(
            x.writeString(byResult, line, 0, cellText(resultWord(result)).constData(), text));
        book.check(
            x.writeString(byResult, line, 1, cellText(resultName(result)).constData(), text));
        book.check(x.writeNumber(byResult, line, 2, count.value(), nullptr));
    }
    // line now stands just below the last count. With no units at all it is still 2, and the total
    // reads 0.
    book.check(
        x.writeString(byResult, line, 0, cellText(Texts::tr("every unit")).constData(), heading));
    book.check(x.writeNumber(byResult, line, 2, double(rows.size()), heading));
}

// Syncs the file at path to the disk; the reason when it could not.
std::optional<QString> syncFile(const QByteArray &path, int flags) {
    // The flags come from the caller because a folder is opened with O_DIRECTORY and a file
    // without it. O_NONBLOCK keeps the open from waiting, as it would on a FIFO with no writer.
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fileReason(errno);
    const bool synced = ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!synced)
        return fileReason(error);
    return std::nullopt;
}

} // namespace

// Stops before touching the disk if the library is unusable. Otherwise the order is fixed: create
// the scratch file, set its mode, fill and close the workbook, sync it, rename it, sync the
// folder. Each failure up to the rename removes the scratch file and leaves path as it was.
std::optional<QString> saveXlsxReport(const QString &path, const QList<ReportRow> &rows) {
    if (!xlsxWriter().problem.isEmpty())
        return xlsxWriter().problem;
    const QFileInfo info(path);
    // Needed again after the rename, to sync the folder entry. A bare file name resolves to the
    // current folder.
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // A file of its own beside the report, made here so that no other file is written over.
    QByteArray scratch = QFile::encodeName(
        QDir(info.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    // mkostemp writes the name it chose over the XXXXXX in scratch, so from here on scratch names
    // the real file. It lies in the report's own folder because rename cannot cross file systems.
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0)
        return fileReason(errno);
    // Read by others as a CSV report is; the umask narrows it as it does a new file's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp creates the file for its owner alone, so the usual mode is set by hand. With a
    // umask of 027, 0644 becomes 0640.
    const bool modeSet = ::fchmod(fd, 0644 & ~mask) == 0;
    const int modeError = errno;
    ::close(fd);
    if (!modeSet) {
        ::unlink(scratch.constData());
        return fileReason(modeError);
    }
    // Ends each failure from here to the rename. The reason is built before the call, so the
    // unlink cannot disturb an errno it was made from.
    const auto fail = [&scratch](const QString &why) {
        ::unlink(scratch.constData());
        return std::optional(why);
    };
    lxw_error closed = LXW_NO_ERROR;
    {
        // The inner block ends the Workbook's life before the file is synced and renamed.
        Workbook book(scratch);
        if (!book.made())
            return fail(Texts::tr("the workbook could not be made"));
        fill(book, rows);
        closed = book.close();
    }
    if (closed != LXW_NO_ERROR) {
        // Read at once, before building the message or removing the file can change it.
        const int error = errno;
        // For these two errors the library failed to create a file, so errno adds the system's
        // reason; for others it may be left over from something unrelated.
        return fail(closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_CREATING_TMPFILE
                        ? QStringLiteral("%1 (%2)").arg(xlsxReason(closed), fileReason(error))
                        : xlsxReason(closed));
    }
    // The contents must reach the disk before the rename does, or a crash could leave path naming
    // an incomplete workbook.
    if (const std::optional<QString> why = syncFile(scratch, O_RDONLY))
        return fail(*why);
    if (::rename(scratch.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(fileReason(errno));
    // The rename on the disk too: after a crash the folder names the whole workbook.
    return syncFile(folder, O_RDONLY | O_DIRECTORY);
}

} // namespace quorvex::cli
