/*
 * Translates between move list lines and half-moves. For the replay, splitMoveLine cuts a line
 * into its number and two cleaned texts, and readHalfMove parses such a text character by
 * character, stopping at the first wrong one with a message for that side. In the other direction
 * halfMoveText builds the text of one move and moveLineText joins two of them to a line. No board
 * is consulted, so a well-formed move may still be illegal.
 */
#include "chess/notation.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace chess {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string rightTrimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Strips the trailing marks, takes a final promotion letter and drops all blanks.
std::string cleanHalfMove(std::string text, char& promotion) {
    promotion = 0;
    // The marks go first because they may hide the promotion letter: "e7-e8D+" loses "+", then
    // yields 'D' and leaves "e7-e8".
    while (!text.empty() && std::string_view("+!?=: \t").find(text.back()) != std::string_view::npos)
        text.pop_back();
    if (!text.empty() && std::string_view("DTLS").find(text.back()) != std::string_view::npos) {
        promotion = text.back();
        text.pop_back();
    }
    // Only Black's text can still hold blanks here, as White's ends at the first one; "e7 - e5"
    // becomes "e7-e5".
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

std::string sideSuffix(Side side) {
    return side == Side::White ? "von Weiß !" : "von Schwarz !";
}

} // namespace

MoveLine splitMoveLine(const std::string& text) {
    MoveLine line;
    const auto dot = text.find('.');
    if (dot == std::string::npos) return line;
    const std::string number = trimmed(text.substr(0, dot));
    // std::stoi throws on an empty text and on a number too big for int; the emptiness test and
    // the limit of six digits rule out both.
    if (number.empty() || number.size() > 6 ||
        !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return line;
    line.number = std::stoi(number);
    if (line.number == 0) return line;
    const std::string rest = trimmed(text.substr(dot + 1));
    if (rest.empty()) {
        line.kind = MoveLine::Kind::End;
        return line;
    }
    line.kind = MoveLine::Kind::Moves;
    // Without a blank this is npos, so White takes the whole rest and Black stays empty.
    const auto blank = rest.find_first_of(" \t");
    line.white = cleanHalfMove(rest.substr(0, blank), line.whitePromotion);
    if (blank != std::string::npos)
        line.black = cleanHalfMove(trimmed(rest.substr(blank)), line.blackPromotion);
    return line;
}

HalfMoveResult readHalfMove(const std::string& text, Side side) {
    HalfMoveResult result;
    HalfMove move;
    // Castling has no squares in its text, so `from` and `to` keep their defaults.
    if (text == "0-0" || text == "0-0-0") {
        move.castling = text == "0-0" ? Castling::Short : Castling::Long;
        move.piece = 'K';
        result.move = move;
        return result;
    }
    std::size_t at = 0;
    // Without a piece letter the default 'B', the pawn, stays and the column is read from index 0.
    if (!text.empty() && isPieceLetter(text[0])) move.piece = text[at++];
    if (at >= text.size() || text[at] < 'a' || text[at] > 'h') {
        result.message = "Falsche X-UrPosition " + sideSuffix(side);
        return result;
    }
    move.from.column = text[at++] - 'a' + 1;
    if (at >= text.size() || text[at] < '1' || text[at] > '8') {
        result.message = "Falsche Y-UrPosition " + sideSuffix(side);
        return result;
    }
    move.from.row = text[at++] - '0';
    // Asking for one character beyond the sign lets the target column be read below without
    // another length test.
    if (at + 1 >= text.size() || (text[at] != '-' && text[at] != 'x')) {
        result.message = "Falsche Zielposition " + sideSuffix(side);
        return result;
    }
    move.capture = text[at++] == 'x';
    if (text[at] < 'a' || text[at] > 'h') {
        result.message = "Falsche X-ZielPosition " + sideSuffix(side);
        return result;
    }
    move.to.column = text[at++] - 'a' + 1;
    if (at >= text.size() || text[at] < '1' || text[at] > '8') {
        result.message = "Falsche Y-ZielPosition " + sideSuffix(side);
        return result;
    }
    // Text behind the target row is ignored, so "e5xd6EP" reads as the plain capture e5xd6.
    move.to.row = text[at] - '0';
    result.move = move;
    return result;
}

std::string halfMoveText(char piece, Square from, Square to, bool capture, char promotion, bool enPassant,
                         Castling castling) {
    if (castling != Castling::None) return castling == Castling::Short ? "0-0" : "0-0-0";
    std::string text = piece == 'B' ? "" : std::string(1, piece);
    text += from.name() + (capture ? "x" : "-") + to.name();
    if (promotion) text += promotion;
    if (enPassant) text += "EP";
    return text;
}

std::string moveLineText(int number, const std::string& white, const std::string& black) {
    std::string line = rightTrimmed(std::to_string(number) + ". " + white);
    if (black.empty()) return line;
    // "1. e2-e4" has 8 characters and gets 3 blanks, so Black starts at the 13th character. A
    // longer line is not cut and gets just the one blank.
    if (line.size() < 11) line.resize(11, ' ');
    return line + " " + rightTrimmed(black);
}

} // namespace chess
