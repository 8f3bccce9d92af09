#pragma once

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// An unscaled copy of the box `from` (normalised) of `source` into `target` with its top-left
// corner at `to`: target pixel (to.x + i, to.y + j) := source pixel (from.left + i,
// from.top + j). Source pixels outside the source read as white; target pixels outside the
// target are dropped. The same result as Canvas::copy_rect with equal sizes, row by row.
// Precondition: source and target are different bitmaps.
void copy_block(MonoBitmap& target, Point to, const MonoBitmap& source, Rect from);

}  // namespace monopx
