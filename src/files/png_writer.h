#pragma once

#include <string>

#include "platform/mono_bitmap.h"

namespace monopx {

// A bitmap as the bytes of a 1-bit grey PNG file (0 black, 1 white, not interlaced); empty
// when the bitmap is empty or the encoder fails.
std::string png_bytes(const MonoBitmap& bitmap);

}  // namespace monopx
