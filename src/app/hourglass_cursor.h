#pragma once

#include <QCursor>

namespace monopx {

// The hourglass shown while the program starts: a black-framed glass of white with black
// sand, drawn by the program itself. The window system's own busy cursor is a theme's picture
// (on a common Linux desktop an animated one read from a file of 4 MB and sent to the X
// server frame by frame before the first window can show); this one is two small bitmaps.
QCursor start_up_hourglass();

// Whether `cursor` is the start-up hourglass (false for none).
bool is_start_up_hourglass(const QCursor* cursor);

}  // namespace monopx
