/*
 * Runs one chess game in two ways that share the board, the rules state, the move list and the
 * last target square. While recording, boardClick passes a click to pick, which lifts a piece, or
 * to putDown, which judges the target, moves the piece, rewrites the current line and hands over
 * the turn; takeBack restores the snapshot taken before the lift. In replay, replayNextMove finds
 * and marks the line of the next number and playMove carries out its half-moves, Black's waiting
 * in m_pendingBlack for a later call. startRecording and setUpReplay both reset the whole object
 * first.
 */
#include "chess/chessgame.h"

#include <algorithm>
#include <cctype>

namespace chess {

namespace {

std::string upperTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text gives an empty string, which putDown does not accept as an answer and asks again.
    if (first == std::string::npos) return {};
    std::string result = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::vector<Square> differingSquares(const ChessBoard& a, const ChessBoard& b) {
    std::vector<Square> squares;
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 8; ++column)
            if (a.cell({column, row}) != b.cell({column, row})) squares.push_back({column, row});
    return squares;
}

const char* sideWord(Side side) {
    return side == Side::White ? "Weiß" : "Schwarz";
}

} // namespace

ChessGame::ChessGame() {
    m_board.setInitialPosition();
}

Side ChessGame::sideToMove() const {
    if (m_replaying) return m_pendingBlack ? Side::Black : Side::White;
    return m_phase == Phase::WhitePicks || m_phase == Phase::WhiteTargets ? Side::White : Side::Black;
}

std::string ChessGame::fieldTableText(Square square) const {
    std::string text = m_board.cell(square).substr(0, 2);
    if (m_lastTarget == square) text += "*";
    return text;
}

// --- Recording ---------------------------------------------------------------

void ChessGame::startRecording() {
    *this = ChessGame();
    // The blank line takes index 0, so the line of move 1 gets index 1.
    m_moveList = {""};
}

Outcome ChessGame::clickAt(int x, int y, const PromotionAsk& ask) {
    const BoardClick click = clickedSquare(x, y);
    if (click.kind != BoardClick::Kind::OnSquare) return boardClick(std::nullopt, ask);
    return boardClick(click.square, ask);
}

Outcome ChessGame::boardClick(std::optional<Square> square, const PromotionAsk& ask) {
    if (m_moveNumber == 0) m_phase = Phase::WhitePicks;
    // A new line is opened at White's first try at a move. After a refused pick or a take-back the
    // number and line already exist, so the flags keep move 3 from becoming move 4. Opening a line
    // also drops m_undo, so Black's last half-move can be taken back only until White's next
    // click.
    if (m_phase == Phase::WhitePicks && !m_noNewLine && !m_invalidPick) {
        m_undo.reset();
        ++m_moveNumber;
        m_whiteText = std::to_string(m_moveNumber) + ". ";
        m_blackText.clear();
        m_moveList.push_back(m_whiteText);
        m_moveLineIndex = static_cast<int>(m_moveList.size()) - 1;
    }
    m_noNewLine = false;
    m_invalidPick = false;
    if (m_phase == Phase::WhitePicks || m_phase == Phase::BlackPicks) {
        if (!square) {
            m_invalidPick = true;
            return {{"Ungültiger Zug (FF)"}, {}, true};
        }
        return pick(*square);
    }
    return putDown(square, ask);
}

Outcome ChessGame::pick(Square square) {
    const Side side = m_phase == Phase::WhitePicks ? Side::White : Side::Black;
    if (m_board.owner(square) != side) {
        m_invalidPick = true;
        return {{"Ungültiger Zug (FF)"}, {}, true};
    }
    // The snapshot is taken while the piece still stands on its square, so take-back and noteMove
    // both get the position before the half-move.
    m_pickSnapshot = {m_board, m_rules, side, m_lastTarget};
    m_undo.reset();
    m_liftedFrom = square;
    m_liftedCell = m_board.cell(square);
    m_board.setCell(square, " ");
    (side == Side::White ? m_whiteText : m_blackText) = std::string(1, m_liftedCell[0]) + square.name();
    m_phase = side == Side::White ? Phase::WhiteTargets : Phase::BlackTargets;
    return {{}, {square}, false};
}

