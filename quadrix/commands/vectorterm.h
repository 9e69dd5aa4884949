#pragma once
// Vectors as the language uses them: two components in the plane, three in
// space (a plane vector keeps z = 0). The computations behind VEK ... VEG as
// plain functions, with the integer reduction and the equation texts.

#include "expression/variabletable.h"
#include "quadrix/state.h"

#include <QString>

#include <vector>

namespace quadrix::vectormath {

struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vector sum(Vector a, Vector b);
Vector difference(Vector a, Vector b);
Vector scaled(Vector a, double k);
double dot(Vector a, Vector b);
Vector cross(Vector a, Vector b);
double length(Vector a);
// a / |a|; the zero vector stays the zero vector.
Vector unit(Vector a);
// The angle between a and b in degrees and the area of their parallelogram;
// both 0 when a or b is the zero vector.
double angleBetween(Vector a, Vector b);
double parallelogramArea(Vector a, Vector b);
bool isZero(Vector a);
// Two normals of a space vector a, orthogonal to a: (a2, -a1, 0) and
// (a1 a3, a2 a3, -(a1^2 + a2^2)).
void spaceNormals(Vector a, Vector& p, Vector& q);

// The integer reduction of an equation's numbers (or of a normal vector):
// when all are whole, each is divided by the common divisor g found by
// Euclid over their rounded values in their order. g keeps the sign that
// Euclid with sign-of-dividend remainders gives, so a negative g flips every
// sign. Numbers that are not all whole, that pass the 32-bit range, or that
// are all 0 (no divisor) stay as they are.
std::vector<double> integerReduction(const std::vector<double>& numbers);

// "a * x + b * y  =  c" and "a * x + b * y + c * z  =  d", numbers as NumberText.
QString lineEquation(double a, double b, double c, int decimalPlaces);
QString planeEquation(double a, double b, double c, double d, int decimalPlaces);

// The foot of the perpendicular from p onto the line (plane) through a with
// normal n, and the distance; false for a zero normal.
bool perpendicularFoot(Vector p, Vector a, Vector n, Vector& foot, double& distance);

// Two planes through the space line from a to b, as normal and constant.
// False when a = b. A line parallel to the z axis gets the planes x = a.x and
// y = a.y, since the usual first normal (D2, -D1, 0) is zero there.
struct PlanePair {
    Vector normal1;
    double p = 0.0;
    Vector normal2;
    double q = 0.0;
};
bool planesThroughLine(Vector a, Vector b, PlanePair& planes);

// VEK: the value of a prepared term (see terms::prepareTerm). "#" is the
// vector product (in space only), "+" and "-" sum and difference, "*" a
// multiple whose factor is the side that the evaluator reads as non-zero
// while the other reads 0 (otherwise the right side). False for a term that
// cannot be read; an overflow throws ArithmeticFault.
bool evaluateVectorTerm(const QString& term, const PointTable& points,
                        const expression::VariableTable& variables, bool space, Vector& value);

} // namespace quadrix::vectormath
