// The two demo games are legal games of chess that end in mate. A small move
// generator of its own (with check, castling through attacked squares, en
// passant) checks them, independent of the viewer's rules, which make no
// test for check; then the viewer's replay must reach the same final board.

#include "chess/chessgame.h"
#include "chess/demogames.h"
#include "chess/figurelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Squares as 0..63 (a1 = 0, h8 = 63); pieces as "TW", "BS" …
struct Position {
    // An empty square has no entry, so count() doubles as the test for occupied squares.
    std::map<int, std::string> pieces;
    // Uses the same letters as the second character of a piece, W or S, so the two can be compared
    // directly.
    char side = 'W';
    std::string castling = "KQkq"; // white short, white long, black short, black long
    int enPassant = -1;            // the square passed over by the last double step
};

// For castling, from and to are the king's squares, and play() moves the rook along. A promotion
// of 0 means that the piece keeps its kind.
struct Move {
    int from, to;
    char promotion = 0;
    bool castle = false;
};

// Square 28, for example, has file 4 and rank 3, which is e4.
int file(int s) {
    return s % 8;
}
int rank(int s) {
    return s / 8;
}
// Steps are tested as file and rank, not as an index: one step right of h1 would be index 8, which
// is a2.
bool onBoard(int f, int r) {
    return f >= 0 && f < 8 && r >= 0 && r < 8;
}
char other(char side) {
    return side == 'W' ? 'S' : 'W';
}

// Tells whether a piece of the given side could strike the square by its way of moving. It ignores
// whose turn it is and whether that piece is pinned, which is what check and castling need. The
// square itself may be empty.
bool attacked(const Position& p, int square, char by) {
    for (const auto& [from, piece] : p.pieces) {
        if (piece[1] != by) continue;
        const int df = file(square) - file(from), dr = rank(square) - rank(from);
        const int adf = std::abs(df), adr = std::abs(dr);
        switch (piece[0]) {
        case 'S':
            if ((adf == 1 && adr == 2) || (adf == 2 && adr == 1)) return true;
            break;
        case 'K':
            if (std::max(adf, adr) == 1) return true;
            break;
        case 'B':
            // The distance runs from the pawn to the square, so a white pawn strikes one rank up
            // and a black one down, sideways by one file in both cases. The square straight ahead
            // is not attacked.
            if (adf == 1 && dr == (by == 'W' ? 1 : -1)) return true;
            break;
        default: {
            // A line needs exactly one of the distances to be zero, so a piece does not attack the
            // square it stands on.
            const bool line = (df == 0) != (dr == 0), diagonal = adf == adr && adf > 0;
            // Bishops are ruled out on lines and rooks on diagonals, while the queen passes both
            // tests.
            if (!((line && piece[0] != 'L') || (diagonal && piece[0] != 'T'))) break;
            const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
            int f = file(from) + sf, r = rank(from) + sr;
            bool clear = true;
            // Walks from the piece towards the target without testing either end. The alignment
            // checked above guarantees that the walk meets the target. A rook on a1 striking a4
            // looks at squares 8 and 16 and stops at 24.
            for (; f * 1 + r * 8 != square; f += sf, r += sr)
                clear = clear && !p.pieces.count(r * 8 + f);
            if (clear) return true;
        }
        }
    }
    return false;
}

int kingOf(const Position& p, char side) {
    for (const auto& [square, piece] : p.pieces)
        if (piece == std::string("K") + side) return square;
    return -1;
}

