#pragma once
// The small elimination of the language: determinants of 2 x 2 and 3 x 3
// matrices and linear systems of 2 to 4 equations. Circles, conics and line
// intersections solve their systems with it too. The pivot of each column is
// the row with the largest absolute entry (the first one on ties); a zero
// pivot is a failure, so nothing ever divides by zero. A difference that is
// only rounding of equal parts counts as zero.

#include <array>

namespace quadrix {

// Row i holds the coefficients of equation i and, in the column after them,
// its right-hand side. Indices are 0-based.
struct EliminationMatrix {
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;
    std::array<std::array<double, kColumns>, kRows> entries{};

    double& at(int row, int column) { return entries[row][column]; }
    double at(int row, int column) const { return entries[row][column]; }
};

struct DeterminantResult {
    double value = 0.0;
    bool failed = false; // a zero pivot: the value is 0
};

// The determinant of the n x n matrix in the top-left corner (n = 2 or 3).
DeterminantResult Determinant(EliminationMatrix matrix, int n);

struct LinearSolution {
    std::array<double, 4> values{}; // x1 .. xn
    bool failed = false;            // a zero pivot or a zero diagonal entry
};

// n equations in n unknowns (n = 2, 3 or 4), the right-hand side in column n.
LinearSolution SolveLinear(EliminationMatrix matrix, int n);

} // namespace quadrix
