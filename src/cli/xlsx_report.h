// quorvex --report FILE.xlsx: the batch report as a workbook a spreadsheet opens as it is meant,
// written with libxlsxwriter.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace quorvex::cli {

struct ReportRow;

// Writes the rows as a workbook to path, whole: into a file of its own beside it, synced, then
// renamed over path, so a stop at any moment leaves the workbook before or after, never half of
// one. The first sheet has one row a unit under two header rows, the columns' names in the
// operator's language and their keys; every text is a text cell (a station "017" keeps its zero),
// the start a date and time, the seconds a number. The second counts the units by result. The
// reason when it could not be written.
std::optional<QString> saveXlsxReport(const QString &path, const QList<ReportRow> &rows);

} // namespace quorvex::cli
