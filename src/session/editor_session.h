#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/clipboard_commands.h"
#include "edit/clipboard_port.h"
#include "edit/held_clipboard.h"
#include "edit/mark_engine.h"
#include "edit/text_tool.h"
#include "picture/drawing_tools.h"
#include "picture/picture.h"
#include "picture/transforms.h"
#include "picture/undo_ring.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/shift_state.h"
#include "session/document.h"
#include "session/tool.h"
#include "session/tool_state.h"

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

// One editing session: the document (picture, undo ring, file name, changed flag), the tools
// working on it, which tool is on with that tool's own state, and the drawing options. The
// session is the document's only writer: the window routes the user's events and commands
// here, reads everything through const access and shows what controls_for() makes of it; it
// never keeps tool state of its own.
//
// Points are view pixels (393 x 192); they may lie outside the view while a button is held.
// The clipboard port must outlive the session.
class EditorSession {
  public:
    explicit EditorSession(ClipboardPort& clipboard);
    // The tools keep references into this object.
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    const Document& document() const { return document_; }
    const Picture& picture() const { return document_.picture(); }
    const MarkEngine& marking() const { return marking_; }
    const ClipboardCommands& clipboard() const { return clipboard_; }
    const TextTool& text_tool() const { return text_tool_; }
    const HeldClipboard& held_clipboard() const { return held_; }

    // --- state ---
    Tool tool() const { return state_.tool(); }
    DrawTool shape() const { return drawing_.draw_tool(); }
    // Off whenever the text tool is off.
    TextMode text_mode() const;
    // The cut-out follows the marking (the move button is down).
    bool moving() const { return state_.moving; }
    Colour fill_colour() const { return options_.fill_colour; }
    // The drawing bar's width, line style and fill with the fill colour: a stroke draws with
    // those at its press, and fills with those at its release.
    const DrawingOptions& drawing_options() const { return options_; }
    // The TrueType line typed but not yet written onto the picture.
    const std::string& pending_line() const;
    // The next marking drawn receives the imported picture.
    bool import_pending() const;
    // The button that puts the imported picture over the whole canvas is offered.
    bool import_offered() const { return state_.import_offered; }
    bool marking_hint() const;
    // The canvas's own hint, shown until the first press on the canvas and never again.
    bool canvas_hint() const { return canvas_hint_; }
    bool text_hint() const;
    bool caret_shown() const;
    bool text_field_open() const;
    // While a text line is being typed DELETE belongs to the edit field, not to Cut.
    bool typing() const;
    // The yellow hints are on (a setting of the window that some controls follow).
    bool hints_shown() const { return hints_shown_; }
    void set_hints_shown(bool shown) { hints_shown_ = shown; }
    KeyFocus requested_focus() const { return focus_; }
    void focus_taken() { focus_ = KeyFocus::Unchanged; }
    // The marked area when a marking exists (the marking tool on and something marked).
    std::optional<Rect> marked_area() const;
    StrokeContext stroke_context() const;
    // A stroke on the canvas is under way (pressed, not yet released or abandoned).
    bool stroke_active() const { return drawing_.stroke_active(); }
    // Where the text tool's text starts: the last press on the canvas, view pixels.
    Point text_position() const { return {drawing_.text_x(), drawing_.text_y()}; }
    // The height of the HP 48 font's cell after a line break, view pixels.
    int text_cell_height() const { return text_tool_.cell_height(); }
    // A command that changes the whole picture ends a stroke under way first, so that its
    // preview does not land on the changed picture.
    void abandon_stroke() { drawing_.abandon_stroke(document_.picture(), stroke_context()); }

    // --- tool switches ---
    // The one place where a tool comes: the old tool's state goes with it (the moving, the
    // marking's hint, the import on offer or pending, the text tool's caret, field, line, hint,
    // palette and ALT digits) and the new tool starts with a fresh one. Entering the tool that
    // is on changes nothing.
    void enter(Tool tool);
    // A drawing tool's button: that shape, the picture snapped to its grid. Each tool button
    // gives the keys back to the window (the marking's to its key field).
    void choose_shape(DrawTool shape);
    // The marking button: on with keyboard step 3, or off back to the line.
    void toggle_marking_tool();
    // The writing button: the text tool afresh; a line left unfinished is dropped and no font
    // is in use until set_text_mode() names the list's. Pressed again while the text tool is
    // on, the caret and the field stay where they are.
    void start_text_tool();
    // The font list's choice, while the text tool is on.
    void set_text_mode(TextMode mode);
    // The text_mode numbers other parts of the program know (0 off, 1 TrueType, 2..4 the
    // HP 48 fonts): a font in use means the text tool is on.
    int text_mode_number() const { return monopx::text_mode_number(text_mode()); }
    void set_text_mode_number(int number);
    // The drawing bar's options, as its controls change.
    void set_pen_width(int width);  // clamped to 1..5
    void set_line_style(PenStyle style);
    void set_filled(bool filled);
    void toggle_fill_colour();
    // A command on the whole picture (mirror, turn) puts the text tool's hint away.
    void dismiss_text_hint();
    void set_moving(bool down);

