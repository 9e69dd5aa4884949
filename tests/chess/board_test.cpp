// The board's squares, clicks, pictures and the figure list reader.

#include "chess/chessboard.h"
#include "chess/figurelist.h"

#include <gtest/gtest.h>

namespace {

using chess::FigureListResult;
using chess::Square;

// Dereferences the result without a check, so the name must be a real square from a1 to h8.
Square at(const char* name) {
    return *chess::squareFromName(name);
}

TEST(ChessBoard, SquaresOriginsAndClicks) {
    // S marks a dark square, W a light one. The sum of column and row decides: a1 gives 2 and b8
    // gives 10, both even and dark, while h1 gives 9, odd and light.
    EXPECT_EQ(chess::squareColour(at("a1")), 'S');
    EXPECT_EQ(chess::squareColour(at("b8")), 'S');
    EXPECT_EQ(chess::squareColour(at("h1")), 'W');
    EXPECT_EQ(chess::squareOrigin(at("a8")), (chess::Point{40, 56}));
    // Squares are 65 pixels wide: h1 lies seven columns right of a8 and seven rows below it, and 7
    // * 65 = 455 takes 40 to 495 and 56 to 511.
    EXPECT_EQ(chess::squareOrigin(at("h1")), (chess::Point{495, 511}));
    // Every square's origin, moved into the click grid, maps back to the square.
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row) {
            const chess::Point origin = chess::squareOrigin({column, row});
            // The offset of 30 aims well inside the square. It also absorbs the small shift
            // between pictures, which start at y = 56, and the click grid, whose lower margin is
            // counted from 60.
            const chess::BoardClick click = chess::clickedSquare(origin.x + 30, origin.y + 30);
            ASSERT_EQ(click.kind, chess::BoardClick::Kind::OnSquare);
            EXPECT_EQ(click.square, (Square{column, row}));
        }
    // Eight squares of 65 from x = 40 end at 560, so 563 is already in the margin.
    EXPECT_EQ(chess::clickedSquare(40 + 8 * 65 + 3, 200).kind, chess::BoardClick::Kind::RightMargin);
    EXPECT_EQ(chess::clickedSquare(200, 60 + 8 * 65 + 3).kind, chess::BoardClick::Kind::LowerMargin);
    EXPECT_EQ(chess::clickedSquare(2000, 200).kind, chess::BoardClick::Kind::Outside);
}

TEST(ChessBoard, InitialPositionPicturesAndRightClick) {
    chess::ChessBoard board;
    board.setInitialPosition();
    // A cell holds the figure, its side and the colour of its square: TWS is a T of side W on a
    // dark square. The picture name is built from this code, and an empty square uses its colour
    // alone.
    EXPECT_EQ(board.cell(at("a1")), "TWS");
    EXPECT_EQ(board.cell(at("d8")), "DSS");
    EXPECT_EQ(board.cell(at("c8")), "LSW");
    EXPECT_EQ(board.cell(at("e7")), "BSS");
    EXPECT_EQ(board.pictureName(at("e1")), "schachKWS.jpg");
    EXPECT_EQ(board.pictureName(at("e4")), "schachW.jpg");
    const chess::Point e1 = chess::squareOrigin(at("e1"));
    EXPECT_EQ(chess::rightClickText(board, e1.x + 10, e1.y + 10), "e1 , S , KW");
    // The margin behind column 8 counts as column 9, and the one below row 1 as row 0.
    EXPECT_EQ(chess::rightClickText(board, 40 + 8 * 65 + 1, 300), "Rechte Randsplte mit X = 9");
    EXPECT_EQ(chess::rightClickText(board, 300, 60 + 8 * 65 + 1), "untere Randzeile mit Y = 0");
}

