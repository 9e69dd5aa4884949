// The move notation: the lines the recording writes read back to the same
// half-moves, and the reader's failure messages.

#include "chess/notation.h"

#include <gtest/gtest.h>

namespace {

using chess::Castling;
using chess::Side;
using chess::Square;

// Dereferences the result unchecked, so it is meant for valid square names written in the tests.
Square at(const char* name) {
    return *chess::squareFromName(name);
}

// Each pair of entries is written as one line with number 12, then split and read again. The
// entries need not form a playable game, because no board is involved.
TEST(ChessNotation, WrittenLinesReadBack) {
    struct Half {
        char piece;
        const char* from;
        const char* to;
        bool capture;
        char promotion;
        bool enPassant;
        Castling castling;
    };
    const Half halves[] = {
        {'B', "e2", "e4", false, 0, false, Castling::None},
        {'S', "b8", "c6", false, 0, false, Castling::None},
        {'L', "f1", "b5", true, 0, false, Castling::None},
        {'B', "e5", "d6", true, 0, true, Castling::None},
        {'B', "b7", "a8", true, 'S', false, Castling::None},
        {'K', "e1", "g1", false, 0, false, Castling::Short},
        {'K', "e8", "c8", false, 0, false, Castling::Long},
        {'D', "d8", "h4", false, 0, false, Castling::None},
    };
    // Even entries become white's half and odd ones black's. The bound on i + 1 keeps a single
    // entry at the end from being read as a pair.
    for (std::size_t i = 0; i + 1 < std::size(halves); i += 2) {
        const auto text = [](const Half& h) {
            return chess::halfMoveText(h.piece, at(h.from), at(h.to), h.capture, h.promotion, h.enPassant,
                                       h.castling);
        };
        const std::string line = chess::moveLineText(12, text(halves[i]), text(halves[i + 1]));
        const chess::MoveLine read = chess::splitMoveLine(line);
        ASSERT_EQ(read.kind, chess::MoveLine::Kind::Moves) << line;
        EXPECT_EQ(read.number, 12);
        // The promotion letter is delivered by the split line and not by the half-move, so it is
        // paired with the text of its side here.
        const std::pair<std::string, char> sides[] = {{read.white, read.whitePromotion},
                                                      {read.black, read.blackPromotion}};
        for (int k = 0; k < 2; ++k) {
            const Half& half = halves[i + k];
            EXPECT_EQ(sides[k].second, half.promotion) << line;
            // White is passed for the second half too. Nothing compared below depends on it, as
            // the side's name matters just for the failure messages.
            const chess::HalfMoveResult move = chess::readHalfMove(sides[k].first, Side::White);
            ASSERT_TRUE(move.move) << line << ": " << move.message;
            EXPECT_EQ(move.move->castling, half.castling) << line;
            // Castling is written as zeros and dashes and carries neither piece nor squares, so
            // there is nothing further to compare.
            if (half.castling != Castling::None) continue;
            EXPECT_EQ(move.move->piece, half.piece) << line;
            EXPECT_EQ(move.move->from, at(half.from)) << line;
            EXPECT_EQ(move.move->to, at(half.to)) << line;
            EXPECT_EQ(move.move->capture, half.capture) << line;
        }
    }
}

// Black's half begins twelve characters into the line, whatever the width of the number: "1. "
// with e2-e4 takes four blanks, "10. " with 0-0-0 takes three. Blanks brought in by a castling
// text do not shift the column, and a line without a black half ends without them.
TEST(ChessNotation, LineLayout) {
    EXPECT_EQ(chess::moveLineText(1, "e2-e4", "e7-e5"), "1. e2-e4    e7-e5");
    EXPECT_EQ(chess::moveLineText(2, "Sg1-f3", "Sb8-c6"), "2. Sg1-f3   Sb8-c6");
    EXPECT_EQ(chess::moveLineText(10, "0-0-0 ", "0-0   "), "10. 0-0-0   0-0");
    EXPECT_EQ(chess::moveLineText(4, "0-0   "), "4. 0-0");
}

// Comments such as !? and the signs for check or mate are dropped from the half-moves, and a
// promotion letter moves to its own field: e7-e8D++ gives e7-e8 and D.
TEST(ChessNotation, ReadingMovesWithMarksAndPromotions) {
    const chess::MoveLine line = chess::splitMoveLine("3.  Lf1-c4!?  e7-e8D++");
    EXPECT_EQ(line.white, "Lf1-c4");
    EXPECT_EQ(line.black, "e7-e8");
    EXPECT_EQ(line.blackPromotion, 'D');
    // The dots standing for a skipped white half-move are kept as white's text, so black's move
    // still lands on black's side.
    EXPECT_EQ(chess::splitMoveLine("4. ...  Ba7-a6").white, "...");
    EXPECT_EQ(chess::readHalfMove("Ba7-a6", Side::Black).move->piece, 'B') << "B is accepted when reading";
    // A valid number with nothing behind it, blanks included, marks the end of the game. Number 0,
    // no number, or a character before the number makes the line invalid.
    EXPECT_EQ(chess::splitMoveLine("23.").kind, chess::MoveLine::Kind::End);
    EXPECT_EQ(chess::splitMoveLine("23.   ").kind, chess::MoveLine::Kind::End);
    EXPECT_EQ(chess::splitMoveLine("0.").kind, chess::MoveLine::Kind::Invalid);
    EXPECT_EQ(chess::splitMoveLine("e2-e4").kind, chess::MoveLine::Kind::Invalid);
    EXPECT_EQ(chess::splitMoveLine("x1. e2-e4").kind, chess::MoveLine::Kind::Invalid);
}

// The reader goes from left to right and reports the first part that fails: origin file, origin
// rank, separator, target file, target rank. A text that breaks off is reported for the part that
// would come next, so S lacks its origin file and Sg1-f its target rank. In g1f3 both squares are
// fine but the separator is missing.
TEST(ChessNotation, FailureMessages) {
    const struct {
        const char* text;
        Side side;
        const char* message;
    } cases[] = {
        {"Sg9-f3", Side::White, "Falsche Y-UrPosition von Weiß !"},
        {"Si1-f3", Side::White, "Falsche X-UrPosition von Weiß !"},
        {"S", Side::Black, "Falsche X-UrPosition von Schwarz !"},
        {"g1", Side::Black, "Falsche Zielposition von Schwarz !"},
        {"g1-", Side::White, "Falsche Zielposition von Weiß !"},
        {"g1f3", Side::White, "Falsche Zielposition von Weiß !"},
        {"Sg1-z3", Side::White, "Falsche X-ZielPosition von Weiß !"},
        {"Sg1-f0", Side::Black, "Falsche Y-ZielPosition von Schwarz !"},
        {"Sg1-f", Side::White, "Falsche Y-ZielPosition von Weiß !"},
        {"", Side::White, "Falsche X-UrPosition von Weiß !"},
    };
    for (const auto& row : cases) {
        const chess::HalfMoveResult read = chess::readHalfMove(row.text, row.side);
        // A failed read carries no move at all, so a caller can tell success from failure without
        // looking at the message.
        EXPECT_FALSE(read.move) << row.text;
        EXPECT_EQ(read.message, row.message) << row.text;
    }
}

} // namespace