// Puts the lifted piece back and lets the same side pick again. For White the line and its number
// go too, because the next click opens them afresh: refused in move 3, the number drops to 2 and
// boardClick raises it to 3 again. Black's half-move shares White's line, so that line stays.
Outcome ChessGame::refuseTarget(const std::string& message) {
    m_board.setCell(m_liftedFrom, m_liftedCell);
    if (m_phase == Phase::WhiteTargets) {
        m_phase = Phase::WhitePicks;
        m_moveNumber -= 1;
        if (m_moveLineIndex >= 0 && m_moveLineIndex < static_cast<int>(m_moveList.size()))
            m_moveList.erase(m_moveList.begin() + m_moveLineIndex);
    } else {
        m_phase = Phase::BlackPicks;
    }
    return {{message}, {m_liftedFrom}, true};
}

Outcome ChessGame::putDown(std::optional<Square> square, const PromotionAsk& ask) {
    if (!square || *square == m_liftedFrom) return refuseTarget("Ungültiger Zug (FF)");
    const Side side = m_phase == Phase::WhiteTargets ? Side::White : Side::Black;
    const Square from = m_liftedFrom;
    const Square to = *square;
    const Verdict verdict = judgeMove(m_board, m_rules, m_liftedCell, from, to);
    m_lastLabel = verdict.label;
    if (!verdict.legal) return refuseTarget("Ungültiger Zug " + verdict.label);

    Outcome outcome;
    const ChessBoard before = m_pickSnapshot.board;
    // This must be read before place overwrites the target; en passant sets it later, as its
    // target square is empty.
    bool capture = !m_board.isEmpty(to);
    if (m_board.piece(to) == 'K') outcome.messages.push_back("Achtung: König geschlagen !");
    std::string figure = m_liftedCell.substr(0, 2);
    char promotion = 0;
    if (figure[0] == 'B' && ((side == Side::White && from.row == 7 && to.row == 8) ||
                             (side == Side::Black && from.row == 2 && to.row == 1))) {
        std::string answer;
        // Without an ask function the pawn becomes D; with one, the question repeats until one of
        // the four letters comes back.
        do
            answer = ask ? upperTrimmed(ask()) : "D";
        while (answer != "D" && answer != "T" && answer != "L" && answer != "S");
        promotion = answer[0];
        figure[0] = promotion;
    }
    m_board.place(to, figure);
    outcome.changed = {to};
    if (verdict.enPassant) {
        // The taken pawn stands in the target's column and the mover's row: for e5 to d6 it is on
        // d5.
        const Square passed{to.column, from.row};
        m_board.setCell(passed, " ");
        outcome.changed.push_back(passed);
        capture = true;
    }
    noteMove(m_rules, before, m_liftedCell, from, to, verdict);
    // The king has already been placed like any other piece, so just the rook is left to move; its
    // cell is read before it is emptied.
    if (verdict.castling != Castling::None) {
        const RookJump rook = castlingRook(side, verdict.castling);
        m_board.place(rook.to, m_board.cell(rook.from).substr(0, 2));
        m_board.setCell(rook.from, " ");
        outcome.changed.push_back(rook.from);
        outcome.changed.push_back(rook.to);
        outcome.messages.push_back(std::string("Rochade in ") + (side == Side::White ? "WEISS" : "SCHWARZ") +
                                   " durchgeführt (" +
                                   std::to_string(m_rules.castlings[RuleState::index(side)]) + ")");
    }
    // The letter comes from m_liftedCell, so a promoted pawn is still passed as B, with its new
    // piece given separately.
    const std::string text =
        halfMoveText(m_liftedCell[0], from, to, capture, promotion, verdict.enPassant, verdict.castling);
    if (side == Side::White) {
        m_whiteText = text;
        setMoveLine(moveLineText(m_moveNumber, m_whiteText));
        m_phase = Phase::BlackPicks;
    } else {
        m_blackText = text;
        setMoveLine(moveLineText(m_moveNumber, m_whiteText, m_blackText));
        m_phase = Phase::WhitePicks;
    }
    m_lastTarget = to;
    m_undo = m_pickSnapshot;
    return outcome;
}

void ChessGame::setMoveLine(const std::string& text) {
    if (m_moveLineIndex < 0 || m_moveLineIndex >= static_cast<int>(m_moveList.size())) {
        m_moveList.push_back(text);
        m_moveLineIndex = static_cast<int>(m_moveList.size()) - 1;
    } else {
        m_moveList[m_moveLineIndex] = text;
    }
}

bool ChessGame::canTakeBack() const {
    return m_undo.has_value() && (m_phase == Phase::WhitePicks || m_phase == Phase::BlackPicks);
}

