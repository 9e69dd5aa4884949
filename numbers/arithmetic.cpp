#include "numbers/arithmetic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace quadrix::arithmetic {

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
// From this magnitude on a double holds no fraction, so rounding is a no-op.
constexpr double kNoFraction = 4503599627370496.0; // 2^52

std::mt19937_64 clockSeededGenerator() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return std::mt19937_64(static_cast<std::uint64_t>(ticks));
}

double scaledRounding(double value, double decimals, bool toNearest) {
    const double q = roundHalfEven(std::pow(10.0, std::fabs(decimals)));
    const double scaled = q * value;
    if (!std::isfinite(q) || q == 0.0 || !std::isfinite(scaled) || std::fabs(scaled) >= kNoFraction)
        return value;
    return (toNearest ? roundHalfEven(scaled) : std::trunc(scaled)) / q;
}

} // namespace

double roundHalfEven(double value) {
    return value - std::remainder(value, 1.0);
}

std::int64_t roundToInteger(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r >= kTwoTo63 || r <= -kTwoTo63) throw ArithmeticFault("integer overflow");
    return static_cast<std::int64_t>(r);
}

double checkedReal(double value) {
    if (!std::isfinite(value)) throw ArithmeticFault("invalid floating-point operation");
    return value;
}

double roundDecimals(double value, double decimals) {
    return scaledRounding(value, decimals, true);
}
double cutDecimals(double value, double decimals) {
    return scaledRounding(value, decimals, false);
}

int digitAt(double a, double position) {
    const double w = checkedReal(std::fabs(a) / std::pow(10.0, position + 1.0));
    double f = w - std::floor(w);
    f = roundHalfEven(f * 1000.0) / 1000.0;
    // A fraction that rounds up to 1 belongs to the next whole number: its digit is 0, not 10.
    return static_cast<int>(std::trunc(10.0 * f)) % 10;
}

int highestDigitPosition(double a) {
    double m = std::fabs(a);
    int n = 0;
    while (m >= 10.0 && std::isfinite(m)) {
        ++n;
        m /= 10.0;
    }
    return n;
}

std::int64_t remainderOf(std::int64_t a, std::int64_t b) {
    if (b == 0) throw ArithmeticFault("integer division by zero");
    return b == -1 ? 0 : a % b;
}

std::int64_t greatestCommonDivisor(std::int64_t a, std::int64_t b) {
    std::int64_t x = b;
    std::int64_t y = a;
    while (x != 0) {
        const std::int64_t r = remainderOf(y, x);
        y = x;
        x = r;
    }
    return y;
}

std::int64_t leastCommonMultiple(std::int64_t a, std::int64_t b) {
    const std::int64_t g = greatestCommonDivisor(a, b);
    if (g == 0) throw ArithmeticFault("invalid floating-point operation");
    return roundToInteger(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(g));
}

int primeTest(std::int64_t n) {
    if (n == 2) return 1;
    if (n % 2 == 0) return 0;
    if (n < 4) return 1;
    for (std::int64_t i = 3;; i += 2) {
        if (n % i == 0) return 0;
        const std::int64_t next = i + 2;
        if (next > n / next) return 1; // next exceeds the square root of n
    }
}

Factorisation primeFactors(std::int64_t n, const std::function<bool()>& escapePressed) {
    Factorisation result;
    const std::int64_t magnitude = n < 0 ? -n : n;
    std::int64_t m = magnitude;
    while (m % 2 == 0 && m > 1) {
        result.factors.push_back(2);
        m /= 2;
    }
    // Odd divisors up to half the number. Once nothing is left to divide,
    // or the divisor passes the square root of what is left (so that rest is
    // prime), the remaining divisors cannot add a factor: stopping there
    // gives the same factors at once instead of after |n| / 4 steps.
    for (std::int64_t d = 3; d <= magnitude / 2; d += 2) {
        if (m == 1) break;
        if (d > m / d) {
            if (!result.factors.empty()) result.factors.push_back(m);
            break;
        }
        if (escapePressed && escapePressed()) {
            result.aborted = true;
            result.factors.clear();
            return result;
        }
        while (m % d == 0 && m > 1) {
            result.factors.push_back(d);
            m /= d;
        }
    }
    if (result.factors.empty()) result.factors.push_back(n);
    return result;
}

std::int64_t randomWhole(std::int64_t a, std::int64_t b) {
    auto generator = clockSeededGenerator();
    std::uniform_int_distribution<std::int64_t> distribution(std::min(a, b), std::max(a, b));
    return distribution(generator);
}

