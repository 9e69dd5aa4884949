#pragma once
// Figure lists ("fschach.txt" and the "f" + name + ".txt" of a saved game):
// sections "#01", "#02" … of "square,figure" lines, one per page, "#0" after
// the last. An empty section stands for the initial position.

#include "chess/chessboard.h"

#include <string>
#include <vector>

namespace chess {

// "#01" … "#09", "#10" …: the section of page index pageIndex (0-based).
std::string sectionName(int pageIndex);

struct FigureListResult {
    enum class Kind {
        Missing,  // no such section: the board stays empty
        Standard, // empty section: the initial position
        Pieces,   // the board holds the listed pieces
        Error,    // a malformed line
    };
    Kind kind = Kind::Missing;
    ChessBoard board;
    // The section's lines without its name (the current figure list).
    std::vector<std::string> lines;
    // Squares set from the list, in list order (to be painted).
    std::vector<Square> placed;
    // Error: the reader's message and the 1-based line of the whole text.
    std::string message;
    int errorLine = 0;
    std::string errorText;
};

// Reads the section `section` ("#02") of a figure list text. Empty lines are
// skipped; a line without "," gives "Abbruch: Schachfiguren-Lesefehler 1!", a column
// outside a..h "… X!", a row outside 1..8 "… Y!", a figure that is no figure code
// "… F!". On an error the board holds the initial position, so that a show goes on.
FigureListResult readFigureSection(const std::string& text, const std::string& section);

// Splits a text at LF, CR LF or CR.
std::vector<std::string> splitLines(const std::string& text);

// The board as a section: name, one "square,code" line per piece from a1, b1 … h8, "#0".
std::vector<std::string> writeFigureSection(const ChessBoard& board, const std::string& section);

} // namespace chess
