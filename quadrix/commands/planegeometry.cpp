/*
 * Computes plane figures from bare coordinates: measures, lines, images of points, circles, conics
 * and polygon vertices. Nothing here draws, writes results or keeps state between calls. Lines
 * come back as y = k x + d, or as x = c with the vertical flag set, so a caller must look at the
 * flag before using k and d. Angles go in and out in degrees. Divisions by a zero length throw
 * ArithmeticFault, while a circle without a unique solution is an empty optional.
 */
#include "quadrix/commands/planegeometry.h"

#include "numbers/arithmetic.h"
#include "quadrix/linearsolve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrix::geometry {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

double degrees(double radians) {
    return radians / kDegree;
}

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// A length the formulas divide by: 0 would be a division by zero.
double divisorLength(double x, double y) {
    const double l = length(x, y);
    if (l == 0.0) throw ArithmeticFault("coincident points");
    return l;
}

// The cosine of the angle at b; rounding can push it just past +-1 for
// collinear points, where the angle is still 0 or 180.
double cosineAt(Point a, Point b, Point c, double& lu, double& lv) {
    // The lengths of both legs go out through lu and lv, so triangleArea need not compute them
    // again. The zero test on their product covers either leg and has to precede the division.
    const double ux = a.x - b.x, uy = a.y - b.y;
    const double vx = c.x - b.x, vy = c.y - b.y;
    lu = length(ux, uy);
    lv = length(vx, vy);
    if (lu * lv == 0.0) throw ArithmeticFault("coincident points");
    return std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
}

// Where the line y = k x + d meets the line through p and q (the foot
// computation of the perpendiculars): on a vertical pq at x = p.x.
Point crossing(double k, double d, Point p, Point q, double yWhenVertical) {
    // A vertical has no slope to compute with, so the caller supplies the height of the crossing.
    if (q.x == p.x) return {p.x, yWhenVertical};
    const double k2 = (q.y - p.y) / (q.x - p.x);
    const double d2 = p.y - k2 * p.x;
    if (k2 == k) throw ArithmeticFault("parallel lines");
    // From k x + d = k2 x + d2. For y = -x + 4 and the line through (0, 0) and (1, 1), x = (4 - 0)
    // / (1 + 1) = 2 and y = 2.
    const double x = (d - d2) / (k2 - k);
    return {x, d2 + k2 * x};
}

StraightLine vertical(double c) {
    StraightLine line;
    line.vertical = true;
    line.c = c;
    return line;
}

StraightLine sloped(double k, double d) {
    StraightLine line;
    line.k = k;
    line.d = d;
    return line;
}

} // namespace

double distance(Point a, Point b) {
    return length(b.x - a.x, b.y - a.y);
}

double angleAtVertex(Point a, Point b, Point c) {
    double lu = 0, lv = 0;
    return degrees(std::acos(cosineAt(a, b, c, lu, lv)));
}

// Half the product of the legs at b times the sine of their angle: legs 3 and 4 at a right angle
// give 6. The angle lies between 0 and 180, so the orientation of the triangle does not make the
// area negative.
double triangleArea(Point a, Point b, Point c) {
    double lu = 0, lv = 0;
    const double q = cosineAt(a, b, c, lu, lv);
    return std::sin(std::acos(q)) * lu * lv / 2.0;
}

// The arcsine gives -90 to 90 and ignores left and right: from (0, 0), both (1, 1) and (-1, 1)
// yield 45. Coincident points give 0 instead of a fault.
double slopeAngle(Point a, Point b) {
    const double dy = b.y - a.y;
    const double l = distance(a, b);
    if (l == 0.0) return 0.0;
    return degrees(std::asin(std::clamp(dy / l, -1.0, 1.0)));
}

// A negative r lands on the far side of a. From (0, 0) towards (3, 4) with r = 10 the result is
// (6, 8).
Point pointAtDistance(Point a, Point b, double r) {
    const double l = divisorLength(b.x - a.x, b.y - a.y);
    return {a.x + r * (b.x - a.x) / l, a.y + r * (b.y - a.y) / l};
}

StraightLine lineThrough(Point a, Point b) {
    if (b.x == a.x) return vertical(a.x);
    const double k = (b.y - a.y) / (b.x - a.x);
    return sloped(k, a.y - k * a.x);
}

