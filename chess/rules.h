#pragma once
// The viewer's rules of the pieces. Each judgement names the rule that judged
// it ("(Sws)" for the knight …), which the refusal message shows. There is no
// test for check: a king may move into check and be captured.

#include "chess/chessboard.h"

#include <array>
#include <string>

namespace chess {

// What the rules remember between half-moves.
struct RuleState {
    // Keyed by the rook's colour and the colour of the square it moved from.
    enum RookFlag { WhiteOnLight = 0, WhiteOnDark = 1, BlackOnLight = 2, BlackOnDark = 3 };
    struct EnPassantChance {
        bool active = false;
        Square pawnStart; // start square of the opposing pawn's double step
        bool operator==(const EnPassantChance&) const = default;
    };
    std::array<bool, 2> kingMoved{};
    std::array<bool, 4> rookMoved{};
    std::array<int, 2> castlings{};
    std::array<EnPassantChance, 2> enPassant{};

    static int index(Side side) { return side == Side::White ? 0 : 1; }
    bool operator==(const RuleState&) const = default;
};

enum class Castling { None, Short, Long };

struct Verdict {
    bool legal = false;
    std::string label; // "(Bw)", "(Bs)", "(EPw)", "(EPs)", "(Sws)", "(Lws)", "(Tws)", "(Dws)", "(Kws)"
    Castling castling = Castling::None;
    bool enPassant = false; // a pawn capturing the double-stepped pawn in passing
};

// Judges moving the piece `cell` ("BWS" …) from `from` to `to`. The board may
// hold the piece on `from` or have it lifted (empty); `from` counts as empty.
Verdict judgeMove(const ChessBoard& board, const RuleState& state, const std::string& cell, Square from,
                  Square to);

// Records a legal half-move in the rule state: king and rook moved flags, the
// castling count, and the en passant chances (the mover's own is spent, a
// double step next to an opposing pawn gives the opponent one). `board` is the
// position before the move.
void noteMove(RuleState& state, const ChessBoard& board, const std::string& cell, Square from, Square to,
              const Verdict& verdict);

// The square of the rook before and after a castling of `side`.
struct RookJump {
    Square from;
    Square to;
};
RookJump castlingRook(Side side, Castling castling);

} // namespace chess
