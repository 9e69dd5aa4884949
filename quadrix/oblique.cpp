#include "quadrix/oblique.h"

#include <cmath>
#include <numbers>

namespace quadrix {

PlanePoint ObliqueProjection::project(const SpacePoint& p) const {
    const double w = angle * std::numbers::pi / 180.0;
    return {p.y - factor * std::cos(w) * p.x, p.z - factor * std::sin(w) * p.x};
}

ObliqueProjection& obliqueProjection() {
    static ObliqueProjection projection;
    return projection;
}

} // namespace quadrix
