#pragma once

namespace monopx {

// The one rounding rule of the program: to the nearest whole number, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int round_half_even(double value);

}  // namespace monopx