Perpendicular perpendicularFrom(Point a, Point b, Point c) {
    Perpendicular p;
    if (c.y != b.y) {
        // The negative reciprocal of the slope of bc, written so that a vertical bc simply gives k
        // = 0. For a = (0, 2), b = (0, 0), c = (1, 1): k = -1, d = 2 and the foot is (1, 1).
        const double k = (b.x - c.x) / (c.y - b.y);
        p.line = sloped(k, a.y - k * a.x);
        p.foot = crossing(p.line.k, p.line.d, b, c, a.y);
    } else {
        p.line = vertical(a.x);
        p.foot = {a.x, b.y};
    }
    p.distance = distance(a, p.foot);
    return p;
}

StraightLine lineAtAngle(Point a, Point b, double w) {
    const double alpha = a.x != b.x ? degrees(std::atan((b.y - a.y) / (b.x - a.x))) : 90.0;
    const double beta = alpha + w;
    // A horizontal ab turned by 90 ends here, as the tangent has no usable value for a vertical.
    if (beta == 90.0) return vertical(a.x);
    const double k = std::tan(beta * kDegree);
    return sloped(k, a.y - k * a.x);
}

Bisector perpendicularBisector(Point a, Point b) {
    const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Bisector bisector;
    if (b.y != a.y) {
        const double k = (a.x - b.x) / (b.y - a.y);
        bisector.line = sloped(k, m.y - k * m.x);
        // Arrives at the midpoint again, by way of the crossing: (0, 0) and (2, 2) give k = -1, d
        // = 2 and (1, 1).
        bisector.crossing = crossing(k, bisector.line.d, a, b, m.y);
    } else {
        bisector.line = vertical(m.x);
        bisector.crossing = {m.x, a.y};
    }
    return bisector;
}

StraightLine angleBisector(Point a, Point b, Point c) {
    const double la = divisorLength(a.x - b.x, a.y - b.y);
    const double lc = divisorLength(c.x - b.x, c.y - b.y);
    // Unit vectors are added so that the longer leg does not pull the bisector towards itself.
    // Legs to (2, 0) and (0, 3) from the origin sum to (1, 1), slope 1.
    const double ux = (a.x - b.x) / la + (c.x - b.x) / lc;
    const double uy = (a.y - b.y) / la + (c.y - b.y) / lc;
    if (ux == 0.0) return vertical(b.x);
    const double k = uy / ux;
    return sloped(k, b.y - k * b.x);
}

Point translated(Point p, double a, double b) {
    return {p.x + a, p.y + b};
}

// Positive w turns counterclockwise: (1, 0) about the origin by 90 becomes (0, 1), up to rounding.
Point rotated(Point p, Point z, double w) {
    const double c = std::cos(w * kDegree);
    const double s = std::sin(w * kDegree);
    return {z.x + c * (p.x - z.x) - s * (p.y - z.y), z.y + s * (p.x - z.x) + c * (p.y - z.y)};
}

Point reflected(Point p, Point a, Point b) {
    if (a.x == b.x) return {2 * a.x - p.x, p.y};
    const double k = (b.y - a.y) / (b.x - a.x);
    const double d = a.y - k * a.x;
    // The vertical gap to the mirror line, scaled so that 2 t steps to the other side. For p = (2,
    // 0) and y = x, t = 1 and the image is (0, 2).
    const double t = (k * p.x - p.y + d) / (k * k + 1);
    return {p.x - 2 * t * k, p.y + 2 * t};
}

Point stretched(Point p, Point z, double k) {
    return {z.x + k * (p.x - z.x), z.y + k * (p.y - z.y)};
}

QChar imageName(const std::vector<Point>& polyline, int i) {
    const int n = int(polyline.size());
    // A closed polyline repeats its first point, which must not use up a letter. A closed triangle
    // (n = 4) and three open points (n = 3) both start their images at character 68, 'D'. Testing
    // n first keeps front() off an empty list.
    const bool closed =
        n > 0 && polyline.front().x == polyline.back().x && polyline.front().y == polyline.back().y;
    return QChar(char16_t(n + (closed ? 64 : 65) + i));
}

