#include "quadrix/commands/conicplotter.h"

#include "numbers/arithmetic.h"

#include <algorithm>
#include <cmath>

namespace quadrix::conics {
namespace {

// The x step a / pixels; a step that is no positive number would never
// reach the end of its half (a division by zero in the formula).
double stepOf(double length, int pixels) {
    if (pixels == 0) throw ArithmeticFault("a step of no pixel");
    const double step = length / pixels;
    if (!(step > 0.0) || !std::isfinite(step)) throw ArithmeticFault("a step of no length");
    return step;
}

// From `from` towards `to` in steps of `step` (the last step clamped to
// `to`), y = sign * f(x) at every point.
Path half(double from, double to, double step, double sign, const std::function<double(double)>& f) {
    Path path;
    const double direction = to >= from ? 1.0 : -1.0;
    double x = from;
    path.push_back({x, sign * f(x)});
    while (direction * (to - x) > 0.0) {
        const double next = x + direction * step;
        x = direction * (to - next) > 0.0 ? next : to;
        path.push_back({x, sign * f(x)});
    }
    return path;
}

// sqrt of a value that rounding may leave just below 0 at a vertex.
double root(double v) {
    return std::sqrt(std::max(v, 0.0));
}

} // namespace

std::vector<Path> ellipsePaths(double a, double b, const PixelColumn& px) {
    // An ellipse far wider than the picture would take a step for every
    // pixel column of its whole width. Beyond 16 picture widths the steps
    // grow instead: the part inside the picture, near the flat top and
    // bottom, looks the same with the longer chords.
    const int pictureColumns = std::max(1, 2 * px(0.0));
    const double step = stepOf(a, std::min(px(a) - px(0.0), 16 * pictureColumns));
    const auto y = [a, b](double x) { return b * root(a * a - x * x) / a; };
    return {half(-a, a, step, 1.0, y), half(-a, a, step, -1.0, y)};
}

std::vector<Path> hyperbolaPaths(double a, double b, double halfWidth, const PixelColumn& px) {
    if (a == 0.0) throw ArithmeticFault("a hyperbola without a vertex");
    const int pixels = px(halfWidth) - px(a);
    if (a >= halfWidth || pixels <= 0) return {};
    // The step a / pixels shrinks with the vertex: near the centre it would
    // take millions of points per pixel column. A few dozen per column show
    // the same branches, so the step never gets finer than that.
    constexpr double stepsPerColumn = 64;
    const double step = std::max(stepOf(a, pixels), (halfWidth - a) / (pixels * stepsPerColumn));
    const auto y = [a, b](double x) { return b * root(x * x - a * a) / a; };
    return {half(a, halfWidth, step, 1.0, y), half(a, halfWidth, step, -1.0, y),
            half(-a, -halfWidth, step, 1.0, y), half(-a, -halfWidth, step, -1.0, y)};
}

std::vector<Path> parabolaPaths(double p, double halfWidth, const PixelColumn& px) {
    const double step = stepOf(halfWidth, px(halfWidth) - px(0.0));
    const auto y = [p](double x) { return root(2.0 * p * x); };
    return {half(0.0, halfWidth, step, 1.0, y), half(0.0, halfWidth, step, -1.0, y)};
}

} // namespace quadrix::conics
