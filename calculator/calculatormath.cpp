/*
 * Evaluates formula texts and builds differentiation, integration and root search on top of that.
 * The numerical methods reach the formula through functionAt, which writes the argument into the
 * shared variable x, so they change the caller's table. Failures travel upwards as flags beside
 * the values and end as an empty optional in integralOf and rootOf.
 */
#include "calculator/calculatormath.h"

#include "numbers/arithmetic.h"
#include "system/textfile.h"

#include <algorithm>
#include <cmath>

namespace calculator {

namespace {
constexpr double kClamp = 1e36;
constexpr double kFailedDerivative = 1e18;
constexpr double kRootTolerance = 1e-8;
constexpr double kStep = 0.001;
constexpr double kCheckOffset = 0.000001;
constexpr int kXIndex = 24; // the variable x

// Strictly between the two ends, in either order; false for NaN.
bool strictlyBetween(double m, double u, double w) {
    return (m > u && m < w) || (m < u && m > w);
}
} // namespace

expression::EvalResult evaluateText(const QString& formula, const expression::VariableTable& variables) {
    try {
        return expression::Evaluate(platform::toCp1252(formula).toStdString(), variables);
    } catch (const expression::RangeOverflow&) {
        return {};
    }
}

FunctionValue functionAt(const QString& f, double x, expression::VariableTable& variables) {
    variables.set(kXIndex, x);
    const expression::EvalResult r = evaluateText(f, variables);
    // The clamp keeps later products finite, such as the sign test in rootOf.
    return {std::clamp(r.value, -kClamp, kClamp), !r.ok()};
}

FunctionValue derivativeAt(const QString& f, int n, double x, expression::VariableTable& variables) {
    if (n <= 0) return functionAt(f, x, variables);
    for (const double at : {x - kCheckOffset, x, x + kCheckOffset})
        if (functionAt(f, at, variables).failed) return {kFailedDerivative, true};
    bool failed = false;
    // For n = 2 each of the four points is itself a full first derivative with its own checks,
    // which makes 3 + 4 * 7 = 31 evaluations.
    auto g = [&](double at) {
        const FunctionValue v = derivativeAt(f, n - 1, at, variables);
        failed = failed || v.failed;
        return v.value;
    };
    // The divisor is 12 * kStep. For f = x at 3 the sum is -0.004 + 0.016 = 0.012, so the slope is
    // 1.
    const double value = (g(x - 2 * kStep) - 8 * g(x - kStep) + 8 * g(x + kStep) - g(x + 2 * kStep)) / 0.012;
    return {value, failed};
}

std::optional<double> integralOf(const QString& f, double a, double b, expression::VariableTable& variables) {
    bool failed = false;
    double result = 0.0;
    const bool ok = quadrix::arithmetic::simpson(
        [&](double x, double& y) {
            const FunctionValue v = functionAt(f, x, variables);
            y = v.value;
            failed = failed || v.failed;
            return !v.failed;
        },
        a, b, result);
    if (!ok || failed) return std::nullopt;
    return result;
}

std::optional<double> rootOf(const QString& f, int n, double a, double b,
                             expression::VariableTable& variables, const std::function<bool()>& cancelled) {
    double u = a;
    double w = b;
    for (;;) {
        if (cancelled && cancelled()) return std::nullopt;
        const FunctionValue d = derivativeAt(f, n, u, variables);
        if (std::fabs(d.value) < kRootTolerance && !d.failed) return u;
        const double m = (u + w) / 2;
        // Once the midpoint is no longer strictly inside, the interval has
        // shrunk to neighbouring doubles: no root lies in it.
        if (!strictlyBetween(m, u, w)) return std::nullopt;
        const FunctionValue gm = derivativeAt(f, n, m, variables);
        // Equal signs put the crossing in the half towards w, and a failed point also moves u on.
        // For x - 1 on [0, 4], -1 and 1 differ at m = 2, so w becomes 2 and the next midpoint 1 is
        // the root.
        if (d.value * gm.value > 0 || d.failed || gm.failed)
            u = m;
        else
            w = m;
        if (std::fabs(gm.value) < kRootTolerance && !gm.failed) return m;
    }
}

} // namespace calculator
