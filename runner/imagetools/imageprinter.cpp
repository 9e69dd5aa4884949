/*
 * Turns a print request into jobs on the print target. After a successful setup, print() picks the
 * parts to print and closes with finish(), also when the user declines the text. Pictures are
 * scaled into a rectangle at the page origin, while texts become documents of their own that are
 * laid out for the device and drawn page by page. A job that cannot begin yields no painter and is
 * left without endJob().
 */
#include "runner/imagetools/imageprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>
#include <memory>

namespace runner::imagetools {

namespace {

int rounded(double v) {
    return int(std::lround(v));
}

const QChar kPageMark(0x00B5); // "µ" ends a printed page

// The piece as the printout shows it: the overlay's font, a blank after every
// line break, every character two points smaller.
std::unique_ptr<QTextDocument> printedPiece(const QTextDocumentFragment& piece, const QFont& font) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(font);
    QTextCursor cursor(doc.get());
    cursor.insertFragment(piece);
    // Starts at the second block, because the first one follows no line break. Inserting a blank
    // adds no block, so the walk stays valid.
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        at.insertText(QStringLiteral(" "));
    }
    // A font sized in pixels reports -1 points; 12 points then serve as the base size.
    const double defaultSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const double size = fragment.charFormat().fontPointSize() > 0
                                    ? fragment.charFormat().fontPointSize()
                                    : defaultSize;
            QTextCursor c(doc.get());
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat smaller;
            // Text of 12 points becomes 10, and text of 2 points stops at 1 instead of reaching 0.
            // Merging sets the size alone, so bold, colour and the like survive.
            smaller.setFontPointSize(std::max(1.0, size - 2.0));
            c.mergeCharFormat(smaller);
        }
    }
    return doc;
}

} // namespace

// Fits the width first and falls back to the height when the result is too tall, keeping the
// proportions. A 400x400 picture on a 1000x700 page at factor 1.0 would be 1000x1000, so it
// becomes 700x700. Empty sizes give an empty rectangle, which also avoids a division by zero.
QRect ImagePrinter::pictureRect(QSize size, QRect page, double factor) {
    if (size.isEmpty() || page.isEmpty()) return {};
    int width = rounded(page.width() * factor);
    int height = rounded(double(width) * size.height() / size.width());
    if (height > page.height()) {
        height = rounded(page.height() * factor);
        width = rounded(double(height) * size.width() / size.height());
    }
    return {0, 0, width, height};
}

QRect ImagePrinter::screenCopyRect(QSize size, QRect clip, double factor) {
    const double f = std::abs(factor);
    if (size.isEmpty() || clip.isEmpty() || f == 0.0) return {};
    const double ratio = double(size.height()) / size.width();
    // QRect::right() is one less than the far edge, hence the +1. With a clip of 1000x1400 at the
    // origin, factor 0.8 and a 500x1000 copy, 800x1600 is too tall, so the result is 560x1120.
    int width = rounded((clip.right() + 1) * f);
    int height = rounded(width * ratio);
    if (height > clip.bottom() + 1) {
        height = rounded(f * (clip.bottom() + 1));
        width = rounded(height / ratio);
    }
    return {0, 0, width, height};
}

void ImagePrinter::printPicture(const QImage& picture, double factor) {
    if (picture.isNull()) return;
    // A square picture has the ratio 1.0 and prints in landscape.
    const auto orientation =
        double(picture.height()) / picture.width() <= 1.0 ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPainter* painter = m_target.beginJob(QStringLiteral("Bild"), orientation);
    if (!painter) return;
    painter->drawImage(pictureRect(picture.size(), m_target.pageRect(), factor), picture);
    m_target.endJob();
}

void ImagePrinter::printScreenCopy(const QImage& copy, double factor) {
    if (copy.isNull() || factor == 0.0) return;
    QPainter* painter = m_target.beginJob(QStringLiteral("Bildschirmkopie"), QPageLayout::Portrait);
    if (!painter) return;
    painter->drawImage(screenCopyRect(copy.size(), m_target.pageRect(), factor),
                       copy.convertToFormat(QImage::Format_RGB888));
    m_target.endJob();
}

