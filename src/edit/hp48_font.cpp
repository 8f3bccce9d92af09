#include "edit/hp48_font.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace monopx {

namespace {

// Advances in picture pixels for the codes 32..255, 16 per line.
constexpr std::array<std::uint8_t, 224> kSmallWidths = {
    1, 2, 4, 6, 6, 4, 6, 2, 3, 3, 4, 4, 3, 4, 2, 4,  // 32
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4,  // 48
    5, 4, 4, 4, 4, 4, 4, 5, 4, 2, 4, 5, 4, 6, 5, 4,  // 64
    4, 5, 4, 4, 4, 4, 4, 6, 4, 4, 4, 3, 4, 3, 4, 4,  // 80
    3, 4, 4, 4, 4, 4, 4, 5, 4, 2, 4, 5, 4, 6, 5, 4,  // 96
    4, 5, 4, 4, 4, 4, 4, 6, 4, 4, 4, 4, 2, 4, 5, 4,  // 112
    5, 4, 6, 4, 4, 5, 4, 6, 5, 5, 5, 6, 6, 5, 5, 6,  // 128
    6, 5, 4, 4, 5, 4, 5, 5, 5, 5, 6, 6, 6, 5, 4, 6,  // 144
    3, 2, 4, 5, 5, 6, 2, 4, 4, 4, 4, 6, 4, 4, 4, 4,  // 160
    4, 4, 4, 4, 3, 5, 4, 2, 3, 4, 4, 6, 4, 4, 4, 4,  // 176
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2,  // 192
    4, 5, 4, 4, 4, 4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4,  // 208
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2,  // 224
    4, 5, 4, 4, 4, 4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4,  // 240
};

// Fonts 2 and 3 share one table.
constexpr std::array<std::uint8_t, 224> kLargeWidths = {
    3, 2, 4, 6, 6, 6, 6, 2, 4, 4, 6, 6, 3, 6, 3, 6,  // 32
    6, 4, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 5, 6, 5, 6,  // 48
    6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 6, 6, 6, 6, 6, 6,  // 64
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 6, 4, 6, 6,  // 80
    3, 6, 6, 6, 6, 6, 5, 6, 6, 4, 5, 5, 4, 6, 6, 6,  // 96
    6, 6, 6, 6, 5, 6, 6, 6, 6, 6, 6, 5, 2, 5, 6, 6,  // 112
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,  // 128
    6, 6, 5, 5, 6, 5, 6, 6, 6, 6, 6, 6, 6, 6, 4, 6,  // 144
    3, 2, 6, 6, 6, 6, 2, 6, 4, 6, 5, 6, 5, 5, 6, 6,  // 160
    4, 6, 4, 4, 3, 6, 6, 3, 4, 4, 6, 6, 6, 6, 6, 6,  // 176
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4,  // 192
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,  // 208
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4,  // 224
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6,  // 240
};

// The glyphs, drawn in scripts/artwork/hp48_glyphs.py: kSmallGlyphRows, kMediumGlyphRows and
// kLargeGlyphRows, one array of rows per code 32..255.
#include "edit/hp48_glyph_data.inc"

constexpr int kScale = 3;  // view pixels per glyph pixel

// Paints one glyph pixel as a 3 x 3 block at glyph position (gx, gy) of a cell. The rows are
// written untracked: the sheet is new, and paint_font records it as changed once (a damage entry
// per pixel made the start-up's three sheets a hot spot).
void paint_glyph_pixel(MonoBitmap& picture, int cell_x, int cell_y, int gx, int gy) {
    const int x = cell_x + gx * kScale;
    for (int dy = 0; dy < kScale; ++dy) {
        std::uint8_t* row = picture.untracked_row(cell_y + gy * kScale + dy);
        std::fill(row + x, row + x + kScale, static_cast<std::uint8_t>(Colour::Black));
    }
}

// Paints every glyph of a font: `rows` is the font's table, `cell_rows` glyph rows a cell.
template <std::size_t CellRows>
void paint_font(MonoBitmap& picture, int font, const std::uint8_t (&rows)[224][CellRows]) {
    const int cell_height = hp48_cell_height(font);
    for (int index = 0; index < 224; ++index) {
        const int cell_x = (index % 16) * kHp48CellWidth;
        const int cell_y = (index / 16) * cell_height;
        for (std::size_t r = 0; r < CellRows; ++r) {
            for (int c = 0; c < 8; ++c) {
                if ((rows[index][r] >> c) & 1U) {
                    paint_glyph_pixel(picture, cell_x, cell_y, c, static_cast<int>(r));
                }
            }
        }
    }
    picture.add_damage(picture.bounds());
}

}  // namespace

int hp48_cell_height(int font) {
    switch (font) {
        case 1:
            return 18;
        case 2:
            return 24;
        case 3:
            return 30;
        default:
            // Doubles as the sign for an unknown font, which hp48_font_picture tests for.
            return 0;
    }
}

int hp48_glyph_width(int font, std::uint8_t code) {
    // Keeps the index below within 0..223, as a code cannot exceed 255. Code 65 reads entry 33: 4
    // in font 1, 6 in fonts 2 and 3.
    if (code < kHp48FirstCode || font < 1 || font > kHp48FontCount) {
        return 0;
    }
    const auto& table = font == 1 ? kSmallWidths : kLargeWidths;
    return table[code - kHp48FirstCode];
}

MonoBitmap hp48_font_picture(int font) {
    const int cell_height = hp48_cell_height(font);
    if (cell_height == 0) {
        return MonoBitmap();
    }
    // Starts white, so only set bits need painting. Font 1 gives 14 x 18 = 252 pixels of height.
    MonoBitmap picture(kHp48FontPictureWidth, kHp48CellRows * cell_height, Colour::White);
    // Tables with different row counts are different types, so each gets its own call.
    if (font == 1) {
        paint_font(picture, font, kSmallGlyphRows);
    } else if (font == 2) {
        paint_font(picture, font, kMediumGlyphRows);
    } else {
        paint_font(picture, font, kLargeGlyphRows);
    }
    return picture;
}

}  // namespace monopx
