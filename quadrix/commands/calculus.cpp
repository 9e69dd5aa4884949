// FUN ... SFF: function graphs and the numerical calculus. The values come
// from functionvalues.h (EvaluateAt, Derivative, the bisections), the graphs
// from the plotter; these routines read and check the items, write the result
// lines and store and mark the points they name.

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/calculusitems.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/drawingsurface.h"
#include "quadrix/functionvalues.h"
#include "quadrix/plotter.h"
#include "quadrix/resultline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrix::commands {
namespace {

const QString kAborted = QStringLiteral("Prozess abgebrochen !");
// The slope and intercept written for a vertical tangent.
const QString kVerticalValue = QStringLiteral("10000000000");

DrawingSurface& surfaceOf(CommandContext& context) {
    return DrawingSurface::of(context.session.workArea);
}

// 0 <= n <= 2, the order of a derivative.
bool orderInRange(double n) {
    // The range test runs before the rounding in orderOf, and together they leave just 0, 1 or 2:
    // 0.5 becomes 0, 1.5 becomes 2, and 2.5 is refused. zeroOfFunction relies on this when it
    // indexes its names.
    return n >= 0.0 && n <= 2.0;
}
int orderOf(double n) {
    return int(arithmetic::roundHalfEven(n));
}

void storeAndMark(CommandContext& context, QChar name, double x, double y) {
    context.state().points.setPlane(name, {x, y});
    DrawingSurface& surface = surfaceOf(context);
    surface.markPoint(surface.worldToPixel(x, y), QString(name));
}

QString lineEquation(const CommandContext& context, double k, double d) {
    return ResultLineRaw(QStringLiteral("y = ") + StraightLineFormula(k, d, context.decimals()));
}

void writeTangent(CommandContext& context, double k, double d, double tx, double ty) {
    // "+ 0.0": a slope or intercept of exactly 0 reached through a negative
    // factor is written 0.00, not -0.00.
    k += 0.0;
    d += 0.0;
    const int places = context.decimals();
    context.writeResults({lineEquation(context, k, d), ResultLinePoint(u'T', {tx, ty}, places),
                          ResultLine(u'k', k, places), ResultLine(u'd', d, places)});
    PlotStraightLine(context.session, k, d);
    storeAndMark(context, u'T', tx, ty);
}

// A tangent parallel to the y axis: x = c, slope and intercept written as 10^10.
void writeVerticalTangent(CommandContext& context, double c, double ty) {
    const int places = context.decimals();
    context.writeResults({ResultLine(u'x', c, places), ResultLinePoint(u'T', {c, ty}, places),
                          ResultLineRaw(QStringLiteral("k = ") + kVerticalValue),
                          ResultLineRaw(QStringLiteral("d = ") + kVerticalValue)});
    DrawingSurface& surface = surfaceOf(context);
    // With no usable slope the line is drawn directly, from y = -b to y = b at x = c, instead of
    // through PlotStraightLine.
    const double b = surface.state().halfWidth;
    surface.restorePen();
    surface.line(surface.worldToPixel(c, -b), surface.worldToPixel(c, b));
    storeAndMark(context, u'T', c, ty);
}

// FUN and FNA: the formula, optionally an interval of two numbers.
void plotGraph(CommandContext& context, PlotMode mode) {
    const QStringList items = commaItems(context.call.args);
    std::optional<PlotInterval> interval;
    // One item is the formula alone and leaves the interval empty; three are the formula and both
    // ends. Other numbers of items fail the count check.
    if (items.size() == 3) {
        if (!context.countChecked(numberItems(context, items, 1) == 2)) return;
        interval = PlotInterval{context.arguments[1], context.arguments[2]};
    } else if (!context.countChecked(items.size() == 1)) {
        return;
    }
    PlotFunction(context.session, formulaItem(context, items.value(0)), mode, interval);
}

// INT, IBO, IBX, IBY: a failed integration is an error report in step mode;
// a running script gets z = 0 with the flag set.
void writeIntegral(CommandContext& context, bool ok, double value) {
    if (!ok) {
        if (context.stepMode()) {
            context.errorReport();
            return;
        }
        value = 0.0;
    }
    context.writeResults({ResultLine(u'z', value, context.decimals())});
    // Set after the result lines are written, so the flag tells the outcome of this integration
    // whatever writeResults left in it.
    context.state().scriptErrorFlag = !ok;
}

bool integrate(CommandContext& context, const std::function<bool(double, double&)>& g, double a, double b,
               double& value) {
    // Every sample point is also evaluated once more as the left end of the
    // next step, which fails there too; but xi - h rounds beside xi, so a pole
    // right on a sample point (1/x from -1 to 1) would slip through and the
    // integral read 0. A failed sample therefore fails the integral itself.
    bool sampleFailed = false;
    const auto checkedG = [&](double x, double& y) {
        const bool sampled = g(x, y);
        // Once true, this stays true: a later sample that succeeds must not hide an earlier
        // failure.
        sampleFailed = sampleFailed || !sampled;
        return sampled;
    };
    // simpson has to stand on the left of &&, because sampleFailed is only meaningful after all
    // samples were taken.
    const bool ok = arithmetic::simpson(checkedG, a, b, value) && !sampleFailed;
    if (!ok) {
        value = 0.0;
        context.state().scriptErrorFlag = true;
    }
    return ok;
}

// IBO, IBX, IBY on funtex1: the integrand is weight(x) * sqrt(1 + F'(x)^2).
enum class ArcWeight { One, X, Y };
// Integrates over the two bounds given as arguments, while the function itself comes from funtex1.
// With a slope of 0.75 the root is sqrt(1 + 0.5625) = 1.25; at x = 2 the weight X makes the
// integrand 2.5.
void arcIntegral(CommandContext& context, ArcWeight weight) {
    if (!context.countChecked(context.numbers() == 2)) return;
    const double l = context.arguments[1];
    const double r = context.arguments[2];
    Session& session = context.session;
    bool& flag = session.state.scriptErrorFlag;
    const Formula f = Formula::of(session.state.funtex1.toUpper());
    // Both bounds are tried before integrating, since F' must exist there. The flag is read after
    // each call, because the next call may rewrite it.
    Derivative(session, f, 1, l);
    bool boundsOk = !flag;
    Derivative(session, f, 1, r);
    boundsOk = boundsOk && !flag;
    if (!boundsOk) {
        // If only the left bound failed, the flag may have been reset by the call for the right
        // one, so it is set again here.
        flag = true;
        writeIntegral(context, false, 0.0);
        return;
    }
    const auto g = [&](double x, double& y) {
        const double slope = Derivative(session, f, 1, x);
        // Saved before EvaluateAt below can overwrite the flag with its own outcome; the combined
        // result is put back at the end.
        bool failed = flag;
        double factor = 1.0;
        if (weight == ArcWeight::X) factor = x;
        if (weight == ArcWeight::Y) {
            factor = EvaluateAt(session, f, x);
            failed = failed || flag;
        }
        y = factor * std::sqrt(1.0 + slope * slope);
        flag = failed;
        return !failed;
    };
    double value = 0.0;
    const bool ok = integrate(context, g, l, r, value);
    writeIntegral(context, ok, value);
}

} // namespace

