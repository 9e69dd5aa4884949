// The viewer's piece rules as a table: each row a small position, one move,
// the verdict and the label that judged it.

#include "chess/rules.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using chess::ChessBoard;
using chess::RuleState;
using chess::Square;

// No test for an unknown name, so every square in the tables below has to be spelled correctly.
Square at(const char* name) {
    return *chess::squareFromName(name);
}

// "e1,KW a1,TW" onto an empty board.
ChessBoard position(const std::string& pieces) {
    ChessBoard board;
    // Items are split at blanks, so an entry must have none inside. In "e1,KW" characters 0 and 1
    // are the square, 2 is the comma, 3 and 4 are piece and colour; the square's own colour is not
    // written.
    std::istringstream in(pieces);
    std::string item;
    while (in >> item)
        board.place(at(item.substr(0, 2).c_str()), item.substr(3, 2));
    return board;
}

// The state comes last and has a default, so a row that needs no history can leave it out. "why"
// is printed when a row fails.
struct RuleCase {
    const char* why;
    const char* pieces;
    const char* from;
    const char* to;
    bool legal;
    const char* label;
    RuleState state = {};
};

// Index 0 is White and index 1 is Black in the per-side arrays of the state.
RuleState kingMoved() {
    RuleState state;
    state.kingMoved[0] = true;
    return state;
}
// Rook flags are kept by the colour of the rook and of its corner: h1 and a8 are light, a1 and h8
// dark.
RuleState rookMoved(RuleState::RookFlag flag) {
    RuleState state;
    state.rookMoved[flag] = true;
    return state;
}
// The chance belongs to the side that may capture, so index 1 is set for a white pawn that started
// on e2. Black then lands on e3, the square passed over.
RuleState blackMayTakeInPassing() {
    RuleState state;
    state.enPassant[1] = {true, at("e2")};
    return state;
}

// The label is checked for refused moves too, since it tells which rule gave the verdict. Example:
// with the chance open, d4-c3 is refused under "(EPs)", not "(Bs)". Long castling stays legal
// after the h1 rook moved, because a1 is a dark corner with a flag of its own.
const RuleCase kRules[] = {
    {"knight jumps two and one", "g1,SW f2,BW g2,BW", "g1", "f3", true, "(Sws)"},
    {"knight may not move straight", "g1,SW", "g1", "g3", false, "(Sws)"},
    {"knight may not land on its own piece", "g1,SW e2,BW", "g1", "e2", false, "(Sws)"},
    {"bishop on a free diagonal", "f1,LW", "f1", "a6", true, "(Lws)"},
    {"bishop blocked by a piece between", "f1,LW e2,BW", "f1", "d3", false, "(Lws)"},
    {"bishop captures at the end of the path", "f1,LW b5,BS", "f1", "b5", true, "(Lws)"},
    {"bishop cannot move along a file", "f1,LW", "f1", "f4", false, "(Lws)"},
    {"rook along a file", "a1,TW", "a1", "a8", true, "(Tws)"},
    {"rook blocked", "a1,TW a4,BS", "a1", "a8", false, "(Tws)"},
    {"rook cannot move diagonally", "a1,TW", "a1", "c3", false, "(Tws)"},
    {"queen as a bishop", "d1,DW", "d1", "h5", true, "(Dws)"},
    {"queen as a rook, blocked", "d1,DW d2,BW", "d1", "d5", false, "(Dws)"},
    {"queen cannot jump like a knight", "d1,DW", "d1", "e3", false, "(Dws)"},
    {"king one square", "e1,KW", "e1", "e2", true, "(Kws)"},
    {"king may not stand next to the other king", "e1,KW e3,KS", "e1", "e2", false, "(Kws)"},
    {"king may step into check: no test for check", "e1,KW e8,TS", "e1", "e2", true, "(Kws)"},
    {"king may capture an own piece never", "e1,KW e2,BW", "e1", "e2", false, "(Kws)"},
    {"king two squares off its home is no castling", "e2,KW", "e2", "g2", false, "(Kws)"},
    {"short castling", "e1,KW h1,TW", "e1", "g1", true, "(Kws)"},
    {"long castling", "e1,KW a1,TW", "e1", "c1", true, "(Kws)"},
    {"black short castling", "e8,KS h8,TS", "e8", "g8", true, "(Kws)"},
    {"castling through a piece", "e1,KW g1,SW h1,TW", "e1", "g1", false, "(Kws)"},
    {"long castling needs b1 empty too", "e1,KW b1,SW a1,TW", "e1", "c1", false, "(Kws)"},
    {"castling without a rook in the corner", "e1,KW", "e1", "g1", false, "(Kws)"},
    {"castling with the other side's rook in the corner", "e1,KW h1,TS", "e1", "g1", false, "(Kws)"},
    {"castling after the king moved", "e1,KW h1,TW", "e1", "g1", false, "(Kws)", kingMoved()},
    {"short castling after the h1 rook moved", "e1,KW h1,TW", "e1", "g1", false, "(Kws)",
     rookMoved(RuleState::WhiteOnLight)},
    {"long castling after the h1 rook moved", "e1,KW a1,TW", "e1", "c1", true, "(Kws)",
     rookMoved(RuleState::WhiteOnLight)},
    {"black long castling after the a8 rook moved", "e8,KS a8,TS", "e8", "c8", false, "(Kws)",
     rookMoved(RuleState::BlackOnLight)},
    {"king three squares", "e1,KW h1,TW", "e1", "h1", false, "(Kws)"},
    {"pawn one ahead", "e2,BW", "e2", "e3", true, "(Bw)"},
    {"pawn double step from its row", "e2,BW", "e2", "e4", true, "(Bw)"},
    {"pawn double step over a piece", "e2,BW e3,SS", "e2", "e4", false, "(Bw)"},
    {"pawn double step off its row", "e3,BW", "e3", "e5", false, "(Bw)"},
    {"pawn three squares", "e2,BW", "e2", "e5", false, "(Bw)"},
    {"pawn blocked straight ahead", "e2,BW e3,BS", "e2", "e3", false, "(Bw)"},
    {"pawn captures diagonally", "e4,BW d5,BS", "e4", "d5", true, "(Bw)"},
    {"pawn diagonally onto an empty square", "e4,BW", "e4", "d5", false, "(Bw)"},
    {"pawn moves backwards", "e4,BW", "e4", "e3", false, "(Bw)"},
    {"black pawn moves down", "e7,BS", "e7", "e5", true, "(Bs)"},
    {"black pawn may not move up", "e7,BS", "e7", "e8", false, "(Bs)"},
    {"black takes in passing with its chance", "d4,BS e4,BW", "d4", "e3", true, "(EPs)",
     blackMayTakeInPassing()},
    {"the chance covers only the passed square", "d4,BS e4,BW", "d4", "c3", false, "(EPs)",
     blackMayTakeInPassing()},
};

