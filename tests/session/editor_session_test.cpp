// The session's tool state: every tool switch and event leaves the state and the controls it
// must, whichever tool came before. The rows aim at the fault this shape invites, a reset
// forgotten when one tool takes over from another.

#include "session/editor_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "session/controls.h"

namespace monopx {

// Every field, so that a row that fails names what differs.
void PrintTo(const Controls& c, std::ostream* os) {
    *os << "{tool " << static_cast<int>(c.tool) << " shape " << static_cast<int>(c.shape)
        << " marking_bar " << c.marking_bar << " marking_layer " << c.marking_layer
        << " marking_hint " << c.marking_hint << " canvas_hint " << c.canvas_hint << " moving "
        << c.moving << " import_button " << c.import_button << " text_bar " << c.text_bar
        << " text_hint " << c.text_hint << " caret " << c.caret << " text_field " << c.text_field
        << " truetype_preview " << c.truetype_preview << " cut_on_delete " << c.cut_on_delete
        << " white_fill_button " << c.white_fill_button << " pen_width " << c.pen_width
        << " line_style " << static_cast<int>(c.line_style) << " line_style_chooser "
        << c.line_style_chooser << " filled " << c.filled << " palette_button " << c.palette_button
        << " character_palette " << c.character_palette << " palette_font " << c.palette_font
        << " cursor " << static_cast<int>(c.cursor) << " focus " << static_cast<int>(c.focus)
        << "}";
}

namespace {

// Stands in for the system clipboard. The content is public so that a test can set what the user
// had there and look afterwards at what the session wrote. An empty optional means that there is
// no bitmap. Tests declare it before the session, so it outlives the session that works with it.
class MemoryClipboard : public ClipboardPort {
  public:
    std::optional<MonoBitmap> content;
    bool has_bitmap() const override { return content.has_value(); }
    std::optional<MonoBitmap> bitmap() const override { return content; }
    void set_bitmap(const MonoBitmap& picture) override { content = picture; }
};

constexpr ShiftState kLeftHeld{.left = true};

// One complete drag on the marking layer. The release passes an empty shift state, since the left
// button is no longer held at that point, and it repeats the last position so that the band ends
// where the move left it.
void draw_band(EditorSession& s, Point from, Point to) {
    s.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, from);
    s.move(Surface::MarkingLayer, kLeftHeld, to);
    s.release(Surface::MarkingLayer, MouseButton::Left, {}, to);
}

// The states a tool switch can start from.
void drawing_lines(EditorSession&) {}
// Leaves a cut-out in the middle of a move. The marking has to exist before moving is switched on,
// and the key step at the end is what sets move_done; without it, the rows that expect the flag to
// be cleared would pass even if nobody cleared it.
void moving_a_cut_out(EditorSession& s) {
    s.toggle_marking_tool();
    draw_band(s, {30, 30}, {90, 60});
    s.toggle_moving(true);
    s.key(kKeyRight, 0);  // one step of moving
}
// The order matters: start_text_tool sets the mode back to Off, so the font has to be chosen after
// it. The press places the caret and takes the canvas hint away for good, which is why rows
// starting here expect canvas_hint to be false.
void typing_hp48_text(EditorSession& s) {
    s.start_text_tool();
    s.set_text_mode(TextMode::Hp48Font2);
    s.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {30, 40});
    s.release(Surface::Canvas, MouseButton::Left, {}, {30, 40});
    s.open_text_field();
}
// As with the HP 48 text, the mode is set after the tool has started. The pending line comes last,
// with the field already open, so that rows can check that leaving or restarting the tool empties
// it.
void typing_truetype_text(EditorSession& s) {
    s.start_text_tool();
    s.set_text_mode(TextMode::TrueType);
    s.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {30, 40});
    s.open_text_field();
    s.set_pending_line("Hallo");
}
// begin_import only puts the offer up; receive_import switches to the marking tool and leaves the
// picture pending until a band is drawn for it.
void import_received(EditorSession& s) {
    s.begin_import();
    s.receive_import(MonoBitmap(12, 9, Colour::Black));
}
// Needs a bitmap on the clipboard, which the table's loop provides. Without a marking the picture
// goes to the corner, and the session ends up marking and moving it.
void pasted_at_the_corner(EditorSession& s) {
    s.paste();
}
// A quarter turn whose block goes nowhere.
class NoHandOver : public RotationHandOver {
  public:
    // Both calls do nothing, so a turn under test neither changes the clipboard nor switches to
    // the marking tool. What is left to see is the effect of the turn itself on the tool state.
    void put_on_clipboard(const MonoBitmap&) override {}
    void select_moving(Rect) override {}
};

void marking_nothing(EditorSession& s) {
    s.toggle_marking_tool();
}

