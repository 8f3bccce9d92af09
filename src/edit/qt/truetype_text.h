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

}  // namespace monopx
