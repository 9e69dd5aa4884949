#include "quadrix/linearsolve.h"

#include <cmath>
#include <utility>

namespace quadrix {
namespace {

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
            for (int c = i; c < columns; ++c)
                m.at(r, c) -= factor * m.at(i, c);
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
        for (int j = i + 1; j < n; ++j)
            rest -= matrix.at(i, j) * solution.values[j];
        solution.values[i] = rest / matrix.at(i, i) + 0.0; // an exact 0 without a minus sign
    }
    return solution;
}

} // namespace quadrix
