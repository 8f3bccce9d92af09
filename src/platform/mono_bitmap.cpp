/*
 * Whole-bitmap operations on the byte-per-pixel raster: construction goes through reset, and both
 * fill and reset report to the damage log.
 */
#include "platform/mono_bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace monopx {

MonoBitmap::MonoBitmap(int width, int height, Colour fill) {
    reset(width, height, fill);
}

void MonoBitmap::fill(Colour c) {
    std::fill(bits_.begin(), bits_.end(), static_cast<std::uint8_t>(c));
    damage_.add(bounds());
}

void MonoBitmap::reset(int width, int height, Colour fill) {
    // Checked before any member changes, so a throw leaves an existing bitmap intact.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("MonoBitmap: negative size");
    }
    width_ = width;
    height_ = height;
    bits_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                 static_cast<std::uint8_t>(fill));
    // A new log identity outdates every reader's mark, so each next gets the full new bounds.
    damage_.renew();
}

int MonoBitmap::count(Colour c) const {
    return static_cast<int>(std::count(bits_.begin(), bits_.end(), static_cast<std::uint8_t>(c)));
}

}  // namespace monopx
