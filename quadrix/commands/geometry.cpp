// LNG ... KXY: plane geometry on the points of the point table. Lengths,
// angles and areas go to z, lines to k and d (y = k * x + d; a vertical line
// has no slope and writes 10000000000 for both), special points to Z and S,
// mapped points to P. Lines given by slope and intercept are drawn with the
// function plotter, verticals as a segment across the picture.

#include "numbers/arithmetic.h"
#include "quadrix/commands/figurearguments.h"
#include "quadrix/commands/handlers.h"
#include "quadrix/plotter.h"
#include "quadrix/resultline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrix::commands {
namespace {

using geometry::Point;
using geometry::StraightLine;
using namespace figures;

const QString kNoSlope = QStringLiteral("10000000000");

// y = K * x + D, k = K, d = D; or x = C with k and d as 10000000000. GWG
// writes a capital X.
QStringList lineResults(const CommandContext& context, const StraightLine& line, QChar x = u'x') {
    // For a vertical only line.c is read; k and d get the fixed text instead of numbers.
    if (line.vertical)
        return {ResultLineRaw(QString(x) + QStringLiteral(" = ") + numberText(context, line.c)),
                ResultLineRaw(QStringLiteral("k = ") + kNoSlope),
                ResultLineRaw(QStringLiteral("d = ") + kNoSlope)};
    // The same texts serve the equation and the single lines, so they cannot differ in rounding. A
    // negative d keeps its sign after the plus, as in y = 2 * x + -1, decimals aside.
    const QString k = numberText(context, line.k);
    const QString d = numberText(context, line.d);
    return {ResultLineRaw(QStringLiteral("y = ") + k + QStringLiteral(" * ") + x + QStringLiteral(" + ") + d),
            ResultLineRaw(QStringLiteral("k = ") + k), ResultLineRaw(QStringLiteral("d = ") + d)};
}

// The vertical x = c as a segment from (c, -b) to (c, b).
void drawVertical(CommandContext& context, double c) {
    DrawingSurface& surface = surfaceOf(context);
    // The half-width sets the length, so the segment spans the coordinate system: with 10 and c =
    // 3 it runs from (3,-10) to (3,10).
    const double b = std::abs(surface.state().halfWidth);
    surface.restorePen();
    surface.line(surface.worldToPixel(c, -b), surface.worldToPixel(c, b));
}

// A sloped line through the plotter, over the whole picture width.
void drawLine(CommandContext& context, const StraightLine& line) {
    if (line.vertical)
        drawVertical(context, line.c);
    else
        PlotStraightLine(context.session, line.k, line.d);
}

void markWithoutLabel(CommandContext& context, Point p) {
    DrawingSurface& surface = surfaceOf(context);
    surface.markPoint(surface.worldToPixel(p.x, p.y), QString());
}

// The mapping commands show the picture on the editor and in the show window.
void showGraphicPanels(CommandContext& context) {
    context.session.workArea.panel3Visible = true;
    surfaceOf(context).subtitlePanelShown = true;
}

// A measure of `points` points, written as z.
template <class Measure> void measure(CommandContext& context, int points, Measure&& compute) {
    // Each point takes two values, so two points need four. The third point is read from positions
    // 5 and 6 in any case, and measures of two points must ignore it, as it is not part of their
    // input.
    if (!context.countChecked(readValues(context) == 2 * points)) return;
    const double z = compute(pointAt(context, 1), pointAt(context, 3), pointAt(context, 5));
    context.writeResults({numberLine(context, u'z', z)});
}

// HAP and SWP: the mean of `points` points, with three coordinates in SpaceMode.
void meanPoint(CommandContext& context, int points) {
    const bool space = context.state().spaceMode;
    const int dimension = space ? 3 : 2;
    if (!context.countChecked(readValues(context, {}, space) == dimension * points)) return;
    SpacePoint mean;
    for (int i = 0; i < points; ++i) {
        const int first = 1 + i * dimension;
        // Each share is divided before it is added, which keeps the sum of large coordinates from
        // overflowing. (0,0) and (4,2) give 0 + 2 and 0 + 1, the midpoint (2,1).
        mean.x += context.arguments[first] / points;
        mean.y += context.arguments[first + 1] / points;
        if (space) mean.z += context.arguments[first + 2] / points;
    }
    if (space)
        context.writeResults({pointLine(context, u'Z', mean)});
    else
        context.writeResults({pointLine(context, u'Z', Point{mean.x, mean.y})});
}

// The images of the polyline under `map`: drawn as a polyline and written as
// points named from the polyline's length on. Without a polyline from LIN
// since the last mapping nothing happens.
template <class Map>
void mapPolyline(CommandContext& context, int count, std::initializer_list<int> substituted, bool numbers,
                 Map&& map) {
    Polyline& polyline = context.state().polyline;
    // Tested before the arguments are read, so without a polyline not even a wrong count is
    // noticed.
    if (!polyline.available) return;
    // The arguments must be filled before the map is called below, because the callers' maps read
    // their shift, centre, angle or factor from context.arguments.
    const int read = numbers ? context.numbers() : readValues(context, substituted);
    if (!context.countChecked(read == count)) return;
    showGraphicPanels(context);
    std::vector<Point> images;
    QStringList lines;
    for (std::size_t i = 0; i < polyline.points.size(); ++i) {
        images.push_back(map(polyline.points[i]));
        lines << pointLine(context, geometry::imageName(polyline.points, int(i)), images.back());
    }
    DrawingSurface& surface = surfaceOf(context);
    surface.restorePen();
    if (!images.empty()) surface.moveTo(surface.worldToPixel(images.front().x, images.front().y));
    for (const Point& p : images)
        surface.lineTo(surface.worldToPixel(p.x, p.y));
    context.writeResults(lines);
    // One polyline serves one mapping; the next needs a new LIN. The returns above do not clear
    // the flag, so a command with a wrong count can be repeated.
    polyline.available = false;
}

// SCH, DRE, SPI, STR: the image of one point, always written as P.
template <class Map>
void mapPoint(CommandContext& context, int count, std::initializer_list<int> substituted, Map&& map) {
    // The point itself is always values 1 and 2; the map reads the others from context.arguments,
    // so reading comes first. The image is only written, not drawn, although the panels are shown.
    if (!context.countChecked(readValues(context, substituted) == count)) return;
    showGraphicPanels(context);
    context.writeResults({pointLine(context, u'P', map(pointAt(context, 1)))});
}

// The letter of a point item: its first character.
QChar letterOf(const QString& item) {
    return item.isEmpty() ? QChar() : item.at(0);
}

} // namespace

