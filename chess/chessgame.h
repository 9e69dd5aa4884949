#pragma once
// One chess game of the viewer: the board, the move list and the game state.
// Recording: clicks on squares lift and put down pieces under the viewer's
// rules, the moves are written to the move list, and the last half-move can be
// taken back. Replay: the move list is played line by line. Every step returns
// an Outcome with the messages to show and the squares to repaint; the window
// shows the messages and paints board.pictureName(square) for each square.

#include "chess/chessboard.h"
#include "chess/notation.h"
#include "chess/rules.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chess {

struct Outcome {
    std::vector<std::string> messages; // in the order they are shown
    std::vector<Square> changed;       // squares to repaint
    bool refused = false;              // the click, move or line was refused
};

// Asked until it answers one of D, T, L, S (trimmed, upper-cased): the input box
// "Eingabe" / "Bauernumwandlung in D,T,L,S" with default "D" (which Esc answers).
using PromotionAsk = std::function<std::string()>;

class ChessGame {
public:
    enum class Phase { WhitePicks, WhiteTargets, BlackPicks, BlackTargets };

    ChessGame();

    const ChessBoard& board() const { return m_board; }
    const RuleState& rules() const { return m_rules; }
    // The move list as the window shows it (the text of the move list control).
    const std::vector<std::string>& moveList() const { return m_moveList; }
    Side sideToMove() const;
    const char* sideToMoveName() const { return sideName(sideToMove()); }
    Phase phase() const { return m_phase; }
    int moveNumber() const { return m_moveNumber; }
    const std::string& lastCheckLabel() const { return m_lastLabel; }
    std::optional<Square> lastTarget() const { return m_lastTarget; }
    // A cell of the field table: the first two letters of the cell, "*" after the last target.
    std::string fieldTableText(Square square) const;

    // --- Recording -------------------------------------------------------
    // A new game from the initial position; the move list is one blank line.
    void startRecording();
    // A left click on the page picture at (x, y).
    Outcome clickAt(int x, int y, const PromotionAsk& ask = {});
    // A click on a square; nothing is a click off the board.
    Outcome boardClick(std::optional<Square> square, const PromotionAsk& ask = {});
    // A legal half-move was made and not taken back yet, and no piece is lifted.
    bool canTakeBack() const;
    Outcome takeBack();

    // --- Replay ----------------------------------------------------------
    // Sets up a game to replay: the start position and the move text (lines as
    // loaded); the capture area is appended to the move list.
    void setUpReplay(const ChessBoard& start, const std::vector<std::string>& moveText);
    // Also refuse half-moves that the viewer's rules refuse, that start on an
    // empty square or with a piece of the other side (for checking move files).
    void setStrictReplay(bool strict) { m_strict = strict; }
    bool gameOver() const { return m_gameOver; }
    // [Z]: plays the white half-move of the next line. When blackPending() is true
    // afterwards, the window waits the delay, shows "Weiter mit Schwarz" and calls
    // replayBlackMove().
    Outcome replayNextMove();
    bool blackPending() const { return m_pendingBlack.has_value(); }
    Outcome replayBlackMove();
    // The line of the move list last marked as played (to scroll into view), or -1.
    int markedLine() const { return m_markedLine; }
    // Letters of the pieces taken by White and by Black, each followed by ",".
    const std::string& capturedBy(Side side) const { return m_captured[RuleState::index(side)]; }

private:
    struct Snapshot {
        ChessBoard board;
        RuleState rules;
        Side mover = Side::White;
        std::optional<Square> lastTarget;
    };

    Outcome pick(Square square);
    Outcome putDown(std::optional<Square> square, const PromotionAsk& ask);
    Outcome refuseTarget(const std::string& message);
    void setMoveLine(const std::string& text);
    Outcome playMove(const std::string& text, char promotion, Side side);
    void writeCaptureArea();

    ChessBoard m_board;
    RuleState m_rules;
    std::vector<std::string> m_moveList;
    Phase m_phase = Phase::WhitePicks;
    int m_moveNumber = 0;
    int m_moveLineIndex = -1;
    std::string m_whiteText;
    std::string m_blackText;
    Square m_liftedFrom;
    std::string m_liftedCell;
    std::string m_lastLabel;
    std::optional<Square> m_lastTarget;
    bool m_noNewLine = false;
    bool m_invalidPick = false;
    Snapshot m_pickSnapshot;
    std::optional<Snapshot> m_undo;

    bool m_replaying = false;
    bool m_strict = false;
    bool m_gameOver = false;
    int m_markedLine = -1;
    std::optional<MoveLine> m_pendingBlack;
    std::array<std::string, 2> m_captured;
    std::array<char, 2> m_lastMovedPiece{};
};

} // namespace chess
