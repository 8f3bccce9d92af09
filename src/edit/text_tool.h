#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The line state of the text tool for the HP 48 bitmap fonts, and the drawing of their
// glyphs onto the enlarged view.
//
// All positions are view pixels (the 393 x 192 `Image`); a glyph pixel is 3 x 3 of them.
// Texts are byte strings: each byte is the calculator's character code (hp48_charset.h turns
// Unicode into these codes), the code that picks the glyph's cell in the font picture.
class TextTool {
  public:
    static constexpr int kMaxLineLength = 255;
    static constexpr int kShadowWidth = 393;
    static constexpr int kShadowHeight = 193;

    TextTool();

    // HP 48 fonts: the distance from text_x to the left edge of the next glyph, and from
    // text_y to the current line.
    int text_advance() const { return text_advance_; }
    int line_offset() const { return line_offset_; }
    // 18 while an HP 48 font is in use, 0 after a reset; 18, 24 or 30 by font.
    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }
    // The current line as drawn so far (at most kMaxLineLength characters).
    const std::string& drawn_text() const { return drawn_text_; }

    // A new line state: text_advance, cell_width and line_offset 0, no text drawn.
    void reset();
    // The field's text became `text` while HP 48 font `text_mode` - 1 is in use (text_mode
    // 2..4; other modes do nothing). The tool assumes characters are added or removed only at
    // the end: a longer text draws its last character after the others (nothing for a control
    // character), a text one shorter erases the last glyph, a text several characters shorter
    // only moves the advance back by the old last character. (text_x, text_y) is the press
    // position in view pixels; `view` is the enlarged picture.
    void text_changed(MonoBitmap& view, int text_x, int text_y, int text_mode,
                      const std::string& text);
    // ALT+ENTER with an HP 48 font: the next line starts `height` view pixels lower (the
    // font's cell height, also before the first character of the line) at the same left
    // edge; what was drawn stays.
    void line_break(int height);

    // The glyph box of a character `width` view pixels wide at the current advance: the
    // line's cells start at the top-left corner of the picture pixel under (text_x, text_y).
    Rect glyph_box(int text_x, int text_y, int width) const;

  private:
    // The shadow and the font picture of `font` 1..3, made at their first use: most sessions
    // never type HP 48 text, and together they hold some 370 KB.
    MonoBitmap& shadow();
    const MonoBitmap& font_picture(int font);

    int text_advance_ = 0;
    int line_offset_ = 0;
    int cell_width_ = 0;
    int cell_height_ = 0;
    std::string drawn_text_;
    // Shadow of the view (kShadowWidth x kShadowHeight, white until used): before a glyph is
    // drawn, the view pixels under it are saved here at the same place, so that erasing the
    // glyph puts them back. Empty until the first glyph.
    MonoBitmap Textfeld_;
    // The three font pictures, each made once when its font first draws; empty until then.
    std::array<MonoBitmap, 3> fonts_;
};

// The caret's height in view pixels for the HP 48 fonts (text_mode 2..4): their cell heights.
int hp48_caret_height(int text_mode);

// Where HP 48 text begun at the view point `at` has its first cell's top-left corner: the
// picture pixel under the click (view pixels, on the 3 x 3 grid).
Point hp48_text_origin(Point at);

}  // namespace monopx
