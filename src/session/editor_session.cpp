#include "session/editor_session.h"

#include "edit/hp48_charset.h"

namespace monopx {

EditorSession::EditorSession(ClipboardPort& clipboard)
    : held_(clipboard),
      undo_(picture_),
      clipboard_(picture_, undo_, marking_, held_),
      settled_view_(picture_.Image()) {}

std::optional<Rect> EditorSession::marked_area() const {
    if (!marking_.marking_exists(tool_ == Tool::Mark)) {
        return std::nullopt;
    }
    return marking_.markrect();
}

StrokeContext EditorSession::stroke_context() const {
    return StrokeContext{monopx::text_mode_number(text_mode_), tool_ == Tool::Mark};
}

void EditorSession::end_moving() {
    clipboard_.clear_move_done();
    moving_ = false;
    let_go_if_unused();
}

void EditorSession::let_go_if_unused() {
    if (!import_pending_ && !moving_) {
        held_.let_go();
    }
}

void EditorSession::leave(Tool old_tool) {
    import_pending_ = false;
    end_moving();
    marking_hint_ = false;
    import_offered_ = false;
    text_hint_ = false;
    typing_ = false;
    if (old_tool == Tool::Text) {
        caret_shown_ = false;
        text_field_open_ = false;
        text_mode_ = TextMode::Off;
        pending_line_.clear();
        palette_open_ = false;
        alt_code_.cancel();
    }
}

void EditorSession::enter(Tool tool) {
    if (tool == tool_) {
        return;
    }
    leave(tool_);
    tool_ = tool;
}

void EditorSession::choose_shape(DrawTool shape) {
    enter(Tool::Draw);
    drawing_.set_draw_tool(shape);
    // The keys go back to the window, not to whichever list the hidden text field left them.
    focus_ = KeyFocus::CanvasArea;
    picture_.snap_view();
}

void EditorSession::toggle_marking_tool() {
    if (tool_ == Tool::Mark) {
        enter(Tool::Draw);
        drawing_.set_draw_tool(DrawTool::Line);
        focus_ = KeyFocus::CanvasArea;
        picture_.snap_view();
        return;
    }
    enter(Tool::Mark);
    marking_hint_ = true;
    focus_ = KeyFocus::MarkKeys;
    marking_.start_marking(3);
}

void EditorSession::start_text_tool() {
    enter(Tool::Text);
    text_mode_ = TextMode::Off;
    pending_line_.clear();
    text_hint_ = true;
    typing_ = true;
    focus_ = KeyFocus::CanvasArea;
    text_tool_.reset();
}

void EditorSession::set_text_mode(TextMode mode) {
    text_mode_ = mode;
    text_tool_.reset();
}

void EditorSession::set_text_mode_number(int number) {
    const TextMode mode =
        number >= 1 && number <= 4 ? static_cast<TextMode>(number) : TextMode::Off;
    if (mode != TextMode::Off) {
        enter(Tool::Text);
    }
    set_text_mode(mode);
}

void EditorSession::toggle_fill_colour() {
    fill_colour_ = fill_colour_ == Colour::White ? Colour::Black : Colour::White;
}

void EditorSession::set_moving(bool down) {
    moving_ = down;
    let_go_if_unused();
}

void EditorSession::reset_marking() {
    // Throws the marking away and keeps the tool on.
    end_moving();
    marking_hint_ = false;
    text_hint_ = false;
    marking_.start_marking(3);
}

void EditorSession::press(Surface surface, MouseButton button, ShiftState, Point at,
                          const DrawingOptions& options) {
    if (surface == Surface::MarkingLayer) {
        import_offered_ = false;
        if (button == MouseButton::Left) {
            // The keys step the marking from the first press on, a new band included.
            focus_ = KeyFocus::MarkKeys;
            marking_.press(at);
        } else if (button == MouseButton::Right) {
            reset_marking();
        }
        return;
    }
    canvas_hint_ = false;
    if (tool_ == Tool::Text && text_mode_ != TextMode::Off) {
        caret_shown_ = true;
        text_hint_ = true;
    }
    drawing_.press(picture_, undo_, at, options, stroke_context());
}

void EditorSession::move(Surface surface, ShiftState shift, Point at) {
    if (surface == Surface::MarkingLayer) {
        marking_.move(at);
        return;
    }
    if (drawing_.stroke_active()) {
        drawing_.move(picture_, shift, at, stroke_context());
    }
}

std::vector<PasteResult> EditorSession::release(Surface surface, MouseButton button, ShiftState,
                                                Point at, const DrawingOptions& now) {
    if (surface == Surface::Canvas) {
        drawing_.release(picture_, undo_, button, at, now, stroke_context());
        return {};
    }
    // The middle button's press does nothing here, so neither does its release (it would
    // toggle the handles).
    if (button == MouseButton::Middle) {
        return {};
    }
    marking_.release();
    std::vector<PasteResult> results;
    if (import_pending_) {
        import_pending_ = false;
        results.push_back(paste_now());
        moving_ = true;
    }
    if (moving_) {
        results.push_back(move_step());
    }
    return results;
}

std::optional<PasteResult> EditorSession::key(std::uint16_t key, std::uint8_t shift) {
    marking_.key_down(key, shift);
    if (shift != kAltBit && moving_) {
        return move_step();
    }
    return std::nullopt;
}

void EditorSession::key_up() {
    marking_.key_up();
}

void EditorSession::mark(Rect block) {
    if (tool_ != Tool::Mark) {
        toggle_marking_tool();
    }
    moving_ = true;
    marking_.replace_marking(block);
}

void EditorSession::after_paste(PasteResult result) {
    if (result != PasteResult::AtCorner) {
        return;
    }
    // The picture lies marked at the top-left corner, ready to be moved.
    enter(Tool::Mark);
    import_offered_ = true;
    moving_ = true;
    focus_ = KeyFocus::MarkKeys;
}

PasteResult EditorSession::paste() {
    // The user's own Paste takes the system clipboard: an import still waiting is given up.
    import_pending_ = false;
    held_.let_go();
    return paste_now();
}

void EditorSession::hold_for_placing(MonoBitmap picture) {
    held_.hold(std::move(picture));
}

PasteResult EditorSession::paste_held() {
    return paste_now();
}

PasteResult EditorSession::paste_now() {
    abandon_stroke();
    const PasteResult result = clipboard_.paste(tool_ == Tool::Mark);
    after_paste(result);
    return result;
}

void EditorSession::cut() {
    abandon_stroke();
    clipboard_.cut(tool_ == Tool::Mark);
}

void EditorSession::copy() {
    // The user's own Copy goes to the system clipboard, also while a placed import is moved.
    held_.let_go();
    clipboard_.copy(tool_ == Tool::Mark);
}

std::optional<PasteResult> EditorSession::toggle_moving(bool down) {
    moving_ = down;
    import_offered_ = false;
    const std::optional<PasteResult> pasted = clipboard_.start_move(tool_ == Tool::Mark);
    if (pasted) {
        after_paste(*pasted);
    }
    let_go_if_unused();
    return pasted;
}

PasteResult EditorSession::move_step() {
    const PasteResult result = clipboard_.move_step(tool_ == Tool::Mark);
    after_paste(result);
    return result;
}

void EditorSession::begin_import() {
    import_offered_ = true;
}

void EditorSession::receive_import(MonoBitmap picture) {
    enter(Tool::Mark);
    held_.hold(std::move(picture));
    import_offered_ = true;
    text_hint_ = false;
    focus_ = KeyFocus::MarkKeys;
    marking_.start_marking(1);
    import_pending_ = true;
}

void EditorSession::import_over_whole_canvas() {
    marking_.replace_marking(picture_.Image().bounds());
    import_pending_ = false;
}

void EditorSession::drop_pending_import() {
    import_pending_ = false;
    import_offered_ = false;
    let_go_if_unused();
}

bool EditorSession::note_changes() {
    if (drawing_.stroke_active() || picture_.Image() == settled_view_) {
        return false;
    }
    settled_view_ = picture_.Image();
    picture_.picture_modified = true;
    return true;
}

void EditorSession::clear_modified() {
    settled_view_ = picture_.Image();
    picture_.picture_modified = false;
}

void EditorSession::open_text_field() {
    picture_.picture_modified = true;
    if (tool_ != Tool::Text || text_mode_ == TextMode::Off) {
        return;
    }
    text_field_open_ = true;
    typing_ = true;
    focus_ = KeyFocus::TextField;
    if (is_hp48_font(text_mode_)) {
        text_tool_.reset();
    }
}

void EditorSession::hp48_line_break() {
    // The font's own line height, also before the first character of the line.
    text_tool_.line_break(hp48_caret_height(monopx::text_mode_number(text_mode_)));
}

void EditorSession::truetype_line_break(int line_height) {
    drawing_.lower_text_start(line_height);
}

void EditorSession::finish_text_line() {
    text_field_open_ = false;
    caret_shown_ = false;
    text_hint_ = false;
    typing_ = false;
    focus_ = KeyFocus::CanvasArea;
    pending_line_.clear();
    text_tool_.reset();
    picture_.snap_view();
    undo_.record_result(picture_);
}

void EditorSession::hp48_field_changed(std::u32string_view field_text) {
    if (!is_hp48_font(text_mode_)) {
        return;
    }
    const std::string codes = hp48_codes_from_text(field_text);
    const std::string& drawn = text_tool_.drawn_text();
    if (codes == drawn) {
        return;
    }
    MonoBitmap& view = picture_.Image();
    const int mode = monopx::text_mode_number(text_mode_);
    if (codes.size() > drawn.size() && codes.starts_with(drawn)) {
        // Added at the end, typed or several pasted at once: each after the one before.
        for (std::size_t length = drawn.size() + 1; length <= codes.size(); ++length) {
            text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode,
                                    codes.substr(0, length));
        }
        return;
    }
    const bool last_replaced = !codes.empty() && codes.size() == drawn.size() &&
                               codes.compare(0, codes.size() - 1, drawn, 0, drawn.size() - 1) == 0;
    if (last_replaced) {
        text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode,
                                codes.substr(0, codes.size() - 1));
    }
    text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode, codes);
}

bool EditorSession::alt_code_digit(int digit) {
    if (tool_ != Tool::Text || !is_hp48_font(text_mode_) || !text_field_open_) {
        alt_code_.cancel();
        return false;
    }
    return alt_code_.press_digit(digit);
}

std::optional<std::uint8_t> EditorSession::alt_code_released() {
    const std::optional<std::uint8_t> code = alt_code_.alt_released();
    if (tool_ != Tool::Text || !is_hp48_font(text_mode_) || !text_field_open_) {
        return std::nullopt;
    }
    return code;
}

}  // namespace monopx
