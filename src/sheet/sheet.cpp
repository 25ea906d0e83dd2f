// The commissioning sheet: a text document built with a cursor, never from markup, so that a
// text from the profile is only ever text; laid out on the device's paper and drawn page by page
// with a footer.
#include "sheet/sheet.h"

#include "profile/setting_labels.h"
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace quorvex::sheet {

namespace {

using form::Control;
using profile::Setting;

// The sheet's texts.
class Sheet {
    Q_DECLARE_TR_FUNCTIONS(quorvex::sheet::Sheet)
};

// Sizes in points.
constexpr qreal BodyPoints = 8.5;
constexpr qreal TitlePoints = 15;
constexpr qreal HeadingPoints = 10;
constexpr qreal FooterPoints = 7;
// Lengths in the document's pixels (a 96th of an inch, scaled to the device).
constexpr qreal CellPadding = 2.5;
constexpr qreal RuleWidth = 0.5;
constexpr qreal SignatureSpace = 34; // room above the lines to write on

const QColor LabelColour(0x44, 0x44, 0x44);
const QColor RuleColour(0x88, 0x88, 0x88);
const QColor MissingColour(0x77, 0x77, 0x77);
const QColor HeaderShade(0xee, 0xee, 0xee);

// Liberation Sans draws the Latin text (Arial's metrics, as the window does), WenQuanYi Micro Hei
// the Chinese: both TrueType faces, which the PDF writer embeds.
QFont sheetFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(points);
    return font;
}

QTextCharFormat textFormat(qreal points = BodyPoints, bool bold = false,
                           const QColor &colour = Qt::black) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(colour);
    return format;
}

QTextCharFormat labelFormat() {
    return textFormat(BodyPoints, false, LabelColour);
}

// Said where a value is not known: a setting the profile lacks, a text the window never read.
QTextCharFormat missingFormat() {
    QTextCharFormat format = textFormat(BodyPoints, false, MissingColour);
    format.setFontItalic(true);
    return format;
}

QTextTableFormat tableFormat(const QList<qreal> &percentages, bool ruled = true) {
    QTextTableFormat format;
    QList<QTextLength> widths;
    for (const qreal percentage : percentages)
        widths.append(QTextLength(QTextLength::PercentageLength, percentage));
    format.setColumnWidthConstraints(widths);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellSpacing(0);
    format.setCellPadding(CellPadding);
    format.setMargin(0);
    format.setBorder(ruled ? RuleWidth : 0);
    format.setBorderBrush(RuleColour);
    format.setBorderStyle(ruled ? QTextFrameFormat::BorderStyle_Solid
                                : QTextFrameFormat::BorderStyle_None);
    return format;
}

void put(QTextTable *table, int row, int column, const QString &text,
         const QTextCharFormat &format) {
    table->cellAt(row, column).firstCursorPosition().insertText(text, format);
}

// A setting's value as the window shows it, or what is said for a value the profile lacks.
void putValue(QTextTable *table, int row, int column, const SheetFacts &facts,
              const Setting &setting) {
    const std::optional<profile::Value> value = facts.profile.value(setting);
    if (!value) {
        put(table, row, column,
            setting.alarmSource >= 0 ? Sheet::tr("(not known)") : Sheet::tr("(not in the profile)"),
            missingFormat());
        return;
    }
    const QString text = profile::shownValueText(setting, *value);
    if (text.isEmpty() && setting.alarmSource >= 0)
        put(table, row, column, Sheet::tr("(empty)"), missingFormat());
    else
        put(table, row, column, text, textFormat());
}

void shade(QTextTable *table, int row, int column) {
    QTextTableCellFormat format = table->cellAt(row, column).format().toTableCellFormat();
    format.setBackground(HeaderShade);
    table->cellAt(row, column).setFormat(format);
}

// Leaves the cursor in a new paragraph after whatever stands before it.
void newParagraph(QTextCursor &cursor, qreal spaceAbove) {
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setTopMargin(spaceAbove);
    block.setBottomMargin(3);
    cursor.insertBlock(block);
}

void heading(QTextCursor &cursor, const QString &text) {
    newParagraph(cursor, 9);
    cursor.insertText(text, textFormat(HeadingPoints, true));
}

