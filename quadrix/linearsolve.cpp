#include "quadrix/linearsolve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quadrix {
namespace {

// Relative size below which the difference of two parts of an elimination
// step counts as zero: far above the rounding of a few steps in double, far
// below any difference of the numbers a school exercise writes.
constexpr double kCancellation = 1e-12;

// Forward elimination over `columns` columns of an n-row matrix. Returns the
// sign of the row swaps, or 0 for a zero pivot.
int eliminate(EliminationMatrix& m, int n, int columns) {
    int sign = 1;
    for (int i = 0; i < n - 1; ++i) {
        int pivot = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(m.at(r, i)) > std::fabs(m.at(pivot, i))) pivot = r;
        if (pivot != i) {
            std::swap(m.entries[pivot], m.entries[i]);
            sign = -sign;
        }
        if (m.at(i, i) == 0.0) return 0;
        for (int r = i + 1; r < n; ++r) {
            const double factor = m.at(r, i) / m.at(i, i);
            for (int c = i; c < columns; ++c) {
                const double before = m.at(r, c);
                const double taken = factor * m.at(i, c);
                const double after = before - taken;
                // What is left of two equal parts is rounding, not a value: the rows
                // (1,2,3), (4,5,6), (7,8,9) must meet an exact zero pivot as on paper,
                // not solve to 10^16.
                const bool cancelled =
                    std::fabs(after) <= kCancellation * std::max(std::fabs(before), std::fabs(taken));
                m.at(r, c) = cancelled ? 0.0 : after;
            }
        }
    }
    return sign;
}

} // namespace

DeterminantResult Determinant(EliminationMatrix matrix, int n) {
    const int sign = eliminate(matrix, n, n);
    if (sign == 0) return {0.0, true};
    double product = sign;
    for (int i = 0; i < n; ++i)
        product *= matrix.at(i, i);
    // "+ 0.0": a zero reached through a negative factor is written 0.00, not -0.00.
    return {product + 0.0, false};
}

LinearSolution SolveLinear(EliminationMatrix matrix, int n) {
    LinearSolution solution;
    if (eliminate(matrix, n, n + 1) == 0) {
        solution.failed = true;
        return solution;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (matrix.at(i, i) == 0.0) {
            solution.failed = true;
            return solution;
        }
        double rest = matrix.at(i, n);
        double sizes = std::fabs(rest);
        for (int j = i + 1; j < n; ++j) {
            const double part = matrix.at(i, j) * solution.values[j];
            rest -= part;
            sizes += std::fabs(part);
        }
        // The right side used up by the other unknowns leaves 0, not its
        // rounding: 2x + y = 3, -0.2x + 0.1y = 0.3 has x = 0, not -0.00.
        if (std::fabs(rest) <= kCancellation * sizes) rest = 0.0;
        solution.values[i] = rest / matrix.at(i, i) + 0.0; // an exact 0 without a minus sign
    }
    return solution;
}

} // namespace quadrix
