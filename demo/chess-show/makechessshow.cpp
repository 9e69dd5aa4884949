// Makes the folder of the demo chess show: the board pictures and the 65-pixel
// pictures of the pieces on light and dark squares, drawn here from the chess
// glyphs of DejaVu Sans and encoded as JPEG, and the texts converted from the
// UTF-8 sources to the show's Windows-1252 with CR LF.
//   lumashow-makechessshow SOURCEFOLDER OUTFOLDER

#include "chess/chessboard.h"
#include "chess/figurelist.h"
#include "demo/demosupport.h"
#include "system/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = chess::kSquareSize;
const QColor kLight(240, 217, 181);
const QColor kDark(181, 136, 99);

QColor squareColour(char colour) {
    return colour == 'W' ? kLight : kDark;
}

// The filled glyph of a piece letter (the black set of the font, filled in either colour).
QChar glyph(char piece) {
    switch (piece) {
    case 'K':
        return QChar(0x265A);
    case 'D':
        return QChar(0x265B);
    case 'T':
        return QChar(0x265C);
    case 'L':
        return QChar(0x265D);
    case 'S':
        return QChar(0x265E);
    default:
        return QChar(0x265F);
    }
}

void drawPiece(QPainter& painter, QPoint origin, char piece, char colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(54);
    QPainterPath path;
    path.addText(0, 0, font, QString(glyph(piece)));
    const QRectF box = path.boundingRect();
    path.translate(origin.x() + (kSize - box.width()) / 2 - box.left(),
                   origin.y() + (kSize - box.height()) / 2 - box.top());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour == 'W' ? QColor(30, 30, 30) : QColor(235, 235, 235), 1.6));
    painter.setBrush(colour == 'W' ? QColor(250, 250, 250) : QColor(20, 20, 20));
    painter.drawPath(path);
}

QImage square(char squareColourLetter, char piece = 0, char colour = 0) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(squareColour(squareColourLetter));
    if (piece) {
        QPainter painter(&image);
        drawPiece(painter, {0, 0}, piece, colour);
    }
    return image;
}

// The page picture: the board at the square origins of the viewer, with its frame and coordinates.
QImage boardPicture(const chess::ChessBoard& board, const QString& title = QStringLiteral("Schach")) {
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(QColor(60, 70, 90));
    QPainter painter(&image);
    painter.fillRect(QRect(30, 46, 8 * kSize + 20, 8 * kSize + 20), QColor(90, 60, 40));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row) {
            const chess::Square at{column, row};
            const chess::Point origin = chess::squareOrigin(at);
            painter.fillRect(QRect(origin.x, origin.y, kSize, kSize), squareColour(chess::squareColour(at)));
            if (!board.isEmpty(at))
                drawPiece(painter, {origin.x, origin.y}, board.cell(at)[0], board.cell(at)[1]);
        }
    painter.setPen(Qt::white);
    for (int i = 0; i < 8; ++i) {
        painter.drawText(QRect(40 + i * kSize, 8 * kSize + 66, kSize, 24), Qt::AlignCenter,
                         QString(QChar('a' + i)));
        painter.drawText(QRect(8, 56 + i * kSize, 20, kSize), Qt::AlignCenter, QString::number(8 - i));
    }
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(600, 60, 400, 60), Qt::AlignCenter, title);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    return demo::runGenerator(argc, argv, [](const demo::ShowFolders& show) {
        const QDir source(show.source(QString()));
        const auto save = [&](const QImage& picture, const QString& name) {
            return demo::saveJpeg(picture, show.out(name), 95);
        };
        chess::ChessBoard board;
        if (!save(boardPicture(board), QStringLiteral("schach00.jpg"))) return false;
        board.setInitialPosition();
        if (!save(boardPicture(board), QStringLiteral("schach0.jpg"))) return false;
        for (char squareLetter : {'W', 'S'}) {
            if (!save(square(squareLetter), QStringLiteral("schach%1.jpg").arg(QChar(squareLetter))))
                return false;
            for (char piece : {'T', 'S', 'L', 'D', 'K', 'B'})
                for (char colour : {'W', 'S'}) {
                    const QString name = QStringLiteral("schach%1%2%3.jpg")
                                             .arg(QChar(piece), QChar(colour), QChar(squareLetter));
                    if (!save(square(squareLetter, piece, colour), name)) return false;
                }
        }
        QStringList texts = source.entryList({QStringLiteral("*.txt")}, QDir::Files);
        texts.removeAll(QStringLiteral("CMakeLists.txt"));
        if (!demo::convertTexts(show, texts)) return false;
        // The pictures the archive names besides the fixed ones: "schach1.jpg" (the chess
        // program mode) a title board, a game page the board its figure list section
        // is painted on (empty), or the initial position for a page without pieces.
        const QStringList pages = platform::splitLines(
            platform::readTextFileAnyEncoding(show.source(QStringLiteral("archiv.txt"))));
        const QString figures = platform::readTextFileAnyEncoding(show.source(QStringLiteral("fschach.txt")));
        for (int index = 0; index < pages.size(); ++index) {
            const QString name = pages.at(index).section(QLatin1Char(';'), 0, 0).trimmed();
            if (!name.endsWith(QLatin1String(".jpg")) || QFileInfo::exists(show.out(name))) continue;
            chess::ChessBoard page;
            const chess::FigureListResult list =
                chess::readFigureSection(figures.toStdString(), chess::sectionName(index));
            if (list.kind != chess::FigureListResult::Kind::Pieces) page.setInitialPosition();
            const QString title =
                name == QLatin1String("schach1.jpg") ? QStringLiteral("ZUGWERK") : QStringLiteral("Schach");
            if (!save(boardPicture(page, title), name)) return false;
        }
        return true;
    });
}
