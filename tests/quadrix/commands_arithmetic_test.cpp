// The arithmetic behind the commands, called directly: rounding rules,
// digits, integer division, gcd/lcm, primes, factors, bases, quadratics and
// the normal area. Each table row names the rule it pins down.

#include "numbers/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace quadrix;
using namespace quadrix::arithmetic;

// Both functions work on the scaled value: -2.567 with 2 decimals becomes -256.7, which rounds to
// -257 and is cut to -256. The sign of the value therefore decides whether a cut moves it up or
// down.
TEST(CommandArithmetic, RoundingHalvesToEvenAndCutsTowardZero) {
    struct Row {
        // The number of decimals is a double like the value, so negative and absurdly large counts
        // can reach the functions and need a defined result.
        double value, decimals, rounded, cut;
    } rows[] = {
        {2.5, 0, 2, 2}, // half goes to the even neighbour
        {3.5, 0, 4, 3},
        {-2.567, 2, -2.57, -2.56}, // cut drops toward zero
        {1.005, -2, 1.0, 1.0},     // the sign of d is ignored (|d|); 1.005 is below the half
        {123.456, 1, 123.5, 123.4},
        {1e300, 2, 1e300, 1e300}, // no fraction at that scale: unchanged, no overflow
        {0.123456789012345, 12, 0.123456789012, 0.123456789012}, // more than 9 places work too
        {5.0, 400, 5.0, 5.0},                                    // 10^400 is no number: unchanged
    };
    for (const Row& r : rows) {
        // Scaling up and down again may miss the written decimal by a last bit, hence the
        // comparison with a few units of tolerance.
        EXPECT_DOUBLE_EQ(roundDecimals(r.value, r.decimals), r.rounded) << r.value << " " << r.decimals;
        EXPECT_DOUBLE_EQ(cutDecimals(r.value, r.decimals), r.cut) << r.value << " " << r.decimals;
    }
}

TEST(CommandArithmetic, RoundToIntegerRefusesWhatDoesNotFit) {
    EXPECT_EQ(roundToInteger(2.5), 2);
    EXPECT_EQ(roundToInteger(-3.5), -4);
    // 2^63 is about 9.223e18, so 9.2e18 still fits into 64 bits and 9.3e18 no longer does.
    EXPECT_EQ(roundToInteger(9.2e18), 9200000000000000000LL);
    EXPECT_THROW(roundToInteger(9.3e18), ArithmeticFault);
    EXPECT_THROW(roundToInteger(-9223372036854775808.0), ArithmeticFault); // its magnitude would overflow
    // Every ordered comparison with NaN is false, so a plain test for "too large" would let it
    // through.
    EXPECT_THROW(roundToInteger(std::numeric_limits<double>::quiet_NaN()), ArithmeticFault);
}

// Position 0 is the units digit, 1 the tens, -1 the tenths. The digit comes from the fraction
// after dividing by 10^(n+1): for 1234 at 1 that is 1234 / 100 = 12.34, and .34 starts with 3.
// Positions above the number give 0.
TEST(CommandArithmetic, DigitsAndDigitCount) {
    struct Row {
        double a, n;
        int digit;
    } rows[] = {
        {1234, 0, 4},   {1234, 1, 3}, {1234, 3, 1}, {1234, 4, 0}, {2.5, -1, 5}, {-1234, 1, 3}, // |a|
        {0.3, -1, 3},   // 0.3 / 1 has the fraction 0.29999..., rounded back to 0.3
        {9.9996, 0, 0}, // the fraction rounds up to 1: digit 0 (never 10)
    };
    for (const Row& r : rows)
        EXPECT_EQ(digitAt(r.a, r.n), r.digit) << r.a << " at " << r.n;
    EXPECT_THROW(digitAt(5, -400), ArithmeticFault); // divides by 10^-399 = 0

    // Positions are never negative here: a value below 10, fractions included, has its highest
    // digit at 0.
    EXPECT_EQ(highestDigitPosition(0.05), 0);
    EXPECT_EQ(highestDigitPosition(7), 0);
    EXPECT_EQ(highestDigitPosition(10), 1);
    EXPECT_EQ(highestDigitPosition(-12345), 4);
    // 10^309 is beyond double, so at this size there is no next power of ten left to compare with.
    EXPECT_EQ(highestDigitPosition(1e308), 308);
}