void distance(CommandContext& context) {
    measure(context, 2, [](Point a, Point b, Point) { return geometry::distance(a, b); });
}

void angleAtVertex(CommandContext& context) {
    measure(context, 3, geometry::angleAtVertex);
}

void triangleArea(CommandContext& context) {
    measure(context, 3, geometry::triangleArea);
}

void slopeAngle(CommandContext& context) {
    measure(context, 2, [](Point a, Point b, Point) { return geometry::slopeAngle(a, b); });
}

void slopeAngleOfSlope(CommandContext& context) {
    if (!context.countChecked(context.numbers() == 1)) return;
    // atan gives radians, turned into degrees here: slope 1 gives 45, slope -1 gives -45.
    const double z = std::atan(context.arguments[1]) * 180.0 / std::numbers::pi;
    context.writeResults({numberLine(context, u'z', z)});
}

void pointAtDistance(CommandContext& context) {
    // Item 2 is the distance, the only one whose variables are replaced; with the two points it
    // makes five values.
    if (!context.countChecked(readValues(context, {2}) == 5)) return;
    const Point z = geometry::pointAtDistance(pointAt(context, 1), pointAt(context, 3), context.arguments[5]);
    context.writeResults({pointLine(context, u'Z', z)});
}

void midpoint(CommandContext& context) {
    meanPoint(context, 2);
}

void centroid(CommandContext& context) {
    meanPoint(context, 3);
}

