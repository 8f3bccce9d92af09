#pragma once

#include <optional>

#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Draws a gallery picture dropped on the canvas, after an undo snapshot: stretched into
// `marking` when one exists, otherwise one to one with its top-left corner at `at`. Returns
// the rectangle it now covers. All coordinates are view pixels; parts beyond the canvas are
// clipped.
Rect drop_gallery_picture(Picture& picture, UndoRing& undo, const MonoBitmap& dropped,
                          std::optional<Rect> marking, Point at);

}  // namespace monopx