TEST(CommandArithmetic, IntegerDivisionGcdAndLcm) {
    EXPECT_EQ(remainderOf(-7, 3), -1); // sign of the dividend
    EXPECT_EQ(remainderOf(7, -3), 1);
    // The quotient would be 2^63, one more than the largest 64-bit integer, although the remainder
    // itself is simply 0.
    EXPECT_EQ(remainderOf(INT64_MIN, -1), 0); // no overflow trap
    EXPECT_THROW(remainderOf(5, 0), ArithmeticFault);

    struct Row {
        std::int64_t a, b, gcd;
    } rows[] = {{12, 18, 6}, {4, -6, -2}, {-4, 6, 2}, {0, 0, 0}, {0, 5, 5}, {7, 0, 7}, {17, 5, 1}};
    // The sign follows from Euclid's steps with remainders that keep the dividend's sign. For 4
    // and -6: 4 % -6 = 4, -6 % 4 = -2, 4 % -2 = 0, so the result is -2. For -4 and 6 the same
    // steps end at 2.
    for (const Row& r : rows)
        EXPECT_EQ(greatestCommonDivisor(r.a, r.b), r.gcd) << r.a << "," << r.b;

    EXPECT_EQ(leastCommonMultiple(4, 6), 12);
    // The divisor is -2 here, and 4 * -6 / -2 = 12 comes out positive.
    EXPECT_EQ(leastCommonMultiple(4, -6), 12);
    EXPECT_EQ(leastCommonMultiple(0, 5), 0);
    // The common divisor of 0 and 0 is 0, so the multiple would need a division by zero.
    EXPECT_THROW(leastCommonMultiple(0, 0), ArithmeticFault);
    // The two numbers have no common factor, so the multiple is their full product, about 4.8e19,
    // and does not fit into 64 bits.
    EXPECT_THROW(leastCommonMultiple(4000000000LL, 3999999999LL * 3), ArithmeticFault);
}

// The prime near 2^53 is the longest case, since trial division has to go up to its root, about
// 94.9 million. The row 2^53 - 1 has no factor below 6361, so a search that gives up early would
// call it prime.
TEST(CommandArithmetic, PrimeTestByTrialDivision) {
    struct Row {
        std::int64_t n;
        int prime;
    } rows[] = {
        {2, 1},
        {3, 1},
        {1, 1},
        {-3, 1}, // below 4 every odd number counts as prime
        {4, 0},
        {0, 0},
        {9, 0},
        {25, 0},
        {49, 0},
        {5, 1},
        {7, 1},
        {97, 1},
        {2147483647, 1},         // 2^31 - 1
        {9007199254740881LL, 1}, // the largest prime below 2^53
        {9007199254740991LL, 0}, // 2^53 - 1 = 6361 * 69431 * 20394401
        {9007199254740992LL, 0}, // even
    };
    for (const Row& r : rows)
        EXPECT_EQ(primeTest(r.n), r.prime) << r.n;
}

// Factors come in ascending order, repeated as often as they divide. A number that cannot be split
// comes back as itself, sign included, so -7 gives -7 while -12 loses its sign.
TEST(CommandArithmetic, PrimeFactors) {
    struct Row {
        std::int64_t n;
        std::vector<std::int64_t> factors;
    } rows[] = {
        {12, {2, 2, 3}},
        {-12, {2, 2, 3}},
        {7, {7}},
        {-7, {-7}},
        {0, {0}},
        {1, {1}},
        {2, {2}},
        {3, {3}},
        {9, {3, 3}},
        {50, {2, 5, 5}},
        {2147483648LL, std::vector<std::int64_t>(31, 2)}, // 2^31 at once
        {2 * 2147483647LL, {2, 2147483647LL}},            // a large prime rest
        {9007199254740881LL, {9007199254740881LL}},       // a prime near 2^53
        {9007199254740991LL, {6361, 69431, 20394401}},
    };
    for (const Row& r : rows) {
        // The second argument is asked during the search whether to stop; here it always says no.
        const Factorisation f = primeFactors(r.n, [] { return false; });
        EXPECT_FALSE(f.aborted);
        EXPECT_EQ(f.factors, r.factors) << r.n;
    }
}

