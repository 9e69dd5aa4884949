// lumashow-chess replay [--figures FILE [--page N]] MOVES
// Replays a move file as [Z] does in the replay mode, from the initial position
// or from a section of a figure list, and prints the move list as the viewer
// shows it, a blank line and the final position as a figure list section.
// Every message goes to stderr as "message: TEXT". A half-move that cannot be
// played (a bad square, an empty start square, a move the viewer's rules refuse)
// ends the replay with exit 1; bad arguments and unreadable files exit 2.

#include "chess/chessgame.h"
#include "chess/figurelist.h"
#include "system/cp1252.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

void usage() {
    std::fprintf(stderr, "Aufruf: lumashow-chess replay [--figures DATEI [--page N]] ZUGDATEI\n");
}

bool validUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const int length = byte < 0x80         ? 1
                           : (byte >> 5) == 6  ? 2
                           : (byte >> 4) == 14 ? 3
                           : (byte >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

// A show text file (Windows-1252, or UTF-8 when it is valid UTF-8) as UTF-8.
std::optional<std::string> readText(const std::string& path) {
    // Only a plain file: a folder aborts the reading, a pipe never ends.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    // Editors save UTF-8 with a byte order mark; left in, it hides the first move number.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return validUtf8(bytes) ? bytes : platform::cp1252ToUtf8(bytes);
}

void report(const chess::Outcome& outcome) {
    for (const std::string& message : outcome.messages)
        std::fprintf(stderr, "message: %s\n", message.c_str());
}

void printGame(const chess::ChessGame& game) {
    for (const std::string& line : game.moveList())
        std::printf("%s\n", line.c_str());
    std::printf("\n");
    for (const std::string& line : chess::writeFigureSection(game.board(), "#01"))
        std::printf("%s\n", line.c_str());
}

// The first section name of a figure list ("#02" in a saved game).
std::string firstSection(const std::string& text) {
    for (const std::string& line : chess::splitLines(text)) {
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        // The marker is "#" and its number; a note may follow it.
        std::size_t end = at + 1;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        return line.substr(at, end - at);
    }
    return "#01";
}

int replay(const std::vector<std::string>& args) {
    std::optional<std::string> figures;
    std::optional<int> page;
    std::optional<std::string> moves;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--figures" && i + 1 < args.size()) {
            figures = args[++i];
        } else if (args[i] == "--page" && i + 1 < args.size()) {
            std::istringstream number(args[++i]);
            int value = 0;
            if (!(number >> value) || !number.eof() || value < 1 || value > 99) {
                usage();
                return 2;
            }
            page = value;
        } else if (!moves && (args[i].empty() || args[i][0] != '-' || i + 1 == args.size())) {
            moves = args[i];
        } else {
            usage();
            return 2;
        }
    }
    if (!moves || (page && !figures)) {
        usage();
        return 2;
    }
    const std::optional<std::string> moveText = readText(*moves);
    if (!moveText) {
        std::fprintf(stderr, "Die Zugdatei %s kann nicht gelesen werden.\n", moves->c_str());
        return 2;
    }
    chess::ChessBoard start;
    start.setInitialPosition();
    if (figures) {
        const std::optional<std::string> figureText = readText(*figures);
        if (!figureText) {
            std::fprintf(stderr, "Die Figurenliste %s kann nicht gelesen werden.\n", figures->c_str());
            return 2;
        }
        const std::string section = page ? chess::sectionName(*page - 1) : firstSection(*figureText);
        const chess::FigureListResult list = chess::readFigureSection(*figureText, section);
        if (list.kind == chess::FigureListResult::Kind::Missing) {
            std::fprintf(stderr, "message: Die Figurenliste hat keinen Abschnitt %s.\n", section.c_str());
            return 1;
        }
        if (list.kind == chess::FigureListResult::Kind::Error) {
            // The message line carries the viewer's own text; where it stopped follows on a line of its own.
            std::fprintf(stderr, "message: %s\n", list.message.c_str());
            std::fprintf(stderr, "Zeile %d: %s\n", list.errorLine, list.errorText.c_str());
            return 1;
        }
        start = list.board;
    }
    chess::ChessGame game;
    game.setStrictReplay(true);
    game.setUpReplay(start, chess::splitLines(*moveText));
    // A replay ends: every line holds a move number, so this is bounded by the list.
    while (!game.gameOver()) {
        chess::Outcome outcome = game.replayNextMove();
        report(outcome);
        if (!outcome.refused && game.blackPending()) {
            std::fprintf(stderr, "message: Weiter mit Schwarz\n");
            outcome = game.replayBlackMove();
            report(outcome);
        }
        if (outcome.refused) {
            printGame(game);
            return 1;
        }
    }
    printGame(game);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "replay") {
        usage();
        return 2;
    }
    return replay({args.begin() + 1, args.end()});
}
