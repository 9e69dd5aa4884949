#pragma once
// The conic plotter: ellipse, hyperbola and parabola in normal position as
// paths of world points, one x step per pixel column of the picture. Each
// half is a path of its own, joined point to point; nothing is clamped, so
// parts outside the picture are simply not visible.

#include "quadrix/state.h"

#include <functional>
#include <vector>

namespace quadrix::conics {

using Path = std::vector<PlanePoint>;

// The pixel column of the world x (WorldToPixel's px) the steps are measured with.
using PixelColumn = std::function<int(double x)>;

// x^2/a^2 + y^2/b^2 = 1 (a, b > 0): the upper half from (-a, 0) to (a, 0),
// then the lower half. Throws ArithmeticFault when a covers no pixel.
std::vector<Path> ellipsePaths(double a, double b, const PixelColumn& px);

// x^2/a^2 - y^2/b^2 = 1 (a, b > 0): the right branch from the vertex to x =
// halfWidth, upper then lower half, then the mirrored left branch. Nothing
// when the vertex lies at or beyond the border (the branches are outside the
// picture); throws ArithmeticFault for a = 0.
std::vector<Path> hyperbolaPaths(double a, double b, double halfWidth, const PixelColumn& px);

// y^2 = 2 p x (p >= 0): from the vertex to x = halfWidth, upper then lower half.
std::vector<Path> parabolaPaths(double p, double halfWidth, const PixelColumn& px);

} // namespace quadrix::conics