// Plays a move on a copy and leaves the given position alone, so legalMoves() can try candidates
// freely. Legality is not tested here. The from square must hold a piece, otherwise at() throws.
Position play(const Position& p, const Move& m) {
    Position q = p;
    std::string piece = q.pieces.at(m.from);
    q.pieces.erase(m.from);
    // The pawn taken in passing stands on the mover's rank and the target's file, not on the
    // target. For e5xd6 that is 4 * 8 + 3 = 35, d5.
    if (piece[0] == 'B' && m.to == p.enPassant) q.pieces.erase(rank(m.from) * 8 + file(m.to));
    if (m.castle) {
        const int row = rank(m.from) * 8;
        const bool shortSide = file(m.to) == 6;
        // The rook goes from the h file to the f file on the short side and from the a file to the
        // d file on the long side: for white short, from 7 to 5.
        q.pieces[row + (shortSide ? 5 : 3)] = q.pieces.at(row + (shortSide ? 7 : 0));
        q.pieces.erase(row + (shortSide ? 7 : 0));
    }
    if (m.promotion) piece[0] = m.promotion;
    // Assigning to the target square replaces a captured piece, so an ordinary capture needs no
    // removal of its own.
    q.pieces[m.to] = piece;
    // A difference of 16 is two ranks. From e2 (12) to e4 (28) the middle is 20, e3. Any other
    // move resets the square, which limits the chance to the very next half-move.
    q.enPassant = piece[0] == 'B' && std::abs(m.to - m.from) == 16 ? (m.to + m.from) / 2 : -1;
    const auto drop = [&q](char flag) {
        q.castling.erase(std::remove(q.castling.begin(), q.castling.end(), flag), q.castling.end());
    };
    if (piece[0] == 'K')
        for (char flag : p.side == 'W' ? "KQ" : "kq")
            drop(flag);
    const std::pair<int, char> corners[] = {{7, 'K'}, {0, 'Q'}, {63, 'k'}, {56, 'q'}};
    // The target counts as well as the origin: a rook captured on its corner ends that castling
    // right just as a rook leaving it does. Removing a flag that is already gone changes nothing.
    for (const auto& [corner, flag] : corners)
        if (m.from == corner || m.to == corner) drop(flag);
    q.side = other(p.side);
    return q;
}

