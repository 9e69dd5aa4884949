#pragma once
// The move list notation: lines "1.  e2-e4   e7-e5", half-moves like
// "Lf1-c4", "e4xd5", "e7-e8D", "e5xd6EP", "0-0", "0-0-0", "..." for no white move.

#include "chess/chessboard.h"
#include "chess/rules.h"

#include <optional>
#include <string>

namespace chess {

// A move line split for the replay.
struct MoveLine {
    enum class Kind { Moves, End, Invalid };
    Kind kind = Kind::Invalid;
    int number = 0;
    std::string white; // cleaned: marks, promotion letter and blanks removed
    char whitePromotion = 0;
    std::string black;
    char blackPromotion = 0;
};

// Splits "N. WHITE BLACK" (from the move number on). A rest without moves is the
// end of the game; no "." or number 0 is invalid.
MoveLine splitMoveLine(const std::string& text);

// A half-move read from its cleaned text.
struct HalfMove {
    Castling castling = Castling::None;
    char piece = 'B';
    Square from;
    Square to;
    bool capture = false;
};

struct HalfMoveResult {
    std::optional<HalfMove> move;
    std::string message; // "Falsche X-UrPosition von Weiß !" … when `move` is empty
};

HalfMoveResult readHalfMove(const std::string& text, Side side);

// The text of a recorded half-move: piece letter (none for a pawn), start,
// "-" or "x", target, promotion letter, "EP" after an en passant capture; or
// "0-0" / "0-0-0".
std::string halfMoveText(char piece, Square from, Square to, bool capture, char promotion, bool enPassant,
                         Castling castling);

// "n. WHITE", and with a black move: padded with blanks to 11 characters, " ", BLACK.
std::string moveLineText(int number, const std::string& white, const std::string& black = {});

} // namespace chess
