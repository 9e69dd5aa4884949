#pragma once
// The computations of plane geometry, circles and conics as plain functions:
// the command routines read and check their arguments, these compute, and the
// routines draw afterwards. Angles are in degrees. Input on which a formula
// would divide by zero (coincident points, a direction of length 0) throws
// ArithmeticFault, which ends the command and sets ScriptErrorFlag.

#include "quadrix/state.h"

#include <optional>
#include <vector>

namespace quadrix::geometry {

using Point = PlanePoint;

// y = k x + d, or the vertical x = c (which has no slope).
struct StraightLine {
    bool vertical = false;
    double k = 0.0;
    double d = 0.0;
    double c = 0.0;
};

double distance(Point a, Point b);
// The angle at b between the rays to a and to c (0 .. 180).
double angleAtVertex(Point a, Point b, Point c);
double triangleArea(Point a, Point b, Point c);
// The slope angle of the way from a to b (-90 .. 90); only the rise decides the sign.
double slopeAngle(Point a, Point b);
// The point at distance r from a towards b.
Point pointAtDistance(Point a, Point b, double r);

// The line through a and b (vertical through a when both share x).
StraightLine lineThrough(Point a, Point b);

// The perpendicular from a onto the line bc, its foot and the distance of a from it.
struct Perpendicular {
    StraightLine line;
    Point foot;
    double distance = 0.0;
};
Perpendicular perpendicularFrom(Point a, Point b, Point c);

// The line through a at the angle w to ab (vertical through a at exactly 90 degrees).
StraightLine lineAtAngle(Point a, Point b, double w);

// The perpendicular bisector of ab and where it crosses ab.
struct Bisector {
    StraightLine line;
    Point crossing;
};
Bisector perpendicularBisector(Point a, Point b);

// The bisector of the angle at b between the rays to a and to c.
StraightLine angleBisector(Point a, Point b, Point c);

// Point mappings.
Point translated(Point p, double a, double b);
// Counter-clockwise about z by w degrees.
Point rotated(Point p, Point z, double w);
// The mirror image at the line through a and b.
Point reflected(Point p, Point a, Point b);
// z + k (p - z).
Point stretched(Point p, Point z, double k);

// The character that names image i of a polyline mapping: n + 64 + i for a
// closed polyline (first point = last point), n + 65 + i for an open one.
QChar imageName(const std::vector<Point>& polyline, int i);

struct Circle {
    Point centre;
    double r = 0.0;
};
// Nothing when the three points do not fix a circle (collinear, or all the same).
std::optional<Circle> circumcircle(Point a, Point b, Point c);
// Throws ArithmeticFault for coincident points; nothing when the bisectors do not meet.
std::optional<Circle> incircle(Point a, Point b, Point c);

// The semi-axes of the conic in normal position through a and b: the system
// u ax^2 + sign v ay^2 = 1, u bx^2 + sign v by^2 = 1 (sign +1 ellipse, -1
// hyperbola). `singular` tells whether the system could not be solved.
struct ConicFit {
    bool singular = false;
    bool fits = false; // solved with u > 0 and v > 0
    double a = 0.0;
    double b = 0.0;
};
ConicFit conicThrough(Point a, Point b, double sign);

// The vertices of the regular k-gon inscribed in the circle of radius r about
// the origin, counter-clockwise from the first after (r, 0); the last lies at (r, 0).
std::vector<Point> regularPolygon(int k, double r);
// Its side for the angle 360 / k.
double regularPolygonSide(int k, double r);

} // namespace quadrix::geometry
