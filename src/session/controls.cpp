/*
 * Works out everything the window shows from the session's state, from scratch at each call and
 * without changing the session. Flags that belong to one tool are joined with the current tool, so
 * they drop as soon as another is chosen.
 */
#include "session/controls.h"

namespace monopx {

namespace {

CanvasCursor cursor_for(const EditorSession& s) {
    switch (s.tool()) {
        case Tool::Draw:
            return s.shape() == DrawTool::Pen ? CanvasCursor::Pen : CanvasCursor::Arrow;
        case Tool::Mark:
            return CanvasCursor::Arrow;
        case Tool::Text:
            return s.text_field_open() ? CanvasCursor::IBeam : CanvasCursor::Text;
    }
    return CanvasCursor::Arrow;
}

}  // namespace

Controls controls_for(const EditorSession& s) {
    const bool marking = s.tool() == Tool::Mark;
    const bool text = s.tool() == Tool::Text;
    Controls c;
    c.tool = s.tool();
    c.shape = s.shape();
    c.marking_bar = marking;
    c.marking_layer = marking;
    c.marking_hint = marking && s.marking_hint();
    c.canvas_hint = s.canvas_hint();
    c.moving = s.moving();
    c.import_button = s.import_offered();
    c.text_bar = text;
    c.text_hint = text && s.text_hint() && s.hints_shown();
    c.caret = text && s.caret_shown();
    c.text_field = text && s.text_field_open();
    // Reads text_field, so it must stay below the line that sets it.
    c.truetype_preview = c.text_field && s.text_mode() == TextMode::TrueType;
    const bool hp48 = text && is_hp48_font(s.text_mode());
    c.palette_button = hp48;
    c.character_palette = hp48 && s.palette_open();
    // One less than the mode number, so mode number 2 gives palette font 1.
    c.palette_font = hp48 ? text_mode_number(s.text_mode()) - 1 : 0;
    // While a line is being typed DELETE belongs to the text, not to the Cut command.
    c.cut_on_delete = !(text && s.typing());
    c.white_fill_button = s.fill_colour() == Colour::White;
    c.pen_width = s.drawing_options().pen_width;
    c.line_style = s.drawing_options().line_style;
    c.line_style_chooser = c.pen_width == 1;
    c.filled = s.drawing_options().filled;
    c.cursor = cursor_for(s);
    c.focus = s.requested_focus();
    return c;
}

}  // namespace monopx
