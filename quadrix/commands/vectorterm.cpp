/*
 * Computes with plane and space vectors in one type, where plane vectors carry z = 0, and
 * evaluates vector terms by recursion over their text. evaluateVectorTerm takes a term already put
 * through prepareTerm, splits it at its weakest outside operator down to single point names, and
 * combines the values on the way back with the same functions the commands call directly. A
 * malformed term or a missing direction is answered with false or 0, whereas a vector that leaves
 * the finite range throws ArithmeticFault, which callers of the evaluator must expect.
 */
#include "quadrix/commands/vectorterm.h"

#include "numbers/arithmetic.h"
#include "numbers/numbertext.h"
#include "quadrix/commands/termtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace quadrix::vectormath {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Every vector built by arithmetic that could overflow passes through here, so that an infinity or
// NaN stops at its source instead of reaching a result line.
Vector checked(Vector v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw ArithmeticFault("vector overflow");
    return v;
}

// The cosine of the angle, kept in [-1, 1] against rounding; nullopt-like
// false when a length is 0.
bool cosineBetween(Vector a, Vector b, double& c) {
    const double lengths = arithmetic::checkedReal(length(a) * length(b));
    if (lengths == 0.0) return false;
    // For parallel vectors the quotient can round to just above 1, where acos would give NaN. On
    // the false return above, c is left untouched.
    c = std::clamp(dot(a, b) / lengths, -1.0, 1.0);
    return true;
}

// The result can be negative, since % takes the sign of its left operand: euclid(4, -6) is -2.
// With x = 0 it returns y unchanged.
std::int64_t euclid(std::int64_t x, std::int64_t y) {
    while (x != 0) {
        const std::int64_t r = y % x;
        y = x;
        x = r;
    }
    return y;
}

class TermEvaluator {
public:
    TermEvaluator(const PointTable& points, const expression::VariableTable& variables, bool space)
        : m_points(points), m_variables(variables), m_space(space) {}

    bool evaluate(QString term, Vector& value, int depth) {
        if (depth > terms::kMaxTermDepth) return false;
        for (;;) {
            if (m_space) {
                // "#" binds weakest, so "A+B#C" means (A+B)#C. In the plane it is not split at
                // all, and a term that holds it finds no point name.
                const QStringList pieces = terms::splitOutside(term, u'#');
                if (pieces.size() > 1) return fold(pieces, u'#', value, depth);
            }
            // "+" must be tried before "-": "A-B+C" splits into "A-B" and "C" and gives (A-B)+C.
            // Splitting at "-" first would give A-(B+C).
            for (QChar op : {u'+', u'-'}) {
                const QStringList pieces = terms::splitOutside(term, op);
                if (pieces.size() > 1) return fold(pieces, op, value, depth);
            }
            // Taking the rightmost star leaves the longer product on the left: "2*A*3" becomes
            // "2*A" times "3", and "2*A" is split one level down.
            const qsizetype star = terms::rightmostOutside(term, u'*');
            if (star >= 0) return multiple(term.left(star), term.mid(star + 1), value, depth);
            if (!terms::isParenthesised(term)) break;
            // Each pair of parentheses is a level too: every level scans the
            // whole term again, and 10^5 of them took a minute.
            if (++depth > terms::kMaxTermDepth) return false;
            term = term.mid(1, term.size() - 2);
        }
        // No operator and no parentheses are left, so only a point can stand here; a bare number
        // is no vector and fails.
        if (!terms::isPointName(term)) return false;
        if (m_space) {
            const SpacePoint p = m_points.space(term.at(0));
            value = {p.x, p.y, p.z};
        } else {
            const PlanePoint p = m_points.plane(term.at(0));
            value = {p.x, p.y, 0.0};
        }
        return true;
    }

