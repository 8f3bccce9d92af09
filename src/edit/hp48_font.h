#pragma once

#include <cstdint>

#include "platform/mono_bitmap.h"

namespace monopx {

// The three HP 48 bitmap fonts of the text tool: 1 small, 2 medium, 3 large.
//
// A font picture is a one-bit picture 288 pixels wide, black glyphs on white, with the
// characters 32..255 in 14 rows of 16 cells. A cell is kHp48CellWidth view pixels wide and
// hp48_cell_height(font) high; character c lies in cell row (c - 32) / 16, column
// (c - 32) % 16. Glyphs are drawn at the view's 3 x scale from the cell's left edge, so one
// glyph pixel is 3 x 3 view pixels. The glyphs are the calculator's characters (32 and 160
// blank), drawn by scripts/artwork/hp48_glyphs.py and hp48_large_glyphs.py, each character its
// own glyph: capitals 5, 7 and 8 glyph pixels high in the small, medium and large font, the
// small font's small letters small capitals, the large font's last row white between lines.
inline constexpr int kHp48FontCount = 3;
inline constexpr int kHp48CellWidth = 18;          // view pixels (6 picture pixels)
inline constexpr int kHp48FontPictureWidth = 288;  // 16 cells
inline constexpr int kHp48CellRows = 14;
inline constexpr int kHp48FirstCode = 32;

// 18, 24 or 30 view pixels for font 1, 2, 3 (6, 8, 10 picture pixels); 0 for other numbers.
int hp48_cell_height(int font);
// The advance of character `code` in picture pixels (the width tables of the fonts); 0 for
// codes below 32 and for font numbers other than 1..3. The glyph's strip on the canvas and its
// advance are 3 x this in view pixels.
int hp48_glyph_width(int font, std::uint8_t code);
// The font picture of font 1..3 (288 x 14 cells); an empty bitmap for other numbers.
MonoBitmap hp48_font_picture(int font);

}  // namespace monopx