TEST(ChessRules, EachPieceJudgedByItsRule) {
    for (const RuleCase& row : kRules) {
        const ChessBoard board = position(row.pieces);
        // The moving piece is given as the full cell code, read from the start square, so a row
        // whose "from" is empty would not test a piece rule.
        const chess::Verdict verdict =
            chess::judgeMove(board, row.state, board.cell(at(row.from)), at(row.from), at(row.to));
        // EXPECT lets the remaining rows run after a failure.
        EXPECT_EQ(verdict.legal, row.legal) << row.why;
        EXPECT_EQ(verdict.label, row.label) << row.why;
    }
}

TEST(ChessRules, NotedMovesSetTheFlagsTheLaterRulesRead) {
    RuleState state;
    ChessBoard board = position("e1,KW h1,TW a1,TW d4,BS e2,BW");
    // The test never moves a piece on the board itself; each call describes its move by the piece
    // code and two squares. The rook on a1 therefore stands ready for the castling below.
    chess::noteMove(state, board, "TWW", at("h1"), at("h3"), {});
    EXPECT_TRUE(state.rookMoved[RuleState::WhiteOnLight]);
    EXPECT_FALSE(state.rookMoved[RuleState::WhiteOnDark]);

    // e4 lies beside the black pawn on d4, which is what opens the chance; the start square e2 is
    // remembered with it.
    chess::noteMove(state, board, "BWW", at("e2"), at("e4"), {});
    EXPECT_TRUE(state.enPassant[1].active) << "a double step next to d4 gives Black the chance";
    EXPECT_EQ(state.enPassant[1].pawnStart, at("e2"));
    // No rook was placed on a8: the code "TSW" alone tells that Black moved, and that is enough to
    // end the chance.
    chess::noteMove(state, board, "TSW", at("a8"), at("a7"), {});
    EXPECT_FALSE(state.enPassant[1].active) << "any other black move spends it";

    // Legal although the h1 rook has moved: only the light corner's flag is set, and this castling
    // uses a1.
    const chess::Verdict castling = chess::judgeMove(board, state, "KWS", at("e1"), at("c1"));
    // The verdict is handed on to noteMove, so the test stops here if it is not a long castling.
    ASSERT_EQ(castling.castling, chess::Castling::Long);
    chess::noteMove(state, board, "KWS", at("e1"), at("c1"), castling);
    // The castling is counted for White from the verdict passed in. The empty verdict in the next
    // call makes e1-d1 an ordinary king move.
    EXPECT_EQ(state.castlings[0], 1);
    EXPECT_FALSE(state.kingMoved[0]) << "only a one-square move marks the king";
    chess::noteMove(state, board, "KWS", at("e1"), at("d1"), {});
    EXPECT_TRUE(state.kingMoved[0]);
}

} // namespace