    // The status of the last real formula read, or -1 when none was read.
    int lastStatus() const { return m_lastStatus; }

private:
    // Works from the left, which matters for "#" and "-": "A#B#C" is (A#B)#C. An empty piece, as
    // in "A+", makes the whole term fail.
    bool fold(const QStringList& pieces, QChar op, Vector& value, int depth) {
        if (!evaluate(pieces.first(), value, depth + 1)) return false;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            Vector right;
            if (!evaluate(pieces.at(i), right, depth + 1)) return false;
            value = op == u'#'   ? cross(value, right)
                    : op == u'+' ? sum(value, right)
                                 : difference(value, right);
        }
        return true;
    }

    // Both sides read as real formulas: a non-zero left with a zero right
    // makes the left the factor, anything else the right (vector * real).
    bool multiple(const QString& left, const QString& right, Vector& value, int depth) {
        // If the left reads as 2 and the right as 0, the right is evaluated as the vector and
        // scaled by 2. If both are non-zero or both 0, the left must be the vector.
        const double l = real(left);
        // The right side is read last, so its status is the one kept, until a multiple further
        // down reads its own sides.
        const double r = real(right);
        const bool leftIsFactor = l != 0.0 && r == 0.0;
        if (!evaluate(leftIsFactor ? right : left, value, depth + 1)) return false;
        value = scaled(value, leftIsFactor ? l : r);
        return true;
    }

    // The value is returned whatever the status; a failed reading shows only in m_lastStatus,
    // which evaluateVectorTerm checks for plane terms.
    double real(const QString& formula) {
        const expression::EvalResult result = terms::evaluateReal(formula, m_variables);
        m_lastStatus = expression::statusCode(result.status);
        return result.value;
    }

    const PointTable& m_points;
    const expression::VariableTable& m_variables;
    const bool m_space;
    int m_lastStatus = -1;
};

} // namespace

Vector sum(Vector a, Vector b) {
    return checked({a.x + b.x, a.y + b.y, a.z + b.z});
}

Vector difference(Vector a, Vector b) {
    return checked({a.x - b.x, a.y - b.y, a.z - b.z});
}

Vector scaled(Vector a, double k) {
    return checked({k * a.x, k * a.y, k * a.z});
}

double dot(Vector a, Vector b) {
    return arithmetic::checkedReal(a.x * b.x + a.y * b.y + a.z * b.z);
}

