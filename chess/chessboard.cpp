/*
 * Turns square names and click positions into squares, and fills and reads the cells of the board.
 * place joins a two-letter figure code with the colour letter of its square, and the readers
 * expect that form or a bare space for an empty square. rightClickText builds on clickedSquare to
 * choose between a margin text and the cell.
 */
#include "chess/chessboard.h"

namespace chess {

const char* sideName(Side side) {
    return side == Side::White ? "weiß" : "schwarz";
}

std::string Square::name() const {
    return std::string(1, static_cast<char>('a' + column - 1)) + static_cast<char>('0' + row);
}

std::optional<Square> squareFromName(const std::string& text) {
    // The size test comes first, so both letters exist when they are compared; "E4" is refused
    // because of its capital.
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return std::nullopt;
    return Square{text[0] - 'a' + 1, text[1] - '0'};
}

BoardClick clickedSquare(int x, int y) {
    // Integer division rounds toward zero, so without this test x = 39 would land in column a.
    if (x < 40 || y < 60) return {};
    const int column = (x - 40) / kSquareSize;
    const int row = (y - 60) / kSquareSize;
    // Column 8 is tested first, so the lower right corner counts as right margin.
    if (column == 8) return {BoardClick::Kind::RightMargin, {}};
    if (row == 8) return {BoardClick::Kind::LowerMargin, {}};
    if (column > 8 || row > 8) return {};
    // Picture rows run downward: (300, 450) gives column 4 and row 6, which is e2.
    return {BoardClick::Kind::OnSquare, {column + 1, 8 - row}};
}

bool isFigureCode(const std::string& code) {
    return code.size() == 2 && isPieceLetter(code[0]) && (code[1] == 'W' || code[1] == 'S');
}

void ChessBoard::clear() {
    for (auto& column : m_cells)
        column.fill(" ");
}

void ChessBoard::setInitialPosition() {
    clear();
    const char* backRank = "TSLDKLST";
    for (int column = 1; column <= 8; ++column) {
        const std::string piece(1, backRank[column - 1]);
        place({column, 1}, piece + "W");
        place({column, 2}, "BW");
        place({column, 7}, "BS");
        place({column, 8}, piece + "S");
    }
}

void ChessBoard::place(Square square, const std::string& figure) {
    // An empty cell stays a bare space, since isEmpty compares with exactly that.
    setCell(square, figure == " " ? figure : figure + squareColour(square));
}

std::optional<Side> ChessBoard::owner(Square square) const {
    const std::string& text = cell(square);
    if (text.size() < 2) return std::nullopt;
    if (text[1] == 'W') return Side::White;
    if (text[1] == 'S') return Side::Black;
    return std::nullopt;
}

std::string ChessBoard::pictureName(Square square) const {
    if (isEmpty(square)) return std::string("schach") + squareColour(square) + ".jpg";
    return "schach" + cell(square) + ".jpg";
}

std::string rightClickText(const ChessBoard& board, int x, int y) {
    const BoardClick click = clickedSquare(x, y);
    switch (click.kind) {
    case BoardClick::Kind::RightMargin:
        return "Rechte Randsplte mit X = 9";
    case BoardClick::Kind::LowerMargin:
        return "untere Randzeile mit Y = 0";
    case BoardClick::Kind::Outside:
        return {};
    case BoardClick::Kind::OnSquare:
        break;
    }
    return click.square.name() + " , " + squareColour(click.square) + " , " +
           board.cell(click.square).substr(0, 2);
}

} // namespace chess
