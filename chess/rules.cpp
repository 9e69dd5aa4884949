/*
 * Decides whether one piece may make one half-move, and remembers what later decisions depend on.
 * judgeMove picks the rule by the piece letter; king and pawn have their own functions, which also
 * consult the RuleState for castling and en passant. A last test for the target square applies to
 * all pieces. noteMove then takes the verdict of a legal move and updates that state, so it has to
 * be called once for each move made.
 */
#include "chess/rules.h"

#include <cstdlib>

namespace chess {

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Every square strictly between two squares on a line is empty (`from` counts as empty).
bool pathClear(const ChessBoard& board, Square from, Square to) {
    // Both squares must share a row, column or diagonal, or the walk would never meet `to`;
    // callers test that first. From c1 to f4 the steps are 1 and 1, and d2 and e3 are looked at.
    const int stepColumn = sign(to.column - from.column);
    const int stepRow = sign(to.row - from.row);
    Square square{from.column + stepColumn, from.row + stepRow};
    while (!(square == to)) {
        if (!board.isEmpty(square)) return false;
        square = {square.column + stepColumn, square.row + stepRow};
    }
    return true;
}

bool kingNear(const ChessBoard& board, Square target, Square from) {
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            const Square near{target.column + dc, target.row + dr};
            // The king's own start square is left out, as the moving king may still stand there
            // and would count as its own neighbour.
            if ((dc == 0 && dr == 0) || !near.valid() || near == from) continue;
            if (board.piece(near) == 'K') return true;
        }
    return false;
}

Verdict judgeKing(const ChessBoard& board, const RuleState& state, Side side, const std::string& cell,
                  Square from, Square to) {
    Verdict verdict{false, "(Kws)"};
    const int dc = to.column - from.column;
    const int dr = to.row - from.row;
    // This also lets a move of zero squares through; judgeMove refuses it at the end.
    if (std::abs(dc) <= 1 && std::abs(dr) <= 1) {
        verdict.legal = !kingNear(board, to, from);
        return verdict;
    }
    const int homeRow = side == Side::White ? 1 : 8;
    const std::string homeCell = side == Side::White ? "KWS" : "KSW";
    if (cell != homeCell || !(from == Square{5, homeRow}) || dr != 0 || std::abs(dc) != 2 ||
        state.kingMoved[RuleState::index(side)])
        return verdict;
    const Castling castling = dc > 0 ? Castling::Short : Castling::Long;
    // The h1 rook stands on a light square, a1 on a dark one; on rank 8 it is the other way round.
    const bool lightCorner = (side == Side::White) == (castling == Castling::Short);
    // The number matches RookFlag: White's short side gives 0 + 0 = WhiteOnLight (h1), Black's
    // short side 2 + 1 = BlackOnDark (h8).
    const int flag = (side == Side::White ? 0 : 2) + (lightCorner ? 0 : 1);
    if (state.rookMoved[flag]) return verdict;
    const Square corner{castling == Castling::Short ? 8 : 1, homeRow};
    // The walk goes to the corner, not just to the king's target, so long castling also needs b1
    // or b8 empty.
    if (!pathClear(board, from, corner)) return verdict;
    // The rook must be the king's own: a captured rook's square may hold the captor.
    if (board.piece(corner) != 'T' || board.owner(corner) != side) return verdict;
    verdict.legal = true;
    verdict.castling = castling;
    return verdict;
}