TEST(ChessFigureList, SectionsOfPages) {
    EXPECT_EQ(chess::sectionName(0), "#01");
    EXPECT_EQ(chess::sectionName(11), "#12");
    // Covers Windows line ends, blanks around the parts and an empty line. Section #01 is present
    // but has no entries, which means the initial position, whereas #05 does not occur at all and
    // is reported as missing.
    const std::string text = "#01\r\n#02\r\n b8 , TS \r\ng8,KS\r\n\r\n#12\r\na1,DW\r\n#0\r\n";
    EXPECT_EQ(chess::readFigureSection(text, "#01").kind, FigureListResult::Kind::Standard);
    EXPECT_EQ(chess::readFigureSection(text, "#01").board.cell(at("e1")), "KWS");
    EXPECT_EQ(chess::readFigureSection(text, "#05").kind, FigureListResult::Kind::Missing);
    const FigureListResult two = chess::readFigureSection(text, "#02");
    ASSERT_EQ(two.kind, FigureListResult::Kind::Pieces);
    EXPECT_EQ(two.board.cell(at("b8")), "TSS") << "b8 is dark: column + row is even";
    EXPECT_EQ(two.board.pictureName(at("b8")), "schachTSS.jpg");
    EXPECT_EQ(two.placed, (std::vector<Square>{at("b8"), at("g8")}));
    // A section with figures starts from an empty board, not from the initial position.
    EXPECT_TRUE(two.board.isEmpty(at("e1")));
    EXPECT_EQ(chess::readFigureSection(text, "#12").board.cell(at("a1")), "DWS");
    // A note behind the marker is part of the marker line; "#01" does not start "#010".
    const std::string noted = "#010\r\nh1,TW\r\n#01 Schachproblem\r\na1,DW\r\n#0\r\n";
    EXPECT_EQ(chess::readFigureSection(noted, "#01").placed, (std::vector<Square>{at("a1")}));
}

TEST(ChessFigureList, MalformedLinesAreReportedAndTheInitialPositionStands) {
    // The last character of each message names the part that failed: 1 the comma, X the column, Y
    // the row, F the figure. The row must be a single digit from 1 to 8, so a10 is not read as a1.
    // Figure codes end up in picture file names, so unknown ones must not reach the board.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"b8 TS", "Abbruch: Schachfiguren-Lesefehler 1!"},
        {"i9,KW", "Abbruch: Schachfiguren-Lesefehler X!"},
        {",KW", "Abbruch: Schachfiguren-Lesefehler X!"},
        {"a9,KW", "Abbruch: Schachfiguren-Lesefehler Y!"},
        {"a10,KW", "Abbruch: Schachfiguren-Lesefehler Y!"},
        {"a1,XW", "Abbruch: Schachfiguren-Lesefehler F!"},
        {"a1,../../x", "Abbruch: Schachfiguren-Lesefehler F!"},
    };
    for (const auto& row : cases) {
        // The valid c3 line comes first to show that nothing read before the error is kept. Lines
        // count from 1 with the marker included, which puts the bad one at 3.
        const std::string text = std::string("#01\nc3,SW\n") + row.line + "\n#0\n";
        const FigureListResult result = chess::readFigureSection(text, "#01");
        EXPECT_EQ(result.kind, FigureListResult::Kind::Error) << row.line;
        EXPECT_EQ(result.message, row.message) << row.line;
        EXPECT_EQ(result.errorLine, 3) << row.line;
        EXPECT_EQ(result.board.cell(at("e1")), "KWS") << row.line;
        EXPECT_TRUE(result.board.isEmpty(at("c3"))) << row.line;
    }
}

TEST(ChessFigureList, WrittenSectionReadsBackToTheSameBoard) {
    chess::ChessBoard board;
    board.setInitialPosition();
    // These two changes make the board differ from the initial position, so a reader that fell
    // back to it would not pass.
    board.place(at("e4"), "BW");
    board.place(at("e2"), " ");
    std::string text;
    for (const std::string& line : chess::writeFigureSection(board, "#02"))
        text += line + "\n";
    // The first 16 characters are the marker with 4 and two figure lines with 6 each, line ends
    // included. Figures are written from a1 along the row.
    EXPECT_EQ(text.substr(0, 16), "#02\na1,TW\nb1,SW\n");
    EXPECT_EQ(chess::readFigureSection(text, "#02").board, board);
}

} // namespace
