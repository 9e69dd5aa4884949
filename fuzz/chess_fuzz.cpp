// The chess viewer's files: a figure list ("fschach.txt", "fNAME.txt") and a
// move list, separated by the first NUL byte. Every section the list may hold
// is read, a board read from a list must be written back to the same list, and
// the move list is replayed from the first position to its end (strict when
// the first byte is odd). The replay must end within its lines.
#include "chess/chessgame.h"
#include "chess/figurelist.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string figures = input.substr(0, cut);
    const std::string moves = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    chess::ChessBoard start;
    start.setInitialPosition();
    for (int page = 0; page < 12; ++page) {
        const std::string section = chess::sectionName(page);
        const chess::FigureListResult read = chess::readFigureSection(figures, section);
        if (read.kind != chess::FigureListResult::Kind::Pieces) continue;
        if (page == 0) start = read.board;
        // Written back and read again, the list gives the same board.
        const chess::FigureListResult again =
            chess::readFigureSection(joined(chess::writeFigureSection(read.board, section)), section);
        if (again.kind != chess::FigureListResult::Kind::Pieces && !read.placed.empty())
            fail("a written figure list does not read back");
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column) {
                const chess::Square square{column, row};
                if (read.board.cell(square).substr(0, 2) != again.board.cell(square).substr(0, 2))
                    fail("a written figure list reads back as another board");
            }
    }

    const std::vector<std::string> lines = chess::splitLines(moves);
    chess::ChessGame game;
    game.setStrictReplay(size > 0 && (data[0] & 1) != 0);
    game.setUpReplay(start, lines);
    // Every step consumes a line or a half-move: a replay longer than that never ends.
    const std::size_t bound = 2 * lines.size() + 4;
    std::size_t steps = 0;
    while (!game.gameOver()) {
        if (++steps > bound) fail("the replay does not end");
        (void)game.replayNextMove();
        if (game.blackPending()) (void)game.replayBlackMove();
    }
    return 0;
}
