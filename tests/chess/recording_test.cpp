// Recording a game with clicks on squares, the move lines it writes, its
// refusals, and taking back each kind of half-move.

#include "chess/chessgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chess::ChessGame;
using chess::Square;

// The optional is dereferenced without a test, so the name must be a real square.
Square at(const char* name) {
    return *chess::squareFromName(name);
}

// Plays "e2 e4 e7 e5 …" as clicks; returns the messages of the last click.
std::vector<std::string> clicks(ChessGame& game, const std::string& squares,
                                const chess::PromotionAsk& ask = {}) {
    std::vector<std::string> messages;
    // Each square takes two characters and a blank, hence the step of three. The bound on i + 1
    // accepts the last square without a blank behind it.
    for (std::size_t i = 0; i + 1 < squares.size(); i += 3)
        messages = game.boardClick(at(squares.substr(i, 2).c_str()), ask).messages;
    return messages;
}

// Needs a list that is not empty. Recording starts with one empty entry, so this holds before the
// first move as well.
std::string lastLine(const ChessGame& game) {
    return game.moveList().back();
}

TEST(ChessRecording, MoveLinesOfBothSides) {
    ChessGame game;
    game.startRecording();
    clicks(game, "e2 e4");
    EXPECT_EQ(lastLine(game), "1. e2-e4");
    EXPECT_STREQ(game.sideToMoveName(), "schwarz");
    clicks(game, "e7 e5 g1 f3 b8 c6");
    // The list begins with an empty entry, so the index of a line equals its move number. Black's
    // half-move completes white's line instead of adding a new one.
    EXPECT_EQ(game.moveList(), (std::vector<std::string>{"", "1. e2-e4    e7-e5", "2. Sg1-f3   Sb8-c6"}));
    EXPECT_STREQ(game.sideToMoveName(), "weiß");
    EXPECT_EQ(game.fieldTableText(at("c6")), "SS*");
}

TEST(ChessRecording, RefusalsLeaveBoardAndListAsBefore) {
    ChessGame game;
    game.startRecording();
    const chess::ChessBoard start = game.board();
    // The first click takes the piece off the board at once and the second puts it down, so a
    // refusal has to set it back on its origin.
    const chess::Outcome lifted = game.boardClick(at("e2"));
    EXPECT_EQ(lifted.changed, std::vector<Square>{at("e2")});
    EXPECT_TRUE(game.board().isEmpty(at("e2")));
    EXPECT_EQ(clicks(game, "e5"), std::vector<std::string>{"Ungültiger Zug (Bw)"});
    EXPECT_EQ(game.board(), start);
    EXPECT_EQ(game.moveList(), std::vector<std::string>{""}) << "the refused move's line disappears";

    // A square that cannot be picked up is refused on the first click. No piece is in hand
    // afterwards, so the next click starts afresh.
    EXPECT_EQ(clicks(game, "e4"), std::vector<std::string>{"Ungültiger Zug (FF)"}) << "empty square";
    EXPECT_EQ(clicks(game, "e7"), std::vector<std::string>{"Ungültiger Zug (FF)"}) << "black piece";
    // The bishop's way from f1 to c4 is blocked by the pawn on e2.
    EXPECT_EQ(clicks(game, "f1 c4"), std::vector<std::string>{"Ungültiger Zug (Lws)"});
    EXPECT_EQ(game.boardClick(at("g1")).messages, std::vector<std::string>{});
    EXPECT_EQ(game.boardClick(std::nullopt).messages, std::vector<std::string>{"Ungültiger Zug (FF)"})
        << "put down off the board";
    EXPECT_EQ(game.board(), start);
    clicks(game, "e2 e4");
    EXPECT_EQ(game.moveList(), (std::vector<std::string>{"", "1. e2-e4"})) << "one line after all refusals";
}

TEST(ChessRecording, CaptureEnPassantCastlingAndKingCapture) {
    ChessGame game;
    game.startRecording();
    clicks(game, "e2 e4 d7 d5 e4 d5");
    EXPECT_EQ(lastLine(game), "2. e4xd5");

    ChessGame passing;
    passing.startRecording();
    clicks(passing, "e2 e4 a7 a6 e4 e5 d7 d5 e5 d6");
    EXPECT_EQ(lastLine(passing), "3. e5xd6EP");
    EXPECT_TRUE(passing.board().isEmpty(at("d5")));

    ChessGame late; // the chance lasts one half-move only
    late.startRecording();
    // The moves to h3 and h6 come between the double step and the attempt, so d6 is just an empty
    // square again and the pawn may not move there diagonally.
    clicks(late, "e2 e4 a7 a6 e4 e5 d7 d5 h2 h3 h7 h6");
    EXPECT_EQ(clicks(late, "e5 d6"), std::vector<std::string>{"Ungültiger Zug (Bw)"});

    ChessGame castling;
    castling.startRecording();
    // The king's two clicks are enough for castling: the rook is moved from h1 to f1 by the game.
    EXPECT_EQ(clicks(castling, "e2 e4 e7 e5 g1 f3 b8 c6 f1 c4 g8 f6 e1 g1"),
              std::vector<std::string>{"Rochade in WEISS durchgeführt (1)"});
    EXPECT_EQ(lastLine(castling), "4. 0-0");
    EXPECT_EQ(castling.board().cell(at("f1")), "TWW");
    EXPECT_TRUE(castling.board().isEmpty(at("h1")));

    ChessGame kingTaken; // no test for check: a king can be captured
    kingTaken.startRecording();
    // The move f7 to f6 opens the diagonal from h5 to e8. Black's a7 to a6 leaves the king
    // attacked and is accepted, so the queen can take him.
    EXPECT_EQ(clicks(kingTaken, "e2 e4 f7 f6 d1 h5 a7 a6 h5 e8"),
              std::vector<std::string>{"Achtung: König geschlagen !"});
    EXPECT_EQ(lastLine(kingTaken), "3. Dh5xe8");
}

