/*
 * Evaluates a formula at single points and builds numerical derivatives and two bisection searches
 * on those values. EvaluateAt is the bottom layer: the rest reach the formula through it and share
 * the session's variable x and its error flag. As every evaluation overwrites both, callers must
 * read the flag before they evaluate again. The searches halve an interval until a value is close
 * enough to zero, Esc is pressed or the interval stops shrinking.
 */
#include "quadrix/functionvalues.h"

#include "expression/evaluate.h"
#include "system/textfile.h"

#include <algorithm>
#include <cmath>

namespace quadrix {
namespace {

constexpr double kCheckStep = 1e-6;
constexpr double kStep = 0.001;
constexpr double kRootTolerance = 1e-8;
constexpr double kTouchTolerance = 1e-9;

// The weights cancel a constant and keep a slope: for F(x) = x the sum is -2h + 8h + 8h - 2h =
// 12h, which gives 1.
double fivePoint(double left2, double left1, double right1, double right2) {
    return (left2 - 8.0 * left1 + 8.0 * right1 - right2) / (12.0 * kStep);
}

bool escapePressed(Session& session) {
    return session.keys.downOrPressed(platform::PolledKey::Esc);
}

// The midpoint no longer lies strictly inside: every further step would
// repeat the last one.
bool cannotShrink(double m, double a, double b) {
    // Written as a negation so that a NaN midpoint ends the search too, as does a reversed
    // interval: a = 2, b = 1 gives m = 1.5, which is not above a.
    return !(m > a && m < b);
}

} // namespace

Formula Formula::of(const QString& text) {
    return {platform::toCp1252(text).toStdString()};
}

double EvaluateAt(Session& session, const Formula& formula, double x) {
    QuadrixState& state = session.state;
    state.scriptErrorFlag = false;
    session.variables.set('x', x);
    expression::EvalResult r;
    try {
        r = expression::Evaluate(formula.bytes, session.variables);
    } catch (const expression::RangeOverflow&) {
        r = {}; // beyond double: a failed evaluation like any other
    }
    if (!r.ok()) state.scriptErrorFlag = true;
    return std::clamp(r.value, -kFunctionValueLimit, kFunctionValueLimit);
}

double Derivative(Session& session, const Formula& formula, int n, double x) {
    if (n <= 0) return EvaluateAt(session, formula, x);
    bool failed = false;
    for (double at : {x - kCheckStep, x, x + kCheckStep}) {
        EvaluateAt(session, formula, at);
        // The next evaluation clears the flag, so a failure at an earlier point has to be
        // collected here.
        failed = failed || session.state.scriptErrorFlag;
    }
    if (failed) {
        session.state.scriptErrorFlag = true;
        return kFailedDerivative;
    }
    // Each order costs three checks and four lower derivatives: 7 evaluations for n = 1, 31 for n
    // = 2, 127 for n = 3. The flag and x are left as the last call sets them; for n = 1, x ends at
    // x + 0.002.
    const double l2 = Derivative(session, formula, n - 1, x - 2 * kStep);
    const double l1 = Derivative(session, formula, n - 1, x - kStep);
    const double r1 = Derivative(session, formula, n - 1, x + kStep);
    const double r2 = Derivative(session, formula, n - 1, x + 2 * kStep);
    return fivePoint(l2, l1, r1, r2);
}

double FivePointDerivative(Session& session, const Formula& formula, double x) {
    const double l2 = EvaluateAt(session, formula, x - 2 * kStep);
    const double l1 = EvaluateAt(session, formula, x - kStep);
    const double r1 = EvaluateAt(session, formula, x + kStep);
    const double r2 = EvaluateAt(session, formula, x + 2 * kStep);
    return fivePoint(l2, l1, r1, r2);
}

double ZeroWithinRootTolerance(double v) {
    return std::fabs(v) < kRootTolerance ? 0.0 : v;
}

std::optional<double> BisectRoot(Session& session, const Formula& formula, int n, double a, double b) {
    bool& flag = session.state.scriptErrorFlag;
    for (;;) {
        flag = false;
        if (escapePressed(session)) break;
        const double ga = Derivative(session, formula, n, a);
        if (std::fabs(ga) < kRootTolerance && !flag) return a;
        const double m = (a + b) / 2;
        const double gm = Derivative(session, formula, n, m);
        const bool failed = flag;
        const double oldA = a;
        const double oldB = b;
        // For x^2 - 2 on [1, 2] with n = 0, the values -1 and 0.25 differ in sign, so b becomes
        // 1.5; next, -0.4375 at 1.25 moves a. A failed midpoint moves a as well.
        if (ga * gm > 0 || failed)
            a = m;
        else
            b = m;
        if (std::fabs(gm) < kRootTolerance && !failed) return m;
        // The old ends are compared because a or b already equals m; the new ones would stop the
        // search after one step.
        if (cannotShrink(m, oldA, oldB)) break;
    }
    flag = true;
    return std::nullopt;
}

std::optional<double> BisectTouchPoint(Session& session, const Formula& formula, double px, double py,
                                       double c, double d) {
    bool& flag = session.state.scriptErrorFlag;
    // r(x) = F'(x) px + F(x) - x F'(x) - py; false when F or F' fails at x.
    auto residual = [&](double x, double& r) {
        const double slope = Derivative(session, formula, 1, x);
        // Saved now, because evaluating F itself clears the flag.
        const bool slopeFailed = flag;
        const double y = EvaluateAt(session, formula, x);
        // Zero when the tangent at x passes through P: for F = x^2 and P(1, 0) this is 2x - x^2,
        // with roots 0 and 2.
        r = slope * px + y - x * slope - py;
        return !(slopeFailed || flag);
    };
    for (;;) {
        if (escapePressed(session)) break;
        double rc = 0.0;
        double rm = 0.0;
        const double m = (c + d) / 2;
        if (!residual(c, rc) || !residual(m, rm)) break;
        const double oldC = c;
        const double oldD = d;
        if (rc * rm > 0)
            c = m;
        else
            d = m;
        if (std::fabs(rm) < kTouchTolerance) {
            flag = false;
            return m;
        }
        if (cannotShrink(m, oldC, oldD)) break;
    }
    flag = true;
    return std::nullopt;
}

} // namespace quadrix