std::optional<Circle> circumcircle(Point a, Point b, Point c) {
    EliminationMatrix m;
    // Each row states that the centre is equally far from b and from another corner; the squares
    // of the unknowns cancel. Corners (0, 0), (2, 0), (0, 2) give the centre (1, 1).
    m.at(0, 0) = b.x - a.x;
    m.at(0, 1) = b.y - a.y;
    m.at(0, 2) = (b.x * b.x + b.y * b.y - a.x * a.x - a.y * a.y) / 2;
    m.at(1, 0) = b.x - c.x;
    m.at(1, 1) = b.y - c.y;
    m.at(1, 2) = (b.x * b.x + b.y * b.y - c.x * c.x - c.y * c.y) / 2;
    const LinearSolution s = SolveLinear(m, 2);
    if (s.failed) return std::nullopt;
    Circle circle{{s.values[0], s.values[1]}, 0.0};
    circle.r = distance(circle.centre, a);
    return circle;
}

std::optional<Circle> incircle(Point a, Point b, Point c) {
    const double lab = divisorLength(b.x - a.x, b.y - a.y);
    const double lac = divisorLength(c.x - a.x, c.y - a.y);
    const double lbc = divisorLength(c.x - b.x, c.y - b.y);
    const double ux = (b.x - a.x) / lab + (c.x - a.x) / lac;
    const double uy = (b.y - a.y) / lab + (c.y - a.y) / lac;
    const double wx = (a.x - b.x) / lab + (c.x - b.x) / lbc;
    const double wy = (a.y - b.y) / lab + (c.y - b.y) / lbc;
    EliminationMatrix m;
    // The bisectors at a and b as uy x - ux y = constant, a form that needs no special case for
    // verticals.
    m.at(0, 0) = uy;
    m.at(0, 1) = -ux;
    m.at(0, 2) = uy * a.x - ux * a.y;
    m.at(1, 0) = wy;
    m.at(1, 1) = -wx;
    m.at(1, 2) = wy * b.x - wx * b.y;
    const LinearSolution s = SolveLinear(m, 2);
    if (s.failed) return std::nullopt;
    Circle circle{{s.values[0], s.values[1]}, 0.0};
    const Point x = circle.centre;
    // Distance of the centre from side bc, by the cross product. Corners (0, 0), (4, 0), (0, 3)
    // give the centre (1, 1) and r = |-9 + 4| / 5 = 1.
    circle.r = std::abs((c.y - b.y) * (x.x - b.x) - (c.x - b.x) * (x.y - b.y)) / lbc;
    return circle;
}

ConicFit conicThrough(Point a, Point b, double sign) {
    EliminationMatrix m;
    // Linear in u = 1/a² and v = 1/b²; sign 1 fits an ellipse, -1 a hyperbola. The ellipse through
    // (2, 0) and (0, 1) has u = 1/4, v = 1, so a = 2 and b = 1.
    m.at(0, 0) = a.x * a.x;
    m.at(0, 1) = sign * a.y * a.y;
    m.at(0, 2) = 1.0;
    m.at(1, 0) = b.x * b.x;
    m.at(1, 1) = sign * b.y * b.y;
    m.at(1, 2) = 1.0;
    const LinearSolution s = SolveLinear(m, 2);
    ConicFit fit;
    fit.singular = s.failed;
    const double u = s.values[0], v = s.values[1];
    // Separate flags let the caller tell a singular system from a solution with no real half-axes.
    if (s.failed || !(u > 0.0 && v > 0.0)) return fit;
    fit.fits = true;
    fit.a = std::sqrt(1.0 / u);
    fit.b = std::sqrt(1.0 / v);
    return fit;
}

std::vector<Point> regularPolygon(int k, double r) {
    std::vector<Point> vertices;
    if (k <= 0) return vertices;
    const double alpha = 360.0 / k;
    vertices.reserve(std::size_t(k));
    // Starts one step past the positive x axis and ends on it: k = 4 gives 90, 180, 270 and 360
    // degrees. The first vertex is not repeated at the end.
    for (int i = 1; i <= k; ++i)
        vertices.push_back({r * std::cos(i * alpha * kDegree), r * std::sin(i * alpha * kDegree)});
    return vertices;
}

double regularPolygonSide(int k, double r) {
    if (k == 0) throw ArithmeticFault("a polygon without vertices");
    const double alpha = 360.0 / k;
    // The law of cosines with two sides r: k = 6 and r = 2 give sqrt(0.5 * 2 * 4) = 2.
    return std::sqrt((1.0 - std::cos(alpha * kDegree)) * 2.0 * r * r);
}

} // namespace quadrix::geometry