// What must show after the event, besides the controls.
struct Expected {
    // The defaults describe a session at rest. A row that gives only its controls therefore still
    // demands no finished move, no pending import, text mode Off and an empty line.
    Controls controls;
    bool move_done = false;
    bool import_pending = false;
    TextMode text_mode = TextMode::Off;
    std::string pending_line{};
};

// Default-constructed Controls are what a new session shows, so the other constants and the rows
// name only what differs from drawing.
constexpr Controls kDrawing{};
// After a tool button the keys go back to the window.
constexpr Controls kDrawingChosen{.focus = KeyFocus::CanvasArea};
constexpr Controls kMarking{.tool = Tool::Mark, .marking_bar = true, .marking_layer = true};
// The state right after the text tool starts: no font chosen, no caret and no open field. DELETE
// does not cut here, in contrast to drawing, marking and a finished text line.
constexpr Controls kText{.tool = Tool::Text,
                         .text_bar = true,
                         .text_hint = true,
                         .cut_on_delete = false,
                         .cursor = CanvasCursor::Text};

// Takes the controls by value, so the constant passed in stays as it was and one base can serve
// many rows.
Controls with(Controls c, const std::function<void(Controls&)>& change) {
    change(c);
    return c;
}
const Controls kTextChosen = with(kText, [](Controls& c) { c.focus = KeyFocus::CanvasArea; });
// After a press on the canvas its hint is gone for good.
Controls pressed(Controls c) {
    c.canvas_hint = false;
    return c;
}

// The start is a plain function pointer, since the starting states are free functions, while the
// event may be any callable. Its fields are filled in order by the rows, so moving or adding one
// in the middle shifts the meaning of each row.
struct Row {
    const char* name;
    void (*start)(EditorSession&);
    std::function<void(EditorSession&)> event;
    Expected expected;
};

// HP 48 text under way after a command on the whole picture: the hint is away, caret and field
// stay.
const Controls kTypingHintAway = with(pressed(kText), [](Controls& c) {
    // The palette entries follow from TextMode::Hp48Font2, the font that typing_hp48_text chooses.
    // No focus is listed, because mirroring or turning the picture does not move the keys.
    c.text_hint = false;
    c.caret = true;
    c.text_field = true;
    c.cursor = CanvasCursor::IBeam;
    c.palette_button = true;
    c.palette_font = 2;
});

