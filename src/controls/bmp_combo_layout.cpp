/*
 * Computes item heights and the places of picture and text for a combo box, as plain arithmetic
 * without any drawing. The flag from pictures_in_use and the picture_top from measure_item are
 * handed back in to place_item.
 */
#include "controls/bmp_combo_layout.h"

#include <cstdlib>

namespace monopx {

bool pictures_in_use(bool strip_exists, int strip_width, int strip_height, int bmp_item_width) {
    return strip_exists && strip_width > 0 && strip_height > 0 && bmp_item_width > 0;
}

void measure_item(const BmpComboLayout& layout, bool use_pictures, int font_height,
                  int strip_height, int& height, std::int16_t& picture_top) {
    if (!use_pictures) {
        return;
    }
    const int t = std::abs(font_height);
    int h = strip_height < t ? t : strip_height;
    h += 2 * layout.TopAndBottomMargin;
    height = h;
    // With font height 16, strip height 12 and margin 3, h is 16 + 6 = 22 and the picture starts
    // at (22 - 12) / 2 = 5.
    picture_top = static_cast<std::int16_t>((h - strip_height) / 2);
}

ItemPlacement place_item(const BmpComboLayout& layout, bool use_pictures, Rect item_rect,
                         int strip_index, int strip_width, int strip_height,
                         std::int16_t picture_top) {
    ItemPlacement placement;
    // Wide enough that no index and width can wrap around into the strip.
    const std::int64_t piece_left =
        static_cast<std::int64_t>(strip_index) * static_cast<std::int64_t>(layout.BmpItemWidth);
    // With pieces 16 wide in a strip of 48, index 2 starts at 32 and is drawn; index 3 starts at
    // 48 and is not.
    if (piece_left < strip_width && use_pictures) {
        placement.draw_picture = true;
        const int left = static_cast<int>(piece_left);
        placement.source = Rect{left, 0, left + layout.BmpItemWidth, strip_height};
        placement.picture_at =
            Point{item_rect.left + layout.LeftMargin, item_rect.top + picture_top};
    }
    placement.text_rect = item_rect;
    placement.text_rect.left +=
        use_pictures ? layout.BmpItemWidth + 2 * layout.LeftMargin : layout.BmpItemWidth;
    return placement;
}

}  // namespace monopx
