#pragma once
// The chess board of a chess show: 8 x 8 cells, each " " when empty or the
// figure code followed by the colour letter of its square ("TWS" is a white
// rook on a dark square), the square colours and the square origins in the
// pixels of the page picture. Plain value, no pictures.

#include <array>
#include <optional>
#include <string>

namespace chess {

enum class Side { White, Black };

constexpr char sideLetter(Side side) {
    return side == Side::White ? 'W' : 'S';
}
constexpr Side opponent(Side side) {
    return side == Side::White ? Side::Black : Side::White;
}
// "weiß" / "schwarz", the side-to-move caption.
const char* sideName(Side side);

// Column 1..8 (a..h), row 1..8.
struct Square {
    int column = 0;
    int row = 0;
    bool operator==(const Square&) const = default;
    bool valid() const { return column >= 1 && column <= 8 && row >= 1 && row <= 8; }
    std::string name() const; // "e4"
};

// "e4" (column letter, row digit) to a square; nothing for anything else.
std::optional<Square> squareFromName(const std::string& text);

// 'S' for a dark square (column + row even, a1 is dark), 'W' for a light one.
constexpr char squareColour(Square square) {
    return (square.column + square.row) % 2 == 0 ? 'S' : 'W';
}

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

constexpr int kSquareSize = 65;
// Top left pixel of a square in the page picture: a8 at (40, 56), h1 at (495, 511).
constexpr Point squareOrigin(Square square) {
    return {40 + kSquareSize * (square.column - 1), 56 + kSquareSize * (8 - square.row)};
}

// Where a mouse click on the page picture lies.
struct BoardClick {
    enum class Kind { OnSquare, RightMargin, LowerMargin, Outside };
    Kind kind = Kind::Outside;
    Square square;
};
BoardClick clickedSquare(int x, int y);

// The pieces: letter 1 of a figure code.
constexpr bool isPieceLetter(char letter) {
    return letter == 'T' || letter == 'S' || letter == 'L' || letter == 'D' || letter == 'K' || letter == 'B';
}
// A figure code: piece letter and colour letter, for example "TS".
bool isFigureCode(const std::string& code);

class ChessBoard {
public:
    ChessBoard() { clear(); }

    void clear();
    void setInitialPosition();

    const std::string& cell(Square square) const { return m_cells[square.column][square.row]; }
    // Puts a figure code ("TW") on a square with the square's colour; " " empties it.
    void place(Square square, const std::string& figure);
    void setCell(Square square, const std::string& cell) { m_cells[square.column][square.row] = cell; }
    bool isEmpty(Square square) const { return cell(square) == " "; }
    // The piece letter of the cell, or ' '.
    char piece(Square square) const { return cell(square)[0]; }
    // The side owning the piece on the square, nothing on an empty square.
    std::optional<Side> owner(Square square) const;

    // The picture that shows the square as it is: "schachTWS.jpg", or "schachW.jpg" /
    // "schachS.jpg" for an empty square.
    std::string pictureName(Square square) const;

    bool operator==(const ChessBoard&) const = default;

private:
    // 9 x 9 storage, index 0 unused, as the figure lists count from 1.
    std::array<std::array<std::string, 9>, 9> m_cells;
};

// The message of a right click: "e1 , S , KW", or the margin texts.
std::string rightClickText(const ChessBoard& board, int x, int y);

} // namespace chess
