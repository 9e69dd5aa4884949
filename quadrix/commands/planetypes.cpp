#include "quadrix/commands/planetypes.h"

namespace quadrix::commands {

int planeType(double a, double b, double c) {
    // Indexed by (a != 0, b != 0, c != 0) as three bits.
    static constexpr int kTypes[8] = {
        0, // 0 0 0
        4, // 0 0 c
        5, // 0 b 0
        1, // 0 b c
        6, // a 0 0
        2, // a 0 c
        3, // a b 0
        7, // a b c
    };
    return kTypes[(a != 0.0) << 2 | (b != 0.0) << 1 | (c != 0.0)];
}

int planePairType(int first, int second) {
    if (first != second) return 7;
    if (first >= 1 && first <= 3) return first;
    if (first == 0 || (first >= 4 && first <= 6)) return 0;
    return 7;
}

} // namespace quadrix::commands
