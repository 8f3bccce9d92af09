#pragma once

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Inverts the dotted outline of a box on a bitmap: the pixels on the border of the box's
// left..right-1 x top..bottom-1 (corners in any order), two on and two off, walked clockwise
// from the top-left corner; every border pixel is visited once, so inverting the same box
// twice restores the bitmap. Pixels off the bitmap are skipped without changing the pattern
// of the rest, and the cost follows the visible part only.
void invert_dotted_outline(MonoBitmap& bitmap, Rect box);

}  // namespace monopx
