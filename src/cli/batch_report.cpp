// quorvex --report FILE: a row a unit as each one ends, as CSV, JSON lines or a workbook.
#include "cli/batch_report.h"

#include "cli/output.h"
#include "cli/texts.h"
#include "cli/units_file.h"
#include "cli/xlsx_report.h"
#include "profile/profile_file.h"
#include "protocol/masking.h"
#include "protocol/outside_file.h"
#include "protocol/outside_text.h"
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// The columns, in the order the CSV header names them and a JSON line holds them.
constexpr const char *Columns[] = {"port",        "adaptor", "serial", "station",
                                   "profile",     "values",  "result", "detail",
                                   "differences", "started", "seconds"};

// What the columns are called in the operator's language, in the same order.
class ReportColumnNames {
    Q_DECLARE_TR_FUNCTIONS(quorvex::cli)
public:
    static constexpr const char *All[] = {
        QT_TR_NOOP("Port"),    QT_TR_NOOP("Adaptor"), QT_TR_NOOP("Serial number"),
        QT_TR_NOOP("Station"), QT_TR_NOOP("Profile"), QT_TR_NOOP("Values"),
        QT_TR_NOOP("Result"),  QT_TR_NOOP("Detail"),  QT_TR_NOOP("Differences"),
        QT_TR_NOOP("Started"), QT_TR_NOOP("Seconds"),
    };
};
constexpr auto &ColumnNames = ReportColumnNames::All;
static_assert(std::size(ColumnNames) == std::size(Columns));

QStringList cellsOf(const ReportRow &row) {
    return {row.port, row.adaptor, row.serial, row.station, row.profile, row.values,
            resultWord(row.result), row.detail, row.differences,
            // With its offset from UTC, so that rows from several computers compare.
            row.started.toOffsetFromUtc(row.started.offsetFromUtc()).toString(Qt::ISODate),
            QString::number(row.seconds, 'f', 1)};
}

// A cell as spreadsheets read it back: in quotes when it holds a comma, a quote or a line break.
// A text that starts like a formula (the unit's words may) gets an apostrophe before it, so that
// a spreadsheet shows it rather than runs it.
QString csvCell(QString cell, bool fromOutside) {
    if (fromOutside && !cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.front()))
        cell.prepend(u'\'');
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        return u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return cell;
}