Outcome ChessGame::takeBack() {
    if (!canTakeBack()) return {};
    const Snapshot undo = *m_undo;
    m_undo.reset();
    // The squares are compared before m_board is replaced; castling gives four of them, en passant
    // three.
    Outcome outcome{{"Korrektur des letzten Schachzugs!"}, differingSquares(m_board, undo.board), false};
    m_board = undo.board;
    m_rules = undo.rules;
    m_lastTarget = undo.lastTarget;
    // The line reads again as it did before the half-move; the repeated move rewrites it.
    if (undo.mover == Side::White) {
        m_whiteText = std::to_string(m_moveNumber) + ". ";
        setMoveLine(m_whiteText);
        m_phase = Phase::WhitePicks;
    } else {
        m_blackText.clear();
        setMoveLine(moveLineText(m_moveNumber, m_whiteText));
        m_phase = Phase::BlackPicks;
    }
    // m_moveNumber was not lowered, so White's next pick must reuse this line instead of opening
    // another.
    m_noNewLine = true;
    return outcome;
}

// --- Replay ------------------------------------------------------------------

void ChessGame::setUpReplay(const ChessBoard& start, const std::vector<std::string>& moveText) {
    // The reset below would clear the strict setting, so it is carried over.
    const bool strict = m_strict;
    *this = ChessGame();
    m_strict = strict;
    m_replaying = true;
    m_board = start;
    m_moveList = moveText;
    for (const char* line : {"", "X-Figuren weiß:", "", "", "X-Figuren schwarz:", ""})
        m_moveList.emplace_back(line);
}

// Scans from the end, so the block appended by setUpReplay is filled even if the loaded text holds
// the same headings. The lists cross over: pieces taken by White are black and go under the black
// heading. The white heading stands above the black one, so reaching it ends the search.
void ChessGame::writeCaptureArea() {
    for (std::size_t i = m_moveList.size(); i-- > 1;) {
        if (m_moveList[i - 1] == "X-Figuren schwarz:")
            m_moveList[i] = m_captured[RuleState::index(Side::White)];
        if (m_moveList[i - 1] == "X-Figuren weiß:") {
            m_moveList[i] = m_captured[RuleState::index(Side::Black)];
            return;
        }
    }
}

Outcome ChessGame::replayNextMove() {
    if (m_pendingBlack) return replayBlackMove();
    if (m_gameOver) return {{"Schachspiel beendet !"}, {}, false};
    m_moveNumber += 1;
    // The dot belongs to the prefix: "1." does not match a line starting with "11.".
    const std::string prefix = std::to_string(m_moveNumber) + ".";
    std::size_t lineIndex = 0;
    std::size_t at = std::string::npos;
    for (; lineIndex < m_moveList.size(); ++lineIndex) {
        const std::string& line = m_moveList[lineIndex];
        // A game saved after a replay keeps the ">" marks of its played lines.
        at = line.find_first_not_of(" \t>");
        if (at != std::string::npos && line.compare(at, prefix.size(), prefix) == 0) break;
    }
    if (lineIndex == m_moveList.size()) {
        // No line for this move: the list ended after a line with both half-moves.
        m_gameOver = true;
        return {{"Spiel-Ende von Weiß !"}, {}, false};
    }
    // Copied before the mark goes in, so splitMoveLine reads the line without ">".
    const std::string text = m_moveList[lineIndex].substr(at);
    // A char, not a string: g++ 12 at -O3 warns falsely (-Wrestrict).
    m_moveList[lineIndex].insert(at, 1, '>');
    m_markedLine = static_cast<int>(lineIndex);

    const MoveLine line = splitMoveLine(text);
    if (line.kind == MoveLine::Kind::Invalid) return {{"Ungültiger Zug !"}, {}, true};
    if (line.kind == MoveLine::Kind::End) {
        m_gameOver = true;
        return {{"Spiel-Ende von Weiß !"}, {}, false};
    }
    m_moveNumber = line.number;
    Outcome outcome;
    // With "..." there is no white half-move to play, and the line goes straight on to Black.
    if (line.white != "...") outcome = playMove(line.white, line.whitePromotion, Side::White);
    // A checked replay ends at the refused half-move: no later message may hide it.
    if (m_strict && outcome.refused) return outcome;
    // Black's half-move is kept for replayBlackMove or the next replayNextMove; a line without one
    // ends the game.
    if (!line.black.empty()) {
        m_pendingBlack = line;
    } else {
        outcome.messages.push_back("Spiel-Ende von Schwarz !");
        m_gameOver = true;
    }
    return outcome;
}