// Collects moves by how the pieces go, then keeps those that do not leave the own king attacked.
// An empty result means mate or stalemate, and the caller tells them apart with attacked().
std::vector<Move> legalMoves(const Position& p) {
    std::vector<Move> moves;
    const char side = p.side;
    const auto add = [&](int from, int f, int r, bool pawnRankEnd) {
        const Move base{from, r * 8 + f};
        // A pawn reaching the last rank yields four separate moves, one for each piece it may
        // become, and none without promotion.
        if (pawnRankEnd)
            for (char promotion : {'D', 'T', 'L', 'S'})
                moves.push_back({from, r * 8 + f, promotion});
        else
            moves.push_back(base);
    };
    const auto ownAt = [&](int f, int r) {
        auto it = p.pieces.find(r * 8 + f);
        return it != p.pieces.end() && it->second[1] == side;
    };
    for (const auto& [from, piece] : p.pieces) {
        if (piece[1] != side) continue;
        const int f = file(from), r = rank(from);
        if (piece[0] == 'B') {
            const int dir = side == 'W' ? 1 : -1, last = side == 'W' ? 7 : 0;
            if (onBoard(f, r + dir) && !p.pieces.count((r + dir) * 8 + f)) {
                add(from, f, r + dir, r + dir == last);
                // The double step is nested in the single one because both squares must be empty.
                // From the pawn's starting rank it cannot leave the board.
                if (r == (side == 'W' ? 1 : 6) && !p.pieces.count((r + 2 * dir) * 8 + f))
                    add(from, f, r + 2 * dir, false);
            }
            for (int df : {-1, 1}) {
                const int t = (r + dir) * 8 + f + df;
                // Without this test a pawn on the a file would wrap round to the h file of another
                // rank. It also keeps the value -1, meaning no en passant, from matching a target.
                if (!onBoard(f + df, r + dir)) continue;
                auto it = p.pieces.find(t);
                if ((it != p.pieces.end() && it->second[1] != side) || t == p.enPassant)
                    add(from, f + df, r + dir, r + dir == last);
            }
            continue;
        }
        std::vector<std::pair<int, int>> steps;
        const bool slides = piece[0] == 'T' || piece[0] == 'L' || piece[0] == 'D';
        if (piece[0] == 'S') steps = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
        if (piece[0] == 'T' || piece[0] == 'D' || piece[0] == 'K')
            steps.insert(steps.end(), {{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
        if (piece[0] == 'L' || piece[0] == 'D' || piece[0] == 'K')
            steps.insert(steps.end(), {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}});
        // Knights have their own eight steps. The king gets the line and diagonal steps, as the
        // queen does, but is held to a single one by the loop below.
        for (const auto& [df, dr] : steps) {
            // The walk ends before a piece of the own side and on a piece of the other, whose
            // square is still added as a capture. Pieces that do not slide stop after k = 1.
            for (int k = 1; onBoard(f + k * df, r + k * dr) && !ownAt(f + k * df, r + k * dr); ++k) {
                add(from, f + k * df, r + k * dr, false);
                if (!slides || p.pieces.count((r + k * dr) * 8 + f + k * df)) break;
            }
        }
        // Castling out of check is ruled out here, before either side is looked at.
        if (piece[0] == 'K' && from == (side == 'W' ? 4 : 60) && !attacked(p, from, other(side))) {
            const std::string flags = side == 'W' ? "KQ" : "kq";
            // The king stands on file 4, so from - 4 + s is the square of file s on his own rank.
            const auto empty = [&](int s) { return !p.pieces.count(from - 4 + s); };
            const auto safe = [&](int s) { return !attacked(p, from - 4 + s, other(side)); };
            // On the short side the f and g files must be both empty and not attacked.
            if (p.castling.find(flags[0]) != std::string::npos && empty(5) && empty(6) && safe(5) && safe(6))
                moves.push_back({from, from + 2, 0, true});
            // On the long side b, c and d must be empty, but just d is tested for attack here. The
            // king's target c is covered by the filter below, and an attack on b does not forbid
            // castling.
            if (p.castling.find(flags[1]) != std::string::npos && empty(1) && empty(2) && empty(3) && safe(3))
                moves.push_back({from, from - 2, 0, true});
        }
    }
    std::vector<Move> legal;
    for (const Move& m : moves) {
        const Position q = play(p, m);
        // One test covers pinned pieces, a check left unanswered and a king stepping onto an
        // attacked square.
        if (!attacked(q, kingOf(q, side), other(side))) legal.push_back(m);
    }
    return legal;
}

std::string squareName(int s) {
    return std::string(1, char('a' + file(s))) + char('1' + rank(s));
}

// The half-move in the demo's notation, with "+" for check and "++" for mate.
std::string notation(const Position& p, const Move& m) {
    const Position q = play(p, m);
    std::string text;
    if (m.castle) {
        text = file(m.to) == 6 ? "0-0" : "0-0-0";
    } else {
        const char piece = p.pieces.at(m.from)[0];
        // In passing, the target square is empty, so this capture has to be recognised by the en
        // passant square.
        const bool capture = p.pieces.count(m.to) || (piece == 'B' && m.to == p.enPassant);
        text = (piece == 'B' ? "" : std::string(1, piece)) + squareName(m.from) + (capture ? "x" : "-") +
               squareName(m.to);
        if (m.promotion) text += m.promotion;
    }
    // After the move q.side is the opponent, whose king is tested for attack. Check with no legal
    // reply is written as mate. A stalemate gets no mark, since the king is not attacked.
    if (attacked(q, kingOf(q, q.side), p.side)) text += legalMoves(q).empty() ? "++" : "+";
    return text;
}

// On a fault the final position stays at its empty default. It is filled in just when the whole
// text has been played.
struct Checked {
    std::optional<std::string> fault;
    Position final;
    int lastMove = 0;
};

// Plays every half-move of the demo lines; each must be legal and written with
// exactly the marks it deserves.
Checked checkGame(Position p, const std::string& text) {
    Checked result;
    for (const std::string& line : chess::splitLines(text)) {
        // Lines that do not begin with a digit or have no dot, such as titles, are passed over
        // without a fault.
        const auto dot = line.find('.');
        if (dot == std::string::npos || dot == 0 || !std::isdigit(static_cast<unsigned char>(line[0])))
            continue;
        result.lastMove = std::stoi(line.substr(0, dot));
        std::istringstream halves(line.substr(dot + 1));
        std::string half;
        while (halves >> half) {
            std::optional<std::string> found;
            // The text is not parsed. Each legal move is written out and compared, so a missing or
            // surplus mark finds no match, just like an illegal move: Dd8-h4+ is not found if the
            // queen gives mate there.
            for (const Move& m : legalMoves(p))
                if (notation(p, m) == half) {
                    p = play(p, m);
                    found = half;
                    break;
                }
            if (!found) {
                result.fault = "move " + std::to_string(result.lastMove) + ": " + half + " is no legal move";
                return result;
            }
        }
    }
    result.final = p;
    return result;
}

// The board counts files and ranks from 1, the checker from 0. Just the first two characters of a
// cell, piece and side, are taken over. Castling rights come from the caller, and no en passant
// chance is assumed.
Position fromBoard(const chess::ChessBoard& board, char side, std::string castling) {
    Position p;
    p.side = side;
    p.castling = castling;
    for (int s = 0; s < 64; ++s) {
        const chess::Square square{file(s) + 1, rank(s) + 1};
        if (!board.isEmpty(square)) p.pieces[s] = board.cell(square).substr(0, 2);
    }
    return p;
}

chess::ChessBoard replayed(const chess::ChessBoard& start, const std::string& text) {
    chess::ChessGame game;
    game.setStrictReplay(true);
    game.setUpReplay(start, chess::splitLines(text));
    // Each round plays white's half-move and, if one is waiting, black's. The limit of 100 rounds
    // keeps a replay that never ends from hanging the test.
    for (int presses = 0; !game.gameOver() && presses < 100; ++presses) {
        EXPECT_FALSE(game.replayNextMove().refused);
        if (game.blackPending()) {
            EXPECT_FALSE(game.replayBlackMove().refused);
        }
    }
    return game.board();
}

TEST(ChessDemos, TheGameIsLegalAndEndsWithMateInMove23) {
    chess::ChessBoard start;
    start.setInitialPosition();
    const Checked checked = checkGame(fromBoard(start, 'W', "KQkq"), chess::demoGame(1));
    ASSERT_FALSE(checked.fault) << *checked.fault;
    EXPECT_EQ(checked.lastMove, 23);
    EXPECT_TRUE(legalMoves(checked.final).empty());
    EXPECT_TRUE(attacked(checked.final, kingOf(checked.final, 'S'), 'W')) << "mate, not stalemate";
    EXPECT_EQ(chess::splitLines(chess::demoGame(1)).size(), 3u + 23u) << "three title lines";
    // Just the pieces are compared, so the side and the empty castling rights passed here have no
    // influence.
    EXPECT_EQ(fromBoard(replayed(start, chess::demoGame(1)), 'S', "").pieces, checked.final.pieces);
}

TEST(ChessDemos, TheProblemIsSolvedInFiveMovesEndingSg4h6Mate) {
    // The problem starts from its own figure section instead of the initial position, and without
    // castling rights.
    const chess::FigureListResult figures = chess::readFigureSection(chess::demoProblemFigures(), "#02");
    ASSERT_EQ(figures.kind, chess::FigureListResult::Kind::Pieces);
    const Checked checked = checkGame(fromBoard(figures.board, 'W', ""), chess::demoGame(2));
    ASSERT_FALSE(checked.fault) << *checked.fault;
    EXPECT_EQ(checked.lastMove, 5);
    EXPECT_EQ(chess::splitLines(chess::demoGame(2)).back(), "5.  Sg4-h6++");
    EXPECT_TRUE(legalMoves(checked.final).empty());
    EXPECT_TRUE(attacked(checked.final, kingOf(checked.final, 'S'), 'W'));
    EXPECT_EQ(chess::splitLines(chess::demoGame(2))[0], "Schachproblem: ");
    EXPECT_EQ(chess::splitLines(chess::demoGame(2))[1], "Weiß ist am Zug und gewinnt");
    EXPECT_EQ(fromBoard(replayed(figures.board, chess::demoGame(2)), 'S', "").pieces, checked.final.pieces);
}

// The checker itself must tell an illegal move and a mate from their look-alikes.
TEST(ChessDemos, TheCheckerRefusesWhatChessRefuses) {
    chess::ChessBoard start;
    start.setInitialPosition();
    const Position initial = fromBoard(start, 'W', "KQkq");
    EXPECT_FALSE(checkGame(initial, "1. f2-f3 e7-e5\n2. g2-g4 Dd8-h4++\n").fault) << "fool's mate";
    // The same moves as above, but the last mark is one plus short.
    EXPECT_TRUE(checkGame(initial, "1. f2-f3 e7-e5\n2. g2-g4 Dd8-h4+\n").fault) << "mate written as check";
    EXPECT_TRUE(checkGame(initial, "1. e2-e4 e7-e5\n2. Ke1-e2 Dd8-h4\n3. Ke2-f3 Dh4-f4\n").fault)
        << "a king may not move into check";
    const char* opening = "1. e2-e4 e7-e5\n2. Sg1-f3 Sg8-h6\n3. Lf1-c4 Sh6-g4\n";
    // With the knight still on g4 neither f1 nor g1 is attacked, so castling is legal. The next
    // case differs in black's fourth half-move alone, which isolates the reason for the refusal.
    EXPECT_FALSE(checkGame(initial, std::string(opening) + "4. d2-d3 a7-a6\n5. 0-0\n").fault);
    EXPECT_TRUE(checkGame(initial, std::string(opening) + "4. d2-d3 Sg4xh2\n5. 0-0\n").fault)
        << "no castling across f1 while the knight on h2 guards it";
    const Checked passing = checkGame(initial, "1. e2-e4 a7-a6\n2. e4-e5 d7-d5\n3. e5xd6\n");
    EXPECT_FALSE(passing.fault);
    EXPECT_FALSE(passing.final.pieces.count(4 * 8 + 3)) << "the pawn taken in passing is gone";
}

} // namespace
