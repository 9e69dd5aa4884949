// SGG, SKG, SKK: the intersections of two lines (with the linear
// elimination), of a circle and a line, and of two circles (with the
// quadratic solver of QUA). The points go out as result lines.

#include "numbers/arithmetic.h"
#include "quadrix/commands/calculusitems.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/linearsolve.h"
#include "quadrix/resultline.h"

#include <cmath>
#include <initializer_list>

namespace quadrix::commands {
namespace {

const QString kNoPoints = QStringLiteral("Keine Schnittpunkte");

// S and T on the line y = k x + d (or the vertical x = q when `vertical`) from
// the solutions of the quadratic, or "= Keine Schnittpunkte" with the flag set.
void writeCrossings(CommandContext& context, const arithmetic::QuadraticSolution& s, double k, double d,
                    bool vertical) {
    if (s.complex) {
        context.state().scriptErrorFlag = true;
        context.writeResults({ResultLineText(kNoPoints)});
        return;
    }
    const int places = context.decimals();
    // "+ 0.0": a crossing on an axis of symmetry is written 0.00, not -0.00.
    auto point = [&](QChar name, double t) {
        if (vertical) return ResultLinePoint(name, {d + 0.0, t + 0.0}, places);
        return ResultLinePoint(name, {t + 0.0, arithmetic::checkedReal(k * t + d) + 0.0}, places);
    };
    context.writeResults({point(u'S', s.x1), point(u'T', s.x2)});
}

double square(double v) {
    return v * v;
}

// The sum of `terms`, or 0 where they cancel to rounding: the constant of a
// circle touching a line or another circle in decimals is 1e-18 instead of
// 0, which splits the one touching point into two (one written -0.00) or
// loses it.
double cancelledSum(std::initializer_list<double> terms) {
    double sum = 0.0;
    double sizes = 0.0;
    for (double t : terms) {
        sum += t;
        sizes += std::fabs(t);
    }
    return std::fabs(sum) <= 1e-12 * sizes ? 0.0 : arithmetic::checkedReal(sum);
}

} // namespace

void intersectLines(CommandContext& context) {
    const QStringList items = commaItems(context.substituted(context.call.args));
    if (!context.countChecked(items.size() == 4)) return;
    double v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = formulaValue(context, items.value(i));
    EliminationMatrix m;
    m.at(0, 0) = v[0];
    m.at(0, 1) = -1.0;
    m.at(0, 2) = -v[1];
    m.at(1, 0) = v[2];
    m.at(1, 1) = -1.0;
    m.at(1, 2) = -v[3];
    const LinearSolution s = SolveLinear(m, 2);
    context.state().scriptErrorFlag = s.failed;
    if (s.failed) {
        context.writeResults({ResultLineText(QStringLiteral("Kein Schnittpunkt"))});
        return;
    }
    context.writeResults(
        {ResultLinePoint(u'S', {arithmetic::checkedReal(s.values[0]), arithmetic::checkedReal(s.values[1])},
                         context.decimals())});
}

void intersectCircleLine(CommandContext& context) {
    // M as a point name (two values), then r, k and d as formulas.
    const QStringList items = commaItems(context.call.args);
    ArgumentList& values = context.arguments;
    int count = 0;
    const QString centre = items.value(0);
    if (!centre.isEmpty() && PointTable::indexOf(centre.at(0)) >= 0) {
        const PlanePoint p = context.state().points.plane(centre.at(0));
        values.setValue(++count, p.x);
        values.setValue(++count, p.y);
    } else {
        values.setValue(++count, formulaValue(context, context.substituted(centre)));
    }
    for (int i = 1; i < items.size() && count < ArgumentList::kCapacity; ++i)
        values.setValue(++count, formulaValue(context, context.substituted(items.at(i))));
    values.setCount(count);
    if (!context.countChecked(count == 5)) return;
    const double mx = values[1];
    const double my = values[2];
    const double r = values[3];
    const double k = values[4];
    const double d = values[5];
    if (context.stepMode() && !(r > 0.0)) {
        context.errorReport();
        return;
    }
    const double a = k * k + 1;
    const double b = 2 * d * k - 2 * mx - 2 * k * my;
    const double c = cancelledSum({mx * mx, my * my, d * d, -2 * d * my, -r * r});
    writeCrossings(context, arithmetic::solveQuadratic(a, b, c), k, d, false);
}

void intersectCircles(CommandContext& context) {
    QStringList items = commaItems(context.call.args);
    for (int i : {1, 3})
        if (i < items.size()) items[i] = context.substituted(items[i]);
    const int count = readPointList(context.arguments, items, context.state().points, false);
    if (!context.countChecked(count == 6)) return;
    const ArgumentList& v = context.arguments;
    const double m1x = v[1], m1y = v[2], r1 = v[3], m2x = v[4], m2y = v[5], r2 = v[6];
    const bool sameCentre = m1x == m2x && m1y == m2y;
    if (context.stepMode() && (!(r1 > 0.0) || !(r2 > 0.0) || sameCentre)) {
        context.errorReport();
        return;
    }
    if (sameCentre) { // no radical line: the division by zero ends the command
        context.state().scriptErrorFlag = true;
        return;
    }
    const double rest1 = m1x * m1x + m1y * m1y - r1 * r1;
    const double rest2 = m2x * m2x + m2y * m2y - r2 * r2;
    using arithmetic::checkedReal;
    if (m1y != m2y) {
        // The radical line y = p x + q put into circle 1.
        const double p = checkedReal((m1x - m2x) / (m2y - m1y));
        const double q = checkedReal((rest2 - rest1) / (m2y - m1y) / 2);
        const arithmetic::QuadraticSolution s =
            arithmetic::solveQuadratic(p * p + 1, checkedReal(2 * p * q - 2 * m1x - 2 * p * m1y),
                                       cancelledSum({m1x * m1x, m1y * m1y, -r1 * r1, q * q, -2 * m1y * q}));
        writeCrossings(context, s, p, q, false);
        return;
    }
    // The radical line x = q.
    const double q = checkedReal((rest1 - rest2) / (m1x - m2x) / 2);
    const arithmetic::QuadraticSolution s = arithmetic::solveQuadratic(
        1, -2 * m1y, cancelledSum({m1x * m1x, m1y * m1y, -r1 * r1, square(q), -2 * m1x * q}));
    writeCrossings(context, s, 0, q, true);
}

} // namespace quadrix::commands
