#pragma once

#include "platform/mono_bitmap.h"

namespace monopx {

// A picture of any size stretched over the whole 393 x 192 drawing area, as the whole-area
// paste does, and put on the 131 x 64 grid (the top-left pixel of each 3 x 3 cell survives).
// A 131 x 64 source comes back pixel for pixel.
MonoBitmap fit_to_picture(const MonoBitmap& source);

}  // namespace monopx