void plotFunction(CommandContext& context) {
    plotGraph(context, PlotMode::Value);
}

void plotDerivative(CommandContext& context) {
    plotGraph(context, PlotMode::Derivative);
}

// Draws a tangent at evenly spaced places from -b to b. The size of n sets their number, 100 when
// it is left out; its sign sets the form: short pieces for a positive n, whole lines for a
// negative one.
void tangentField(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    double n = 100.0;
    if (items.size() > 1) {
        if (!context.countChecked(numberItems(context, items, 1) == 1)) return;
        n = context.arguments[1];
    }
    QuadrixState& state = context.state();
    // Zero would divide by 0 in the step width, and an infinite n would make the step 0.
    if (n == 0.0 || !std::isfinite(n)) {
        state.scriptErrorFlag = true; // no step width: nothing is drawn
        return;
    }
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    DrawingSurface& surface = surfaceOf(context);
    const double b = surface.state().halfWidth;
    const double half = surface.state().halfWidth / 2; // half the length of a piece
    // More tangents than a few per pixel column only draw the same lines
    // again: the step never gets finer than that, however large n is.
    constexpr double tangentsPerColumn = 4;
    const double countedStep = 2 * b / std::fabs(n);
    // With b = 10 and a surface 400 pixels wide the limit is 20 / 1600 = 0.0125. n = 100 asks for
    // 0.2 and gets it; n = 10000 asks for 0.002 and gets 0.0125. max(1, ...) keeps a width of 0
    // from dividing by zero.
    const double step = std::max(countedStep, 2 * b / (tangentsPerColumn * std::max(1, surface.width())));
    const auto target = DrawingSurface::Target::PictureOnly;
    surface.restorePen();
    bool first = true;
    // There is no end condition in the head: the loop leaves after the first x at or beyond b has
    // been handled, so the right edge is covered even when the added steps do not hit b exactly.
    for (double x = -b;; x += step) {
        if (session.keys.downOrPressed(platform::PolledKey::Esc)) {
            state.scriptErrorFlag = true;
            break;
        }
        const double y = EvaluateAt(session, f, x);
        // Going through the angle gives all pieces the same length, however steep they are. A
        // slope of 0.75 with half = 5 gives dx = 4 and dy = 3.
        const double t = std::atan(FivePointDerivative(session, f, x));
        const double dx = half * std::cos(t);
        const double dy = half * std::sin(t);
        // Tangents whose end at y + dy lies 2 * b or more from the axis are skipped, as are NaN
        // values, for which the comparison is false. The first tangent is drawn without this test.
        if (first || std::fabs(y + dy) < 2 * b) {
            if (n > 0) {
                surface.line(surface.worldToPixel(x - dx, y - dy), surface.worldToPixel(x + dx, y + dy),
                             target);
            } else if (dy == 0.0) {
                // A horizontal tangent has no dx / dy, so it is drawn across the full width
                // instead.
                surface.line(surface.worldToPixel(-b, y), surface.worldToPixel(b, y), target);
            } else {
                // The whole line through the piece, from y = -b to y = b.
                const double slope = dx / dy;
                // slope is x per y here, the inverse of the usual one. For the point (1, 2), slope
                // 0.5 and b = 10 the ends are x = 1 - 12 * 0.5 = -5 and x = 1 + 8 * 0.5 = 5.
                surface.line(surface.worldToPixel(x + (-b - y) * slope, -b),
                             surface.worldToPixel(x + (b - y) * slope, b), target);
            }
        }
        first = false;
        if (x >= b) break;
        // Tests the step that was asked for, not the limited one used for drawing. Near 10
        // neighbouring doubles lie about 1.8e-15 apart, so a step of 2e-17 leaves x unchanged.
        if (x + countedStep == x) { // too many tangents to tell their places apart
            state.scriptErrorFlag = true;
            break;
        }
    }
    // The lines went to the picture only, so they are shown in one go here. The breaks above
    // arrive here too, which makes a field stopped by Esc visible as far as it got.
    surface.mirrorToShow();
}

