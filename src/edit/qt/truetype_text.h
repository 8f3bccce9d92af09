#pragma once

#include <QFont>
#include <QString>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The pixel height of a font: its pixel size, or what the font really takes when it was
// given in points.
int font_pixel_height(const QFont& font);

// Writes `text` in `font` black on `target` with the text cell's top-left corner at `at`
// (view pixels), as a one-bit picture: the glyphs are rendered without smoothing and turned
// black and white by the program's one conversion (to_mono). With a solid `brush` the text
// cell is first filled in the brush colour; with a clear brush only the black pixels of the
// glyphs are set. Pixels outside `target` are clipped. An empty text writes nothing.
void write_truetype_text(MonoBitmap& target, Point at, const QString& text, const QFont& font,
                         const Brush& brush);

// The text cell `text` takes in `font` with its top-left corner at `at` (view pixels): as
// wide as the text's advance and as high as the font's line; empty for an empty text.
Rect truetype_text_cell(Point at, const QString& text, const QFont& font);

// What the user gets when `text` is written on `view` (the enlarged picture, 393 x 192) with
// a clear brush and the view is then snapped to the picture grid: the grid-aligned box
// around the text cell, clipped to the view (`area`, view pixels; empty when nothing is
// written), and the pixels that box will hold (`pixels`, area's size). `view` is unchanged.
struct TrueTypePreview {
    Rect area;
    MonoBitmap pixels;
};
TrueTypePreview truetype_preview(const MonoBitmap& view, Point at, const QString& text,
                                 const QFont& font);

}  // namespace monopx
