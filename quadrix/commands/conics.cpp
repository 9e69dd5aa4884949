// KRS ... PA1: circles (given, circumscribed, inscribed), sectors and arcs,
// regular polygons and the conics in normal position. Circles and arcs are
// drawn on their pixel bounding box, arcs counter-clockwise from the start
// direction to the end direction; the conics with the conic plotter. Results:
// U, I and r of the circles, P and Q of sectors and arcs, z the polygon's
// side, a, b and p of the conics.

#include "numbers/arithmetic.h"
#include "quadrix/commands/conicplotter.h"
#include "quadrix/commands/figurearguments.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/resultline.h"

#include <cmath>
#include <numbers>

namespace quadrix::commands {
namespace {

using geometry::Point;
using namespace figures;

constexpr double kDegree = std::numbers::pi / 180.0;
// More vertices than this are refused in a script too: the polygon would be
// a circle long before, and drawing it would keep the program busy for minutes.
constexpr double kMaxScriptVertices = 100000;

// The centre mark and the circle on the box of the pixel radius px(|r|, 0) - px(0, 0).
void drawCircle(CommandContext& context, Point m, double r) {
    DrawingSurface& surface = surfaceOf(context);
    const QPoint c = surface.worldToPixel(m.x, m.y);
    const int radius = surface.worldToPixel(std::abs(r), 0).x() - surface.worldToPixel(0, 0).x();
    surface.markPoint(c, QString());
    surface.restorePen();
    surface.ellipse(c.x() - radius, c.y() - radius, c.x() + radius, c.y() + radius);
}

// KRU and KRI: the circle `fit` finds for three points, as `name` and r.
template <class Fit> void circleOfTriangle(CommandContext& context, QChar name, Fit&& fit) {
    if (!context.countChecked(readValues(context) == 6)) return;
    const std::optional<geometry::Circle> circle =
        fit(pointAt(context, 1), pointAt(context, 3), pointAt(context, 5));
    // The elimination leaves the error flag telling whether it solved the system.
    context.state().scriptErrorFlag = !circle;
    if (!context.checked(circle && circle->r != 0.0)) return;
    drawCircle(context, circle->centre, circle->r);
    context.writeResults({pointLine(context, name, circle->centre), numberLine(context, u'r', circle->r)});
}

enum class ArcKind { Arc, Pie };

// Counter-clockwise from the ray towards `start` to the ray towards `end`.
void drawArc(DrawingSurface& surface, ArcKind kind, Point m, double a, double b, Point start, Point end) {
    // The box between the pixels of the corners (m.x - a, m.y - b) and (m.x + a, m.y + b).
    const QPoint p1 = surface.worldToPixel(m.x - a, m.y - b);
    const QPoint p2 = surface.worldToPixel(m.x + a, m.y + b);
    const QPoint from = surface.worldToPixel(start.x, start.y);
    const QPoint to = surface.worldToPixel(end.x, end.y);
    surface.restorePen();
    if (kind == ArcKind::Pie)
        surface.pie(p1.x(), p1.y(), p2.x(), p2.y(), from, to);
    else
        surface.arc(p1.x(), p1.y(), p2.x(), p2.y(), from, to);
}

// KSE and KBO: the sector or arc of radius |r| from angle v to angle w.
void sectorOrArc(CommandContext& context, ArcKind kind) {
    if (!context.countChecked(readValues(context, {1, 2, 3}) == 5)) return;
    const Point m = pointAt(context, 1);
    const double r = std::abs(context.arguments[3]);
    const double v = context.arguments[4] * kDegree;
    const double w = context.arguments[5] * kDegree;
    // A radius of 0 is refused when typed; a script goes on with the centre as P and Q.
    if (context.stepMode() && !context.checked(r != 0.0)) return;
    const Point p{m.x + r * std::cos(v), m.y + r * std::sin(v)};
    const Point q{m.x + r * std::cos(w), m.y + r * std::sin(w)};
    drawArc(surfaceOf(context), kind, m, r, r, p, q);
    context.writeResults({pointLine(context, u'P', p), pointLine(context, u'Q', q)});
}

conics::PixelColumn pixelColumns(DrawingSurface& surface) {
    return [&surface](double x) { return surface.worldToPixel(x, 0).x(); };
}

void drawPaths(DrawingSurface& surface, const std::vector<conics::Path>& paths) {
    surface.restorePen();
    for (const conics::Path& path : paths)
        drawPath(surface, path);
}

void drawEllipse(CommandContext& context, double a, double b) {
    DrawingSurface& surface = surfaceOf(context);
    drawPaths(surface, conics::ellipsePaths(a, b, pixelColumns(surface)));
}

void drawHyperbola(CommandContext& context, double a, double b) {
    DrawingSurface& surface = surfaceOf(context);
    drawPaths(surface,
              conics::hyperbolaPaths(a, b, std::abs(surface.state().halfWidth), pixelColumns(surface)));
}

void drawParabola(CommandContext& context, double p) {
    DrawingSurface& surface = surfaceOf(context);
    drawPaths(surface, conics::parabolaPaths(p, std::abs(surface.state().halfWidth), pixelColumns(surface)));
}

// EL2 and HY2: the conic through two points, or the text that there is none.
template <class Draw>
void conicThroughPoints(CommandContext& context, double sign, const QString& none, Draw&& draw) {
    if (!context.countChecked(readValues(context) == 4)) return;
    const geometry::ConicFit fit = geometry::conicThrough(pointAt(context, 1), pointAt(context, 3), sign);
    context.state().scriptErrorFlag = fit.singular;
    if (!fit.fits) {
        context.writeResults({ResultLineRaw(none)});
        return;
    }
    context.writeResults({numberLine(context, u'a', fit.a), numberLine(context, u'b', fit.b)});
    draw(context, fit.a, fit.b);
}

} // namespace

void circle(CommandContext& context) {
    if (!context.countChecked(readValues(context, {1}) == 3)) return;
    drawCircle(context, pointAt(context, 1), context.arguments[3]);
}

void circumcircle(CommandContext& context) {
    circleOfTriangle(context, u'U', geometry::circumcircle);
}

void incircle(CommandContext& context) {
    circleOfTriangle(context, u'I', geometry::incircle);
}

void circleSector(CommandContext& context) {
    sectorOrArc(context, ArcKind::Pie);
}

void circleArc(CommandContext& context) {
    sectorOrArc(context, ArcKind::Arc);
}

void ellipseArc(CommandContext& context) {
    if (!context.countChecked(readValues(context, {1, 2, 3, 4}) == 6)) return;
    const ArgumentList& v = context.arguments;
    const Point m = pointAt(context, 1);
    const double a = std::abs(v[3]);
    const double b = std::abs(v[4]);
    if (context.stepMode() && !context.checked(a != 0.0)) return;
    const double from = v[5] * kDegree, to = v[6] * kDegree;
    drawArc(surfaceOf(context), ArcKind::Arc, m, a, b, {m.x + a * std::cos(from), m.y + a * std::sin(from)},
            {m.x + a * std::cos(to), m.y + a * std::sin(to)});
}

void arcAboutCentre(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 6)) return;
    const Point m = pointAt(context, 1), a = pointAt(context, 3), b = pointAt(context, 5);
    const double r = geometry::distance(m, a);
    drawArc(surfaceOf(context), ArcKind::Arc, m, r, r, a, b);
    context.session.workArea.panel3Visible = true;
}

