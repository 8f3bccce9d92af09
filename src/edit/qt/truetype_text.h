#pragma once

#include <QFont>
#include <QString>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// TrueType text on the picture. The text is rasterised at the calculator's own resolution, one
// bit per pixel (no smoothing, full hinting), so a font of N pixels is N picture pixels high and
// every stroke of its glyphs is at least one picture pixel; each of those pixels is a 3 x 3
// block of the enlarged view. Positions on the view are rounded down to the picture grid.

// The height in view pixels that a line of `font` takes on the view: 3 x the font's pixel
// size (or what the font really takes when it was given in points). The caret and the line
// break follow it.
int font_pixel_height(const QFont& font);

// Writes `text` in `font` black on `target` (the enlarged view) with the text cell's top-left
// corner at the picture pixel under `at` (view pixels). With a solid `brush` the text cell is
// first filled in the brush colour; with a clear brush only the black pixels of the glyphs are
// set. Pixels outside `target` are clipped. An empty text writes nothing.
void write_truetype_text(MonoBitmap& target, Point at, const QString& text, const QFont& font,
                         const Brush& brush);

// The text cell `text` takes in `font` at `at` (view pixels, on the picture grid as written):
// as wide as the text's advance and as high as the font's line, both times 3; empty for an
// empty text.
Rect truetype_text_cell(Point at, const QString& text, const QFont& font);

// What the user gets when `text` is written on `view` (the enlarged picture, 393 x 192) with
// a clear brush and the view is then snapped to the picture grid: the text cell clipped to the
// view (`area`, view pixels; empty when nothing is written), and the pixels that box will hold
// (`pixels`, area's size). `view` is unchanged.
struct TrueTypePreview {
    Rect area;
    MonoBitmap pixels;
};
TrueTypePreview truetype_preview(const MonoBitmap& view, Point at, const QString& text,
                                 const QFont& font);

}  // namespace monopx
