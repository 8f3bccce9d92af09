/*
 * Turns the window's events and commands into changes of the picture, the marking and the current
 * tool. What belongs to one visit of a tool lives in state_, which is replaced as a whole on a
 * change of tool; the questions about it answer with a neutral value while their tool is off. Cut,
 * paste, the transformations and the undo steps give up a running stroke before they touch the
 * picture. Paste and move go through clipboard_, which works on held_: a picture held there takes
 * the place of the system clipboard until it is let go.
 */
#include "session/editor_session.h"

#include <algorithm>

#include "edit/hp48_charset.h"
#include "gallery/gallery_drop.h"

namespace monopx {

namespace {

// pending_line() returns a reference, so its answer without the text tool needs a string that
// outlives the call.
const std::string kNoLine;

}  // namespace

EditorSession::EditorSession(ClipboardPort& clipboard)
    : held_(clipboard), clipboard_(document_.picture(), document_.undo_ring(), marking_, held_) {}

// --- state ---

TextMode EditorSession::text_mode() const {
    const TextToolState* text = text_state();
    return text ? text->mode : TextMode::Off;
}

const std::string& EditorSession::pending_line() const {
    const TextToolState* text = text_state();
    return text ? text->pending_line : kNoLine;
}

bool EditorSession::import_pending() const {
    const MarkToolState* mark = mark_state();
    return mark && mark->import_pending;
}

bool EditorSession::marking_hint() const {
    const MarkToolState* mark = mark_state();
    return mark && mark->marking_hint;
}

bool EditorSession::text_hint() const {
    const TextToolState* text = text_state();
    return text && text->hint;
}

bool EditorSession::caret_shown() const {
    const TextToolState* text = text_state();
    return text && text->caret_shown;
}

bool EditorSession::text_field_open() const {
    const TextToolState* text = text_state();
    return text && text->field_open;
}

bool EditorSession::typing() const {
    const TextToolState* text = text_state();
    return text && text->typing;
}

bool EditorSession::palette_open() const {
    const TextToolState* text = text_state();
    return text && text->palette_open;
}

// No marking gives an empty optional, not an empty rectangle; drop_gallery_picture() tells its two
// cases apart by it.
std::optional<Rect> EditorSession::marked_area() const {
    if (!marking_.marking_exists(tool() == Tool::Mark)) {
        return std::nullopt;
    }
    return marking_.markrect();
}

StrokeContext EditorSession::stroke_context() const {
    return StrokeContext{text_mode_number(), tool() == Tool::Mark};
}

// Null unless all three hold: the text tool is on, its font is an HP 48 one and its field is open.
// The Alt codes use it as their test for a line to type into.
TextToolState* EditorSession::hp48_field() {
    TextToolState* text = text_state();
    return text && is_hp48_font(text->mode) && text->field_open ? text : nullptr;
}

// The flag has to fall before let_go_if_unused() looks at it, or the held picture would stay
// behind.
void EditorSession::end_moving() {
    clipboard_.clear_move_done();
    state_.moving = false;
    let_go_if_unused();
}

// The held picture has two users, an import waiting for its marking and a move under way. It goes
// only when neither is left, so call this after clearing either flag.
void EditorSession::let_go_if_unused() {
    if (!import_pending() && !state_.moving) {
        held_.let_go();
    }
}

// --- tool switches ---

void EditorSession::enter(Tool tool) {
    // Entering the current tool again keeps its state. On a real change all flags in state_ are
    // replaced and moving is cleared, so callers set theirs after this call, never before it.
    if (tool == this->tool()) {
        return;
    }
    state_ = ToolState::entering(tool);
    // The cut-out moved last belongs to the visit that ended.
    end_moving();
}

void EditorSession::choose_shape(DrawTool shape) {
    enter(Tool::Draw);
    drawing_.set_draw_tool(shape);
    // The keys go back to the window, not to whichever list the hidden text field left them.
    focus_ = KeyFocus::CanvasArea;
    document_.picture().snap_view();
}

// Switching the tool off leads to drawing with the line, whatever shape was in use before the
// marking.
void EditorSession::toggle_marking_tool() {
    if (tool() == Tool::Mark) {
        choose_shape(DrawTool::Line);
        return;
    }
    enter(Tool::Mark);
    mark_state()->marking_hint = true;
    focus_ = KeyFocus::MarkKeys;
    marking_.start_marking(3);
}

void EditorSession::start_text_tool() {
    enter(Tool::Text);
    TextToolState& text = *text_state();
    // Set here and not left to enter(), which does nothing when the text tool is already on;
    // choosing the tool again thus starts afresh.
    text.mode = TextMode::Off;
    text.pending_line.clear();
    text.hint = true;
    text.typing = true;
    focus_ = KeyFocus::CanvasArea;
    text_tool_.reset();
}

void EditorSession::set_text_mode(TextMode mode) {
    if (TextToolState* text = text_state()) {
        text->mode = mode;
        text_tool_.reset();
    }
}

// Numbers 1 to 4 choose a font and switch to the text tool. Any other number means Off and
// switches nothing: 7 turns the font off within the text tool and has no effect while drawing.
void EditorSession::set_text_mode_number(int number) {
    const TextMode mode =
        number >= 1 && number <= 4 ? static_cast<TextMode>(number) : TextMode::Off;
    if (mode != TextMode::Off) {
        enter(Tool::Text);
    }
    set_text_mode(mode);
}

void EditorSession::set_pen_width(int width) {
    // Widths outside 1 to 5 are pulled to the nearer end: 0 becomes 1 and 9 becomes 5.
    options_.pen_width = std::clamp(width, 1, 5);
}

void EditorSession::set_line_style(PenStyle style) {
    options_.line_style = style;
}

void EditorSession::set_filled(bool filled) {
    options_.filled = filled;
}

void EditorSession::toggle_fill_colour() {
    options_.fill_colour = options_.fill_colour == Colour::White ? Colour::Black : Colour::White;
}

void EditorSession::dismiss_text_hint() {
    if (TextToolState* text = text_state()) {
        text->hint = false;
    }
}

// Sets the flag alone; unlike toggle_moving() it starts no move at the clipboard. Clearing it lets
// the held picture go unless an import still waits for it.
void EditorSession::set_moving(bool down) {
    state_.moving = down;
    let_go_if_unused();
}

// A waiting import keeps its held picture through end_moving(), because import_pending stops
// let_go_if_unused() from dropping it.
void EditorSession::reset_marking() {
    // Throws the marking away and keeps the tool on, and an import waiting for a marking.
    end_moving();
    if (MarkToolState* mark = mark_state()) {
        mark->marking_hint = false;
    }
    marking_.start_marking(3);
}

// --- events on the canvas ---

void EditorSession::press(Surface surface, MouseButton button, ShiftState, Point at) {
    if (surface == Surface::MarkingLayer) {
        state_.import_offered = false;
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
    if (TextToolState* text = text_state(); text && text->mode != TextMode::Off) {
        text->caret_shown = true;
        text->hint = true;
    }
    // Presses of the text tool take this way too, told apart by stroke_context(). drawing_ also
    // keeps the text's starting point, from which hp48_field_changed() draws.
    drawing_.press(document_.picture(), document_.undo_ring(), at, options_, stroke_context());
}

void EditorSession::move(Surface surface, ShiftState shift, Point at) {
    if (surface == Surface::MarkingLayer) {
        marking_.move(at);
        return;
    }
    // Without a stroke the mouse is only passing over the canvas.
    if (drawing_.stroke_active()) {
        drawing_.move(document_.picture(), shift, at, stroke_context());
    }
}

// Gives one result for each paste or move step made, in order. On the marking layer a waiting
// import gives two: it is pasted into the finished marking, which turns moving on, and the move
// step follows at once. A release during a move gives one, any other none.
std::vector<PasteResult> EditorSession::release(Surface surface, MouseButton button, ShiftState,
                                                Point at) {
    if (surface == Surface::Canvas) {
        drawing_.release(document_.picture(), document_.undo_ring(), button, at, options_,
                         stroke_context());
        return {};
    }
    // The middle button's press does nothing here, so neither does its release (it would
    // toggle the handles).
    if (button == MouseButton::Middle) {
        return {};
    }
    marking_.release();
    std::vector<PasteResult> results;
    if (MarkToolState* mark = mark_state(); mark && mark->import_pending) {
        // Cleared without let_go_if_unused(), since the held picture is still needed for the paste
        // below and for the move after it.
        mark->import_pending = false;
        results.push_back(paste_now());
        state_.moving = true;
    }
    if (state_.moving) {
        results.push_back(move_step());
    }
    return results;
}

std::optional<PasteResult> EditorSession::key(std::uint16_t key, std::uint8_t shift) {
    // The marking takes the key first, so that the move step works with the marking as the key
    // left it.
    marking_.key_down(key, shift);
    if (shift != kAltBit && state_.moving) {
        return move_step();
    }
    return std::nullopt;
}

void EditorSession::key_up() {
    marking_.key_up();
}

void EditorSession::mark(Rect block) {
    // The check is needed because toggling while the tool is on would leave it. The moving flag
    // comes afterwards, since entering the tool clears it.
    if (tool() != Tool::Mark) {
        toggle_marking_tool();
    }
    state_.moving = true;
    marking_.replace_marking(block);
}

void EditorSession::repaint_marking() {
    if (tool() != Tool::Mark) {
        if (!marking_.overlay_blank()) {
            marking_.clear_overlay();
        }
        return;
    }
    // Cleared before drawing, so that nothing of the marking's former place stays on the overlay.
    marking_.clear_overlay();
    marking_.draw_marking();
}

void EditorSession::after_paste(PasteResult result) {
    if (result != PasteResult::AtCorner) {
        return;
    }
    // The picture lies marked at the top-left corner, ready to be moved.
    enter(Tool::Mark);
    // These flags follow enter(), which would wipe them on a change of tool.
    state_.import_offered = true;
    state_.moving = true;
    focus_ = KeyFocus::MarkKeys;
}

PasteResult EditorSession::paste() {
    // The user's own Paste takes the system clipboard: an import still waiting is given up.
    if (MarkToolState* mark = mark_state()) {
        mark->import_pending = false;
    }
    held_.let_go();
    return paste_now();
}

// Pastes the held picture when there is one. release() and paste_held() call it directly for that
// reason, while paste() empties held_ first to reach the system clipboard.
PasteResult EditorSession::paste_now() {
    abandon_stroke();
    const PasteResult result = clipboard_.paste(tool() == Tool::Mark);
    after_paste(result);
    return result;
}

void EditorSession::cut() {
    abandon_stroke();
    clipboard_.cut(tool() == Tool::Mark);
}

void EditorSession::copy() {
    // The user's own Copy goes to the system clipboard, also while a placed import is moved.
    held_.let_go();
    clipboard_.copy(tool() == Tool::Mark);
}

std::optional<PasteResult> EditorSession::toggle_moving(bool down) {
    state_.moving = down;
    // Withdrawn before after_paste(), which offers the import again when the picture landed at the
    // corner.
    state_.import_offered = false;
    const std::optional<PasteResult> pasted = clipboard_.start_move(tool() == Tool::Mark);
    if (pasted) {
        after_paste(*pasted);
    }
    let_go_if_unused();
    return pasted;
}

PasteResult EditorSession::move_step() {
    const PasteResult result = clipboard_.move_step(tool() == Tool::Mark);
    after_paste(result);
    return result;
}

// --- commands on the whole picture or the marking ---

void EditorSession::invert() {
    abandon_stroke();
    invert_area(document_.picture(), transform_area(marked_area()));
}

void EditorSession::mirror(MirrorDirection direction) {
    abandon_stroke();
    dismiss_text_hint();
    TransformScratch scratch;
    mirror_area(document_.picture(), document_.undo_ring(), transform_area(marked_area()),
                direction, scratch);
}

void EditorSession::rotate(TurnDirection direction, RotationHandOver& hand_over,
                           const RotationProgress& progress) {
    abandon_stroke();
    dismiss_text_hint();
    TransformScratch scratch;
    rotate_area(document_.picture(), document_.undo_ring(), rotation_area(marked_area()), direction,
                scratch, hand_over, progress);
}

void EditorSession::step_back() {
    abandon_stroke();
    document_.undo_ring().step_back(document_.picture());
}

void EditorSession::step_forward() {
    abandon_stroke();
    document_.undo_ring().step_forward(document_.picture());
}

// --- the document and its file ---

void EditorSession::take_undo_snapshot() {
    document_.undo_ring().take_snapshot(document_.picture());
}

// A waiting import is given up with the old picture, but a held picture that is being moved stays
// held.
void EditorSession::replace_picture(MonoBitmap leer) {
    document_.replace(std::move(leer));
    drop_pending_import();
}

bool EditorSession::note_changes() {
    // During a stroke the view is not even compared, so the settled view stays at the state before
    // it and the whole stroke counts as one change once it has ended.
    return !drawing_.stroke_active() && document_.note_changes();
}

void EditorSession::clear_modified() {
    document_.clear_changed();
}

// --- the gallery ---

const MonoBitmap& EditorSession::take_for_gallery(Rect area) {
    return clipboard_.take_area(area);
}

void EditorSession::drop_gallery_picture(const MonoBitmap& dropped, Point at) {
    abandon_stroke();
    const std::optional<Rect> area = marked_area();
    // Qualified because this method's own name hides the free function that does the placing.
    const Rect placed =
        monopx::drop_gallery_picture(document_.picture(), document_.undo_ring(), dropped, area, at);
    clipboard_.hold(dropped);
    // With a marking, only moving needs turning on; without one, the place where the picture
    // landed becomes the marking.
    if (area) {
        set_moving(true);
    } else {
        mark(placed);
    }
}

// --- picture import ---

void EditorSession::begin_import() {
    state_.import_offered = true;
}

void EditorSession::import_failed() {
    // An earlier import that still waits for its marking keeps its offer when a later one fails.
    if (!import_pending()) {
        state_.import_offered = false;
    }
}

void EditorSession::receive_import(MonoBitmap picture) {
    enter(Tool::Mark);
    // Held only after enter(), since a change of tool there can let go of whatever is held.
    held_.hold(std::move(picture));
    state_.import_offered = true;
    focus_ = KeyFocus::MarkKeys;
    marking_.start_marking(1);
    mark_state()->import_pending = true;
}

void EditorSession::hold_for_placing(MonoBitmap picture) {
    held_.hold(std::move(picture));
}

PasteResult EditorSession::paste_held() {
    return paste_now();
}

// Only the waiting flag is cleared: held_ keeps its picture, so paste_held() can still place it in
// the new marking.
void EditorSession::import_over_whole_canvas() {
    marking_.replace_marking(document_.picture().Image().bounds());
    if (MarkToolState* mark = mark_state()) {
        mark->import_pending = false;
    }
}

void EditorSession::drop_pending_import() {
    if (MarkToolState* mark = mark_state()) {
        mark->import_pending = false;
    }
    state_.import_offered = false;
    let_go_if_unused();
}

// --- text tool ---

void EditorSession::open_text_field() {
    document_.mark_changed();
    TextToolState* text = text_state();
    if (!text || text->mode == TextMode::Off) {
        return;
    }
    text->field_open = true;
    text->typing = true;
    focus_ = KeyFocus::TextField;
    if (is_hp48_font(text->mode)) {
        // hp48_field_changed() compares the field with the text drawn so far, so a new field must
        // not start from the line before.
        text_tool_.reset();
    }
}

void EditorSession::set_pending_line(std::string line) {
    if (TextToolState* text = text_state()) {
        text->pending_line = std::move(line);
    }
}

// Both pictures share their top-left corner, so the text must already stand at its place within
// `glyphs`. Only black pixels are copied, which keeps the drawing visible between the letters;
// whatever reaches beyond the smaller of the two sizes is cut off.
void EditorSession::write_text_pixels(const MonoBitmap& glyphs) {
    MonoBitmap& view = document_.picture().Image();
    const int width = std::min(view.width(), glyphs.width());
    const int height = std::min(view.height(), glyphs.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (glyphs.pixel(x, y) == Colour::Black) {
                view.set_pixel(x, y, Colour::Black);
            }
        }
    }
}

void EditorSession::hp48_line_break() {
    // The font's own line height, also before the first character of the line.
    text_tool_.line_break(hp48_caret_height(text_mode_number()));
}

// The start of a TrueType line is kept by drawing_, while the HP 48 fonts break their lines in
// text_tool_.
void EditorSession::truetype_line_break(int line_height) {
    drawing_.lower_text_start(line_height);
}

void EditorSession::finish_text_line() {
    // The mode and the palette's flag are left alone, so the next line goes on in the same font.
    if (TextToolState* text = text_state()) {
        text->field_open = false;
        text->caret_shown = false;
        text->hint = false;
        text->typing = false;
        text->pending_line.clear();
    }
    focus_ = KeyFocus::CanvasArea;
    text_tool_.reset();
    // Snapped before it is recorded, so that the undo ring gets the picture as it finally stands.
    document_.picture().snap_view();
    document_.undo_ring().record_result(document_.picture());
}

// Brings the drawn HP 48 text in line with the field by handing text_tool_ the line in small
// steps. Text added at the end goes one code at a time, a replaced last character as a removal and
// an addition, and any other change as one call with the whole line.
void EditorSession::hp48_field_changed(std::u32string_view field_text) {
    if (!is_hp48_font(text_mode())) {
        return;
    }
    const std::string codes = hp48_codes_from_text(field_text);
    // May change with each call of text_changed(), so the loop's start and last_replaced are
    // worked out before the first one.
    const std::string& drawn = text_tool_.drawn_text();
    if (codes == drawn) {
        return;
    }
    MonoBitmap& view = document_.picture().Image();
    const int mode = text_mode_number();
    if (codes.size() > drawn.size() && codes.starts_with(drawn)) {
        // Added at the end, typed or several pasted at once: each after the one before.
        for (std::size_t length = drawn.size() + 1; length <= codes.size(); ++length) {
            text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode,
                                    codes.substr(0, length));
        }
        return;
    }
    // Same length and equal but for the last code: "ABC" drawn and "ABD" in the field, drawn as
    // "AB" and then "ABD". Codes that are not empty and of equal length mean that `drawn` is not
    // empty either, so neither size() - 1 can wrap around.
    const bool last_replaced = !codes.empty() && codes.size() == drawn.size() &&
                               codes.compare(0, codes.size() - 1, drawn, 0, drawn.size() - 1) == 0;
    if (last_replaced) {
        text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode,
                                codes.substr(0, codes.size() - 1));
    }
    text_tool_.text_changed(view, drawing_.text_x(), drawing_.text_y(), mode, codes);
}

// A digit that finds no open HP 48 field also drops the digits collected so far, so a later field
// cannot complete them.
bool EditorSession::alt_code_digit(int digit) {
    if (TextToolState* text = hp48_field()) {
        return text->alt_code.press_digit(digit);
    }
    cancel_alt_code();
    return false;
}

std::optional<std::uint8_t> EditorSession::alt_code_released() {
    TextToolState* text = text_state();
    if (!text) {
        return std::nullopt;
    }
    // What was collected goes either way; it types only into an open field of an HP 48 font.
    const std::optional<std::uint8_t> code = text->alt_code.alt_released();
    return hp48_field() ? code : std::nullopt;
}

void EditorSession::cancel_alt_code() {
    if (TextToolState* text = text_state()) {
        text->alt_code.cancel();
    }
}

// The flag outlasts a change of font: controls_for() hides the palette while no HP 48 font is in
// use and shows it again when one returns.
void EditorSession::set_palette_open(bool open) {
    if (TextToolState* text = text_state()) {
        text->palette_open = open;
    }
}

}  // namespace monopx
