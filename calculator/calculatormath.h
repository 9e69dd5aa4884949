#pragma once
// The numerical methods behind the calculator's commands dif, int and nul,
// on a formula f(x) over the shared variables. Evaluating f sets the
// variable x to the argument, so x keeps the last argument afterwards.

#include "expression/evaluate.h"
#include "expression/variabletable.h"

#include <QString>

#include <functional>
#include <optional>

namespace calculator {

// One Evaluate call on a formula text (turned into Windows-1252 bytes). A
// value beyond the range of double comes back as a failure (status 0).
expression::EvalResult evaluateText(const QString& formula, const expression::VariableTable& variables);

struct FunctionValue {
    double value = 0.0;
    bool failed = false;
};

// f(x): x := the argument, then the formula; the value is clamped to
// [-1e36, 1e36] and failed is set when the formula is no valid one there.
FunctionValue functionAt(const QString& f, double x, expression::VariableTable& variables);

// The n-th derivative (n = 0, 1, 2) by the five-point central difference
// with h = 0.001, after checking that f can be evaluated at x and 1e-6 to
// either side; a failed check answers 1e18 and failed.
FunctionValue derivativeAt(const QString& f, int n, double x, expression::VariableTable& variables);

// Simpson's rule with 1000 subintervals from a to b; nullopt when f fails
// anywhere or changes sign between neighbouring points.
std::optional<double> integralOf(const QString& f, double a, double b, expression::VariableTable& variables);

// A root of the n-th derivative in [a, b] by bisection: a point where its
// magnitude is below 1e-8. `cancelled` is asked before every step. nullopt
// when cancelled, or when the interval cannot shrink any further in double
// precision without a root being met (no sign change in [a, b]).
std::optional<double> rootOf(const QString& f, int n, double a, double b,
                             expression::VariableTable& variables, const std::function<bool()>& cancelled);

} // namespace calculator