void plotScaled(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const QString factor = context.substituted(items.value(0));
    if (!context.countChecked(items.size() == 2 && readNumberList(context.arguments, factor) == 1)) return;
    // The factor is checked as a number but inserted as text. The brackets make it apply to the
    // whole formula: 2 and X+1 give "2 * (X+1)", not "2 * X+1".
    const QString formula = factor + QStringLiteral(" * (") + formulaItem(context, items.value(1)) + u')';
    PlotFunction(context.session, formula);
}

void plotMoved(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    // Just the first three items are substituted and read as numbers; the formula in the fourth is
    // kept out, since it would count as no number and set the count to 0.
    const int count = readNumberList(context.arguments, context.substituted(items.mid(0, 3).join(u',')));
    if (!context.countChecked(items.size() == 4 && count == 3)) return;
    PlotMovedFunction(context.session, formulaItem(context, items.value(3)), context.arguments[1],
                      context.arguments[2], context.arguments[3]);
}

void derivative(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = numberItems(context, items, 1);
    const double n = context.arguments[1];
    const double a = context.arguments[2];
    if (!context.checked(count == 2 && orderInRange(n))) return;
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    // The function itself is evaluated at a first, so step mode refuses a place where F has no
    // value before any derivative is taken.
    EvaluateAt(session, f, a);
    if (session.state.scriptErrorFlag && context.stepMode()) {
        context.errorReport();
        return;
    }
    const int order = orderOf(n);
    double v = Derivative(session, f, order, a);
    // Numerical derivatives carry small errors, so a result within the root tolerance is written
    // as 0. Order 0 is the function value and stays as it is.
    if (order > 0) v = ZeroWithinRootTolerance(v);
    if (session.state.scriptErrorFlag && context.stepMode()) {
        context.errorReport();
        return;
    }
    // Saved and restored around writeResults, so that a script finds the outcome of the derivative
    // in the flag.
    const bool failed = session.state.scriptErrorFlag;
    context.writeResults({ResultLine(u'z', v, context.decimals())});
    session.state.scriptErrorFlag = failed;
}

