// A PDF read back as a person's reader shows it, by poppler's tools (Debian: poppler-utils): its
// text, its pages and whether its fonts travel with it. Each tool runs with a time bound.
#pragma once

#include "sheet/sheet_facts.h"
#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(quorvex::sheet::SheetFacts)

namespace sheettest {

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolRun runTool(const QString &program, const QStringList &arguments) {
    constexpr int Timeout = 30000; // milliseconds: a hang fails the test
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    run.finished = process.waitForFinished(Timeout) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished(Timeout);
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The text of the PDF file in reading order, cell after cell; "" when pdftotext could not read it.
inline QString pdfText(const QString &path) {
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    return run.finished && run.exitCode == 0 ? QString::fromUtf8(run.out) : QString();
}

// The pages pdfinfo counts (-1 when it could not read the file), and their size as it names it
// ("595.276 x 841.89 pts (A4)").
struct PdfPages {
    int count = -1;
    QString size;
};
inline PdfPages pdfPages(const QString &path) {
    const ToolRun run = runTool(QStringLiteral("pdfinfo"), {path});
    const QString info = QString::fromUtf8(run.out);
    const auto field = [&info](const char *name) {
        return QRegularExpression(QStringLiteral("^%1:\\s+(.+)$").arg(QLatin1String(name)),
                                  QRegularExpression::MultilineOption)
            .match(info)
            .captured(1)
            .trimmed();
    };
    bool ok = false;
    const int count = field("Pages").toInt(&ok);
    return {run.finished && ok ? count : -1, field("Page size")};
}

// pdffonts' rows (name and type), each with whether the font is embedded; empty when it could
// not read the file.
struct PdfFont {
    QString row;
    bool embedded = false;
};
inline QList<PdfFont> pdfFonts(const QString &path) {
    const ToolRun run = runTool(QStringLiteral("pdffonts"), {path});
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    if (!run.finished || run.exitCode != 0 || lines.size() < 2)
        return {};
    // The columns stand under the header's words; a type holds spaces ("CID TrueType").
    const qsizetype emb = lines[0].indexOf(QLatin1String(" emb ")) + 1;
    QList<PdfFont> fonts;
    for (const QString &line : lines.mid(2))
        fonts.append({line.left(emb).trimmed(), line.mid(emb, 3) == u"yes"});
    return fonts;
}

// Text with every space and line break taken out: a cell's words wrapped onto two lines, or a
// label and its value in the cells beside each other, read as one run.
inline QString squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace sheettest