bool writeAll(int fd, const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The whole file behind fd, of size bytes.
std::optional<QByteArray> readAll(int fd, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return bytes;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the bytes of an existing file are no report of ours in this format, or nothing. A cut last
// row may stand after the whole ones, but only where a row of ours could have begun: a file that
// only looks cut is no report, and is never shortened.
std::optional<QString> notOurReport(const QByteArray &bytes, BatchReport::Format format) {
    const qsizetype end = wholeRowsEnd(bytes, format);
    const QByteArray whole = bytes.left(end);
    const QByteArray cut = bytes.mid(end);
    const QString noReport = Texts::tr("it is no quorvex report");
    if (format == BatchReport::Format::Csv) {
        // A report of ours starts with the byte-order mark, or without it as reports once did.
        const QByteArray header = reportHeader() + "\r\n";
        const QByteArray marked = Utf8Mark + header;
        if (whole.isEmpty())
            return header.startsWith(cut) || marked.startsWith(cut) ? std::nullopt
                                                                    : std::optional(noReport);
        if (!whole.startsWith(header) && !whole.startsWith(marked))
            return noReport;
    } else if (!cut.isEmpty()) {
        // A row of ours begins as every row does: its first key.
        const QByteArray row = reportLine(ReportRow{}, format);
        const QByteArray start = row.left(row.indexOf(':') + 1);
        if (!start.startsWith(cut) && !cut.startsWith(start))
            return noReport;
    }
    const auto read = doneUnitsFrom(whole, format);
    if (const QString *why = std::get_if<QString>(&read))
        return Texts::tr("it is no quorvex report: %1").arg(*why);
    return std::nullopt;
}

} // namespace

ReportRow ReportRow::masked(const protocol::Secrets &secrets) const {
    ReportRow row = *this;
    // The unit's words and the values; our own words (the port, the adaptor's names, the
    // profile's stamp) are never masked.
    for (QString *cell : {&row.station, &row.values, &row.detail, &row.differences})
        *cell = protocol::masked(*cell, secrets);
    return row;
}

QString resultWord(UnitResult result) {
    switch (result) {
    case UnitResult::Holds:
        return QStringLiteral("holds");
    case UnitResult::Differs:
        return QStringLiteral("differs");
    case UnitResult::Refused:
        return QStringLiteral("refused");
    case UnitResult::NoAnswer:
        return QStringLiteral("no answer");
    case UnitResult::PortLost:
        return QStringLiteral("port lost");
    case UnitResult::NotRun:
        return QStringLiteral("not run");
    case UnitResult::SentNotChecked:
        return QStringLiteral("sent, not checked");
    case UnitResult::Planned:
        return QStringLiteral("plan");
    case UnitResult::Stopped:
        return QStringLiteral("stopped");
    case UnitResult::Failed:
        break;
    }
    return QStringLiteral("failed");
}

QString profileStamp(const QString &fileName, const QByteArray &bytes) {
    return profile::profileStamp(fileName, bytes); // the printed sheet carries the same stamp
}

QStringList reportColumns() {
    QStringList columns;
    for (const char *column : Columns)
        columns.append(QLatin1String(column));
    return columns;
}

QStringList reportColumnNames() {
    QStringList names;
    for (const char *name : ColumnNames)
        names.append(Texts::tr(name));
    return names;
}

QStringList reportCells(const ReportRow &row) {
    return cellsOf(row);
}

QString resultName(UnitResult result) {
    switch (result) {
    case UnitResult::Holds:
        return Texts::tr("holds the profile");
    case UnitResult::Differs:
        return Texts::tr("differs");
    case UnitResult::Refused:
        return Texts::tr("refused");
    case UnitResult::NoAnswer:
        return Texts::tr("no answer");
    case UnitResult::PortLost:
        return Texts::tr("port lost");
    case UnitResult::NotRun:
        return Texts::tr("not run");
    case UnitResult::SentNotChecked:
        return Texts::tr("sent, not checked");
    case UnitResult::Planned:
        return Texts::tr("plan, nothing sent");
    case UnitResult::Stopped:
        return Texts::tr("stopped part way");
    case UnitResult::Failed:
        break;
    }
    return Texts::tr("failed");
}

QList<UnitResult> allResults() {
    return {UnitResult::Holds,   UnitResult::Differs,  UnitResult::SentNotChecked,
            UnitResult::Refused, UnitResult::NoAnswer, UnitResult::PortLost,
            UnitResult::NotRun,  UnitResult::Stopped,  UnitResult::Planned,
            UnitResult::Failed};
}

QByteArray reportHeader() {
    QByteArrayList names;
    for (const char *column : Columns)
        names.append(column);
    return names.join(',');
}

QByteArray reportLine(const ReportRow &row, BatchReport::Format format) {
    const QStringList cells = cellsOf(row);
    if (format == BatchReport::Format::JsonLines) {
        QJsonObject object;
        for (qsizetype i = 0; i < cells.size(); ++i)
            object.insert(QLatin1String(Columns[i]), cells[i]);
        object.insert(QStringLiteral("seconds"), row.seconds);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    QStringList out;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QLatin1StringView column(Columns[i]);
        out.append(csvCell(cells[i], column == QLatin1String("detail") ||
                                         column == QLatin1String("differences")));
    }
    return out.join(u',').toUtf8();
}

std::optional<BatchReport::Format> BatchReport::formatOf(const QString &path) {
    if (path == QLatin1String("-") || path.endsWith(QLatin1String(".jsonl"), Qt::CaseInsensitive))
        return Format::JsonLines;
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return Format::Csv;
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return Format::Xlsx;
    return std::nullopt;
}

BatchReport::~BatchReport() {
    if (m_ownsFd)
        ::close(m_fd);
}

std::optional<QString> BatchReport::open(const QString &path) {
    const std::optional<Format> format = formatOf(path);
    if (!format)
        return Texts::tr("a report is a .csv, a .jsonl or an "
                         ".xlsx file, or - for the standard "
                         "output");
    m_format = *format;
    m_path = path;
    m_mended.clear();
    if (path == QLatin1String("-")) {
        m_fd = STDOUT_FILENO;
        // The report's JSON lines alone: whatever else quorvex prints goes to stderr.
        resultsToStderr();
        return std::nullopt;
    }
    if (m_format == Format::Xlsx)
        return openWorkbook();
    // Without blocking: a named pipe with no reader must not hold the batch before it starts.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return systemReason(errno);
    const auto refuse = [fd](const QString &why) {
        ::close(fd);
        return std::optional(why);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(
            Texts::tr("it is %1, not a regular file").arg(protocol::fileKindName(info.st_mode)));
    if (info.st_size > MaxReportBytes)
        return refuse(Texts::tr("it is larger than %1 MiB; name a new one")
                          .arg(MaxReportBytes / (1024 * 1024)));
    const std::optional<QByteArray> bytes = readAll(fd, info.st_size);
    if (!bytes)
        return refuse(systemReason(errno));
    // Nothing is added to a file that is not one of our reports, nor is it mended.
    if (const std::optional<QString> why = notOurReport(*bytes, m_format))
        return refuse(*why);
    const qsizetype whole = wholeRowsEnd(*bytes, m_format);
    if (whole < bytes->size()) {
        // The row a crash or a full disk cut would run into the next one written.
        if (::ftruncate(fd, off_t(whole)) != 0 || ::fsync(fd) != 0)
            return refuse(systemReason(errno));
        m_mended = Texts::tr("The last row of %1 was cut short (a crash or a full disk): "
                             "it was dropped, and its unit counts as not done")
                       .arg(path);
    }
    m_fd = fd;
    m_ownsFd = true;
    // A spreadsheet reads a CSV file without the mark in the computer's own code page (GBK on a
    // Chinese Windows), and the unit's Chinese texts come out garbled.
    if (m_format == Format::Csv && whole == 0 &&
        !writeAll(m_fd, Utf8Mark + reportHeader() + "\r\n"))
        return systemReason(errno);
    return std::nullopt;
}

std::optional<QString> BatchReport::openWorkbook() {
    // Never over a file of someone else's: only a new one, or an empty one, becomes the report.
    const int fd =
        ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        struct stat info {};
        const bool fstated = ::fstat(fd, &info) == 0;
        ::close(fd);
        if (!fstated || !S_ISREG(info.st_mode))
            return Texts::tr("it is %1, not a regular file")
                .arg(protocol::fileKindName(info.st_mode));
        if (info.st_size > 0)
            return Texts::tr("it exists, and a workbook is written whole, never added to: "
                             "name a new file (a .csv or .jsonl report is added to)");
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    m_workbook = true;
    m_rows.clear();
    m_workbookDirty = true;
    // The header alone, at once: a folder that takes no file is told before any unit runs.
    if (const std::optional<QString> why = sync()) {
        m_workbook = false;
        return why;
    }
    return std::nullopt;
}

std::optional<QString> BatchReport::write(const ReportRow &row, bool sync) {
    if (m_workbook) {
        m_rows.append(row);
        m_workbookDirty = true;
        return sync ? this->sync() : std::nullopt;
    }
    const QByteArray line = reportLine(row, m_format) + (m_format == Format::Csv ? "\r\n" : "\n");
    struct stat before {};
    const bool sized = m_ownsFd && ::fstat(m_fd, &before) == 0;
    if (!writeAll(m_fd, line)) {
        const QString why = systemReason(errno);
        // A full disk took part of the row: taken back out, the report holds whole rows only.
        if (sized && ::ftruncate(m_fd, before.st_size) != 0)
            return Texts::tr("%1; the part of the row written could not be taken back").arg(why);
        return why;
    }
    // On the disk before the next unit starts: a crash or a pulled plug keeps the row.
    if (sync)
        return this->sync();
    return std::nullopt;
}

std::optional<QString> BatchReport::sync() {
    if (m_workbook) {
        if (!std::exchange(m_workbookDirty, false))
            return std::nullopt;
        const std::optional<QString> why = saveXlsxReport(m_path, m_rows);
        m_workbookDirty = why.has_value(); // tried again at the next sync
        return why;
    }
    if (m_ownsFd && ::fsync(m_fd) != 0)
        return systemReason(errno);
    return std::nullopt;
}

} // namespace quorvex::cli