void integral(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = numberItems(context, items, 1);
    const double a = context.arguments[1];
    const double b = context.arguments[2];
    if (!context.checked(count == 2 && a < b)) return;
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    // The flag is read directly after each evaluation and becomes the return value, which is how
    // integrate learns of a sample without a value.
    const auto g = [&](double x, double& y) {
        y = EvaluateAt(session, f, x);
        return !session.state.scriptErrorFlag;
    };
    double value = 0.0;
    const bool ok = integrate(context, g, a, b, value);
    writeIntegral(context, ok, value);
}

void arcLength(CommandContext& context) {
    arcIntegral(context, ArcWeight::One);
}
void arcLengthMomentX(CommandContext& context) {
    arcIntegral(context, ArcWeight::X);
}
void arcLengthMomentY(CommandContext& context) {
    arcIntegral(context, ArcWeight::Y);
}

// Finds a root of the derivative of the given order between a and b, and writes it as a point on
// the curve of F. For (X-1)*(X-1)+3 with order 1 between 0 and 3 the root lies at 1, and the point
// is E with y = 3.
void zeroOfFunction(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = numberItems(context, items, 1);
    const double n = context.arguments[1];
    const double a = context.arguments[2];
    const double b = context.arguments[3];
    if (!context.checked(count == 3 && a < b && orderInRange(n))) return;
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    const int order = orderOf(n);
    const std::optional<double> x0 = BisectRoot(session, f, order, a, b);
    if (!x0) {
        session.dialogs.message(kAborted);
        return;
    }
    // y comes from F itself whatever the order; the derivative is about 0 at its own root. The
    // order then picks the letter: 0 gives N, 1 gives E, 2 gives W.
    const double y0 = EvaluateAt(session, f, *x0);
    static const QChar kNames[] = {u'N', u'E', u'W'};
    context.writeResults({ResultLinePoint(kNames[order], {*x0, y0}, context.decimals())});
}

