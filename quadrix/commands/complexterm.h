#pragma once
// Complex numbers as the language uses them: every plane point (x, y) is also
// x + iy, angles are in degrees. The operations of ADD ... BIN and the term
// evaluator of KPX, as plain functions. A result that would not be a finite
// number throws ArithmeticFault, as a floating-point trap would.

#include "expression/variabletable.h"
#include "quadrix/state.h"

#include <QString>

namespace quadrix::complexmath {

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// The argument in [0, 360) by the language's rule: arctan(im / re), moved by
// 180 for re < 0 and by 360 for re > 0, im < 0; 90 or 270 on the imaginary
// axis; 0 or 180 on the real axis, so 0 + 0i has the angle 180.
double angleOf(Complex a);
double magnitude(Complex a);

Complex add(Complex a, Complex b);
Complex subtract(Complex a, Complex b);
Complex multiply(Complex a, Complex b);
// False for the divisor 0 + 0i; the quotient is then (0, 0).
bool divide(Complex a, Complex b, Complex& quotient);
// a to the real power n: |a|^n at n times the angle, reduced by whole turns.
Complex power(Complex a, double n);
// (|a|, angle of a).
Complex polarForm(Complex a);
// The cartesian form of radius r at angle w (degrees).
Complex fromPolar(double r, double w);

// KPX: the value of a prepared term (see terms::prepareTerm). Letters are the
// plane points, numbers real constants, and the part after "^" a real formula
// that may use the variables. False for a term that cannot be read or a
// division by 0 + 0i; an overflow throws ArithmeticFault.
bool evaluateComplexTerm(const QString& term, const PointTable& points,
                         const expression::VariableTable& variables, Complex& value);

} // namespace quadrix::complexmath