void rectangle(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 4)) return;
    DrawingSurface& surface = surfaceOf(context);
    // The two points are opposite corners and are passed on in the order given, so a may lie right
    // of or below c.
    const QPoint a = surface.worldToPixel(context.arguments[1], context.arguments[2]);
    const QPoint c = surface.worldToPixel(context.arguments[3], context.arguments[4]);
    surface.restorePen();
    surface.rectangle(a.x(), a.y(), c.x(), c.y());
}

void lineThroughPoints(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 4)) return;
    const Point a = pointAt(context, 1), b = pointAt(context, 3);
    markWithoutLabel(context, a);
    markWithoutLabel(context, b);
    const StraightLine line = geometry::lineThrough(a, b);
    drawLine(context, line);
    context.writeResults(lineResults(context, line));
}

void perpendicularFoot(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 6)) return;
    // The perpendicular runs from this first point to the line through the second and third; only
    // this one is marked.
    const Point a = pointAt(context, 1);
    markWithoutLabel(context, a);
    const geometry::Perpendicular p =
        geometry::perpendicularFrom(a, pointAt(context, 3), pointAt(context, 5));
    drawLine(context, p.line);
    context.writeResults(lineResults(context, p.line)
                         << pointLine(context, u'S', p.foot) << numberLine(context, u'z', p.distance));
}

void lineAtAngle(CommandContext& context) {
    const int count = readValues(context, {2});
    if (!context.countChecked(count == 5)) return;
    const double w = context.arguments[5];
    // Only in step mode is an angle of 0 checked for; otherwise it goes on to
    // geometry::lineAtAngle.
    if (context.stepMode() && !context.checked(w != 0.0)) return;
    const Point a = pointAt(context, 1);
    const StraightLine line = geometry::lineAtAngle(a, pointAt(context, 3), w);
    if (line.vertical) {
        drawVertical(context, line.c);
    } else {
        DrawingSurface& surface = surfaceOf(context);
        // This line is a single segment from x = -b to x = b and does not go through the plotter.
        // With b = 10, k = 0.5 and d = 1 it runs from (-10,-4) to (10,6).
        const double b = std::abs(surface.state().halfWidth);
        surface.restorePen();
        surface.line(surface.worldToPixel(-b, -b * line.k + line.d),
                     surface.worldToPixel(b, b * line.k + line.d));
    }
    context.writeResults(lineResults(context, line, u'X'));
}

void perpendicularBisector(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 4)) return;
    const Point a = pointAt(context, 1), b = pointAt(context, 3);
    // The mark is the mean of a and b, worked out here, while the written Z comes from the
    // bisector's crossing.
    markWithoutLabel(context, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    const geometry::Bisector bisector = geometry::perpendicularBisector(a, b);
    drawLine(context, bisector.line);
    context.writeResults(lineResults(context, bisector.line) << pointLine(context, u'Z', bisector.crossing));
}

void angleBisector(CommandContext& context) {
    if (!context.countChecked(readValues(context) == 6)) return;
    const StraightLine line =
        geometry::angleBisector(pointAt(context, 1), pointAt(context, 3), pointAt(context, 5));
    drawLine(context, line);
    context.writeResults(lineResults(context, line));
}

void polyline(CommandContext& context) {
    const int count = readValues(context);
    // A point needs a pair of values, so an odd count or none at all fails the check.
    if (!context.countChecked(count % 2 == 0 && count != 0)) return;
    // Points beyond kMaxPoints are dropped without a message.
    const int points = std::min(count / 2, Polyline::kMaxPoints);
    if (points == 0) return;
    Polyline& stored = context.state().polyline;
    // The old points are replaced only after the count has passed, so a refused list leaves the
    // former polyline as it was.
    stored.points.clear();
    for (int i = 0; i < points; ++i)
        stored.points.push_back(pointAt(context, 1 + 2 * i));
    stored.available = true;
    DrawingSurface& surface = surfaceOf(context);
    surface.restorePen();
    // A single point is stored for mapping but draws nothing, as drawPath only moves to it.
    drawPath(surface, stored.points);
}

void translatePoint(CommandContext& context) {
    // Items 1 and 2 are the shifts in x and y. The capture by reference matters: mapPoint fills
    // the arguments after the lambda is made.
    mapPoint(context, 4, {1, 2},
             [&](Point p) { return geometry::translated(p, context.arguments[3], context.arguments[4]); });
}

