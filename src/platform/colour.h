#pragma once

#include <cstdint>

namespace monopx {

// The only two colours of a monochrome picture. The numeric values are the bit values of a
// one-bit pixel (0 black, 1 white), so raster operations can work on them as bits.
enum class Colour : std::uint8_t { Black = 0, White = 1 };

constexpr Colour inverted(Colour c) { return c == Colour::Black ? Colour::White : Colour::Black; }

}  // namespace monopx
