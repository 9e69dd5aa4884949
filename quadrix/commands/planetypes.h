#pragma once
// The type of the plane a x + b y + c z = d by which of a, b, c are exactly 0,
// and the type of the line in which two planes meet.

namespace quadrix::commands {

// 0 no plane; 1, 2, 3 parallel to the x, y, z axis; 4, 5, 6 parallel to the
// xy, xz, yz plane; 7 in general position.
int planeType(double a, double b, double c);
// 0 when both are 0 or both the same of 4, 5, 6 (parallel planes); 1, 2 or 3
// when both are that type; 7 otherwise.
int planePairType(int first, int second);

} // namespace quadrix::commands