TEST(CommandArithmetic, PrimeFactorsStopAtEscape) {
    int polls = 0;
    // Both factors are primes just above a million, so the search runs long enough to ask five
    // times before it could find one.
    const Factorisation f = primeFactors(1000003LL * 1000033LL, [&polls] { return ++polls == 5; });
    EXPECT_TRUE(f.aborted);
    // An aborted search hands back no partial list.
    EXPECT_TRUE(f.factors.empty());
    // After the yes at the fifth call there must be no sixth.
    EXPECT_EQ(polls, 5);
}

TEST(CommandArithmetic, BasesBothWays) {
    EXPECT_EQ(toBase(255, 16), QStringLiteral("FF"));
    EXPECT_EQ(toBase(0, 2), QStringLiteral("0"));
    EXPECT_EQ(toBase(35, 36), QStringLiteral("Z"));
    EXPECT_EQ(toBase(-5, 2), QStringLiteral("-101"));
    // The largest 64-bit integer is 2^63 - 1, in base 2 a row of 63 ones.
    EXPECT_EQ(toBase(INT64_MAX, 2), QString(63, u'1'));
    // Bases outside 2 to 36 give an empty text, which cannot be mistaken for a number because 0
    // gives "0".
    EXPECT_TRUE(toBase(10, 1).isEmpty());
    EXPECT_TRUE(toBase(10, 37).isEmpty());

    struct Row {
        const char* digits;
        std::int64_t base, value;
        bool valid;
    } rows[] = {
        {"FF", 16, 255, true},
        {"G", 16, 0, false},
        {"101", 2, 5, true},
        {"2", 2, 0, false},
        {"Z", 36, 35, true},
        {"FF", 1, 0, false},
        {"FF", 37, 0, false},
        {"", 10, 0, true},
        {"f", 16, 0, false},                              // digits are upper case
        {"0000000000000000000000000000007", 10, 7, true}, // leading zeros add nothing
    };
    for (const Row& r : rows) {
        // Starts at the opposite of the expected value, so fromBase has to write it in every row.
        bool valid = !r.valid;
        EXPECT_EQ(fromBase(QString::fromLatin1(r.digits), r.base, valid), r.value) << r.digits;
        EXPECT_EQ(valid, r.valid) << r.digits;
    }
    bool valid = false;
    // All digits are valid in base 36, yet the value is near 36^20, about 1.3e31. Overflow is
    // reported by the exception and not through valid.
    EXPECT_THROW(fromBase(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ"), 36, valid), ArithmeticFault);
    EXPECT_EQ(fromBase(QStringLiteral("7FFFFFFFFFFFFFFF"), 16, valid), INT64_MAX);
    // One more than the value accepted above, which makes the pair the exact border.
    EXPECT_THROW(fromBase(QStringLiteral("8000000000000000"), 16, valid), ArithmeticFault);
}

TEST(CommandArithmetic, QuadraticEquation) {
    QuadraticSolution s = solveQuadratic(1, -3, 2);
    // With two solutions the larger one comes first: (3 + 1) / 2 = 2, then (3 - 1) / 2 = 1.
    EXPECT_EQ(s.count, 2);
    EXPECT_DOUBLE_EQ(s.x1, 2);
    EXPECT_DOUBLE_EQ(s.x2, 1);
    s = solveQuadratic(1, 2, 1);
    EXPECT_EQ(s.count, 1);
    EXPECT_DOUBLE_EQ(s.x1, -1);
    s = solveQuadratic(1, 0, 1); // p = 0 (not -0), q = 1
    // For a complex pair x1 holds the real part and x2 the imaginary part, here 0 and 1, and count
    // is 0.
    EXPECT_TRUE(s.complex);
    EXPECT_EQ(s.count, 0);
    // -0 equals 0 in a comparison, so only the sign bit can show that negating b = 0 left no minus
    // sign.
    EXPECT_FALSE(std::signbit(s.x1));
    EXPECT_DOUBLE_EQ(s.x2, 1);
    EXPECT_FALSE(std::signbit(solveQuadratic(1, 0, 0).x1));
    s = solveQuadratic(0.01, -0.2, 1); // (0.1 x - 1)^2: b^2 and 4ac differ only by rounding
    EXPECT_EQ(s.count, 1);
    EXPECT_NEAR(s.x1, 10, 1e-9);
    EXPECT_EQ(s.x1, s.x2);
    // b^2 - 4ac is 4e-10 here, so the solutions are about 1.00001 and 0.99999. The tolerance that
    // merges a double solution must stay finer than this.
    s = solveQuadratic(1, -2, 0.9999999999); // a real pair very close together is still two
    EXPECT_EQ(s.count, 2);
    // With a = 0 the equation is 2x - 4 = 0.
    s = solveQuadratic(0, 2, -4); // linear
    EXPECT_EQ(s.count, 1);
    EXPECT_DOUBLE_EQ(s.x1, 2);
    EXPECT_THROW(solveQuadratic(0, 0, 1), ArithmeticFault);
    EXPECT_THROW(solveQuadratic(1, 1e200, 1), ArithmeticFault); // b^2 overflows
}

TEST(CommandArithmetic, NormalAreaAndSimpson) {
    EXPECT_NEAR(normalArea(1), 0.3413447, 1e-7);
    EXPECT_DOUBLE_EQ(normalArea(-1), normalArea(1));
    EXPECT_NEAR(normalArea(8), 0.5, 1e-9);
    EXPECT_NEAR(normalArea(3000), 0.5, 1e-9) << "far bounds keep the peak sampled";
    EXPECT_NEAR(normalArea(-1e5), 0.5, 1e-9);
    EXPECT_EQ(normalArea(0), 0.0);

    // Starts at a value none of the integrals below has, so the first call must really write it.
    double result = 1;
    // An integrand puts its value into y and returns whether it could be evaluated.
    const auto line = [](double x, double& y) {
        y = x;
        return true;
    };
    EXPECT_TRUE(simpson(line, 0, 2, result));
    EXPECT_NEAR(result, 2.0, 1e-12);
    const auto cube = [](double x, double& y) {
        y = x * x * x;
        return true;
    };
    // The areas left and right of 0 are -4 and 4. Their sum must be exactly 0, because a tiny
    // negative rest would later print with a minus sign.
    EXPECT_TRUE(simpson(cube, -2, 2, result));
    EXPECT_FALSE(std::signbit(result)) << "parts that cancel give 0, not a negative rounding rest";
    EXPECT_EQ(result, 0.0);
    const auto tiny = [](double x, double& y) {
        y = x * x;
        return true;
    };
    // The area is about 3.3e-16, as small as many rounding errors, so the cleanup to 0 cannot use
    // a fixed limit and has to be measured against the size of the parts.
    EXPECT_TRUE(simpson(tiny, 0, 1e-5, result));
    EXPECT_NEAR(result, 1e-15 / 3, 1e-27) << "a small area is no rounding rest";
    const auto crossing = [](double x, double& y) {
        y = x - 0.3337;
        return true;
    };
    EXPECT_FALSE(simpson(crossing, 0, 1, result)) << "a change of sign fails";
    EXPECT_EQ(result, 0.0);
    // Fails at x = 1 only, the right end of the interval, so the last sample has to be checked
    // like the others.
    const auto failsAtEnd = [](double x, double& y) {
        y = 1;
        return x < 1;
    };
    EXPECT_FALSE(simpson(failsAtEnd, 0, 1, result));
    const auto one = [](double, double& y) {
        y = 1;
        return true;
    };
    EXPECT_FALSE(simpson(one, -1e308, 1e308, result)) << "the step would be inf";
    const auto huge = [](double, double& y) {
        y = 1e300;
        return true;
    };
    // Each sample is finite, but 1e300 * 1e10 = 1e310 is not. A failure also sets the result to 0.
    EXPECT_FALSE(simpson(huge, 0, 1e10, result)) << "the area would be inf";
    EXPECT_EQ(result, 0.0);
}

TEST(CommandArithmetic, RandomNumbersStayInTheirRange) {
    // Random values can only be checked for their range, so the draws are repeated to give a wrong
    // border a chance to show.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(randomWhole(3, 3), 3);
        const std::int64_t v = randomWhole(5, -2); // either order
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 5);
        const double u = randomUnit();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
}