Vector cross(Vector a, Vector b) {
    return checked({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

double length(Vector a) {
    return arithmetic::checkedReal(std::hypot(a.x, a.y, a.z));
}

Vector unit(Vector a) {
    const double l = length(a);
    return l == 0.0 ? Vector{} : checked({a.x / l, a.y / l, a.z / l});
}

double angleBetween(Vector a, Vector b) {
    double c = 0.0;
    return cosineBetween(a, b, c) ? std::acos(c) / kDegree : 0.0;
}

// For (3,0) and (0,2) the cosine is 0 and the sine 1, which gives 3 * 2 = 6. A zero vector gives
// area 0.
double parallelogramArea(Vector a, Vector b) {
    double c = 0.0;
    return cosineBetween(a, b, c) ? arithmetic::checkedReal(std::sin(std::acos(c)) * length(a) * length(b))
                                  : 0.0;
}

bool isZero(Vector a) {
    return a.x == 0.0 && a.y == 0.0 && a.z == 0.0;
}

// q is the cross product of a and p, so all three are perpendicular: a = (1,2,2) gives p =
// (2,-1,0) and q = (2,4,-5). Writing 0.0 - x avoids a negative zero when x is 0.
void spaceNormals(Vector a, Vector& p, Vector& q) {
    p = {a.y, 0.0 - a.x, 0.0};
    q = checked({a.x * a.z, a.y * a.z, 0.0 - (a.x * a.x + a.y * a.y)});
}

// Divides by the greatest common divisor: {6,-4,10} becomes {3,-2,5}. One number that is not whole
// or exceeds the 32-bit limit returns the list unchanged. The length stays the same in every case,
// so callers may index the result like their input.
std::vector<double> integerReduction(const std::vector<double>& numbers) {
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int64_t> whole;
    for (double v : numbers) {
        if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) > kLimit) return numbers;
        whole.push_back(static_cast<std::int64_t>(v));
    }
    if (whole.empty()) return numbers;
    std::int64_t g = whole.front();
    // g may come out negative, which turns all signs: {-6,4} becomes {3,-2}. An equation stays
    // equivalent as long as its constant is in the list too.
    for (std::size_t i = 1; i < whole.size(); ++i)
        g = euclid(whole[i], g);
    if (g == 0) return numbers; // all 0: nothing to divide by
    std::vector<double> reduced;
    for (std::int64_t v : whole)
        reduced.push_back(static_cast<double>(v / g));
    return reduced;
}

QString lineEquation(double a, double b, double c, int decimalPlaces) {
    return NumberText(a, decimalPlaces) + QStringLiteral(" * x + ") + NumberText(b, decimalPlaces) +
           QStringLiteral(" * y  =  ") + NumberText(c, decimalPlaces);
}

QString planeEquation(double a, double b, double c, double d, int decimalPlaces) {
    return NumberText(a, decimalPlaces) + QStringLiteral(" * x + ") + NumberText(b, decimalPlaces) +
           QStringLiteral(" * y + ") + NumberText(c, decimalPlaces) + QStringLiteral(" * z  =  ") +
           NumberText(d, decimalPlaces);
}

bool perpendicularFoot(Vector p, Vector a, Vector n, Vector& foot, double& distance) {
    if (length(n) == 0.0) return false;
    const Vector direction = unit(n);
    // t is the signed way along the unit normal from p to the line or plane through a. For p =
    // (0,0,5), a = 0 and n = (0,0,2) it is -5, so the foot is the origin and the distance 5.
    const double t = dot(direction, difference(a, p));
    const Vector step = scaled(direction, t);
    foot = sum(p, step);
    // A coordinate where P and the step to the foot cancel is 0, not their
    // rounding rest: P(1,2,3) above the plane through 0 with normal (1,2,3)
    // has its foot at (0,0,0), which would read (-0.00,-0.00,-0.00).
    const auto cancelled = [](double from, double by, double to) {
        return std::fabs(to) <= 1e-12 * std::max(std::fabs(from), std::fabs(by)) ? 0.0 : to;
    };
    foot = {cancelled(p.x, step.x, foot.x), cancelled(p.y, step.y, foot.y), cancelled(p.z, step.z, foot.z)};
    distance = std::fabs(t);
    return true;
}

bool planesThroughLine(Vector a, Vector b, PlanePair& planes) {
    const Vector d = difference(b, a);
    if (isZero(d)) return false;
    // For a line along the z axis both formulas in the other branch would give the zero vector, so
    // the x and y directions serve as normals.
    if (d.x == 0.0 && d.y == 0.0) {
        planes.normal1 = {1.0, 0.0, 0.0};
        planes.normal2 = {0.0, 1.0, 0.0};
    } else {
        planes.normal1 = {d.y, 0.0 - d.x, 0.0};
        planes.normal2 = checked({d.x * d.z, d.y * d.z, 0.0 - (d.x * d.x + d.y * d.y)});
    }
    // Both normals are perpendicular to d, so the constant taken at a holds for b as well.
    planes.p = dot(planes.normal1, a);
    planes.q = dot(planes.normal2, a);
    return true;
}

bool evaluateVectorTerm(const QString& term, const PointTable& points,
                        const expression::VariableTable& variables, bool space, Vector& value) {
    value = {};
    TermEvaluator evaluator(points, variables, space);
    // On false, value may hold a partial result; callers must test the return value before they
    // use it.
    if (!evaluator.evaluate(term, value, 0)) return false;
    // In the plane a factor that the evaluator could not read is refused.
    if (!space && evaluator.lastStatus() >= 0 &&
        !(evaluator.lastStatus() >= 1 && evaluator.lastStatus() <= 3))
        return false;
    // A multiple that comes out as the zero vector means a factor read as 0.
    if (term.contains(u'*') && isZero(value)) return false;
    return true;
}

} // namespace quadrix::vectormath