// Title, then the station, the profile and the day on one line.
void head(QTextCursor &cursor, const SheetFacts &facts) {
    cursor.insertText(Sheet::tr("Commissioning sheet"), textFormat(TitlePoints, true));
    newParagraph(cursor, 4);
    QTextTable *table = cursor.insertTable(1, 6, tableFormat({9, 12, 9, 45, 7, 18}, false));
    const QString stationText = station(facts);
    put(table, 0, 0, Sheet::tr("Station"), labelFormat());
    put(table, 0, 1, stationText, textFormat(HeadingPoints, true));
    put(table, 0, 2, Sheet::tr("Profile"), labelFormat());
    // The stamp a batch report names the profile by: the sheet and the report match.
    put(table, 0, 3,
        facts.fileName.isEmpty()
            ? Sheet::tr("not saved to a file, settings %1").arg(stamp(facts).mid(1))
            : stamp(facts),
        textFormat());
    put(table, 0, 4, Sheet::tr("Date"), labelFormat());
    put(table, 0, 5, facts.date.toString(Qt::ISODate), textFormat());
}

QList<const Setting *> settingsOf(Control group) {
    QList<const Setting *> inGroup;
    for (const Setting &setting : profile::settings()) {
        if (profile::settingGroup(setting) == group)
            inGroup.append(&setting);
    }
    return inGroup;
}

// Label and value, in the window's order: two settings a row, an alarm text a row of its own.
void pairs(QTextCursor &cursor, const SheetFacts &facts, const QList<const Setting *> &settings) {
    const bool texts = settings.first()->alarmSource >= 0;
    const int perRow = texts ? 1 : 2;
    const int rows = int(settings.size() + perRow - 1) / perRow;
    QTextTable *table = texts ? cursor.insertTable(rows, 2, tableFormat({20, 80}))
                              : cursor.insertTable(rows, 4, tableFormat({29, 21, 29, 21}));
    for (int i = 0; i < settings.size(); ++i) {
        const int row = i / perRow;
        const int column = 2 * (i % perRow);
        put(table, row, column, profile::settingLabel(*settings[i]), labelFormat());
        putValue(table, row, column + 1, facts, *settings[i]);
    }
}

// The alarm rows as the window lays them out: a row a line, named by its caption, a list a
// column under the window's column captions (and its place under a caption heading several).
void grid(QTextCursor &cursor, const SheetFacts &facts, const QList<const Setting *> &settings) {
    struct Column {
        QString caption;
        QString place;
        bool operator==(const Column &) const = default;
    };
    QStringList rowNames;
    QList<Column> columns;
    QHash<const Setting *, std::pair<int, int>> cells;
    for (const Setting *setting : settings) {
        const QStringList parts = profile::labelParts(*setting);
        const Column column{parts.value(1), parts.value(2)};
        if (!rowNames.contains(parts.value(0)))
            rowNames.append(parts.value(0));
        if (!columns.contains(column))
            columns.append(column);
        cells.insert(setting,
                     {int(rowNames.indexOf(parts.value(0))), int(columns.indexOf(column))});
    }
    const bool places = std::any_of(columns.begin(), columns.end(),
                                    [](const Column &column) { return !column.place.isEmpty(); });
    const int headRows = places ? 2 : 1;
    // A column its caption heads alone takes two shares of the width, so that the caption fits.
    QList<qreal> shares;
    for (const Column &column : columns) {
        const auto alike = std::count_if(columns.begin(), columns.end(), [&](const Column &other) {
            return other.caption == column.caption;
        });
        shares.append(alike == 1 ? 2 : 1);
    }
    const qreal share = 74.0 / std::accumulate(shares.begin(), shares.end(), 0.0);
    QList<qreal> widths{26};
    for (const qreal columnShares : shares)
        widths.append(columnShares * share);
    QTextTableFormat format = tableFormat(widths);
    format.setHeaderRowCount(headRows);
    QTextTable *table =
        cursor.insertTable(headRows + int(rowNames.size()), int(columns.size()) + 1, format);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 1; column < table->columns(); ++column)
            table->cellAt(row, column).firstCursorPosition().setBlockFormat(centred);
    }
    for (int column = 0; column < table->columns(); ++column) {
        for (int row = 0; row < headRows; ++row)
            shade(table, row, column);
    }
    table->mergeCells(0, 0, headRows, 1);
    for (int first = 0; first < columns.size();) {
        int span = 1;
        while (first + span < columns.size() &&
               columns[first + span].caption == columns[first].caption)
            ++span;
        put(table, 0, first + 1, columns[first].caption, labelFormat());
        if (places && columns[first].place.isEmpty())
            table->mergeCells(0, first + 1, 2, span);
        else
            table->mergeCells(0, first + 1, 1, span);
        for (int i = first; places && i < first + span; ++i)
            put(table, 1, i + 1, columns[i].place, labelFormat());
        first += span;
    }
    for (int row = 0; row < rowNames.size(); ++row)
        put(table, headRows + row, 0, rowNames[row], labelFormat());
    for (const Setting *setting : settings) {
        const auto [row, column] = cells.value(setting);
        putValue(table, headRows + row, column + 1, facts, *setting);
    }
}

