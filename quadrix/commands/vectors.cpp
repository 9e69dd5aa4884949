// VEK ... VEG: the vector commands. Points come from the plane table, or from
// the space table in SpaceMode; commands that take either kind compute in the
// dimension their count of values shows. Vector results go to Z, P and Q,
// numbers to z, p and q; equations also go to funtex1/funtex2 during a run.

#include "numbers/numbertext.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/commands/termtext.h"
#include "quadrix/commands/vectorterm.h"
#include "quadrix/resultline.h"

#include <stdexcept>

namespace quadrix::commands {
namespace {

using vectormath::Vector;

int readValues(CommandContext& context, const QStringList& items) {
    return readPointList(context.arguments, items, context.state().points, context.state().spaceMode);
}

int readValues(CommandContext& context) {
    return readValues(context, commaItems(context.call.args));
}

// The vector whose `dimension` components start at argument `first`.
Vector vectorAt(const CommandContext& context, int first, int dimension) {
    const ArgumentList& a = context.arguments;
    return {a[first], a[first + 1], dimension == 3 ? a[first + 2] : 0.0};
}

// The dimension that `count` shows for `vectors` vectors and `extra` further
// values: 2 or 3. Any other count has no dimension to compute in, in a
// script too: it is reported, and 0 ends the command.
int dimensionOf(CommandContext& context, int count, int vectors, int extra = 0) {
    if (count == 2 * vectors + extra) return 2;
    if (count == 3 * vectors + extra) return 3;
    context.errorReport();
    return 0;
}

// "-0.00" would only be the sign of an exact zero.
double tidy(double v) {
    return v + 0.0;
}

QString pointLine(const CommandContext& context, QChar name, Vector v, int dimension) {
    if (dimension == 3) return ResultLinePoint(name, {tidy(v.x), tidy(v.y), tidy(v.z)}, context.decimals());
    return ResultLinePoint(name, {tidy(v.x), tidy(v.y)}, context.decimals());
}

QString numberLine(const CommandContext& context, QChar name, double v) {
    return ResultLine(name, tidy(v), context.decimals());
}

// The number lines of the equation commands carry one blank more.
QString indentedNumberLine(const CommandContext& context, QChar name, double v) {
    return ResultLineRaw(QStringLiteral(" ") + name + QStringLiteral(" = ") +
                         NumberText(tidy(v), context.decimals()));
}

void setFormulaText(CommandContext& context, QString& funtex, const QString& equation) {
    if (context.state().scriptRunning) funtex = equation;
}

// VSU, VDI, VSK, VWI, VFL: two vectors of the same dimension.
bool readTwoVectors(CommandContext& context, Vector& a, Vector& b, int& dimension) {
    dimension = dimensionOf(context, readValues(context), 2);
    if (dimension == 0) return false;
    a = vectorAt(context, 1, dimension);
    b = vectorAt(context, 1 + dimension, dimension);
    return true;
}

// VLE, VEV, VNV: one vector.
bool readOneVector(CommandContext& context, Vector& a, int& dimension) {
    dimension = dimensionOf(context, readValues(context), 1);
    if (dimension == 0) return false;
    a = vectorAt(context, 1, dimension);
    return true;
}

// VPR, VOL, VGG, VEG: space vectors only, with the usual count rule (a
// running script goes on with what the argument list holds).
bool readSpaceVectors(CommandContext& context, int vectors) {
    return context.countChecked(readValues(context) == 3 * vectors);
}

Vector spaceVectorAt(const CommandContext& context, int index) {
    return vectorAt(context, 1 + 3 * index, 3);
}

} // namespace

void vector(CommandContext& context) {
    QuadrixState& state = context.state();
    QString term = context.call.args;
    if (term == QLatin1String("FUNTEX1"))
        term = state.funtex1.toUpper();
    else if (term == QLatin1String("FUNTEX2"))
        term = state.funtex2.toUpper();
    state.scriptErrorFlag = false;
    const bool space = state.spaceMode;
    Vector value;
    bool ok = false;
    try {
        ok = vectormath::evaluateVectorTerm(terms::prepareTerm(term), state.points, context.session.variables,
                                            space, value);
    } catch (const std::exception&) {
        ok = false; // an overflow inside the term counts as a bad term
    }
    if (!ok) {
        state.scriptErrorFlag = true;
        context.errorReport();
        return;
    }
    context.writeResults({pointLine(context, u'Z', value, space ? 3 : 2)});
}

void vectorSum(CommandContext& context) {
    Vector a, b;
    int dimension = 0;
    if (!readTwoVectors(context, a, b, dimension)) return;
    context.writeResults({pointLine(context, u'Z', vectormath::sum(a, b), dimension)});
}

void vectorDifference(CommandContext& context) {
    Vector a, b;
    int dimension = 0;
    if (!readTwoVectors(context, a, b, dimension)) return;
    context.writeResults({pointLine(context, u'Z', vectormath::difference(a, b), dimension)});
}

void vectorMultiple(CommandContext& context) {
    // The factor is the last item, a formula that may name variables.
    QStringList items = commaItems(context.call.args);
    const QString formula = items.isEmpty() ? QString() : items.takeLast();
    const int dimension = dimensionOf(context, readValues(context, items) + 1, 1, 1);
    if (dimension == 0) return;
    const Vector a = vectorAt(context, 1, dimension);
    const expression::EvalResult k =
        terms::evaluateReal(context.substituted(formula), context.session.variables);
    if (!context.checked(k.ok())) return;
    context.writeResults({pointLine(context, u'Z', vectormath::scaled(a, k.value), dimension)});
}

void vectorProduct(CommandContext& context) {
    if (!readSpaceVectors(context, 2)) return;
    const Vector c = vectormath::cross(spaceVectorAt(context, 0), spaceVectorAt(context, 1));
    const std::vector<double> r = vectormath::integerReduction({c.x, c.y, c.z});
    context.writeResults({pointLine(context, u'Z', c, 3), pointLine(context, u'P', {r[0], r[1], r[2]}, 3)});
}

void scalarProduct(CommandContext& context) {
    Vector a, b;
    int dimension = 0;
    if (!readTwoVectors(context, a, b, dimension)) return;
    context.writeResults({numberLine(context, u'z', vectormath::dot(a, b))});
}

void vectorLength(CommandContext& context) {
    Vector a;
    int dimension = 0;
    if (!readOneVector(context, a, dimension)) return;
    context.writeResults({numberLine(context, u'z', vectormath::length(a))});
}

void vectorAngle(CommandContext& context) {
    Vector a, b;
    int dimension = 0;
    if (!readTwoVectors(context, a, b, dimension)) return;
    context.writeResults({numberLine(context, u'z', vectormath::angleBetween(a, b))});
}

void parallelogramArea(CommandContext& context) {
    Vector a, b;
    int dimension = 0;
    if (!readTwoVectors(context, a, b, dimension)) return;
    context.writeResults({numberLine(context, u'z', vectormath::parallelogramArea(a, b))});
}

void tripleProduct(CommandContext& context) {
    if (!context.state().spaceMode) return;
    if (!readSpaceVectors(context, 3)) return;
    const Vector ab = vectormath::cross(spaceVectorAt(context, 0), spaceVectorAt(context, 1));
    context.writeResults({numberLine(context, u'z', vectormath::dot(ab, spaceVectorAt(context, 2)))});
}

void unitVector(CommandContext& context) {
    Vector a;
    int dimension = 0;
    if (!readOneVector(context, a, dimension)) return;
    context.writeResults({pointLine(context, u'Z', vectormath::unit(a), dimension)});
}

void normalVectors(CommandContext& context) {
    Vector a;
    int dimension = 0;
    if (!readOneVector(context, a, dimension)) return;
    if (dimension == 2) {
        context.writeResults({pointLine(context, u'Z', {a.y, 0.0 - a.x, 0.0}, 2)});
        return;
    }
    Vector p, q;
    vectormath::spaceNormals(a, p, q);
    context.writeResults({pointLine(context, u'P', p, 3), pointLine(context, u'Q', q, 3)});
}

void distanceFromLineOrPlane(CommandContext& context) {
    const int dimension = dimensionOf(context, readValues(context), 3);
    if (dimension == 0) return;
    Vector foot;
    double distance = 0.0;
    if (!context.checked(vectormath::perpendicularFoot(
            vectorAt(context, 1, dimension), vectorAt(context, 1 + dimension, dimension),
            vectorAt(context, 1 + 2 * dimension, dimension), foot, distance)))
        return;
    context.writeResults({pointLine(context, u'Z', foot, dimension), numberLine(context, u'z', distance)});
}

void lineOrPlaneByNormal(CommandContext& context) {
    Vector a, n;
    int dimension = 0;
    if (!readTwoVectors(context, a, n, dimension)) return;
    // A zero normal gives no line or plane, as in VNA.
    if (!context.checked(!vectormath::isZero(n))) return;
    const int places = context.decimals();
    QString equation;
    Vector normal;
    double constant = 0.0;
    if (dimension == 2) {
        const std::vector<double> r = vectormath::integerReduction({n.x, n.y, vectormath::dot(n, a)});
        normal = {r[0], r[1], 0.0};
        constant = r[2];
        equation = vectormath::lineEquation(tidy(r[0]), tidy(r[1]), tidy(r[2]), places);
    } else {
        const std::vector<double> r = vectormath::integerReduction({n.x, n.y, n.z, vectormath::dot(n, a)});
        normal = {r[0], r[1], r[2]};
        constant = r[3];
        equation = vectormath::planeEquation(tidy(r[0]), tidy(r[1]), tidy(r[2]), tidy(r[3]), places);
    }
    context.writeResults({ResultLineRaw(equation), pointLine(context, u'Z', normal, dimension),
                          indentedNumberLine(context, u'z', constant)});
    setFormulaText(context, context.state().funtex1, equation);
}

namespace {
// Normal and constant of a plane after the integer reduction, and its equation.
struct ReducedPlane {
    Vector normal;
    double constant = 0.0;
    QString equation;
};
ReducedPlane reducedPlane(Vector n, double d, int places) {
    const std::vector<double> r = vectormath::integerReduction({n.x, n.y, n.z, d});
    return {{r[0], r[1], r[2]},
            r[3],
            vectormath::planeEquation(tidy(r[0]), tidy(r[1]), tidy(r[2]), tidy(r[3]), places)};
}
} // namespace

void planesThroughLine(CommandContext& context) {
    if (!context.state().spaceMode) return;
    if (!readSpaceVectors(context, 2)) return;
    vectormath::PlanePair planes;
    // A and B the same point give no line.
    if (!context.checked(
            vectormath::planesThroughLine(spaceVectorAt(context, 0), spaceVectorAt(context, 1), planes)))
        return;
    const ReducedPlane first = reducedPlane(planes.normal1, planes.p, context.decimals());
    const ReducedPlane second = reducedPlane(planes.normal2, planes.q, context.decimals());
    context.writeResults({ResultLineRaw(u' ' + first.equation), pointLine(context, u'P', first.normal, 3),
                          indentedNumberLine(context, u'p', first.constant),
                          ResultLineRaw(u' ' + second.equation), pointLine(context, u'Q', second.normal, 3),
                          indentedNumberLine(context, u'q', second.constant)});
    setFormulaText(context, context.state().funtex1, first.equation);
    setFormulaText(context, context.state().funtex2, second.equation);
}

void planeThroughPoints(CommandContext& context) {
    if (!context.state().spaceMode) return;
    if (!readSpaceVectors(context, 3)) return;
    const Vector a = spaceVectorAt(context, 0);
    const Vector n = vectormath::cross(vectormath::difference(spaceVectorAt(context, 1), a),
                                       vectormath::difference(spaceVectorAt(context, 2), a));
    // Three points on one line span no plane.
    if (!context.checked(!vectormath::isZero(n))) return;
    const ReducedPlane plane = reducedPlane(n, vectormath::dot(n, a), context.decimals());
    context.writeResults({ResultLineRaw(u' ' + plane.equation), pointLine(context, u'Z', plane.normal, 3),
                          indentedNumberLine(context, u'z', plane.constant)});
    setFormulaText(context, context.state().funtex1, plane.equation);
}

} // namespace quadrix::commands
