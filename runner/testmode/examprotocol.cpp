/*
 * Lays out an exam protocol for paper or PDF, makes file names for it and keeps a table of results
 * separated by semicolons. printedProtocolLines inserts the page break marker that renderProtocol
 * looks for, so raw protocol lines must pass through the first before they reach the second. The
 * results table is read whole, extended in memory and written back as a new file. Apart from
 * constants the functions share no state.
 */
#include "runner/testmode/examprotocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace runner::testmode {
namespace {

const QString kIndent = QStringLiteral("    ");

// The apostrophe goes in before the quoting, so that it ends up inside the quotes: =a;b becomes
// "'=a;b".
QString csvField(QString text) {
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text[0])) text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

QStringList printedProtocolLines(const QStringList& protocol) {
    QStringList lines{kIndent, kIndent};
    for (const QString& line : protocol) {
        // The marker line itself is not printed; any text after its "#" is dropped.
        if (line.trimmed().startsWith(QLatin1Char('#'))) {
            lines << kPageBreak << kIndent;
        } else {
            lines << kIndent + line;
        }
    }
    return lines;
}

void renderProtocol(const QStringList& printedLines, QPagedPaintDevice& device, const QString& fontFamily,
                    int pointSize) {
    QPainter painter(&device);
    const QRect page = painter.viewport();
    QFont font(fontFamily);
    font.setPointSize(pointSize);
    painter.setFont(font);
    // Measured against the device, so that line heights are in its resolution and not the
    // screen's.
    const QFontMetrics fm(font, &device);
    int y = fm.ascent();
    for (const QString& line : printedLines) {
        // y is the baseline, so a line fits only if its descent is still on the page. A marker
        // opens a page and draws nothing, while a line that does not fit is drawn at the top of
        // the new page.
        if (line == kPageBreak || y + fm.descent() > page.height()) {
            device.newPage();
            y = fm.ascent();
            if (line == kPageBreak) continue;
        }
        painter.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

bool writeProtocolPdf(const QStringList& printedLines, const QString& path) {
    {
        // The inner block destroys the writer before the file is checked, so the size tested below
        // is that of the finished PDF.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("lumashow"));
        renderProtocol(printedLines, writer);
    }
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

QString safeFileNamePart(const QString& name) {
    QString out;
    // A gap is only remembered and written once another kept character follows. Leading and
    // trailing runs therefore leave no "_": " Anna  M. " becomes "Anna_M".
    bool gap = false;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            if (gap && !out.isEmpty()) out += QLatin1Char('_');
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    out = out.left(60);
    return out.isEmpty() ? QStringLiteral("unbenannt") : out;
}

QString protocolFileName(const QDateTime& when, const QString& name) {
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('_') + safeFileNamePart(name) +
           QStringLiteral(".pdf");
}

QString freePath(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo info(fileName);
    // With "x.pdf" and "x (2).pdf" present the result is "x (3).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(info.completeBaseName() + QStringLiteral(" (%1).").arg(n) + info.suffix());
    return path;
}

QString resultRowText(const ResultRow& row) {
    // Without a percent the last field stays empty, but its semicolon remains, so the row still
    // matches the header. 66.667 is written as 66,67.
    QString percent;
    if (row.percent)
        percent = QString::number(*row.percent, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    const QStringList fields{row.when.toString(QStringLiteral("yyyy-MM-dd")),
                             row.when.toString(QStringLiteral("HH:mm:ss")),
                             csvField(row.name),
                             csvField(row.show),
                             QString::number(row.gapsCorrect),
                             QString::number(row.gapsTotal),
                             QString::number(row.clicksCorrect),
                             QString::number(row.clicksTotal),
                             percent};
    return fields.join(QLatin1Char(';'));
}

bool appendResultRow(const QString& path, const ResultRow& row) {
    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        // A table that exists but cannot be read must end here; going on would replace it with a
        // header and a single row.
        if (!old.open(QIODevice::ReadOnly)) return false;
        content = old.readAll();
        old.close();
    }
    // A file of nothing but white space counts as empty. A last line without a line end gets one
    // first, or the new row would run on from it.
    if (content.trimmed().isEmpty())
        content = kResultHeader.toUtf8() + "\r\n";
    else if (!content.endsWith('\n'))
        content += "\r\n";
    content += resultRowText(row).toUtf8() + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(content);
    // QSaveFile remembers a failed write and then refuses the commit, so this one result covers
    // the write above too.
    return file.commit();
}

} // namespace runner::testmode