void regularPolygon(CommandContext& context) {
    const int count = context.numbers();
    const double n = context.arguments[1];
    const double r = context.arguments[2];
    if (context.stepMode() && !context.checked(count == 2 && n > 0 && n <= 256 && r > 0)) return;
    if (!(std::abs(n) <= kMaxScriptVertices)) throw ArithmeticFault("too many vertices");
    const int k = int(arithmetic::roundHalfEven(n));
    const double side = geometry::regularPolygonSide(k, r);
    // A polygon of radius 0 is refused when typed; a script stores its
    // vertices, all at the origin.
    if (context.stepMode() && !context.checked(side > 0.0)) return;
    context.writeResults({numberLine(context, u'z', side)});

    const std::vector<Point> vertices = geometry::regularPolygon(k, r);
    // V1 is A, V2 is B, ...; vertices past Z have no name to be stored under.
    for (int i = 0; i < int(vertices.size()) && i < PointTable::kCount; ++i)
        context.state().points.setPlane(QChar(char16_t(u'A' + i)), vertices[std::size_t(i)]);
    std::vector<Point> path{{r, 0.0}};
    path.insert(path.end(), vertices.begin(), vertices.end());
    DrawingSurface& surface = surfaceOf(context);
    surface.restorePen();
    drawPath(surface, path);
}

void ellipse(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    drawEllipse(context, std::abs(context.arguments[1]), std::abs(context.arguments[2]));
}

void hyperbola(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 2)) return;
    drawHyperbola(context, std::abs(context.arguments[1]), std::abs(context.arguments[2]));
}

void parabola(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 1)) return;
    drawParabola(context, std::abs(context.arguments[1]));
}

void ellipseThroughPoints(CommandContext& context) {
    conicThroughPoints(context, 1.0, QStringLiteral("Keine Ellipse"), drawEllipse);
}

void hyperbolaThroughPoints(CommandContext& context) {
    conicThroughPoints(context, -1.0, QStringLiteral("Keine Hyperbel"), drawHyperbola);
}

void parabolaThroughPoint(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 2)) return;
    const Point a = pointAt(context, 1);
    if (!(a.y != 0.0 && a.x > 0.0)) {
        context.writeResults({ResultLineRaw(QStringLiteral("Keine Parabel"))});
        return;
    }
    const double p = a.y * a.y / (2.0 * a.x);
    context.writeResults({numberLine(context, u'p', p)});
    drawParabola(context, p);
}

} // namespace quadrix::commands