// Lines for the technician's name and signature, with room above them to write.
void signatures(QTextCursor &cursor) {
    newParagraph(cursor, 14);
    QTextTable *table = cursor.insertTable(1, 5, tableFormat({17, 33, 4, 12, 34}, false));
    put(table, 0, 0, Sheet::tr("Technician's name"), labelFormat());
    put(table, 0, 3, Sheet::tr("Signature"), labelFormat());
    for (int column = 0; column < table->columns(); ++column) {
        QTextTableCellFormat format = table->cellAt(0, column).format().toTableCellFormat();
        format.setTopPadding(SignatureSpace);
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
        if (column == 1 || column == 4) {
            format.setBottomBorder(RuleWidth * 1.5);
            format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBottomBorderBrush(Qt::black);
        }
        table->cellAt(0, column).setFormat(format);
    }
}

QString footerText(const SheetFacts &facts) {
    return QStringLiteral("Quorvex Setup %1 \u00b7 %2")
        .arg(QStringLiteral(QUORVEX_VERSION),
             sheetTitle(facts) + QStringLiteral(" \u00b7 ") + stamp(facts));
}

} // namespace

QString sheetTitle(const SheetFacts &facts) {
    return Sheet::tr("Commissioning sheet, station %1").arg(station(facts));
}

std::unique_ptr<QTextDocument> sheetDocument(const SheetFacts &facts) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(sheetFont(BodyPoints));
    document->setDocumentMargin(0);
    // A text without spaces (a Chinese one, a long number) still wraps within its cell.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);

    QTextCursor cursor(document.get());
    head(cursor, facts);
    for (const Control group : profile::settingGroups()) {
        heading(cursor, profile::groupCaption(group));
        const QList<const Setting *> settings = settingsOf(group);
        if (group == Control::GroupBox3)
            grid(cursor, facts, settings);
        else
            pairs(cursor, facts, settings);
    }
    signatures(cursor);
    return document;
}

int drawSheet(const SheetFacts &facts, QPagedPaintDevice &device) {
    const std::unique_ptr<QTextDocument> document = sheetDocument(facts);
    // Laid out in the device's own pixels, with the fonts as the device measures them.
    document->documentLayout()->setPaintDevice(&device);
    const QFont footerFont = sheetFont(FooterPoints);
    const qreal footerHeight = QFontMetricsF(footerFont, &device).height() * 2.5;
    const QSizeF page(device.width(), device.height());
    const QSizeF body(page.width(), page.height() - footerHeight);
    document->setPageSize(body);
    const int pages = document->pageCount();

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const QString footer = footerText(facts);
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !device.newPage())
            return 0;
        painter.save();
        // A table that goes on over the page break draws its frame to the page's end: cut there,
        // above the footer.
        painter.setClipRect(QRectF(QPointF(0, 0), body));
        painter.translate(0, -index * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, index * body.height()), body);
        document->documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(LabelColour);
        const QRectF line(0, page.height() - footerHeight / 2, page.width(), footerHeight / 2);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, footer);
        painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                         Sheet::tr("page %1 of %2").arg(index + 1).arg(pages));
    }
    return painter.end() ? pages : 0;
}

QPageLayout sheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 10),
                       QPageLayout::Millimeter);
}

QByteArray sheetPdf(const SheetFacts &facts, int *pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int drawn = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(sheetPageLayout());
        writer.setResolution(600);
        writer.setTitle(sheetTitle(facts));
        writer.setCreator(QStringLiteral("Quorvex Setup %1").arg(QStringLiteral(QUORVEX_VERSION)));
        drawn = drawSheet(facts, writer);
    } // the writer finishes the file as it goes
    if (pages)
        *pages = drawn;
    return drawn > 0 ? buffer.data() : QByteArray();
}

} // namespace quorvex::sheet