    // --- events on the canvas ---
    void press(Surface surface, MouseButton button, ShiftState shift, Point at);
    void move(Surface surface, ShiftState shift, Point at);
    // Returns how the pastes ended that a marking release brings (an import received, then a
    // step of moving), in order.
    std::vector<PasteResult> release(Surface surface, MouseButton button, ShiftState shift,
                                     Point at);
    // A key in the marking's key field: a virtual-key code and the key_shift bits. Returns
    // how the step of moving ended when the cut-out follows.
    std::optional<PasteResult> key(std::uint16_t key, std::uint8_t shift);
    void key_up();
    // The marking tool takes a block over (a turned block, a gallery drop): the tool on,
    // moving on and `block` marked.
    void mark(Rect block);
    // The marking layer was painted afresh: its overlay is blank, then the marking's outline
    // and handles are drawn on it while the marking tool is on. A blank overlay outside the
    // marking tool stays as it is.
    void repaint_marking();
    // Paste from the clipboard into the marking or, without one, at the corner marked.
    PasteResult paste();
    // Cut and Copy on the marking, or on the whole picture without one.
    void cut();
    void copy();
    // The move button (its new state `down`).
    std::optional<PasteResult> toggle_moving(bool down);
    // One step of moving the cut-out.
    PasteResult move_step();

    // --- commands on the whole picture or the marking ---
    // Every view pixel of the marking (or of the whole view) changes colour; no undo step.
    void invert();
    // Mirrors the marking or the whole view after an undo snapshot.
    void mirror(MirrorDirection direction);
    // A quarter turn of the marking or the whole view; `hand_over` gets the turned block.
    void rotate(TurnDirection direction, RotationHandOver& hand_over,
                const RotationProgress& progress);
    // Undo's steps through the ring.
    void step_back();
    void step_forward();

    // --- the document and its file ---
    // Open and Receive keep the picture as it stands as an undo step before they replace it,
    // also when the file then cannot be read.
    void take_undo_snapshot();
    // A picture opened or received (131 x 64 picture pixels) replaces the picture; an import
    // not yet placed is given up with the picture it was meant for.
    void replace_picture(MonoBitmap leer);
    // The file the file commands work on (UTF-8, empty for none).
    void set_file_name(std::string name) { document_.set_file_name(std::move(name)); }
    // Called after every event that may have changed pixels: a view that differs from the
    // one seen last is a completed change of the picture and sets the changed flag, unless a
    // stroke is still under way (its preview is no change yet). True when the picture changed.
    bool note_changes();
    // The picture as it stands is the one in a file (opened or saved) or the new empty one:
    // the changed flag is cleared, and later changes are measured from here.
    void clear_modified();

    // --- the gallery ---
    // The marked area `area` (view pixels, normalised) for the gallery: a copy of it at
    // picture size, valid until the next call.
    const MonoBitmap& take_for_gallery(Rect area);
    // A gallery picture dropped on the canvas at `at`: stretched into the marking with moving
    // on, or put there one to one and marked with moving on. It is held for the moving.
    void drop_gallery_picture(const MonoBitmap& dropped, Point at);

    // --- picture import ---
    // An import begins: the whole-canvas button is offered.
    void begin_import();
    // The file of an import begun could not be read: the offer goes unless an earlier picture
    // still waits for its marking.
    void import_failed();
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
    // The import preview's result (picture pixels, the size import_area gave) with one undo
    // step, the picture changed. Into a marking it goes the Paste command's way: held three
    // times enlarged (the system clipboard is left alone), pasted into the marking and left
    // there as the cut-out with moving on, so that the next drag moves it. Over the whole
    // picture it replaces the picture; an import still waiting for a marking is given up and
    // the move button comes up.
    void place_imported_picture(const MonoBitmap& picture);

    // --- text tool ---
    // A click on the canvas with the text tool: the field opens where the caret stands.
    void open_text_field();
    // The TrueType line as typed so far.
    void set_pending_line(std::string line);
    // The black pixels of `glyphs` (the view's size) are set on the view: the TrueType line,
    // written by the window's font.
    void write_text_pixels(const MonoBitmap& glyphs);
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
    void cancel_alt_code();
    // The character palette was opened or closed by its button or its window. It is shown
    // while it is open and an HP 48 font is in use; leaving the text tool closes it.
    bool palette_open() const;
    void set_palette_open(bool open);

  private:
    friend struct SessionTestAccess;  // tests' fixtures (tests/support)

    MarkToolState* mark_state() { return std::get_if<MarkToolState>(&state_.own); }
    const MarkToolState* mark_state() const { return std::get_if<MarkToolState>(&state_.own); }
    TextToolState* text_state() { return std::get_if<TextToolState>(&state_.own); }
    const TextToolState* text_state() const { return std::get_if<TextToolState>(&state_.own); }
    // A text tool with an HP 48 font in use and its field open, else null.
    TextToolState* hp48_field();
    void end_moving();
    // Lets the held picture go once no import waits for it and no move uses it.
    void let_go_if_unused();
    PasteResult paste_now();
    void after_paste(PasteResult result);
    void reset_marking();

    HeldClipboard held_;
    Document document_;
    DrawingTools drawing_;
    MarkEngine marking_;
    TextTool text_tool_;
    ClipboardCommands clipboard_;

    ToolState state_ = ToolState::entering(Tool::Draw);
    DrawingOptions options_;
    bool canvas_hint_ = true;
    bool hints_shown_ = true;
    KeyFocus focus_ = KeyFocus::Unchanged;
};

}  // namespace monopx