Verdict judgePawn(const ChessBoard& board, const RuleState& state, Side side, Square from, Square to) {
    const RuleState::EnPassantChance& chance = state.enPassant[RuleState::index(side)];
    // The label follows the open chance and not the move: while one is active, even a simple step
    // forward is labelled "(EPw)" or "(EPs)".
    Verdict verdict{false, side == Side::White ? (chance.active ? "(EPw)" : "(Bw)")
                                               : (chance.active ? "(EPs)" : "(Bs)")};
    const int forward = side == Side::White ? 1 : -1;
    const int startRow = side == Side::White ? 2 : 7;
    const int dc = to.column - from.column;
    const int dr = to.row - from.row;
    if (dc == 0 && dr == forward) {
        verdict.legal = board.isEmpty(to);
    } else if (dc == 0 && dr == 2 * forward && from.row == startRow) {
        verdict.legal = board.isEmpty(to) && board.isEmpty({from.column, from.row + forward});
    } else if (std::abs(dc) == 1 && dr == forward) {
        if (board.owner(to) == opponent(side)) {
            verdict.legal = true;
        } else if (board.isEmpty(to) && chance.active) {
            // After d7-d5 the chance holds d7; for White forward is 1, so the only target is
            // column 4, row 7 - 1 = 6, that is d6.
            const Square passed{chance.pawnStart.column, chance.pawnStart.row - forward};
            verdict.legal = to == passed;
            verdict.enPassant = verdict.legal;
        }
    }
    return verdict;
}

} // namespace

Verdict judgeMove(const ChessBoard& board, const RuleState& state, const std::string& cell, Square from,
                  Square to) {
    const Side side = cell.size() > 1 && cell[1] == 'S' ? Side::Black : Side::White;
    const int dc = std::abs(to.column - from.column);
    const int dr = std::abs(to.row - from.row);
    const bool straight = (dc == 0) != (dr == 0);
    const bool diagonal = dc == dr && dc > 0;
    Verdict verdict;
    // An empty cell reads as the null character here and falls to the default, an illegal verdict
    // without a label.
    switch (cell[0]) {
    case 'S':
        verdict = {(dc == 1 && dr == 2) || (dc == 2 && dr == 1), "(Sws)"};
        break;
    case 'L':
        // The shape is tested before the path, because pathClear relies on the squares lying on a
        // line.
        verdict = {diagonal && pathClear(board, from, to), "(Lws)"};
        break;
    case 'T':
        verdict = {straight && pathClear(board, from, to), "(Tws)"};
        break;
    case 'D':
        verdict = {(straight || diagonal) && pathClear(board, from, to), "(Dws)"};
        break;
    case 'K':
        verdict = judgeKing(board, state, side, cell, from, to);
        break;
    case 'B':
        verdict = judgePawn(board, state, side, from, to);
        break;
    default:
        return verdict;
    }
    // pathClear stops short of the target, so a piece of the mover's own side standing there is
    // caught only here.
    if (!(to == from) && board.owner(to) == side) verdict.legal = false;
    if (to == from) verdict.legal = false;
    return verdict;
}

void noteMove(RuleState& state, const ChessBoard& board, const std::string& cell, Square from, Square to,
              const Verdict& verdict) {
    const Side side = cell[1] == 'S' ? Side::Black : Side::White;
    const int own = RuleState::index(side);
    // A chance lasts for one half-move of its owner, whether that move uses it or not.
    state.enPassant[own] = {};
    switch (cell[0]) {
    case 'T':
        state.rookMoved[(side == Side::White ? 0 : 2) + (squareColour(from) == 'W' ? 0 : 1)] = true;
        break;
    case 'K':
        // Castling leaves kingMoved unset. The king can return to its home square only by ordinary
        // steps, and those set the flag, so a second castling is refused.
        if (verdict.castling == Castling::None)
            state.kingMoved[own] = true;
        else
            state.castlings[own] += 1;
        break;
    case 'B':
        // For d7-d5 with a white pawn on e5, the neighbours c5 and e5 are looked at, and White's
        // chance becomes active with d7 as pawnStart.
        if (std::abs(to.row - from.row) == 2) {
            for (int dc : {-1, 1}) {
                const Square beside{to.column + dc, to.row};
                if (beside.valid() && board.piece(beside) == 'B' && board.owner(beside) == opponent(side))
                    state.enPassant[RuleState::index(opponent(side))] = {true, from};
            }
        }
        break;
    default:
        break;
    }
}

// The rook lands on the square the king crossed: f for short, d for long. Call it only for a real
// castling, since None would take the long branch.
RookJump castlingRook(Side side, Castling castling) {
    const int row = side == Side::White ? 1 : 8;
    if (castling == Castling::Short) return {{8, row}, {6, row}};
    return {{1, row}, {4, row}};
}

} // namespace chess
