#pragma once

#include <string>

#include "platform/mono_bitmap.h"

namespace monopx {

// A Windows bitmap file (BITMAPINFOHEADER, 1 bit per pixel, colour 0 black and 1 white, rows
// bottom-up, each padded to 4 bytes, 96 dpi) holding exactly the bitmap's pixels.
std::string bmp_bytes(const MonoBitmap& bitmap);

}  // namespace monopx
