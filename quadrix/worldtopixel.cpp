/*
 * Converts coordinates to pixels and picks the grid spacing for a half-width.
 */
#include "quadrix/worldtopixel.h"

#include <cmath>
#include <cstdlib>

namespace quadrix {

int roundPixel(double value) {
    // NaN fails both comparisons below and must not reach the int conversion.
    if (std::isnan(value)) return kFarPixel;
    if (value >= kFarPixel) return kFarPixel;
    if (value <= -kFarPixel) return -kFarPixel;
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

QPoint WorldToPixel(double x, double y, int halfWidth, int width, int height) {
    const double b = std::abs(double(halfWidth));
    const double px = (b + x) * width / (2 * b);
    // Pixel rows count downwards, so y is subtracted from the height.
    const double py = height - (b + y) * height / (2 * b);
    return QPoint(roundPixel(px), roundPixel(py));
}

int gridStep(long long halfWidth) {
    const long long b = std::llabs(halfWidth);
    if (b <= 5) return 1;
    if (b <= 20) return 2;
    // Rounds up to whole twenties: 101 gives 6, so the step is 12.
    const long long twenties = (b + 19) / 20;
    return twenties > (1 << 29) ? 1 << 30 : int(2 * twenties);
}

} // namespace quadrix
