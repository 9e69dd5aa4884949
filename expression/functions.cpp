/*
 * Computes the functions in degrees and the power rule, returning either a result or a math error
 * flag with value 0. applyFunction first snaps tiny arguments to zero, then selects the case,
 * handing the longer formulas to helpers. Domain and size limits are tested before a value is
 * returned, and no state is kept between calls.
 */
#include "expression/functions.h"

#include <cmath>
#include <numbers>

namespace expression {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 1e-12;
constexpr double kExpLimit = 450.0;

constexpr MathValue ok(double v) {
    return {v, false};
}
constexpr MathValue mathError() {
    return {0.0, true};
}

double toRadians(double degrees) {
    return degrees * kPi / 180.0;
}
double toDegrees(double radians) {
    return radians * 180.0 / kPi;
}

// At 1 and -1 the root is 0 and the quotient would divide by zero, so both ends are answered
// directly. 0.5 gives atan(0.5 / 0.8660), which is 30 degrees.
MathValue asinDegrees(double x) {
    if (std::fabs(x) > 1.0) return mathError();
    if (x == 0.0) return ok(0.0);
    if (x == 1.0) return ok(90.0);
    if (x == -1.0) return ok(-90.0);
    return ok(toDegrees(std::atan(x / std::sqrt(1.0 - x * x))));
}

// Here x is the divisor, so 0 is answered first. A negative x makes atan negative, and adding 180
// corrects it: -0.5 gives -60, then 120.
MathValue acosDegrees(double x) {
    if (std::fabs(x) > 1.0) return mathError();
    if (x == 0.0) return ok(90.0);
    if (x == 1.0) return ok(0.0);
    if (x == -1.0) return ok(180.0);
    double r = toDegrees(std::atan(std::sqrt(1.0 - x * x) / x));
    return ok(r < 0.0 ? r + 180.0 : r);
}

// The fraction is cut off, so 4.7 gives 4! = 24; 0 and 1 skip the loop and give 1. The limit of
// 150 keeps the product within double.
MathValue factorial(double x) {
    if (x < 0.0 || x > 150.0) return mathError();
    const int n = static_cast<int>(std::trunc(x));
    double product = 1.0;
    for (int i = 2; i <= n; ++i)
        product *= i;
    return ok(product);
}

// Ties go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    const double half = below * 0.5; // exact, as is its floor
    return half == std::floor(half) ? below : below + 1.0;
}

} // namespace

MathValue applyFunction(Function function, double x) {
    // Must precede the domain checks: LN of 1e-13 becomes a math error, while SQRT of -1e-13 gives
    // 0.
    if (std::fabs(x) < kTiny) x = 0.0;
    switch (function) {
    case Function::Deg:
        return ok(toDegrees(x));
    case Function::Rad:
        return ok(toRadians(x));
    case Function::Sin:
        return ok(std::sin(toRadians(x)));
    case Function::Cos: {
        const double c = std::cos(toRadians(x));
        // With pi rounded, the cosine of 90 degrees comes out near 6e-17; this makes it exactly 0.
        return ok(std::fabs(c) < kTiny ? 0.0 : c);
    }
    case Function::Tan: {
        const double c = std::cos(toRadians(x));
        if (std::fabs(c) < kTiny) return mathError();
        return ok(std::sin(toRadians(x)) / c);
    }
    case Function::Asin:
        return asinDegrees(x);
    case Function::Acos:
        return acosDegrees(x);
    case Function::Atan: {
        const double r = toDegrees(std::atan(x));
        return ok(r < 0.0 ? r + 180.0 : r);
    }
    case Function::Log:
        if (x <= 0.0) return mathError();
        return ok(std::log(x) / std::log(10.0));
    case Function::Ln:
        if (x <= 0.0) return mathError();
        return ok(std::log(x));
    case Function::Exp:
        if (x < -kExpLimit || x > kExpLimit) return mathError();
        return ok(std::exp(x));
    case Function::Sqrt:
        if (x < 0.0) return mathError();
        return ok(std::sqrt(x));
    case Function::Sqr:
        if (std::fabs(x) > 1e150) return mathError();
        return ok(x * x);
    case Function::Abs:
        return ok(std::fabs(x));
    case Function::Fak:
        return factorial(x);
    case Function::Round:
        if (std::fabs(x) > 1e18) return mathError();
        return ok(roundHalfEven(x));
    case Function::Trunc:
        if (std::fabs(x) > 1e18) return mathError();
        return ok(std::trunc(x));
    case Function::Swi:
        return ok(x); // a name without a formula value of its own
    }
    return ok(x);
}

MathValue power(double base, double exponent) {
    double sign = 1.0;
    if (base < 0.0) {
        base = -base;
        sign = -1.0;
    }
    if (sign < 0.0) {
        // A whole exponent keeps the minus only when odd: (-2)^3 gives -8, (-2)^2 gives 4.
        // fmod(-3, 2) is -1, hence the test against 0. A fractional exponent sets 0, which marks
        // the math error below.
        if (exponent == std::trunc(exponent))
            sign = std::fmod(exponent, 2.0) != 0.0 ? -1.0 : 1.0;
        else
            sign = 0.0;
    }
    // A zero base has to leave before the logarithm is taken.
    if (base == 0.0) {
        if (exponent == 0.0) return ok(1.0);
        if (exponent < 0.0) return mathError();
        return ok(0.0);
    }
    if (sign == 0.0) return mathError();
    // e^l itself, with l rounded to double, loses the last digits (2^3 would
    // be 7.9999999999999982); pow gives the same power to full precision.
    // A power well inside e^-449 .. e^449 has |l| < 450 for certain, so l is
    // only worked out near the limits, where it decides.
    const double r = exponent == 2.0 ? base * base : std::pow(base, exponent);
    if (r > 1e-195 && r < 1e195) return ok(sign * r);
    // 10^200 lands here with l about 460.5 and is a math error; an r that overflowed to infinity
    // is caught the same way.
    const double l = exponent * std::log(base);
    if (l < -kExpLimit || l > kExpLimit) return mathError();
    return ok(sign * r);
}

} // namespace expression
