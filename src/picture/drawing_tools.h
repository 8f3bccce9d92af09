#pragma once

#include <cstdint>

#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/shift_state.h"

namespace monopx {

// The drawing tools by their numbers (the values are part of the window's state).
enum class DrawTool : std::uint8_t {
    Line = 0,
    Rectangle = 1,
    Circle = 2,
    RoundRect = 3,
    Pen = 4,
    Ellipse = 5,
};

// The options the window's controls hold at the moment of drawing.
struct DrawingOptions {
    int pen_width = 1;                      // W, in picture pixels, 1..5
    PenStyle line_style = PenStyle::Solid;  // used for W == 1 only; wider pens draw solid
    bool filled = false;                    // SolidBrush down: shapes get the fill colour inside
    Colour fill_colour = Colour::White;     // hschwarz visible: black, else white
};

// What the rest of the window says about the stroke: drawing is off while the text tool is
// chosen (text_mode > 0), and the view's preview pen keeps its width while the marking tool
// is down.
struct StrokeContext {
    int text_mode = 0;
    bool marking_tool_down = false;
};

// The three phases of one drawing step.
enum class StepPhase {
    Preview = 1,  // an inverted outline on the view that follows the pointer
    Erase = 2,    // the inverted figure once more, removing the last preview
    Final = 3,    // the figure with the chosen pen and fill; the view is rebuilt from leer
};

// The bounding square of a circle dragged from (x1, y1) to (x2, y2), in the coordinates of
// its arguments: it always grows right and down from the smaller corner, its side the larger
// of the two distances.
Rect circle_box(Point p1, Point p2);

// The six drawing tools working on the picture: a press starts a stroke (undo snapshot),
// moves draw an inverted preview outline on the view (on leer too, where it cancels out),
// and the release draws the final figure on leer at picture scale and rebuilds the view from
// it, so every result lies on the 131 x 64 grid. Each step draws through canvases made for
// it with their pen and brush; what a stroke carries from one event to the next (the pens'
// positions, colours and style phase) is kept here.
//
// Every point given here is a view pixel; it may lie outside the view while a button is held
// (the raster clips). Picture pixels are view pixels div 3, truncating toward zero.
class DrawingTools {
  public:
    DrawTool draw_tool() const { return draw_tool_; }
    // The shape drawn from now on; a stroke under way draws its next steps with it.
    void set_draw_tool(DrawTool tool) { draw_tool_ = tool; }
    // A stroke is under way: pressed and not yet released or abandoned.
    bool stroke_active() const { return stroke_active_; }
    // The view position of the last preview; valid while stroke_active().
    Point stroke_end() const { return stroke_end_; }
    // The press position, where the text tool starts its text (view pixels).
    int text_x() const { return text_x_; }
    int text_y() const { return text_y_; }
    // A TrueType line break: the next line starts `line_height` view pixels lower.
    void lower_text_start(int line_height) { text_y_ += line_height; }

    // A press of any button: takes an undo snapshot, starts the stroke at `at` and puts both
    // pens there (leer's at picture scale). `options` hold for the whole stroke (its moves
    // and its release draw with their pen); a press while a stroke is under way (a second
    // button) first removes that stroke's preview, with the new options' pen, and starts
    // afresh.
    void press(Picture& picture, UndoRing& undo, Point at, const DrawingOptions& options,
               const StrokeContext& context);
    // A move while a button may be held: when a stroke is under way, removes the previous
    // preview and draws the one for `at` (the pen tool draws its next segment instead).
    void move(Picture& picture, ShiftState shift, Point at, const StrokeContext& context);
    // A release over the canvas: finishes the stroke with the released button's colour, then
    // runs snap_view and records the result in the undo ring (also when no stroke was under
    // way). The fill (`filled`, `fill_colour`) is taken from `now`, the controls at the
    // release; the pen stays the press's.
    void release(Picture& picture, UndoRing& undo, MouseButton button, Point at,
                 const DrawingOptions& now, const StrokeContext& context);
    // Ends a stroke under way without finishing it, before a command changes the whole
    // picture in the middle of a drag: the preview is removed from the view and from leer
    // (left there it would spoil the changed picture), the pen's segments so far stay, the
    // view is rebuilt from leer, and the release that follows draws nothing. Does nothing
    // without a stroke.
    void abandon_stroke(Picture& picture, const StrokeContext& context);

  private:
    DrawTool draw_tool_ = DrawTool::Line;
    bool stroke_active_ = false;
    Point stroke_start_;  // view position of the press; valid while stroke_active_
    Point stroke_end_;
    int text_x_ = 0;
    int text_y_ = 0;

    // What the pen on one bitmap (the view or leer) carries from one event to the next.
    struct PenTrace {
        // The colour of the last preview, which is removed in the colour it was drawn in;
        // a move sets it, the release's button after it (a stroke without moves starts with
        // the colour the stroke before left).
        Colour colour = Colour::Black;
        Point position;  // where the next segment of the freehand pen starts
        // The style pattern used up by the freehand segments so far, so that they draw one
        // dotted line and not a pattern started afresh at every event.
        long long style_phase = 0;
    };

    // One step of the current tool's figure from p1 to p2 (view pixels) with pen mode `mode`,
    // on the view (previews only) and on leer at picture scale, each through a canvas made
    // for the step: the pens' colours and positions from the traces, their width and style
    // from the options, the fill colour's brush for the final figure alone. The erase and
    // final steps leave the view's pixels alone: the final step rebuilds the whole view from
    // leer, which is what drawing them there first would also have come to.
    void draw_shape_step(Picture& picture, Point p1, Point p2, PenMode mode, StepPhase phase,
                         const StrokeContext& context);
    PenStyle effective_style() const;

    // The options of the stroke: the press's, with the release's fill.
    DrawingOptions options_;
    PenTrace view_pen_;
    PenTrace leer_pen_;  // at picture scale
    // The view's preview pen is three times as wide as leer's; while the marking tool is down
    // it keeps the width it had.
    int view_pen_width_ = 1;
};

}  // namespace monopx
