#pragma once
// The arithmetic behind DEZ ... NZD as plain functions: the command handlers
// read and check arguments, these compute. Integer work is done in 64 bits;
// a value that does not fit throws ArithmeticFault, as an overflowing
// rounding would in the language, and the line evaluator catches it.

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace quadrix {

// An arithmetic failure inside a command (division by zero, a value out of
// range, an invalid operation). It ends the command; the line evaluator
// turns it into ScriptErrorFlag without a message.
class ArithmeticFault : public std::runtime_error {
public:
    explicit ArithmeticFault(const char* what) : std::runtime_error(what) {}
};

namespace arithmetic {

// Round to the nearest whole number, halves to even.
double roundHalfEven(double value);
// The same as a 64-bit integer; throws ArithmeticFault outside (-2^63, 2^63).
std::int64_t roundToInteger(double value);
// Throws ArithmeticFault for an infinite or NaN result of real arithmetic.
double checkedReal(double value);

// ROU (halves to even) and CUT (toward zero) at |decimals| places.
double roundDecimals(double value, double decimals);
double cutDecimals(double value, double decimals);

// The digit of |a| at position n (0 units, 1 tens, -1 tenths).
int digitAt(double a, double position);
// The number of places before the units digit: 0 for values below 10.
int highestDigitPosition(double a);

// The remainder of a / b with the sign of a (both already whole); b != 0.
std::int64_t remainderOf(std::int64_t a, std::int64_t b);
// Euclid with remainders started with x = b, y = a: the sign can be negative.
std::int64_t greatestCommonDivisor(std::int64_t a, std::int64_t b);
// Round(a * b / g) computed with reals; throws when g is 0 or the value overflows.
std::int64_t leastCommonMultiple(std::int64_t a, std::int64_t b);

// 1 for a prime by the language's trial division rule, 0 otherwise.
int primeTest(std::int64_t n);

// Prime factors of n. `escapePressed` is polled before each odd trial
// divisor; when it answers true the search ends and `aborted` is set.
struct Factorisation {
    std::vector<std::int64_t> factors;
    bool aborted = false;
};
Factorisation primeFactors(std::int64_t n, const std::function<bool()>& escapePressed);

// A uniformly random whole number from the closed range between a and b
// (either order), drawn from a generator seeded anew from the clock.
std::int64_t randomWhole(std::int64_t a, std::int64_t b);
// A uniformly random real in [0, 1), seeded the same way.
double randomUnit();

// |integral from 0 to x of the standard normal density|, Simpson's rule
// with 1000 subintervals over [0, normalAreaBound(x)].
double normalArea(double x);
// x limited to [-40, 40]: beyond that the density is 0 in double (and EXP
// refuses its argument), so the area is the same, while 1000 steps over a
// longer range would step over the peak and give areas far above 1/2.
double normalAreaBound(double x);
// Simpson's rule with 1000 subintervals as the calculus commands use it:
// the integrand answers false when it cannot be evaluated at a point.
// Fails (returns false) at a failed point or a change of sign, and when the
// step or the area is beyond the range of double.
bool simpson(const std::function<bool(double x, double& y)>& integrand, double from, double to,
             double& result);

// a x^2 + b x + c = 0.
struct QuadraticSolution {
    int count = 0;   // 2, 1, or 0 for a complex pair
    double x1 = 0.0; // first solution, or the real part
    double x2 = 0.0; // second solution, or the imaginary part
    bool complex = false;
};
QuadraticSolution solveQuadratic(double a, double b, double c);

// a in base 2..36 ("-" in front of a negative a); nullopt-like empty text
// for a base outside 2..36.
QString toBase(std::int64_t a, std::int64_t base);
// The value of `digits` in `base`; `valid` is false for a bad base, a
// character that is no digit or a digit not below the base (the value is then 0).
std::int64_t fromBase(const QString& digits, std::int64_t base, bool& valid);

} // namespace arithmetic
} // namespace quadrix