// Takes the slope k at a and the intercept y0 - k * a. For X*X at a = 3 that is k = 6 and 9 - 18 =
// -9.
void tangentAtPoint(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    if (!context.checked(numberItems(context, items, 1) == 1)) return;
    const double a = context.arguments[1];
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    const double k = Derivative(session, f, 1, a);
    // Kept in a local because the evaluations that follow may rewrite the flag.
    const bool failed = session.state.scriptErrorFlag;
    // Only a running script gets the vertical tangent for a slope this large; step mode goes on to
    // the check of the flag below.
    if (!context.stepMode() && std::fabs(k) >= kFailedDerivative) {
        writeVerticalTangent(context, a, EvaluateAt(session, f, a));
        return;
    }
    if (failed && context.stepMode()) {
        context.errorReport();
        return;
    }
    const double y0 = EvaluateAt(session, f, a);
    const double slope = ZeroWithinRootTolerance(k);
    writeTangent(context, slope, arithmetic::checkedReal(y0 - slope * a), a, y0);
}

void tangentFromPoint(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = numberItems(context, items, 1);
    const double a = context.arguments[1];
    const double b = context.arguments[2];
    const double c = context.arguments[3];
    const double d = context.arguments[4];
    if (!context.checked(count == 4 && c < d)) return;
    // P is stored and marked before the search starts, so it remains on the drawing even if the
    // search is aborted.
    if (context.stepMode()) storeAndMark(context, u'P', a, b);
    Session& session = context.session;
    const Formula f = Formula::of(formulaItem(context, items.value(0)));
    const std::optional<double> x0 = BisectTouchPoint(session, f, a, b, c, d);
    if (!x0) {
        session.dialogs.message(kAborted);
        return;
    }
    const double tx = *x0;
    const double ty = EvaluateAt(session, f, tx);
    // This case has to be split off, since the slope through P and the touch point below divides
    // by a - tx.
    if (a == tx) {
        // The touch point lies straight above or below P: with its residual
        // below 10^-9, P lies on the curve there, and the tangent is the
        // curve's own; the vertical through P where F' cannot be taken.
        const double slope = Derivative(session, f, 1, tx);
        if (session.state.scriptErrorFlag || std::fabs(slope) >= kFailedDerivative)
            writeVerticalTangent(context, tx, ty);
        else
            writeTangent(context, slope, arithmetic::checkedReal(b - a * slope), tx, ty);
        return;
    }
    // For X*X and P(1, -3) the touch point (3, 9) gives k = (-3 - 9) / (1 - 3) = 6 and the
    // intercept -3 - 1 * 6 = -9.
    const double k = arithmetic::checkedReal((b - ty) / (a - tx));
    writeTangent(context, k, arithmetic::checkedReal(b - a * k), tx, ty);
}

void intersectFunctions(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const int count = numberItems(context, items, 2);
    const double a = context.arguments[1];
    const double b = context.arguments[2];
    if (!context.checked(count == 2 && a < b)) return;
    // FUNTEX1 is resolved only as the first formula and FUNTEX2 only as the second; other texts
    // are used as typed.
    const QString first =
        items.value(0) == QLatin1String("FUNTEX1") ? formulaItem(context, items.value(0)) : items.value(0);
    const QString second =
        items.value(1) == QLatin1String("FUNTEX2") ? formulaItem(context, items.value(1)) : items.value(1);
    Session& session = context.session;
    // An intersection is a root of second minus first, with brackets so that the minus covers the
    // whole first formula. X*X and X+2 between 0 and 5 give (X+2)-(X*X), which is 0 at x = 2.
    const Formula difference = Formula::of(u'(' + second + QStringLiteral(")-(") + first + u')');
    const std::optional<double> x0 = BisectRoot(session, difference, 0, a, b);
    if (!x0) {
        session.dialogs.message(kAborted);
        return;
    }
    // The height is taken from the second formula alone, as the difference is about 0 at this
    // place. In the example it is 2 + 2 = 4, so S is (2, 4).
    const double y0 = EvaluateAt(session, Formula::of(second), *x0);
    context.writeResults({ResultLinePoint(u'S', {*x0, y0}, context.decimals())});
    storeAndMark(context, u'S', *x0, y0);
}

} // namespace quadrix::commands
