#pragma once

#include "platform/canvas.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The four line styles of the drawing tools, in the order of the style chooser's items.
// Item index 0 solid, 1 dotted, 2 dash-dot, 3 dash-dot-dot.
PenStyle line_style_of_item(int item_index);

// The chooser's pictures: a 280 x 16 strip of four 70-pixel pieces, white except for a black
// line two pixels thick in rows 6 and 7 of each piece. Each piece shows the runs of its
// style (pen_style_runs, at picture scale) three times as long, as the line looks on the
// enlarged canvas, cut off at the piece's right edge.
MonoBitmap line_style_strip();

inline constexpr int kLineStylePieceWidth = 70;

}  // namespace monopx
