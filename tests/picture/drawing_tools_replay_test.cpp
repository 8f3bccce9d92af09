// Random strokes of the six drawing tools, with changing buttons, modifiers, options and
// the text and marking tools' say, replayed against the traces recorded for them: the view,
// leer, the undo ring and the stroke's state after every event must stay what they were.

#include <gtest/gtest.h>

#include "picture/drawing_tools.h"
#include "support/replay_trace.h"

namespace monopx {
namespace {

// Each seed starts one ReplayDice, and replay() draws a whole sequence from it: tools, events,
// points, options and buttons. Picture, undo ring, tools and context live through the sequence, so
// an event acts on what the earlier ones left. observe() feeds the state after each event into a
// ReplayTrace, whose value is the single number kept per sequence. The number and order of the
// dice draws are part of the recording: one draw more or less shifts those that follow it in the
// sequence.
constexpr std::uint64_t kRecorded[] = {
#include "drawing_tools_replay.inc"
};
constexpr int kSequences = 300;
constexpr int kEventsPerSequence = 40;

Point some_point(ReplayDice& dice) {
    if (dice.chance(85)) {
        return Point{dice.between(0, Picture::kViewWidth - 1),
                     dice.between(0, Picture::kViewHeight - 1)};
    }
    // The mouse is grabbed while a button is held: points beyond the view's edges.
    return Point{dice.between(-40, 440), dice.between(-40, 240)};
}

DrawingOptions some_options(ReplayDice& dice) {
    static constexpr PenStyle kStyles[] = {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDot,
                                           PenStyle::DashDotDot};
    DrawingOptions o;
    // Width 1 is favoured because line styles show only there; wider pens draw solid.
    o.pen_width = dice.chance(50) ? 1 : dice.between(1, 5);
    o.line_style = kStyles[dice.below(4)];
    o.filled = dice.chance(40);
    o.fill_colour = dice.chance(50) ? Colour::Black : Colour::White;
    return o;
}

StrokeContext some_context(ReplayDice& dice) {
    StrokeContext c;
    // Mostly 0, since the tools draw nothing while a text mode is on.
    c.text_mode = dice.chance(85) ? 0 : dice.between(1, 4);
    c.marking_tool_down = dice.chance(15);
    return c;
}

// Each flag is rolled on its own, so a move may report no button, or another than the one released
// later.
ShiftState some_shift(ReplayDice& dice) {
    ShiftState s;
    s.left = dice.chance(60);
    s.right = dice.chance(40);
    s.middle = dice.chance(5);
    s.shift = dice.chance(15);
    s.ctrl = dice.chance(10);
    s.alt = dice.chance(5);
    return s;
}

void observe(ReplayTrace& trace, const Picture& picture, const UndoRing& undo,
             const DrawingTools& tools) {
    trace.add(picture.Image());
    trace.add(picture.leer());
    trace.add(static_cast<std::uint64_t>(undo.undo_cursor()));
    // At cursor 0 slot 1 is traced instead, so slot 0 is never asked for.
    trace.add(undo.slot(undo.undo_cursor() == 0 ? 1 : undo.undo_cursor()));
    trace.add(static_cast<std::uint64_t>(tools.draw_tool()));
    trace.add(tools.stroke_active());
    trace.add(Point{tools.text_x(), tools.text_y()});
}

std::uint64_t replay(std::uint64_t seed) {
    static constexpr DrawTool kTools[] = {DrawTool::Line,   DrawTool::Rectangle,
                                          DrawTool::Circle, DrawTool::RoundRect,
                                          DrawTool::Pen,    DrawTool::Ellipse};
    ReplayDice dice(seed);
    Picture picture;
    UndoRing undo(picture);
    DrawingTools tools;
    StrokeContext context = some_context(dice);
    ReplayTrace trace;
    for (int event = 0; event < kEventsPerSequence; ++event) {
        // The context otherwise carries over from event to event, and it may change in the middle
        // of a stroke.
        if (dice.chance(10)) {
            context = some_context(dice);
        }
        const int kind = dice.below(100);
        trace.add(static_cast<std::uint64_t>(kind));
        // Out of 100 rolls: 8 choose a tool, 17 press, 50 move, 21 release and 4 abandon. Nothing
        // pairs them, so releases without a press and tool changes during a stroke occur too.
        if (kind < 8) {
            tools.set_draw_tool(kTools[dice.below(6)]);
        } else if (kind < 25) {
            tools.press(picture, undo, some_point(dice), some_options(dice), context);
        } else if (kind < 75) {
            tools.move(picture, some_shift(dice), some_point(dice), context);
        } else if (kind < 96) {
            static constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right,
                                                       MouseButton::Middle};
            tools.release(picture, undo, kButtons[dice.below(3)], some_point(dice),
                          some_options(dice), context);
        } else {
            tools.abandon_stroke(picture, context);
        }
        observe(trace, picture, undo, tools);
    }
    return trace.value();
}

TEST(DrawingToolsReplay, RandomStrokesShowWhatTheyShowedWhenRecorded) {
    std::vector<std::uint64_t> traces;
    for (int seed = 0; seed < kSequences; ++seed) {
        // Traces are stored in seed order, so the entry at index 7 belongs to seed 7.
        traces.push_back(replay(static_cast<std::uint64_t>(seed)));
    }
    check_replay("drawing_tools_replay", traces, kRecorded);
}

}  // namespace
}  // namespace monopx
