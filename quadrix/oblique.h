#pragma once
// The oblique (cavalier) projection that shows space points in the plane:
// the space x axis points to the lower left at ObliqueAngle degrees and is
// shortened by ObliqueFactor, y points to the right, z up.

#include "quadrix/state.h"

namespace quadrix {

struct ObliqueProjection {
    double factor = 0.5; // ObliqueFactor v
    double angle = 45.0; // ObliqueAngle w, degrees

    // (y - v cos w x, z - v sin w x).
    PlanePoint project(const SpacePoint& p) const;
};

// The projection of the program run: SRD sets it, a script start keeps it.
ObliqueProjection& obliqueProjection();

} // namespace quadrix
