#pragma once
// Values of a function y = F(x) given as a formula text, as the calculus
// commands compute them. scriptErrorFlag doubles as the failure mark of every
// evaluation: EvaluateAt clears it and sets it on failure, and the numerical
// methods read it, so a command leaves it telling about its last evaluation.
// Every evaluation sets the variable x, which keeps the last value.

#include "quadrix/session.h"

#include <QString>

#include <optional>
#include <string>

namespace quadrix {

// A formula over x as the evaluator reads it (Windows-1252 bytes, converted once).
struct Formula {
    std::string bytes;
    static Formula of(const QString& text);
};

inline constexpr double kFunctionValueLimit = 1e16;
// What Derivative answers when F cannot be evaluated around x.
inline constexpr double kFailedDerivative = 1e18;

// x set, F evaluated, the value clamped to +-1e16; a failed evaluation (a bad
// formula, a math error, a value beyond double) sets scriptErrorFlag.
double EvaluateAt(Session& session, const Formula& formula, double x);

// n = 0: EvaluateAt. n >= 1: 1e18 with the flag set when F fails at x - 1e-6,
// x or x + 1e-6; otherwise the five-point central difference (h = 0.001) of
// the (n - 1)-th derivative.
double Derivative(Session& session, const Formula& formula, int n, double x);

// The same five-point difference on EvaluateAt without the checks around x,
// as the plotter's derivative mode and the tangent field use it; the flag
// tells about the last of its four evaluations.
double FivePointDerivative(Session& session, const Formula& formula, double x);

// The root search counts a derivative below 1e-8 as 0; a written slope that
// small is 0 too. At an extremum it is otherwise the rounding rest of the
// five-point difference (-7e-14 for x^3 - 3x at 1), written as -0.00.
double ZeroWithinRootTolerance(double v);

// Root of the n-th derivative of F on [a, b] by bisection. Nothing (and the
// flag set) when Esc ends the search, or when the interval no longer shrinks
// in double precision: from then on the search would only repeat itself.
std::optional<double> BisectRoot(Session& session, const Formula& formula, int n, double a, double b);

// The touch point in [c, d] of a tangent through P(px, py): a root of
// F'(x) px + F(x) - x F'(x) - py. Nothing (and the flag set) on Esc, on a
// failed evaluation, or when the interval no longer shrinks.
std::optional<double> BisectTouchPoint(Session& session, const Formula& formula, double px, double py,
                                       double c, double d);

} // namespace quadrix
