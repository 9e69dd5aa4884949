// The replay of move lists: the demo games to their ends with their messages,
// the capture area, the position messages, and a recorded game replayed to
// the board the recording left.

#include "chess/chessgame.h"
#include "chess/demogames.h"
#include "chess/figurelist.h"

#include <gtest/gtest.h>

namespace {

using chess::ChessGame;
using chess::Square;

// The result of squareFromName is dereferenced without a test, so pass only names of real squares,
// "a1" to "h8".
Square at(const char* name) {
    return *chess::squareFromName(name);
}

chess::ChessBoard initial() {
    chess::ChessBoard board;
    board.setInitialPosition();
    return board;
}

// [Z] until the game is over; every message in order, "Weiter mit Schwarz" included.
std::vector<std::string> replayAll(ChessGame& game) {
    std::vector<std::string> messages;
    // The limit of 200 presses keeps a game that never reports its end from hanging the test; the
    // checks on the last message then fail instead.
    for (int presses = 0; !game.gameOver() && presses < 200; ++presses) {
        chess::Outcome outcome = game.replayNextMove();
        messages.insert(messages.end(), outcome.messages.begin(), outcome.messages.end());
        // Black's half is asked for only while it is pending. The marker is pushed here, not by
        // the game, so its count equals the number of black halves requested.
        if (game.blackPending()) {
            messages.push_back("Weiter mit Schwarz");
            outcome = game.replayBlackMove();
            messages.insert(messages.end(), outcome.messages.begin(), outcome.messages.end());
        }
    }
    return messages;
}

TEST(ChessReplay, DemoProblemToItsEnd) {
    const chess::FigureListResult figures = chess::readFigureSection(chess::demoProblemFigures(), "#02");
    ASSERT_EQ(figures.kind, chess::FigureListResult::Kind::Pieces);
    // The problem starts from its own figure list of 17 pieces, so the replay gets figures.board
    // instead of the initial position.
    EXPECT_EQ(figures.placed.size(), 17u);
    ChessGame game;
    game.setUpReplay(figures.board, chess::splitLines(chess::demoGame(2)));
    const std::vector<std::string> messages = replayAll(game);
    EXPECT_EQ(messages.back(), "Spiel-Ende von Schwarz !");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Weiter mit Schwarz"), 4);
    EXPECT_EQ(game.board().cell(at("h6")), "SWS");
    EXPECT_EQ(game.moveList()[game.markedLine()], ">5.  Sg4-h6++");
    EXPECT_EQ(game.capturedBy(chess::Side::Black), "T,T,");
    // A press after the end returns this one message and nothing else.
    EXPECT_EQ(game.replayNextMove().messages, std::vector<std::string>{"Schachspiel beendet !"});
}

TEST(ChessReplay, DemoGameToItsEndWithTheCaptureArea) {
    ChessGame game;
    game.setStrictReplay(true);
    game.setUpReplay(initial(), chess::splitLines(chess::demoGame(1)));
    const std::vector<std::string> messages = replayAll(game);
    EXPECT_EQ(messages.back(), "Spiel-Ende von Schwarz !");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Weiter mit Schwarz"), 22);
    const std::vector<std::string>& list = game.moveList();
    EXPECT_EQ(list[0], "Die Unsterbliche Partie") << "title lines stay unmarked";
    // Must stop the test when it fails: the next check forms list.end() - 6, which is undefined on
    // a shorter list.
    ASSERT_GE(list.size(), 6u);
    // The capture area closes the list. White gives up a bishop, both rooks and the queen in this
    // game, so the "weiß" heading lists the white pieces lost, in the order they fell.
    EXPECT_EQ(std::vector<std::string>(list.end() - 6, list.end()),
              (std::vector<std::string>{"", "X-Figuren weiß:", "B,L,B,T,T,D,", "",
                                        "X-Figuren schwarz:", "B,B,B,"}));
    EXPECT_EQ(game.board().cell(at("e7")), "LWS");
}

TEST(ChessReplay, PositionErrorsSkipTheHalfMove) {
    ChessGame game;
    game.setUpReplay(initial(),
                     {"1. e2-e4 e7-e5", "2. Sg9-f3 Sb8-c6", "3. Sg1-f3 Sb9-c6", "4. x9 a7-a6", "5."});
    game.replayNextMove();
    game.replayBlackMove();
    // Taken after the first full move, so the comparison below proves that the refused half
    // changed no square.
    const chess::ChessBoard before = game.board();
    chess::Outcome white = game.replayNextMove();
    EXPECT_EQ(white.messages, std::vector<std::string>{"Falsche Y-UrPosition von Weiß !"});
    EXPECT_TRUE(white.refused);
    EXPECT_EQ(game.board(), before);
    EXPECT_TRUE(game.blackPending()) << "black still plays";
    game.replayBlackMove();
    game.replayNextMove();
    EXPECT_EQ(game.replayBlackMove().messages,
              std::vector<std::string>{"Falsche Y-UrPosition von Schwarz !"});
    // In "x9" both the letter and the digit are off the board, yet only the X message is given.
    EXPECT_EQ(game.replayNextMove().messages, std::vector<std::string>{"Falsche X-UrPosition von Weiß !"});
    game.replayBlackMove();
    EXPECT_EQ(game.replayNextMove().messages, std::vector<std::string>{"Spiel-Ende von Weiß !"});
    EXPECT_TRUE(game.gameOver());
}

TEST(ChessReplay, EnPassantPromotionCastlingAndEmptySquares) {
    ChessGame game;
    game.setUpReplay(initial(), {"1. e2-e4 a7-a6", "2. e4-e5 d7-d5", "3. e5xd6 Sg8-f6", "4. d6xc7 Lc8-e6",
                                 "5. c7xb8T Dd8-d6", "6. Lf1-e2 0-0-0", "7. h3-h4"});
    std::vector<std::string> messages = replayAll(game);
    // Moves 1 and 2 contribute one "Weiter mit Schwarz" each, indexes 0 and 1, so the en passant
    // text of move 3 comes at index 2.
    EXPECT_EQ(messages[2], "WEISS schlägt EN PASSANT: B x B");
    // The pawn taken in passing stood on d5 while the capturing pawn landed on d6.
    EXPECT_TRUE(game.board().isEmpty(at("d5")));
    EXPECT_EQ(game.board().cell(at("b8")), "TWS") << "promoted to a rook";
    EXPECT_EQ(game.board().cell(at("c8")), "KSW");
    EXPECT_EQ(game.board().cell(at("d8")), "TSS");
    EXPECT_EQ(messages.end()[-2], "Kein Stein von Weiß auf h3 !") << "the empty start square is refused";
    EXPECT_EQ(messages.back(), "Spiel-Ende von Schwarz !");
    // One letter and a comma for each piece White took: the pawn in passing, the pawn on c7, the
    // knight on b8.
    EXPECT_EQ(game.capturedBy(chess::Side::White), "B,B,S,");
}

// A game saved after part of it was replayed carries the marks of the played
// lines; loaded again it replays from its first move.
TEST(ChessReplay, AGameSavedWithPlayedMarksReplaysFromItsFirstMove) {
    ChessGame game;
    game.setStrictReplay(true);
    game.setUpReplay(initial(), {"Gespeichert", ">1.  e2-e4   e7-e5", " >>2.  Sg1-f3  Sb8-c6", "3.  Lf1-c4"});
    const std::vector<std::string> messages = replayAll(game);
    EXPECT_EQ(messages.back(), "Spiel-Ende von Schwarz !");
    EXPECT_EQ(game.board().cell(at("c4")), "LWW");
    EXPECT_EQ(game.board().cell(at("c6")), "SSW");
    // Replaying puts one more ">" before the number and keeps those already there: ">1." becomes
    // ">>1.", an unplayed "3." becomes ">3.". The title gets none.
    EXPECT_EQ(std::vector<std::string>(game.moveList().begin(), game.moveList().begin() + 4),
              (std::vector<std::string>{"Gespeichert", ">>1.  e2-e4   e7-e5", " >>>2.  Sg1-f3  Sb8-c6",
                                        ">3.  Lf1-c4"}));
}

// Two paths, one answer: the lines a recording writes, replayed, give the
// board the recording left.
TEST(ChessReplay, RecordedGameReplaysToTheSameBoard) {
    ChessGame recording;
    recording.startRecording();
    const char* clicks =
        "e2 e4 d7 d5 e4 d5 c7 c5 d5 c6 g8 f6 g1 f3 e7 e6 f1 e2 f8 e7 e1 g1 e8 g8 c6 b7 a7 a6 b7 a8";
    const std::string squares = clicks;
    // Each name takes two characters and a blank, hence the step of 3. The 30 names make 15 half
    // moves, among them a capture in passing, both castlings and a promotion on a8, for which the
    // callback supplies the letter "S".
    for (std::size_t i = 0; i + 1 < squares.size(); i += 3)
        recording.boardClick(at(squares.substr(i, 2).c_str()), [] { return std::string("S"); });
    ChessGame replay;
    replay.setStrictReplay(true);
    replay.setUpReplay(initial(), recording.moveList());
    const std::vector<std::string> messages = replayAll(replay);
    // White made the last recorded half move, so the replay ends on Black's missing answer.
    EXPECT_EQ(messages.back(), "Spiel-Ende von Schwarz !");
    EXPECT_EQ(replay.board(), recording.board());
}

} // namespace
