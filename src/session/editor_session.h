#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/alt_code_entry.h"
#include "edit/clipboard_commands.h"
#include "edit/clipboard_port.h"
#include "edit/held_clipboard.h"
#include "edit/mark_engine.h"
#include "edit/text_tool.h"
#include "picture/drawing_tools.h"
#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/shift_state.h"
#include "session/tool.h"

namespace monopx {

// Where the keys should go after an event; the window moves the focus once and forgets it.
enum class KeyFocus : std::uint8_t {
    Unchanged,
    MarkKeys,    // the marking's key field
    TextField,   // the text tool's edit field
    CanvasArea,  // the calculator around the canvas
};

// Where a mouse event happened: on the canvas (the drawing and text tools) or on the marking
// layer over it, which takes the mouse while the marking tool is on. A drag stays with the
// surface it began on, also when a command switches the tool in the middle of it.
enum class Surface : std::uint8_t {
    Canvas,
    MarkingLayer,
};

// One editing session: the picture with its undo ring, the tools working on it, and which
// tool is on with the state that goes with it. The window routes the user's events here and
// shows what controls_for() makes of the result; it never keeps tool state of its own.
//
// Points are view pixels (393 x 192); they may lie outside the view while a button is held.
// The clipboard port must outlive the session.
class EditorSession {
  public:
    explicit EditorSession(ClipboardPort& clipboard);
    // The tools keep references into this object.
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    Picture& picture() { return picture_; }
    const Picture& picture() const { return picture_; }
    UndoRing& undo() { return undo_; }
    DrawingTools& drawing() { return drawing_; }
    const DrawingTools& drawing() const { return drawing_; }
    MarkEngine& marking() { return marking_; }
    const MarkEngine& marking() const { return marking_; }
    TextTool& text_tool() { return text_tool_; }
    ClipboardCommands& clipboard() { return clipboard_; }
    const ClipboardCommands& clipboard() const { return clipboard_; }
    // What the editing commands paste from: the system clipboard or a picture held for
    // placing (see HeldClipboard).
    ClipboardPort& clipboard_port() { return held_; }
    const HeldClipboard& held_clipboard() const { return held_; }

    // --- state ---
    Tool tool() const { return tool_; }
    DrawTool shape() const { return drawing_.draw_tool(); }
    TextMode text_mode() const { return text_mode_; }
    // The cut-out follows the marking (the move button is down).
    bool moving() const { return moving_; }
    Colour fill_colour() const { return fill_colour_; }
    // The TrueType line typed but not yet written onto the picture.
    const std::string& pending_line() const { return pending_line_; }
    // The next marking drawn receives the imported picture.
    bool import_pending() const { return import_pending_; }
    // The button that puts the imported picture over the whole canvas is offered.
    bool import_offered() const { return import_offered_; }
    bool marking_hint() const { return marking_hint_; }
    // The canvas's own hint, shown until the first press on the canvas and never again.
    bool canvas_hint() const { return canvas_hint_; }
    bool text_hint() const { return text_hint_; }
    bool caret_shown() const { return caret_shown_; }
    bool text_field_open() const { return text_field_open_; }
    // While a text line is being typed DELETE belongs to the edit field, not to Cut.
    bool typing() const { return typing_; }
    // The yellow hints are on (a setting of the window that some controls follow).
    bool hints_shown() const { return hints_shown_; }
    void set_hints_shown(bool shown) { hints_shown_ = shown; }
    KeyFocus requested_focus() const { return focus_; }
    void focus_taken() { focus_ = KeyFocus::Unchanged; }
    // The marked area when a marking exists (the marking tool on and something marked).
    std::optional<Rect> marked_area() const;
    StrokeContext stroke_context() const;
    // A command that changes the whole picture ends a stroke under way first, so that its
    // preview does not land on the changed picture.
    void abandon_stroke() { drawing_.abandon_stroke(picture_, stroke_context()); }

    // --- tool switches ---
    // The one place that leaves the old tool: the moving, the marking layer and its hint, the
    // import on offer or pending, the text tool's caret, field, line and hint all end when
    // another tool comes. Entering the tool that is on changes nothing.
    void enter(Tool tool);
    // A drawing tool's button: that shape, the picture snapped to its grid. Each tool button
    // gives the keys back to the window (the marking's to its key field).
    void choose_shape(DrawTool shape);
    // The marking button: on with keyboard step 3, or off back to the line.
    void toggle_marking_tool();
    // The writing button: the text tool afresh; a line left unfinished is dropped and no font
    // is in use until set_text_mode() names the list's.
    void start_text_tool();
    // The font list's choice.
    void set_text_mode(TextMode mode);
    // The text_mode numbers other parts of the program know (0 off, 1 TrueType, 2..4 the
    // HP 48 fonts): a font in use means the text tool is on.
    int text_mode_number() const { return monopx::text_mode_number(text_mode_); }
    void set_text_mode_number(int number);
    void toggle_fill_colour();
    // A command on the whole picture (mirror, turn) puts the text tool's hint away.
    void dismiss_text_hint() { text_hint_ = false; }
    void set_moving(bool down);

