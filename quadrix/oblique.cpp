#include "quadrix/oblique.h"

#include <cmath>
#include <numbers>

namespace quadrix {

PlanePoint ObliqueProjection::project(const SpacePoint& p) const {
    const double w = angle * std::numbers::pi / 180.0;
    // As the formula's COS does, a cosine or sine below 1e-12 is 0: cos 90
    // degrees in double is 6e-17, and the x axis drawn straight down would
    // put its points at x' = -0.00.
    const auto snapped = [](double t) { return std::fabs(t) < 1e-12 ? 0.0 : t; };
    return {p.y - factor * snapped(std::cos(w)) * p.x + 0.0, p.z - factor * snapped(std::sin(w)) * p.x + 0.0};
}

ObliqueProjection& obliqueProjection() {
    static ObliqueProjection projection;
    return projection;
}

} // namespace quadrix