void rotatePoint(CommandContext& context) {
    // Values 1 and 2 are the point, 3 and 4 the centre, 5 the angle, which is item 2 in the list.
    mapPoint(context, 5, {2},
             [&](Point p) { return geometry::rotated(p, pointAt(context, 3), context.arguments[5]); });
}

void reflectPoint(CommandContext& context) {
    mapPoint(context, 6, {},
             [&](Point p) { return geometry::reflected(p, pointAt(context, 3), pointAt(context, 5)); });
}

void stretchPoint(CommandContext& context) {
    // Same layout as rotatePoint, with the stretch factor in place of the angle.
    mapPoint(context, 5, {2},
             [&](Point p) { return geometry::stretched(p, pointAt(context, 3), context.arguments[5]); });
}

void scaleFigure(CommandContext& context) {
    // Shifts the polyline by the two numbers, whatever the method name says. Passing true makes
    // mapPolyline read its values with context.numbers() instead of as a point list.
    mapPolyline(context, 2, {}, true,
                [&](Point p) { return geometry::translated(p, context.arguments[1], context.arguments[2]); });
}

void rotateFigure(CommandContext& context) {
    // The points come from the stored polyline, so the centre starts at value 1 and the angle is
    // value 3, item 1 in the list.
    mapPolyline(context, 3, {1}, false,
                [&](Point p) { return geometry::rotated(p, pointAt(context, 1), context.arguments[3]); });
}

void reflectFigure(CommandContext& context) {
    mapPolyline(context, 4, {}, false,
                [&](Point p) { return geometry::reflected(p, pointAt(context, 1), pointAt(context, 3)); });
}

void stretchFigure(CommandContext& context) {
    mapPolyline(context, 3, {1}, false,
                [&](Point p) { return geometry::stretched(p, pointAt(context, 1), context.arguments[3]); });
}

void renamePoint(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    const QChar a = letterOf(items.value(0));
    const QChar s = letterOf(items.value(1));
    QuadrixState& state = context.state();
    // A reference, as the arguments are filled only by the readValues calls below; a copy would
    // hold old values.
    const ArgumentList& v = context.arguments;
    if (state.spaceMode) {
        if (!context.countChecked(readValues(context, {}, true) == 6)) return;
        // The values are the three coordinates of a followed by those of s, so 4 to 6 are the
        // position that a takes over.
        const SpacePoint p{v[4], v[5], v[6]};
        state.points.setSpace(a, p);
        context.writeResults({pointLine(context, a, p)});
        return;
    }
    if (!context.countChecked(readValues(context) == 4)) return;
    const Point p{v[3], v[4]};
    state.points.setPlane(a, p);
    DrawingSurface& surface = surfaceOf(context);
    DrawingState& drawing = surface.state();
    const QPoint pixel = surface.worldToPixel(p.x, p.y);
    // S's mark is painted over in white; then A is marked in its place.
    const QColor pointColour = drawing.pointColour;
    // markPoint takes no colour, so the drawing state's point colour is swapped for a moment. It
    // must be back before a is marked, or the new mark would be white too.
    drawing.pointColour = Qt::white;
    surface.markPoint(pixel, QString(s));
    drawing.pointColour = pointColour;
    surface.markPoint(pixel, QString(a));
    context.writeResults({pointLine(context, a, p)});
}

void pointCoordinates(CommandContext& context) {
    const QStringList items = commaItems(context.call.args);
    if (!context.countChecked(items.size() == 1)) return;
    // Only the first character counts, so AB is read as A.
    const QChar letter = letterOf(items.value(0));
    const QuadrixState& state = context.state();
    if (state.spaceMode) {
        const SpacePoint p = state.points.space(letter);
        context.writeResults(
            {numberLine(context, u'x', p.x), numberLine(context, u'y', p.y), numberLine(context, u'z', p.z)});
    } else {
        const Point p = state.points.plane(letter);
        context.writeResults({numberLine(context, u'x', p.x), numberLine(context, u'y', p.y)});
    }
}

} // namespace quadrix::commands