    // --- events on the canvas ---
    // `options` are the drawing bar's at the press; they hold for the whole stroke.
    void press(Surface surface, MouseButton button, ShiftState shift, Point at,
               const DrawingOptions& options);
    void move(Surface surface, ShiftState shift, Point at);
    // `now` gives the fill as the bar holds it at the release. Returns how the pastes ended
    // that a marking release brings (an import received, then a step of moving), in order.
    std::vector<PasteResult> release(Surface surface, MouseButton button, ShiftState shift,
                                     Point at, const DrawingOptions& now);
    // A key in the marking's key field: a virtual-key code and the key_shift bits. Returns
    // how the step of moving ended when the cut-out follows.
    std::optional<PasteResult> key(std::uint16_t key, std::uint8_t shift);
    void key_up();
    // The marking tool takes a block over (a turned block, a gallery drop): the tool on,
    // moving on and `block` marked.
    void mark(Rect block);
    // Paste from the clipboard into the marking or, without one, at the corner marked.
    PasteResult paste();
    // Cut and Copy on the marking, or on the whole picture without one.
    void cut();
    void copy();
    // The move button (its new state `down`).
    std::optional<PasteResult> toggle_moving(bool down);
    // One step of moving the cut-out.
    PasteResult move_step();

    // --- picture import ---
    // An import begins: the whole-canvas button is offered.
    void begin_import();
    // A picture opened from a file (any size, view pixels) is to be placed: it is held apart
    // from the system clipboard, the marking tool comes on with keyboard step 1, and the next
    // marking drawn (or the whole-canvas button) receives it.
    void receive_import(MonoBitmap picture);
    // `picture` is held apart from the system clipboard for the next paste_held().
    void hold_for_placing(MonoBitmap picture);
    // The held picture into the marking (or at the corner), as the import's paste: it stays
    // held while it is moved, and goes when the move ends.
    PasteResult paste_held();
    // The whole-canvas button: the imported picture is to cover the whole view (the window
    // steps back and pastes).
    void import_over_whole_canvas();
    // Another picture was opened: an import not yet placed is given up.
    void drop_pending_import();

    // --- changes of the picture ---
    // Called after every event that may have changed pixels: a view that differs from the
    // one seen last is a completed change of the picture and sets picture_modified, unless a
    // stroke is still under way (its preview is no change yet). True when the picture changed.
    bool note_changes();
    // The picture as it stands is the one in a file (opened or saved) or the new empty one:
    // picture_modified is cleared, and later changes are measured from here.
    void clear_modified();

    // --- text tool ---
    // A click on the canvas with the text tool: the field opens where the caret stands.
    void open_text_field();
    // The TrueType line as typed so far.
    void set_pending_line(std::string line) { pending_line_ = std::move(line); }
    // ALT+ENTER with an HP 48 font: the next line one cell height lower.
    void hp48_line_break();
    // ALT+ENTER with a TrueType font, after the line has been written: the next line starts
    // `line_height` view pixels lower (the font's pixel height).
    void truetype_line_break(int line_height);
    // ENTER: the line is finished, the picture snapped and recorded.
    void finish_text_line();
    // The edit field's text became `field_text` while an HP 48 font is in use: the text as
    // the calculator's codes goes to the text tool (characters without a code are left out,
    // so a text whose codes did not change draws nothing). Codes added at the end are drawn
    // one after the other, also several pasted at once. When only the last code changed
    // (an "x" took a combining macron and became 129, or lost it, or the last character was
    // typed over) the old glyph is erased before the new one is drawn in its place.
    void hp48_field_changed(std::u32string_view field_text);
    // ALT and a code on the numeric keypad. A digit 0..9 is collected while ALT is held, but
    // only when an HP 48 font is in use and the field is open: false otherwise, and the key
    // types as it always did. When ALT goes up the collected code (32..255) is returned,
    // for the window to type it at the field's cursor; anything else collected is dropped.
    bool alt_code_digit(int digit);
    std::optional<std::uint8_t> alt_code_released();
    // Another key came between the digits, or the field lost the focus.
    void cancel_alt_code() { alt_code_.cancel(); }
    // The character palette was opened or closed by its button or its window. It is shown
    // while it is open and an HP 48 font is in use; leaving the text tool closes it.
    bool palette_open() const { return palette_open_; }
    void set_palette_open(bool open) { palette_open_ = open; }

  private:
    void leave(Tool old_tool);
    void end_moving();
    // Lets the held picture go once no import waits for it and no move uses it.
    void let_go_if_unused();
    PasteResult paste_now();
    void after_paste(PasteResult result);
    void reset_marking();

    HeldClipboard held_;
    Picture picture_;
    UndoRing undo_;
    DrawingTools drawing_;
    MarkEngine marking_;
    TextTool text_tool_;
    ClipboardCommands clipboard_;
    AltCodeEntry alt_code_;
    // The view as note_changes() saw it last.
    MonoBitmap settled_view_;

    Tool tool_ = Tool::Draw;
    TextMode text_mode_ = TextMode::Off;
    bool moving_ = false;
    Colour fill_colour_ = Colour::White;
    std::string pending_line_;
    bool import_pending_ = false;
    bool import_offered_ = false;
    bool marking_hint_ = false;
    bool canvas_hint_ = true;
    bool text_hint_ = false;
    bool caret_shown_ = false;
    bool text_field_open_ = false;
    bool typing_ = false;
    bool palette_open_ = false;
    bool hints_shown_ = true;
    KeyFocus focus_ = KeyFocus::Unchanged;
};

}  // namespace monopx
