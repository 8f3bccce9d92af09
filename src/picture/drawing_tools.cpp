#include "picture/drawing_tools.h"

#include <cstdlib>

namespace monopx {

namespace {

constexpr int to_picture(int view) {
    return picture_coordinate(view);
}

// The figure of one tool in a box (left, top, right, bottom) given corner to corner; `box`
// is normalised by the canvas.
void draw_figure(Canvas& canvas, DrawTool tool, Rect box, int corner_width, int corner_height) {
    switch (tool) {
        case DrawTool::Rectangle:
            canvas.rectangle(box);
            break;
        case DrawTool::Ellipse:
        case DrawTool::Circle:
            canvas.ellipse(box);
            break;
        case DrawTool::RoundRect:
            canvas.round_rect(box, corner_width, corner_height);
            break;
        case DrawTool::Line:
        case DrawTool::Pen:
            break;
    }
}

}  // namespace

Rect circle_box(Point p1, Point p2) {
    const int left = p1.x < p2.x ? p1.x : p2.x;
    const int top = p1.y < p2.y ? p1.y : p2.y;
    const int dx = std::abs(p1.x - p2.x);
    const int dy = std::abs(p1.y - p2.y);
    const int side = dx > dy ? dx : dy;
    return Rect{left, top, left + side, top + side};
}

PenStyle DrawingTools::effective_style() const {
    return options_.pen_width == 1 ? options_.line_style : PenStyle::Solid;
}

void DrawingTools::press(Picture& picture, UndoRing& undo, Point at, const DrawingOptions& options,
                         const StrokeContext& context) {
    options_ = options;
    if (stroke_active_) {
        // The preview is inverted on leer too; left there it would become part of the
        // picture.
        draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor, StepPhase::Preview,
                        context);
    }
    undo.take_snapshot(picture);
    stroke_active_ = true;
    view_pen_.position = at;
    view_pen_.style_phase = 0;
    leer_pen_.position = Point{to_picture(at.x), to_picture(at.y)};
    leer_pen_.style_phase = 0;
    stroke_start_ = at;
    text_x_ = at.x;
    text_y_ = at.y;
    stroke_end_ = stroke_start_;
}

void DrawingTools::move(Picture& picture, ShiftState shift, Point at,
                        const StrokeContext& context) {
    if (!stroke_active_) {
        return;
    }
    // The old preview goes with the pen colours it was drawn in: when the buttons or Shift
    // change during a drag, removing it in the new colour would leave it inverted on leer.
    draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor, StepPhase::Preview,
                    context);
    const bool white = shift.only_right();
    view_pen_.colour = draw_tool_ == DrawTool::Pen && white ? Colour::White : Colour::Black;
    leer_pen_.colour = white ? Colour::White : Colour::Black;
    stroke_end_ = at;
    draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor, StepPhase::Preview,
                    context);
}

void DrawingTools::release(Picture& picture, UndoRing& undo, MouseButton button, Point at,
                           const DrawingOptions& now, const StrokeContext& context) {
    options_.filled = now.filled;
    options_.fill_colour = now.fill_colour;
    if (stroke_active_) {
        // The erase step removes the preview drawn for the release position. When the last
        // move came from elsewhere, first move the preview there, or the old preview would
        // stay inverted on leer and spoil the picture.
        if (at != stroke_end_) {
            draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor,
                            StepPhase::Preview, context);
            stroke_end_ = at;
            draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor,
                            StepPhase::Preview, context);
        }
        draw_shape_step(picture, stroke_start_, at, PenMode::NotXor, StepPhase::Erase, context);
        const Colour button_colour = button == MouseButton::Right ? Colour::White : Colour::Black;
        view_pen_.colour = button_colour;
        leer_pen_.colour = button_colour;
        draw_shape_step(picture, stroke_start_, at, PenMode::Copy, StepPhase::Final, context);
    }
    stroke_active_ = false;
    picture.snap_view();
    undo.record_result(picture);
}

