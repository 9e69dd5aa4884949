#pragma once
// The exam protocol on paper and on disk: the printed lines with their page
// breaks, the PDF that is always kept in the data folder, and the results
// table a teacher keeps (ergebnisse.csv).

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace runner::testmode {

// A printed line that is exactly this starts a new page.
inline const QString kPageBreak = QStringLiteral("\f");

// The protocol as printed: two lines of four blanks, then each line indented by
// four blanks; a line whose trimmed text starts with "#" becomes a page break
// followed by a line of four blanks.
QStringList printedProtocolLines(const QStringList& protocol);

// Draws printed lines onto a printer or PDF writer, one font for all lines.
void renderProtocol(const QStringList& printedLines, QPagedPaintDevice& device,
                    const QString& fontFamily = QStringLiteral("Courier New"), int pointSize = 10);

// Writes the printed lines as an A4 PDF; false when the file cannot be written.
bool writeProtocolPdf(const QStringList& printedLines, const QString& path);

// The name as part of a file name: letters, digits, "-" and "_" stay, every
// other run of characters becomes one "_"; "unbenannt" when nothing is left.
QString safeFileNamePart(const QString& name);
// "JJJJ-MM-TT_hh-mm-ss_Name.pdf"
QString protocolFileName(const QDateTime& when, const QString& name);
// A path in `folder` for `fileName` that names no existing file (" (2)" ... added).
QString freePath(const QString& folder, const QString& fileName);

struct ResultRow {
    QDateTime when;
    QString name;
    QString show;
    int gapsCorrect = 0;
    int gapsTotal = 0;
    int clicksCorrect = 0;
    int clicksTotal = 0;
    // Percent of the show's own figures (clicks in a click show, else gaps);
    // empty when there was nothing to count.
    std::optional<double> percent;
};

inline const QString kResultHeader = QStringLiteral(
    "datum;zeit;name;show;luecken_richtig;luecken_gesamt;klicks_richtig;klicks_gesamt;prozent");

// One row: datum JJJJ-MM-TT, zeit hh:mm:ss, the percent with a decimal comma.
// Texts with ";", quotes or line breaks are quoted; a text a spreadsheet
// would take as a formula (=, +, -, @ first) gets a leading "'".
QString resultRowText(const ResultRow& row);

// Appends the row to the table at `path` (header first when the file is new or
// empty), replacing the file in one step so that a failure leaves the old one.
bool appendResultRow(const QString& path, const ResultRow& row);

} // namespace runner::testmode
