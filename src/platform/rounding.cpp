/*
 * Rounds by measuring the distance from the floor, so negative values follow the same path as
 * positive ones.
 */
#include "platform/rounding.h"

#include <cmath>

namespace monopx {

int round_half_even(double value) {
    double floor_value = std::floor(value);
    double fraction = value - floor_value;
    if (fraction > 0.5) {
        return static_cast<int>(floor_value) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<int>(floor_value);
    }
    // Exactly half: -2.5 has floor -3, which is odd, so -2 results.
    auto lower = static_cast<long long>(floor_value);
    return static_cast<int>(lower % 2 == 0 ? lower : lower + 1);
}

}  // namespace monopx
