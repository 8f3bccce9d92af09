/*
 * Draws typed text in the HP 48 bitmap fonts onto the enlarged view, one character per change of
 * the text. text_changed compares the new text's length with the line drawn so far: a shorter text
 * takes back the last glyph from the shadow, otherwise the last character is saved to the shadow
 * and drawn. The advance and line offset carry the position from call to call, so reset comes
 * before a new text.
 */
#include "edit/text_tool.h"

#include "edit/hp48_font.h"
#include "platform/canvas.h"

namespace monopx {

namespace {

constexpr int kScale = 3;

// The picture grid line at or before `view` (view pixels; also for negative ones).
int grid_floor(int view) {
    // Division truncates towards zero, so negatives are rounded up in size first: 4 gives 3, -1
    // gives -3.
    return view >= 0 ? view / kScale * kScale : -((-view + kScale - 1) / kScale * kScale);
}

int font_of(int text_mode) {
    return text_mode - 1;
}

}  // namespace

TextTool::TextTool() = default;

MonoBitmap& TextTool::shadow() {
    if (Textfeld_.width() == 0) {
        Textfeld_ = MonoBitmap(kShadowWidth, kShadowHeight, Colour::White);
    }
    return Textfeld_;
}

const MonoBitmap& TextTool::font_picture(int font) {
    MonoBitmap& picture = fonts_[static_cast<std::size_t>(font - 1)];
    if (picture.width() == 0) {
        picture = hp48_font_picture(font);
    }
    return picture;
}

void TextTool::reset() {
    text_advance_ = 0;
    cell_width_ = 0;
    line_offset_ = 0;
    drawn_text_.clear();
}

Rect TextTool::glyph_box(int text_x, int text_y, int width) const {
    // The pressed picture pixel is the top-left corner of the first line's first cell, so a
    // text begun on the top row or the left column loses nothing, and every glyph pixel
    // covers one picture pixel exactly.
    const int left = grid_floor(text_x) + text_advance_;
    const int top = grid_floor(text_y) + line_offset_;
    return make_rect(left, top, left + width, top + cell_height_);
}

void TextTool::text_changed(MonoBitmap& view, int text_x, int text_y, int text_mode,
                            const std::string& text) {
    const int font = font_of(text_mode);
    if (font < 1 || font > kHp48FontCount) {
        return;
    }
    cell_width_ = kHp48CellWidth;
    cell_height_ = hp48_cell_height(font);
    // A shorter text means drawn_text_ is not empty, so back() has a character to read.
    if (text.size() < drawn_text_.size()) {
        const auto last = static_cast<std::uint8_t>(drawn_text_.back());
        const int width = kScale * hp48_glyph_width(font, last);
        // Moved back before glyph_box, which then yields the erased glyph's own box.
        text_advance_ -= width;
        if (text.size() + 1 == drawn_text_.size()) {
            const Rect box = glyph_box(text_x, text_y, width);
            Canvas(view).copy_rect(box, shadow(), box);
        }
        drawn_text_ = text;
        return;
    }
    if (text.empty() && drawn_text_.empty()) {
        return;
    }
    const auto code = static_cast<std::uint8_t>(text.back());
    if (code < kHp48FirstCode) {
        return;
    }
    const int width = kScale * hp48_glyph_width(font, code);
    const Rect box = glyph_box(text_x, text_y, width);
    // Must precede the drawing below, or the shadow would hold the glyph instead of what it
    // covers.
    Canvas(shadow()).copy_rect(box, view, box);
    // Index 33 lies in column 1, row 2: x 18, y 36 with cells 18 x 18.
    const int index = code - kHp48FirstCode;
    const int cell_x = (index % 16) * cell_width_;
    const int cell_y = (index / 16) * cell_height_;
    Canvas(view).copy_rect(box, font_picture(font),
                           make_rect(cell_x, cell_y, cell_x + width, cell_y + cell_height_));
    text_advance_ += width;
    drawn_text_ = text.substr(0, kMaxLineLength);
}

void TextTool::line_break(int height) {
    cell_height_ = height;
    line_offset_ += cell_height_;
    // With no drawn text left, a later deletion cannot reach the glyphs of the finished line.
    drawn_text_.clear();
    text_advance_ = 0;
}

Point hp48_text_origin(Point at) {
    return Point{grid_floor(at.x), grid_floor(at.y)};
}

int hp48_caret_height(int text_mode) {
    return hp48_cell_height(font_of(text_mode));
}

}  // namespace monopx