// Lays the document out anew by changing its paint device and page size, so callers pass a copy of
// their own. On a page 1000 wide the side margins are 80 and the top and bottom margins 20.
void ImagePrinter::printDocumentJob(QTextDocument& document, const QString& title) {
    QPainter* painter = m_target.beginJob(title, QPageLayout::Portrait);
    if (!painter) return;
    const QRect page = m_target.pageRect();
    const int left = rounded(page.width() * 0.08);
    const int top = left / 4;
    // The same margins on the right and at the bottom.
    const QRect body(left, top, page.width() - 2 * left, page.height() - 2 * top);
    // The device must be set before the pages are counted, since its resolution decides the line
    // breaks and heights.
    document.documentLayout()->setPaintDevice(m_target.device());
    document.setPageSize(body.size());
    const int pages = document.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0) m_target.newPage();
        painter->save();
        painter->translate(body.left(), body.top() - p * body.height());
        const QRectF visible(0, p * body.height(), body.width(), body.height());
        painter->setClipRect(visible);
        document.drawContents(painter, visible);
        painter->restore();
    }
    m_target.endJob();
}

void ImagePrinter::printTextPages(const QTextDocument& text, const QFont& font, int selectionStart,
                                  int selectionEnd) {
    // QTextCursor needs a non-const document; here it only selects and copies.
    QTextCursor cursor(const_cast<QTextDocument*>(&text));
    auto piece = [&](int from, int to) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor.selection();
    };
    // A selection is not cut at page marks.
    if (selectionEnd != selectionStart) {
        auto doc = printedPiece(
            piece(std::min(selectionStart, selectionEnd), std::max(selectionStart, selectionEnd)), font);
        printDocumentJob(*doc, QStringLiteral("Text"));
        return;
    }
    const QString plain = text.toPlainText();
    int from = 0;
    // Plain text indexes match cursor positions, as a block end counts as one character. "abµcd"
    // gives the pieces 0 to 2 and 3 to 5, each a job of its own. After a final mark, from equals
    // the size and the last round finds an empty piece.
    while (from <= plain.size()) {
        qsizetype mark = plain.indexOf(kPageMark, from);
        const int to = mark < 0 ? int(plain.size()) : int(mark);
        // A piece of blanks only (after a last "µ") is no page.
        if (!plain.mid(from, to - from).trimmed().isEmpty()) {
            auto doc = printedPiece(piece(from, to), font);
            printDocumentJob(*doc, QStringLiteral("Text"));
        }
        if (mark < 0) break;
        from = to + 1;
    }
}

void ImagePrinter::printWholeText(const QTextDocument& text) {
    // Cloned because the print layout would otherwise change the caller's document.
    std::unique_ptr<QTextDocument> copy(text.clone());
    printDocumentJob(*copy, QStringLiteral("Text"));
}

void ImagePrinter::print(const PrintRequest& r) {
    if (!m_target.setup()) return;

    if (r.pictureVisible && !r.overlayVisible && !r.chessShow) printPicture(r.picture, 1.0);
    if (r.mediaPictureVisible) {
        printScreenCopy(r.mediaScreenCopy, 0.8);
        // Answering no also skips the chess moves below, but the target is still finished.
        if (!m_dialogs.question(QStringLiteral("Soll auch der Text gedruckt werden ?     "),
                                QStringLiteral("Frage")))
            return m_target.finish();
    }
    if (r.overlayVisible && r.overlay) {
        if (r.overlayAsWhole)
            printWholeText(*r.overlay);
        else
            printTextPages(*r.overlay, r.overlayFont, r.selectionStart, r.selectionEnd);
    }
    if (r.chessMoveListVisible && r.printChessMoves) r.printChessMoves();
    m_target.finish();
}

} // namespace runner::imagetools
