/*
 * Turns chess positions into text sections and back. Reading splits the whole text into lines,
 * looks for the section's marker, then checks and places one piece per line until a line that
 * begins with "#". The first malformed line ends the reading, and the result then carries the
 * initial position with a message. Writing walks the board and closes with "#0", which stops a
 * later reading.
 */
#include "chess/figurelist.h"

#include <cctype>

namespace chess {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The message of a malformed line, empty for a good one.
std::string checkLine(const std::string& line, Square& square, std::string& figure) {
    const auto comma = line.find(',');
    if (comma == std::string::npos) return "Abbruch: Schachfiguren-Lesefehler 1!";
    const std::string place = trimmed(line.substr(0, comma));
    figure = trimmed(line.substr(comma + 1));
    // The test for an empty place must come first, since place[0] is read right behind it; ",KW"
    // therefore counts as a column error.
    if (place.empty() || place[0] < 'a' || place[0] > 'h') return "Abbruch: Schachfiguren-Lesefehler X!";
    if (place.size() != 2 || place[1] < '1' || place[1] > '8') return "Abbruch: Schachfiguren-Lesefehler Y!";
    // The code names a picture file: nothing but the 12 codes may pass.
    if (!isFigureCode(figure)) return "Abbruch: Schachfiguren-Lesefehler F!";
    // "e4" becomes column 'e' - 'a' + 1 = 5 and row 4. The square is set only for a good line, the
    // figure already before the checks.
    square = {place[0] - 'a' + 1, place[1] - '0'};
    return {};
}

} // namespace

std::string sectionName(int pageIndex) {
    const int page = pageIndex + 1;
    return (page < 10 ? "#0" : "#") + std::to_string(page);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF is one line end; without this skip it would add an empty line and shift the
            // error line numbers.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

FigureListResult readFigureSection(const std::string& text, const std::string& section) {
    FigureListResult result;
    const std::vector<std::string> all = splitLines(text);
    // The marker may carry a note behind it ("#03 Schachproblem"), but "#01"
    // is not the start of "#010".
    const auto isMarker = [&](const std::string& line) {
        const std::string text = trimmed(line);
        return text.compare(0, section.size(), section) == 0 &&
               (text.size() == section.size() ||
                !std::isdigit(static_cast<unsigned char>(text[section.size()])));
    };
    std::size_t index = 0;
    while (index < all.size() && !isMarker(all[index]))
        ++index;
    if (index == all.size()) return result;
    // Any line beginning with "#" ends the section, whatever follows the sign. Only the first
    // matching marker is used.
    for (std::size_t i = index + 1; i < all.size() && trimmed(all[i]).rfind('#', 0) != 0; ++i) {
        const std::string line = trimmed(all[i]);
        if (line.empty()) continue;
        result.lines.push_back(line);
        Square square;
        std::string figure;
        result.message = checkLine(line, square, figure);
        if (!result.message.empty()) {
            result.kind = FigureListResult::Kind::Error;
            result.errorLine = static_cast<int>(i) + 1;
            result.errorText = line;
            // These squares no longer describe the board once the initial position replaces the
            // list; `lines` keeps what was read, the bad line included.
            result.placed.clear();
            result.board.setInitialPosition();
            return result;
        }
        result.board.place(square, figure);
        result.placed.push_back(square);
    }
    // A section of blank lines alone also ends up here, because they are skipped before being
    // stored.
    if (result.lines.empty()) {
        result.kind = FigureListResult::Kind::Standard;
        result.board.setInitialPosition();
    } else {
        result.kind = FigureListResult::Kind::Pieces;
    }
    return result;
}

std::vector<std::string> writeFigureSection(const ChessBoard& board, const std::string& section) {
    std::vector<std::string> lines{section};
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 8; ++column) {
            const Square square{column, row};
            if (!board.isEmpty(square))
                lines.push_back(square.name() + "," + board.cell(square).substr(0, 2));
        }
    lines.push_back("#0");
    return lines;
}

} // namespace chess
