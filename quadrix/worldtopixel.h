#pragma once
// The mapping from QUADRIX coordinates to the pixels of the square picture,
// and the small integer rules the coordinate system is drawn with.

#include <QPoint>

namespace quadrix {

// Pixel coordinates are kept within this distance of the picture so that a
// point far outside stays far outside without overflowing the painter.
inline constexpr int kFarPixel = 1 << 20;

// Round to the nearest integer, halves to the even neighbour, limited to
// +-kFarPixel (a NaN counts as far outside).
int roundPixel(double value);

// px = Round((b + x) * W / (2b)), py = Round(H - (b + y) * H / (2b)) with b = |halfWidth|.
// Nothing is clipped: points outside -b..b give pixels outside the picture.
QPoint WorldToPixel(double x, double y, int halfWidth, int width, int height);

// The step between grid lines for a half-width b: 1 up to 5, 2 up to 20, then
// 2 more for every further 20 (4 up to 40, ..., 10 up to 100, 12 up to 120, ...).
int gridStep(long long halfWidth);

} // namespace quadrix