void DrawingTools::abandon_stroke(Picture& picture, const StrokeContext& context) {
    if (!stroke_active_) {
        return;
    }
    // The pen's preview is its stroke itself, drawn in copy mode: nothing to take back.
    if (draw_tool_ != DrawTool::Pen) {
        draw_shape_step(picture, stroke_start_, stroke_end_, PenMode::NotXor, StepPhase::Preview,
                        context);
    }
    // As at a release, leer is what counts: the view's pen segments are three times as wide.
    picture.view_from_leer();
    stroke_active_ = false;
}

void DrawingTools::draw_shape_step(Picture& picture, Point p1, Point p2, PenMode mode,
                                   StepPhase phase, const StrokeContext& context) {
    if (context.text_mode == 0) {
        const int w = options_.pen_width;
        if (draw_tool_ == DrawTool::Circle) {
            const Rect square = circle_box(p1, p2);
            p1 = Point{square.left, square.top};
            p2 = Point{square.right, square.bottom};
        }
        if (!context.marking_tool_down) {
            view_pen_width_ = 3 * w;
        }
        // Freehand is always drawn in copy mode: its preview is the stroke itself.
        const PenMode pen_mode = draw_tool_ == DrawTool::Pen ? PenMode::Copy : mode;
        // Only the final figure is filled.
        const Brush brush = phase == StepPhase::Final
                                ? Brush{options_.fill_colour,
                                        options_.filled ? BrushStyle::Solid : BrushStyle::Clear}
                                : Brush{};
        Canvas view(picture.Image(),
                    Pen{view_pen_.colour, view_pen_width_, PenStyle::Solid, pen_mode}, brush);
        Canvas leer(picture.leer(), Pen{leer_pen_.colour, w, effective_style(), pen_mode}, brush);
        view.move_to(view_pen_.position, view_pen_.style_phase);
        leer.move_to(leer_pen_.position, leer_pen_.style_phase);
        // Erasing and the final figure count on leer alone: the release rebuilds the view
        // from leer right after them, so drawing them on the view would change nothing.
        const bool on_view = phase == StepPhase::Preview;
        switch (draw_tool_) {
            case DrawTool::Pen:
                // Freehand: a connected stroke from wherever the pens stand.
                if (on_view) {
                    view.line_to(p2);
                } else {
                    view.move_to(p2);
                }
                leer.line_to(Point{to_picture(p2.x), to_picture(p2.y)});
                break;
            case DrawTool::Line:
                view.move_to(p1);
                if (on_view) {
                    view.line_to(p2);
                } else {
                    view.move_to(p2);
                }
                leer.move_to(Point{to_picture(p1.x), to_picture(p1.y)});
                leer.line_to(Point{to_picture(p2.x), to_picture(p2.y)});
                break;
            case DrawTool::Rectangle:
            case DrawTool::Ellipse:
            case DrawTool::Circle:
            case DrawTool::RoundRect:
                if (p1.x != p2.x && p1.y != p2.y) {
                    // The box is one row lower at the top and one column wider at the right
                    // than the drag, on the view and at picture scale alike.
                    const Rect view_box{p1.x, p1.y + 1, p2.x + 1, p2.y};
                    const Rect leer_box{to_picture(p1.x), to_picture(p1.y + 1),
                                        to_picture(p2.x + 1), to_picture(p2.y)};
                    const int corner_w = std::abs(p1.x - p2.x) / 2;
                    const int corner_h = std::abs(p1.y - p2.y) / 2;
                    if (on_view) {
                        draw_figure(view, draw_tool_, view_box, corner_w, corner_h);
                    }
                    draw_figure(leer, draw_tool_, leer_box, corner_w / 3, corner_h / 3);
                }
                break;
        }
        view_pen_.position = view.pen_pos();
        view_pen_.style_phase = view.style_phase();
        leer_pen_.position = leer.pen_pos();
        leer_pen_.style_phase = leer.style_phase();
    }
    // Text is typed on the view alone until it ends; rebuilding the view from leer would wipe
    // it. The release's snap_view brings leer in step instead.
    if (phase == StepPhase::Final && context.text_mode == 0) {
        picture.view_from_leer();
    }
}

}  // namespace monopx