double randomUnit() {
    auto generator = clockSeededGenerator();
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

bool simpson(const std::function<bool(double x, double& y)>& integrand, double from, double to,
             double& result) {
    result = 0.0;
    const double h = (to - from) / 1000.0;
    // Bounds too far apart for a double step would put inf and nan into x
    // and the area.
    if (!std::isfinite(h)) return false;
    double ga = 0.0;
    double gb = 0.0;
    integrand(from, ga);
    if (!integrand(to, gb)) return false;
    double sum = ga + gb;
    double sizes = std::fabs(ga) + std::fabs(gb);
    for (int i = 1; i <= 999; ++i) {
        const double xi = from + i * h;
        double gi = 0.0;
        double gPrevious = 0.0;
        integrand(xi, gi);
        if (!integrand(xi - h, gPrevious) || gPrevious * gi < 0.0) return false;
        const double part = (i % 2 == 1 ? 4.0 : 2.0) * gi;
        sum += part;
        sizes += std::fabs(part);
    }
    const double area = sum * h / 3.0;
    if (!std::isfinite(area)) return false;
    // Parts that cancel leave rounding, not an area: x^3 from -2 to 2 is 0,
    // not -1e-16 written as -0.00.
    result = std::fabs(sum) <= 1e-12 * sizes ? 0.0 : area;
    return true;
}

double normalAreaBound(double x) {
    constexpr double kLimit = 40.0;
    return std::clamp(x, -kLimit, kLimit);
}

double normalArea(double x) {
    static const double kNorm = 1.0 / std::sqrt(2.0 * std::numbers::pi);
    double area = 0.0;
    simpson(
        [](double t, double& y) {
            y = std::exp(-t * t / 2.0) * kNorm;
            return true;
        },
        0.0, normalAreaBound(x), area);
    return std::fabs(area);
}

QuadraticSolution solveQuadratic(double a, double b, double c) {
    QuadraticSolution s;
    if (a == 0.0) {
        s.x1 = s.x2 = checkedReal(-c / b);
        s.count = 1;
        return s;
    }
    const double squared = checkedReal(b * b);
    const double product = checkedReal(4.0 * a * c);
    double d = checkedReal(squared - product);
    // Where b^2 and 4ac are equal up to rounding there is one solution: a line
    // touching a circle given in decimals (y = 0.3 and the circle about
    // (0.1, 0.2) with radius 0.1) must not miss it by -4e-18.
    if (std::fabs(d) <= 1e-12 * std::max(std::fabs(squared), std::fabs(product))) d = 0.0;
    // "+ 0.0" turns the -0 of b = 0 into 0, which is written without a minus sign.
    if (d == 0.0) {
        s.x1 = s.x2 = checkedReal(-b * 0.5 / a) + 0.0;
        s.count = 1;
    } else if (d > 0.0) {
        s.x1 = checkedReal((std::sqrt(d) - b) / 2.0 / a);
        s.x2 = checkedReal((-b - std::sqrt(d)) / 2.0 / a);
        s.count = 2;
    } else {
        s.x1 = checkedReal(-b * 0.5 / a) + 0.0;
        s.x2 = checkedReal(std::sqrt(-d) / 2.0 / a);
        s.count = 0;
        s.complex = true;
    }
    return s;
}

namespace {
const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

QString toBase(std::int64_t a, std::int64_t base) {
    if (base < 2 || base > 36) return {};
    if (a == 0) return QStringLiteral("0");
    const bool negative = a < 0;
    std::uint64_t rest = negative ? static_cast<std::uint64_t>(-(a + 1)) + 1u : static_cast<std::uint64_t>(a);
    QString digits;
    while (rest != 0) {
        digits.prepend(kDigits.at(static_cast<qsizetype>(rest % static_cast<std::uint64_t>(base))));
        rest /= static_cast<std::uint64_t>(base);
    }
    if (negative) digits.prepend(QLatin1Char('-'));
    return digits;
}

std::int64_t fromBase(const QString& digits, std::int64_t base, bool& valid) {
    valid = false;
    if (base < 2 || base > 36) return 0;
    const QString text = digits.left(255);
    for (const QChar c : text) {
        const qsizetype value = kDigits.indexOf(c);
        if (value < 0 || value >= base) return 0;
    }
    std::int64_t sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype value = kDigits.indexOf(text.at(i));
        if (value == 0) continue; // a zero digit adds nothing, however large its place
        const double place = std::pow(static_cast<double>(base), static_cast<double>(text.size() - 1 - i));
        std::int64_t term = 0;
        if (__builtin_mul_overflow(static_cast<std::int64_t>(value), roundToInteger(place), &term) ||
            __builtin_add_overflow(sum, term, &sum))
            throw ArithmeticFault("integer overflow");
    }
    valid = true;
    return sum;
}

} // namespace quadrix::arithmetic