TEST(ChessRecording, PromotionAsksUntilOneOfTheFourLetters) {
    for (const char* letter : {"D", "T", "L", "S"}) {
        ChessGame game;
        game.startRecording();
        // The first two answers are rejected, since x is no piece and K is not offered. The third
        // counts despite the blanks around it, which makes three questions for each letter.
        std::vector<std::string> answers{"x", "K", std::string(" ") + letter + " "};
        int asked = 0;
        const chess::PromotionAsk ask = [&] { return answers[asked++]; };
        // These eight half-moves bring the pawn to g7 without promoting, so none of the answers is
        // used up yet.
        clicks(game, "h2 h4 g7 g5 h4 g5 a7 a6 g5 g6 a6 a5 g6 g7 a5 a4", ask);
        clicks(game, "g7 h8", ask);
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(game.board().cell(at("h8")), std::string(letter) + "WS");
        EXPECT_EQ(lastLine(game), std::string("5. g7xh8") + letter);
    }
}

// Every half-move taken back restores the board exactly, and the repeated
// move rewrites the same line.
TEST(ChessRecording, TakeBackRestoresEachKindOfHalfMove) {
    // The list covers double steps, plain captures, a capture in passing, castling by both sides
    // and a promotion that also captures. Each entry is one half-move, with white and black in
    // turn.
    const char* moves[] = {"e2 e4", "d7 d5", "e4 d5", "c7 c5", "d5 c6", "g8 f6", "g1 f3", "e7 e6",
                           "f1 e2", "f8 e7", "e1 g1", "e8 g8", "c6 b7", "a7 a6", "b7 a8"};
    ChessGame game;
    game.startRecording();
    EXPECT_FALSE(game.canTakeBack());
    for (const char* move : moves) {
        const chess::ChessBoard before = game.board();
        const std::vector<std::string> listBefore = game.moveList();
        clicks(game, move);
        const chess::ChessBoard after = game.board();
        const std::vector<std::string> listAfter = game.moveList();
        ASSERT_TRUE(game.canTakeBack()) << move;
        const chess::Outcome undo = game.takeBack();
        EXPECT_EQ(undo.messages, std::vector<std::string>{"Korrektur des letzten Schachzugs!"});
        EXPECT_EQ(game.board(), before) << move;
        // The reported squares must really differ between the two boards, so none is named without
        // need.
        for (const Square& square : undo.changed)
            EXPECT_NE(before.cell(square), after.cell(square)) << move;
        // Just the latest half-move is remembered, so a second step back is impossible even in the
        // middle of a game.
        EXPECT_FALSE(game.canTakeBack()) << "only one half-move";
        // Playing the move again after the correction must lead to the same board and list, which
        // shows that the undo left no traces in the rules' state.
        clicks(game, move);
        EXPECT_EQ(game.board(), after) << move;
        EXPECT_EQ(game.moveList(), listAfter) << move;
        // Guards against a false success: if the click had done nothing, the comparisons above
        // would hold as well.
        EXPECT_NE(game.moveList(), listBefore) << move;
    }
    // Fifteen half-moves make seven full lines and an eighth with white's half alone.
    EXPECT_EQ(game.moveList()[3], "3. d5xc6EP  Sg8-f6");
    EXPECT_EQ(game.moveList()[7], "7. c6xb7    a7-a6");
    EXPECT_EQ(game.moveList().back(), "8. b7xa8D");
    EXPECT_EQ(game.board().cell(at("a8")), "DWW") << "promoted to the default queen";
    // Each side castled twice by clicks, with one castling taken back in between, so a count of 1
    // shows that the correction also lowers it.
    EXPECT_EQ(game.rules().castlings, (std::array<int, 2>{1, 1}));
}

TEST(ChessRecording, NothingToTakeBackAfterARefusedMove) {
    ChessGame game;
    game.startRecording();
    clicks(game, "e2 e4 e7 e5");
    // The queen is lifted from d1 and put down on d8 with her own pawn on d2 in the way, so the
    // move is refused. This also ends the chance to take back black's e7 to e5, and takeBack()
    // then reports nothing.
    game.boardClick(at("d1"));
    game.boardClick(at("d8"));
    EXPECT_FALSE(game.canTakeBack());
    EXPECT_TRUE(game.takeBack().messages.empty());
}

} // namespace
