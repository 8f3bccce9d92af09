#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace monopx::bench {

// A busy, irregular picture (about a third black) on the 131 x 64 grid, the same on every run,
// so that the operations measured cannot take short cuts through white areas.
inline void draw_pattern(Picture& picture) {
    std::uint32_t state = 12345;
    for (int py = 0; py < Picture::kHeight; ++py) {
        for (int px = 0; px < Picture::kWidth; ++px) {
            state = state * 1664525u + 1013904223u;
            picture.leer().set_pixel(px, py,
                                     (state >> 24) % 3 == 0 ? Colour::Black : Colour::White);
        }
    }
    picture.view_from_leer();
}

}  // namespace monopx::bench