Outcome ChessGame::replayBlackMove() {
    if (!m_pendingBlack) return {};
    const MoveLine line = *m_pendingBlack;
    // Cleared before playing, so a refused half-move is not tried again.
    m_pendingBlack.reset();
    return playMove(line.black, line.blackPromotion, Side::Black);
}

Outcome ChessGame::playMove(const std::string& text, char promotion, Side side) {
    const HalfMoveResult read = readHalfMove(text, side);
    if (!read.move) return {{read.message}, {}, true};
    const HalfMove& move = *read.move;
    const char colour = sideLetter(side);
    const int own = RuleState::index(side);
    const auto refuse = [](const std::string& message) { return Outcome{{message}, {}, true}; };
    // Gives a refusal if the square does not hold a piece of the moving side, and nothing if it
    // does. It applies with strict replay on or off.
    const auto ownPiece = [&](Square square) -> std::optional<Outcome> {
        if (m_board.owner(square) != side)
            return refuse(std::string("Kein Stein von ") + sideWord(side) + " auf " + square.name() + " !");
        return std::nullopt;
    };

    if (move.castling != Castling::None) {
        const Square kingFrom{5, side == Side::White ? 1 : 8};
        const Square kingTo{move.castling == Castling::Short ? 7 : 3, kingFrom.row};
        const RookJump rook = castlingRook(side, move.castling);
        if (auto refused = ownPiece(kingFrom)) return *refused;
        if (auto refused = ownPiece(rook.from)) return *refused;
        const std::string king = m_board.cell(kingFrom);
        // The verdict is needed in both modes because noteMove takes it, but just strict replay
        // refuses on it. noteMove runs before the board changes, as it is given the position
        // before the move.
        const Verdict verdict = judgeMove(m_board, m_rules, king, kingFrom, kingTo);
        if (m_strict && verdict.castling == Castling::None) return refuse("Ungültiger Zug " + verdict.label);
        noteMove(m_rules, m_board, king, kingFrom, kingTo, verdict);
        m_board.place(kingTo, king.substr(0, 2));
        m_board.setCell(kingFrom, " ");
        m_board.place(rook.to, m_board.cell(rook.from).substr(0, 2));
        m_board.setCell(rook.from, " ");
        m_lastMovedPiece[own] = 'K';
        m_lastTarget = kingTo;
        return {{}, {kingFrom, kingTo, rook.from, rook.to}, false};
    }

    if (auto refused = ownPiece(move.from)) return *refused;
    const std::string cell = m_board.cell(move.from);
    Verdict verdict;
    // Without strict replay the piece on the square moves whatever letter the text names, and
    // noteMove gets a default Verdict.
    if (m_strict) {
        if (cell[0] != move.piece)
            return refuse(std::string("Auf ") + move.from.name() + " steht kein " + move.piece + " von " +
                          sideWord(side) + " !");
        verdict = judgeMove(m_board, m_rules, cell, move.from, move.to);
        if (!verdict.legal) return refuse("Ungültiger Zug " + verdict.label);
    }
    Outcome outcome;
    const ChessBoard before = m_board;
    std::string& captured = m_captured[own];
    if (!m_board.isEmpty(move.to)) {
        captured += std::string(1, m_board.piece(move.to)) + ",";
    } else if (move.capture && cell[0] == 'B' && m_lastMovedPiece[RuleState::index(opponent(side))] == 'B') {
        // A pawn capturing onto an empty square right after a pawn move: en passant.
        const Square passed{move.to.column, move.from.row};
        // For Black from d4 to e3 the passed square is e4, which must hold a white pawn; otherwise
        // the move goes on without a capture.
        if (m_board.piece(passed) == 'B' && m_board.owner(passed) == opponent(side)) {
            outcome.messages.push_back(std::string(side == Side::White ? "WEISS" : "SCHWARZ") +
                                       " schlägt EN PASSANT: B x B");
            m_board.setCell(passed, " ");
            outcome.changed.push_back(passed);
            captured += "B,";
        }
    }
    std::string figure = cell.substr(0, 2);
    if (promotion) figure = std::string(1, promotion) + colour;
    m_board.place(move.to, figure);
    m_board.setCell(move.from, " ");
    outcome.changed.push_back(move.from);
    outcome.changed.push_back(move.to);
    noteMove(m_rules, before, cell, move.from, move.to, verdict);
    // The letter is the one before promotion, so a promoting pawn still counts as a pawn move when
    // the other side's next half-move is tested for en passant.
    m_lastMovedPiece[own] = cell[0];
    m_lastTarget = move.to;
    writeCaptureArea();
    return outcome;
}

} // namespace chess