// Each row goes from a starting state through one event to the full set of controls. Comparing all
// fields at once is what catches a leftover of the previous tool that the row's author did not
// think of.
TEST(EditorSessionTest, ToolSwitchesAndEventsLeaveTheStateAndControlsTheyMust) {
    const Row rows[] = {
        // Leaving the marking while a cut-out is moved: moving, the moved flag, the layer and
        // the marking bar all go.
        {"moving -> rectangle",
         moving_a_cut_out,
         [](EditorSession& s) { s.choose_shape(DrawTool::Rectangle); },
         {with(kDrawingChosen, [](Controls& c) { c.shape = DrawTool::Rectangle; })}},
        {"moving -> marking button again",
         moving_a_cut_out,
         [](EditorSession& s) { s.toggle_marking_tool(); },
         {kDrawingChosen}},
        {"moving -> text",
         moving_a_cut_out,
         [](EditorSession& s) { s.start_text_tool(); },
         {kTextChosen}},
        {"moving -> right click keeps the tool",
         moving_a_cut_out,
         [](EditorSession& s) {
             // A right press gives up the cut-out and the move, including the moved flag and the
             // marking hint, but the session stays in the marking tool. It asks for no focus
             // change either.
             s.press(Surface::MarkingLayer, MouseButton::Right, {}, {40, 40});
         },
         {kMarking}},
        {"moving -> width list",
         moving_a_cut_out,
         [](EditorSession& s) { s.enter(Tool::Draw); },
         {kDrawing}},
        // Leaving the text tool: caret, field, hint and the free DELETE key go.
        {"typing -> pen",
         typing_hp48_text,
         [](EditorSession& s) { s.choose_shape(DrawTool::Pen); },
         {with(kDrawingChosen,
               [](Controls& c) {
                   // The canvas hint is gone because of the press made while typing, not because
                   // of the pen. The pen brings a cursor of its own, whereas the rectangle and
                   // line rows keep the default one. The text mode falls back to Off with the
                   // tool.
                   c.canvas_hint = false;
                   c.shape = DrawTool::Pen;
                   c.cursor = CanvasCursor::Pen;
               })}},
        {"typing -> marking",
         typing_hp48_text,
         [](EditorSession& s) { s.toggle_marking_tool(); },
         {with(kMarking,
               [](Controls& c) {
                   // Switching the marking tool on by its button shows the marking hint and asks
                   // for the keys, whereas the row that enters Tool::Draw directly gets no focus
                   // request at all.
                   c.canvas_hint = false;
                   c.marking_hint = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        {"typing -> ENTER",
         typing_hp48_text,
         [](EditorSession& s) { s.finish_text_line(); },
         {with(kText,
               [](Controls& c) {
                   // ENTER ends the line but not the tool: the font and its palette button stay,
                   // caret and field go. With the field closed, DELETE cuts again and the keys
                   // return to the canvas.
                   c.canvas_hint = false;
                   c.text_hint = false;
                   c.cut_on_delete = true;
                   c.focus = KeyFocus::CanvasArea;
                   c.palette_button = true;
                   c.palette_font = 2;
               }),
          false, false, TextMode::Hp48Font2}},
        {"typing -> the text button again drops the line",
         typing_hp48_text,
         [](EditorSession& s) { s.start_text_tool(); },
         {with(kTextChosen,
               [](Controls& c) {
                   // Pressing the text button while typing restarts the tool without closing the
                   // field. Caret and field stay, but the font returns to Off, so the palette
                   // button disappears with it.
                   c.canvas_hint = false;
                   c.caret = true;
                   c.text_field = true;
                   c.cursor = CanvasCursor::IBeam;
               })}},
        {"TrueType typing shows its line",
         typing_truetype_text,
         [](EditorSession&) {},
         {with(kText,
               [](Controls& c) {
                   // The preview needs TrueType mode and a pending line. There is no palette
                   // button, since that belongs to the HP 48 fonts.
                   c.canvas_hint = false;
                   c.caret = true;
                   c.text_field = true;
                   c.truetype_preview = true;
                   c.cursor = CanvasCursor::IBeam;
               }),
          false, false, TextMode::TrueType, "Hallo"}},
        // Leaving an import or a paste: the whole-canvas button and the pending import go.
        {"import -> line",
         import_received,
         [](EditorSession& s) { s.choose_shape(DrawTool::Line); },
         {kDrawingChosen}},
        {"import -> text",
         import_received,
         [](EditorSession& s) { s.start_text_tool(); },
         {kTextChosen}},
        {"import stays pending while marking",
         import_received,
         [](EditorSession& s) { s.key(kKeyLeft, 0); },
         {with(kMarking, [](Controls& c) { c.import_button = true; }), false, true}},
        {"paste at the corner -> text",
         pasted_at_the_corner,
         [](EditorSession& s) { s.start_text_tool(); },
         {kTextChosen}},
        {"paste at the corner is marked and moving",
         pasted_at_the_corner,
         [](EditorSession&) {},
         {with(kMarking,
               [](Controls& c) {
                   // A paste leaves moving on at once, so no marking hint appears. The
                   // whole-canvas button is offered as for an import, yet nothing is pending,
                   // because the picture has already been placed.
                   c.moving = true;
                   c.import_button = true;
               })}},
        // Seen by a user: an import abandoned by a tool switch still reached the next marking.
        {"abandoned import is not pasted into the next marking",
         import_received,
         [](EditorSession& s) {
             // Choosing the line drops the import before the marking starts again. The extra
             // focus_taken clears the request made by toggle_marking_tool, so MarkKeys in the
             // expected controls can come only from the band. Had the import survived, releasing
             // the band would have pasted it and started moving.
             s.choose_shape(DrawTool::Line);
             s.toggle_marking_tool();
             s.focus_taken();
             draw_band(s, {30, 30}, {90, 60});
         },
         {with(kMarking,
               [](Controls& c) {
                   c.marking_hint = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        // Seen by a user: the keys stayed dead after a new band until a click inside it.
        {"the first band takes the keys",
         marking_nothing,
         [](EditorSession& s) {
             // The press alone has to ask for the keys; no move or release follows. The loop has
             // already cleared the request that switching the marking on had made.
             s.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, {30, 30});
         },
         {with(kMarking,
               [](Controls& c) {
                   c.marking_hint = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        {"fill colour",
         drawing_lines,
         [](EditorSession& s) { s.toggle_fill_colour(); },
         {with(kDrawing, [](Controls& c) { c.white_fill_button = false; })}},
        {"a tool entered again changes nothing",
         moving_a_cut_out,
         [](EditorSession& s) { s.enter(Tool::Mark); },
         {with(kMarking,
               [](Controls& c) {
                   // Entering the current tool must not run the resets of a tool switch. Moving
                   // stays on, and the moved flag set by the key step in the starting state is
                   // still true, the one row here that expects it.
                   c.moving = true;
                   c.marking_hint = true;
               }),
          true}},
        // Round trips: a tool left and entered again starts afresh, whatever it held.
        {"typing HP 48 text -> pen -> text button: no old caret or field",
         typing_hp48_text,
         [](EditorSession& s) {
             // The pen remains the chosen shape while the text tool is active, so it shows in the
             // controls even though the cursor is the text tool's. The font starts at Off again.
             s.choose_shape(DrawTool::Pen);
             s.start_text_tool();
         },
         {with(pressed(kTextChosen), [](Controls& c) { c.shape = DrawTool::Pen; })}},
        {"TrueType typing -> marking -> text: the line is gone",
         typing_truetype_text,
         [](EditorSession& s) {
             // TrueType is chosen again at the end because the line belongs to that mode: a line
             // that had survived would now be back. The loop checks pending_line separately from
             // the controls.
             s.toggle_marking_tool();
             s.start_text_tool();
             s.set_text_mode(TextMode::TrueType);
         },
         {pressed(kTextChosen), false, false, TextMode::TrueType}},
        {"palette open -> line -> text: the palette stays closed",
         typing_hp48_text,
         [](EditorSession& s) {
             // The font is chosen again on purpose. In mode Off not even the palette button shows,
             // so a palette still marked as open could go unnoticed. With Hp48Font1 the button is
             // back, now for font 1, and the palette must be closed.
             s.set_palette_open(true);
             s.choose_shape(DrawTool::Line);
             s.start_text_tool();
             s.set_text_mode(TextMode::Hp48Font1);
         },
         {with(kTextChosen,
               [](Controls& c) {
                   c.canvas_hint = false;
                   c.palette_button = true;
                   c.palette_font = 1;
               }),
          false, false, TextMode::Hp48Font1}},
        {"marking -> line -> paste at the corner: no marking hint",
         marking_nothing,
         [](EditorSession& s) {
             // Two requests for the keys follow each other here: choosing the line asks for the
             // canvas, then the paste asks for the marking. The later one wins, hence MarkKeys.
             // The hint of the earlier marking must not come back with the paste.
             s.choose_shape(DrawTool::Line);
             s.paste();
         },
         {with(kMarking,
               [](Controls& c) {
                   c.moving = true;
                   c.import_button = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        {"moving -> line -> marking: not moving",
         moving_a_cut_out,
         [](EditorSession& s) {
             // The cut-out's move ends with the switch to the line, so the second marking starts
             // like a first one: hint shown, moving off and the moved flag cleared.
             s.choose_shape(DrawTool::Line);
             s.toggle_marking_tool();
         },
         {with(kMarking,
               [](Controls& c) {
                   c.marking_hint = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        {"import -> text -> marking: no import on offer or pending",
         import_received,
         [](EditorSession& s) {
             // The text tool already withdraws the import. Going back to the marking must not
             // revive either half of it, the button or the pending picture.
             s.start_text_tool();
             s.toggle_marking_tool();
         },
         {with(kMarking,
               [](Controls& c) {
                   c.marking_hint = true;
                   c.focus = KeyFocus::MarkKeys;
               })}},
        {"typing -> mirror puts the hint away, the text button brings it back",
         typing_hp48_text,
         [](EditorSession& s) {
             // The mirror hides the text hint. finish_text_line is needed in between, since
             // restarting the tool while the field is open would keep caret and field, as an
             // earlier row shows.
             s.mirror(MirrorDirection::Horizontal);
             s.finish_text_line();
             s.start_text_tool();
         },
         {pressed(kTextChosen)}},
        // Open and Receive replace the picture an import was meant for.
        {"import -> a picture opened gives the import up",
         import_received,
         [](EditorSession& s) {
             // The snapshot is taken first, while the old picture is still in place. Replacing the
             // picture gives up the import but leaves the marking tool active, so only the button
             // and the pending flag go.
             s.take_undo_snapshot();
             s.replace_picture(MonoBitmap(Picture::kWidth, Picture::kHeight, Colour::Black));
         },
         {kMarking}},
        {"TrueType typing -> the text button again drops the line",
         typing_truetype_text,
         [](EditorSession& s) { s.start_text_tool(); },
         {with(pressed(kTextChosen),
               [](Controls& c) {
                   // The same restart as for HP 48 text, but here the pending line and its preview
                   // have to go as well. The row expects the defaults for both the line and the
                   // text mode.
                   c.caret = true;
                   c.text_field = true;
                   c.cursor = CanvasCursor::IBeam;
               })}},
        {"TrueType typing -> ENTER drops the line",
         typing_truetype_text,
         [](EditorSession& s) { s.finish_text_line(); },
         {with(pressed(kText),
               [](Controls& c) {
                   // In contrast to the text button, ENTER keeps the TrueType mode while it
                   // empties the line and closes the field.
                   c.text_hint = false;
                   c.cut_on_delete = true;
                   c.focus = KeyFocus::CanvasArea;
               }),
          false, false, TextMode::TrueType}},
        {"typing -> ENTER -> a press shows the caret and the hint again",
         typing_hp48_text,
         [](EditorSession& s) {
             s.finish_text_line();
             s.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {60, 60});
         },
         {with(pressed(kText),
               [](Controls& c) {
                   // The press brings back caret and hint but does not open the field, so DELETE
                   // still cuts and the cursor is not the I-beam. CanvasArea is the request that
                   // finish_text_line made; the press leaves it standing.
                   c.caret = true;
                   c.cut_on_delete = true;
                   c.focus = KeyFocus::CanvasArea;
                   c.palette_button = true;
                   c.palette_font = 2;
               }),
          false, false, TextMode::Hp48Font2}},
        {"typing -> ENTER -> a click opens the field, DELETE is the field's again",
         typing_hp48_text,
         [](EditorSession& s) {
             s.finish_text_line();
             s.open_text_field();
         },
         {with(pressed(kText),
               [](Controls& c) {
                   // Opening the field without a press shows no caret and no hint. The field takes
                   // DELETE back from the cut command, and its request for the keys replaces the
                   // one for the canvas.
                   c.text_hint = false;
                   c.text_field = true;
                   c.cursor = CanvasCursor::IBeam;
                   c.focus = KeyFocus::TextField;
                   c.palette_button = true;
                   c.palette_font = 2;
               }),
          false, false, TextMode::Hp48Font2}},
        {"typing -> mirror puts the hint away, caret and field stay",
         typing_hp48_text,
         [](EditorSession& s) { s.mirror(MirrorDirection::Vertical); },
         {kTypingHintAway, false, false, TextMode::Hp48Font2}},
        {"typing -> a quarter turn puts the hint away",
         typing_hp48_text,
         [](EditorSession& s) {
             // With a hand-over that ignores the block, the tool stays Text, so the row can expect
             // the same controls as after a mirror.
             NoHandOver hand_over;
             s.rotate(TurnDirection::Clockwise, hand_over, {});
         },
         {kTypingHintAway, false, false, TextMode::Hp48Font2}},
        {"import received: the keys go to the marking, the button is offered",
         drawing_lines,
         [](EditorSession& s) { import_received(s); },
         {with(kMarking,
               [](Controls& c) {
                   // The same function serves as the start of other rows, where the loop clears
                   // its focus request. Used as the event, the request for MarkKeys stays visible.
                   c.import_button = true;
                   c.focus = KeyFocus::MarkKeys;
               }),
          false, true}},
        {"import -> a press on the layer puts the whole-canvas button away",
         import_received,
         [](EditorSession& s) {
             // Starting a band only withdraws the button. The import itself is still pending,
             // since it is pasted at the release, when the size of the marking is known.
             s.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, {30, 30});
         },
         {with(kMarking, [](Controls& c) { c.focus = KeyFocus::MarkKeys; }), false, true}},
        {"paste at the corner -> the move button up puts the whole-canvas button away",
         pasted_at_the_corner,
         [](EditorSession& s) { s.toggle_moving(false); },
         {kMarking}},
        {"an image being read: the whole-canvas button shows",
         drawing_lines,
         [](EditorSession& s) { s.begin_import(); },
         {with(kDrawing, [](Controls& c) { c.import_button = true; })}},
        // The drawing bar's options belong to the session, not to a tool visit.
        {"width, style and fill survive a round trip through the marking",
         drawing_lines,
         [](EditorSession& s) {
             // The second toggle leaves the marking again and goes back to drawing with the keys
             // on the canvas. At width 3 the style chooser is away, but the chosen dotted style is
             // kept all the same.
             s.set_pen_width(3);
             s.set_line_style(PenStyle::Dot);
             s.set_filled(true);
             s.toggle_marking_tool();
             s.toggle_marking_tool();
         },
         {with(kDrawingChosen,
               [](Controls& c) {
                   c.pen_width = 3;
                   c.line_style = PenStyle::Dot;
                   c.line_style_chooser = false;
                   c.filled = true;
               })}},
        {"a width out of the list's range is the nearest entry",
         drawing_lines,
         [](EditorSession& s) { s.set_pen_width(9); },
         {with(kDrawing,
               [](Controls& c) {
                   // 9 is cut to 5, the last entry, and the width then counts like any other wide
                   // pen, so the style chooser disappears.
                   c.pen_width = 5;
                   c.line_style_chooser = false;
               })}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryClipboard clipboard;
        // Each row gets a clipboard and session of its own, so nothing carries over between rows.
        // The bitmap is there for the rows that paste.
        clipboard.content = MonoBitmap(12, 9, Colour::Black);
        EditorSession session(clipboard);
        row.start(session);
        // Clears the focus request left by the starting state. Whatever focus the controls show
        // afterwards was asked for by the event.
        session.focus_taken();
        row.event(session);
        EXPECT_EQ(controls_for(session), row.expected.controls);
        EXPECT_EQ(session.clipboard().move_done(), row.expected.move_done);
        EXPECT_EQ(session.import_pending(), row.expected.import_pending);
        EXPECT_EQ(session.text_mode(), row.expected.text_mode);
        EXPECT_EQ(session.pending_line(), row.expected.pending_line);
    }
}

// The user's bitmap is white and small, the import black, so a paste from the wrong source would
// show in the pixels. The 12 x 9 import is stretched to the marking: the point 60, 45 in its
// middle would stay white if the picture kept its own size at the corner.
TEST(EditorSessionTest, AReceivedImportGoesIntoTheNextMarkingDrawnAndLeavesTheClipboardAlone) {
    MemoryClipboard clipboard;
    const MonoBitmap users(5, 5, Colour::White);
    clipboard.content = users;
    EditorSession session(clipboard);
    session.begin_import();
    session.receive_import(MonoBitmap(12, 9, Colour::Black));
    session.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, {30, 30});
    session.move(Surface::MarkingLayer, kLeftHeld, {90, 60});
    const std::vector<PasteResult> pasted =
        session.release(Surface::MarkingLayer, MouseButton::Left, {}, {90, 60});
    // Pasted into the marking, then moving starts with its first step.
    EXPECT_EQ(pasted, (std::vector{PasteResult::IntoMarking, PasteResult::IntoMarking}));
    EXPECT_FALSE(session.import_pending());
    EXPECT_TRUE(session.moving());
    EXPECT_EQ(session.picture().Image().pixel(60, 45), Colour::Black);
    // Moving the placed picture keeps using it, and the user's clipboard is as it was.
    session.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, {60, 45});
    // A drag of 3 to the right takes the block from 30..90 to about 33..93. Hence 91 turns black
    // although it lay outside the marking, and 31 is white again because the move clears the place
    // it leaves.
    session.move(Surface::MarkingLayer, kLeftHeld, {63, 45});
    session.release(Surface::MarkingLayer, MouseButton::Left, {}, {63, 45});
    EXPECT_EQ(session.picture().Image().pixel(91, 45), Colour::Black);
    EXPECT_EQ(session.picture().Image().pixel(31, 45), Colour::White);
    ASSERT_TRUE(clipboard.content);
    EXPECT_EQ(*clipboard.content, users);
    // The move ends with the tool; the user's Paste then takes the user's clipboard.
    session.choose_shape(DrawTool::Pen);
    // Checked before the paste: once the held picture is gone, the paste has to fall back on the
    // system clipboard, and the picture it takes must be the user's.
    EXPECT_FALSE(session.held_clipboard().holding());
    session.paste();
    EXPECT_EQ(session.clipboard().bildzwischenablage(), users);
}

// The first half has nothing to fall back on, so the offer goes. In the second half a received
// picture is waiting when another import begins and fails. The failure must undo only its own
// offer and leave the earlier picture held, pending and on offer.
TEST(EditorSessionTest, AFailedImportWithdrawsTheOfferUnlessAnEarlierPictureWaits) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    session.begin_import();
    session.import_failed();
    EXPECT_FALSE(session.import_offered());

    session.begin_import();
    session.receive_import(MonoBitmap(12, 9, Colour::Black));
    session.begin_import();
    session.import_failed();
    EXPECT_TRUE(session.import_offered());
    EXPECT_TRUE(session.import_pending());
    EXPECT_TRUE(session.held_clipboard().holding());
}

TEST(EditorSessionTest, AnOpenedPictureLetsTheHeldImportGo) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    session.begin_import();
    session.receive_import(MonoBitmap(12, 9, Colour::Black));
    // Stops the test if the import was not held to begin with, since the last check would then
    // prove nothing.
    ASSERT_TRUE(session.held_clipboard().holding());
    session.replace_picture(MonoBitmap(Picture::kWidth, Picture::kHeight, Colour::White));
    EXPECT_FALSE(session.held_clipboard().holding());
}

TEST(EditorSessionTest, ACommandDuringAStrokeEndsItBeforeItChangesThePicture) {
    // Each command a key or a drop can bring in the middle of a drag: the stroke's preview
    // must not land on the changed picture, and the release that follows draws nothing.
    const std::pair<const char*, std::function<void(EditorSession&)>> commands[] = {
        {"invert", [](EditorSession& s) { s.invert(); }},
        {"mirror", [](EditorSession& s) { s.mirror(MirrorDirection::Horizontal); }},
        {"turn",
         [](EditorSession& s) {
             NoHandOver hand_over;
             s.rotate(TurnDirection::Anticlockwise, hand_over, {});
         }},
        {"undo", [](EditorSession& s) { s.step_back(); }},
        {"redo", [](EditorSession& s) { s.step_forward(); }},
        {"paste", [](EditorSession& s) { s.paste(); }},
        {"cut", [](EditorSession& s) { s.cut(); }},
        {"gallery drop",
         [](EditorSession& s) {
             // The drop lies well away from the rectangle dragged from 30, 30 to 90, 60, so it
             // could not cover up a stroke left behind on the picture.
             s.drop_gallery_picture(MonoBitmap(9, 9), {200, 100});
         }},
        {"import preview",
         [](EditorSession& s) {
             s.place_imported_picture(MonoBitmap(Picture::kWidth, Picture::kHeight));
         }},
    };
    // A second session runs the same command with no stroke under way and serves as the expected
    // result. That way the test needs no knowledge of what each command draws.
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        MemoryClipboard clipboard;
        clipboard.content = MonoBitmap(12, 9, Colour::Black);
        EditorSession session(clipboard);
        EditorSession without_stroke(clipboard);
        for (EditorSession* s : {&session, &without_stroke}) {
            s->choose_shape(DrawTool::Rectangle);
        }
        session.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {30, 30});
        session.move(Surface::Canvas, kLeftHeld, {90, 60});
        // Makes sure there is a stroke to end; otherwise both sessions would agree for no reason.
        ASSERT_TRUE(session.stroke_active());
        command(session);
        command(without_stroke);
        EXPECT_FALSE(session.stroke_active());
        // Compares the enlarged view, where a stroke's preview would show. After the release the
        // underlying small picture is compared too, since that is where a finished stroke would be
        // drawn.
        EXPECT_EQ(session.picture().Image(), without_stroke.picture().Image());
        // The release that follows draws nothing of the stroke.
        for (EditorSession* s : {&session, &without_stroke}) {
            s->release(Surface::Canvas, MouseButton::Left, {}, {90, 60});
        }
        EXPECT_EQ(session.picture().leer(), without_stroke.picture().leer());
    }
}

TEST(EditorSessionTest, ThePlacedImportIsHeldOnlyWhileItIsMoved) {
    // Brings a session to the point where the import has been pasted into a band and is being
    // moved. It needs nothing on the system clipboard, as the blocks with an empty one show.
    const auto placed = [](EditorSession& s) {
        s.begin_import();
        s.receive_import(MonoBitmap(12, 9, Colour::Black));
        s.press(Surface::MarkingLayer, MouseButton::Left, kLeftHeld, {30, 30});
        s.move(Surface::MarkingLayer, kLeftHeld, {90, 60});
        s.release(Surface::MarkingLayer, MouseButton::Left, {}, {90, 60});
    };
    const MonoBitmap users(5, 5, Colour::White);
    {
        // The user's Copy reaches the system clipboard, not the held picture.
        MemoryClipboard clipboard;
        clipboard.content = users;
        EditorSession session(clipboard);
        placed(session);
        ASSERT_TRUE(session.held_clipboard().holding());
        session.copy();
        ASSERT_TRUE(clipboard.content);
        // If the copy had gone to the held picture, the clipboard would still contain the 5 x 5
        // bitmap set above.
        EXPECT_NE(*clipboard.content, users);
    }
    {
        // The move button up ends the moving, and the held picture goes.
        MemoryClipboard clipboard;
        EditorSession session(clipboard);
        placed(session);
        session.toggle_moving(false);
        EXPECT_FALSE(session.held_clipboard().holding());
    }
    {
        MemoryClipboard clipboard;
        EditorSession session(clipboard);
        placed(session);
        // Moving can be ended by two calls, toggle_moving in the block above and set_moving here.
        // Both have to let the held picture go.
        session.set_moving(false);
        EXPECT_FALSE(session.held_clipboard().holding());
    }
}

TEST(EditorSessionTest, TheImportPreviewOverTheWholePictureGivesAWaitingImportUpAndIsAChange) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    // Starts from an unchanged document, so that the change checked below can come only from the
    // placed picture.
    session.clear_modified();
    session.begin_import();
    session.receive_import(MonoBitmap(12, 9, Colour::Black));
    // A white picture over the white one: no pixel differs, yet the picture is the import's.
    session.place_imported_picture(MonoBitmap(Picture::kWidth, Picture::kHeight));
    // Comparing the views, as note_changes does, finds no difference here. Placing the picture has
    // to record the change by itself.
    EXPECT_TRUE(session.document().changed());
    // The waiting import lives in three places: the pending flag, the offered button and the held
    // picture. All three have to be given up together.
    EXPECT_FALSE(session.import_pending());
    EXPECT_FALSE(session.import_offered());
    EXPECT_FALSE(session.held_clipboard().holding());
}

TEST(EditorSessionTest, TheImportPreviewLeavesTheMoveButtonReadyForTheNextMarking) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    // Into a marking: the cut-out is moving, and the move button up ends it without a step.
    session.toggle_marking_tool();
    draw_band(session, {30, 30}, {90, 60});
    session.place_imported_picture(MonoBitmap(20, 10, Colour::Black));
    EXPECT_TRUE(session.moving());
    // Read after the picture was placed, so that snapshots taken while placing it do not count.
    // Switching moving off must then neither add a snapshot nor alter the view.
    int cursor = session.document().undo_ring().undo_cursor();
    const MonoBitmap view = session.picture().Image();
    session.toggle_moving(false);
    EXPECT_EQ(session.document().undo_ring().undo_cursor(), cursor);
    EXPECT_EQ(session.picture().Image(), view);

    // Over the whole picture after a cut-out was moved: the next marking's move button starts
    // a move of its own, with its undo snapshots, instead of taking the old move's end.
    EditorSession moved(clipboard);
    // Leaves a move with one step done. Its moved flag is what could be mistaken for the state of
    // the later marking.
    moving_a_cut_out(moved);
    moved.receive_import(MonoBitmap(12, 9, Colour::Black));
    moved.place_imported_picture(MonoBitmap(Picture::kWidth, Picture::kHeight, Colour::Black));
    draw_band(moved, {30, 30}, {90, 60});
    // Read again after the new band, so the difference found below comes from toggle_moving alone.
    cursor = moved.document().undo_ring().undo_cursor();
    moved.toggle_moving(true);
    EXPECT_NE(moved.document().undo_ring().undo_cursor(), cursor);
}

TEST(EditorSessionTest, TheTextToolStartsItsGlyphsAfreshWithEachFontAndEachStart) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    session.start_text_tool();
    session.set_text_mode(TextMode::Hp48Font1);
    session.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {30, 40});
    session.release(Surface::Canvas, MouseButton::Left, {}, {30, 40});
    session.open_text_field();
    session.hp48_field_changed(U"AB");
    EXPECT_EQ(session.text_tool().drawn_text(), "AB");
    // Changing the font while the field is open forgets the glyphs drawn so far. The C typed next
    // gives the tool something to forget again, so the final check on the restart does not pass on
    // text that was already empty.
    session.set_text_mode(TextMode::Hp48Font2);
    EXPECT_EQ(session.text_tool().drawn_text(), "");
    session.hp48_field_changed(U"C");
    session.start_text_tool();
    EXPECT_EQ(session.text_tool().drawn_text(), "");
}

TEST(EditorSessionTest, AltDigitsTypedWhileTheFieldIsClosedAreDropped) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    EXPECT_EQ(session.alt_code_released(), std::nullopt) << "no text tool";
    session.start_text_tool();
    session.set_text_mode(TextMode::Hp48Font1);
    session.open_text_field();
    // This digit is accepted and left without a release. finish_text_line has to discard it, and
    // the 5 typed while the field is closed is refused, so neither may turn up in the code built
    // later.
    EXPECT_TRUE(session.alt_code_digit(6));
    session.finish_text_line();
    EXPECT_FALSE(session.alt_code_digit(5));
    session.open_text_field();
    // Only the digits typed into the open field count: 66, not 666.
    EXPECT_TRUE(session.alt_code_digit(6));
    EXPECT_TRUE(session.alt_code_digit(6));
    EXPECT_EQ(session.alt_code_released(), std::optional<std::uint8_t>(66));
}

TEST(EditorSessionTest, ADragStaysWithTheSurfaceItBeganOn) {
    // A command that turns the marking on in the middle of a stroke (a turned block) leaves
    // the stroke's move and release to the drawing tools.
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    session.choose_shape(DrawTool::Rectangle);
    session.press(Surface::Canvas, MouseButton::Left, kLeftHeld, {30, 30});
    // Stands for the command in mid-stroke: the tool changes to Mark while the left button is
    // still held on the canvas.
    session.mark(Rect{0, 0, 30, 30});
    EXPECT_EQ(session.tool(), Tool::Mark);
    session.move(Surface::Canvas, kLeftHeld, {90, 60});
    EXPECT_TRUE(session.stroke_active());
    session.release(Surface::Canvas, MouseButton::Left, {}, {90, 60});
    EXPECT_FALSE(session.stroke_active());
    // The small picture is a third of the view in each direction, so the rectangle's corner at 30,
    // 30 in the view is pixel 10, 10 here. Black there shows that the release finished the stroke.
    EXPECT_EQ(session.picture().leer().pixel(10, 10), Colour::Black);
}

TEST(EditorSessionTest, TextModeNumbersAreTheAdapterOfTheFontChoice) {
    MemoryClipboard clipboard;
    EditorSession session(clipboard);
    // Setting a number also switches to the text tool. Leaving that tool brings the number back to
    // 0, which is Off.
    session.set_text_mode_number(3);
    EXPECT_EQ(session.tool(), Tool::Text);
    EXPECT_EQ(session.text_mode(), TextMode::Hp48Font2);
    EXPECT_EQ(session.stroke_context().text_mode, 3);
    session.choose_shape(DrawTool::Line);
    EXPECT_EQ(session.text_mode_number(), 0);
    // Font list entries are counted differently from mode numbers: 3 is Hp48Font2 as a mode number
    // but Hp48Font3 as an entry, and 0 is Off as a number but TrueType as an entry. An entry
    // beyond the list, such as 7, gives Off.
    EXPECT_EQ(text_mode_of_font_entry(0), TextMode::TrueType);
    EXPECT_EQ(text_mode_of_font_entry(3), TextMode::Hp48Font3);
    EXPECT_EQ(text_mode_of_font_entry(7), TextMode::Off);
}

}  // namespace
}  // namespace monopx
