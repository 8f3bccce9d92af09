#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace monopx {

// The measuring and placement rules of a combo box whose items show a piece of one bitmap
// strip followed by the item's text. All values are pixels of the control.
struct BmpComboLayout {
    std::int16_t BmpItemWidth = 0;        // width of one piece of the strip
    std::int16_t LeftMargin = 4;          // left of the picture, and twice between picture and text
    std::int16_t TopAndBottomMargin = 3;  // above and below the picture in an item's height
};

// Pictures are drawn exactly when the strip exists, is not empty and pieces have a width.
bool pictures_in_use(bool strip_exists, int strip_width, int strip_height, int bmp_item_width);

// The measuring of one item while pictures are in use: the taller of the font height
// (its magnitude) and the strip, plus the margins above and below. `picture_top` becomes the
// distance from the item's top to the picture's top (the picture centred in the item).
// Without pictures both stay as they are.
void measure_item(const BmpComboLayout& layout, bool use_pictures, int font_height,
                  int strip_height, int& height, std::int16_t& picture_top);

// Where one item's parts go when it is drawn into `item_rect`.
struct ItemPlacement {
    bool draw_picture = false;
    Rect source;       // the piece of the strip (valid when draw_picture)
    Point picture_at;  // its top-left corner in the control (valid when draw_picture)
    Rect text_rect;    // the item's text: one line, centred vertically, left-aligned
};

// The placement for an item showing strip piece `strip_index`. A piece that would start at or
// beyond the strip's right edge shows no picture, but the text still leaves the picture's
// space free when pictures are in use.
ItemPlacement place_item(const BmpComboLayout& layout, bool use_pictures, Rect item_rect,
                         int strip_index, int strip_width, int strip_height,
                         std::int16_t picture_top);

}  // namespace monopx
