#pragma once

#include <cstdint>

#include "picture/drawing_tools.h"
#include "session/editor_session.h"
#include "session/tool.h"

namespace monopx {

// The cursor over the canvas.
enum class CanvasCursor : std::uint8_t {
    Arrow,
    Pen,    // the pen of the drawing bar's width
    Text,   // the text tool's own cursor
    IBeam,  // while a text line is being typed
};

// What every bar, hint, shortcut and cursor of the window shows for a session. The window
// applies all of it in one place after each event, and reads none of it back to learn the
// state.
struct Controls {
    Tool tool = Tool::Draw;  // its button is down (the shape's while drawing)
    DrawTool shape = DrawTool::Line;
    bool marking_bar = false;    // copy, move, delete, paste, to the gallery
    bool marking_layer = false;  // the layer over the canvas takes the mouse
    bool marking_hint = false;   // the layer's hint
    bool canvas_hint = true;     // the canvas's hint (until the first press on it)
    bool moving = false;         // the move button down (its caption red)
    bool import_button = false;  // the imported picture over the whole canvas
    bool text_bar = false;       // font list and font button
    bool text_hint = false;      // the yellow text over the calculator
    bool caret = false;
    bool text_field = false;
    bool truetype_preview = false;  // the TrueType line as typed, over the canvas
    bool cut_on_delete = true;      // DELETE is the Cut command's key
    bool white_fill_button = true;  // the white fill button shown, else the black one
    // The drawing bar's options.
    int pen_width = 1;                      // the width list's entry
    PenStyle line_style = PenStyle::Solid;  // the line style chooser's entry
    bool line_style_chooser = true;         // shown for width 1 only: wider lines are solid
    bool filled = false;                    // the solid brush down, else the clear one

    // The character palette of the text tool.
    bool palette_button = false;     // its button can be pressed
    bool character_palette = false;  // it is shown, with HP 48 font palette_font
    int palette_font = 0;            // 1..3 while an HP 48 font is in use, else 0

    CanvasCursor cursor = CanvasCursor::Arrow;
    KeyFocus focus = KeyFocus::Unchanged;

    friend bool operator==(const Controls&, const Controls&) = default;
};

Controls controls_for(const EditorSession& session);

}  // namespace monopx
