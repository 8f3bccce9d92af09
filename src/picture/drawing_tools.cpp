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
    return options.pen_width == 1 ? options.line_style : PenStyle::Solid;
}

void DrawingTools::press(Picture& picture, UndoRing& undo, Point at, const StrokeContext& context) {
    if (stroke_active) {
        // The preview is inverted on leer too; left there it would become part of the
        // picture.
        draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                        context);
    }
    undo.take_snapshot(picture);
    stroke_active = true;
    picture.image_canvas().move_to(at);
    picture.leer_canvas().move_to(Point{to_picture(at.x), to_picture(at.y)});
    stroke_start = at;
    text_x = at.x;
    text_y = at.y;
    stroke_end = stroke_start;
}

void DrawingTools::move(Picture& picture, ShiftState shift, Point at,
                        const StrokeContext& context) {
    if (!stroke_active) {
        return;
    }
    // The old preview goes with the pen colours it was drawn in: when the buttons or Shift
    // change during a drag, removing it in the new colour would leave it inverted on leer.
    draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                    context);
    const bool white = shift.only_right();
    picture.image_canvas().pen.colour =
        draw_tool == DrawTool::Pen && white ? Colour::White : Colour::Black;
    picture.leer_canvas().pen.colour = white ? Colour::White : Colour::Black;
    stroke_end = at;
    draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                    context);
}

void DrawingTools::release(Picture& picture, UndoRing& undo, MouseButton button, Point at,
                           const StrokeContext& context) {
    if (stroke_active) {
        // The erase step removes the preview drawn for the release position. When the last
        // move came from elsewhere, first move the preview there, or the old preview would
        // stay inverted on leer and spoil the picture.
        if (at != stroke_end) {
            draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                            context);
            stroke_end = at;
            draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                            context);
        }
        draw_shape_step(picture, stroke_start, at, PenMode::NotXor, StepPhase::Erase, context);
        for (Canvas* canvas : {&picture.image_canvas(), &picture.leer_canvas()}) {
            canvas->pen.colour = button == MouseButton::Right ? Colour::White : Colour::Black;
            canvas->brush.colour = options.fill_colour;
            canvas->brush.style = options.filled ? BrushStyle::Solid : BrushStyle::Clear;
        }
        draw_shape_step(picture, stroke_start, at, PenMode::Copy, StepPhase::Final, context);
        for (Canvas* canvas : {&picture.image_canvas(), &picture.leer_canvas()}) {
            canvas->brush.style = BrushStyle::Clear;
            canvas->pen.style = PenStyle::Solid;
        }
    }
    stroke_active = false;
    picture.snap_view();
    undo.record_result(picture);
}

void DrawingTools::abandon_stroke(Picture& picture, const StrokeContext& context) {
    if (!stroke_active) {
        return;
    }
    // The pen's preview is its stroke itself, drawn in copy mode: nothing to take back.
    if (draw_tool != DrawTool::Pen) {
        draw_shape_step(picture, stroke_start, stroke_end, PenMode::NotXor, StepPhase::Preview,
                        context);
    }
    // As at a release, leer is what counts: the view's pen segments are three times as wide.
    picture.view_from_leer();
    stroke_active = false;
}

void DrawingTools::draw_shape_step(Picture& picture, Point p1, Point p2, PenMode mode,
                                   StepPhase phase, const StrokeContext& context) {
    Canvas& view = picture.image_canvas();
    Canvas& leer = picture.leer_canvas();
    if (context.text_mode == 0) {
        const int w = options.pen_width;
        leer.pen.mode = mode;
        leer.pen.style = effective_style();
        leer.pen.width = w;
        if (draw_tool == DrawTool::Circle) {
            const Rect square = circle_box(p1, p2);
            p1 = Point{square.left, square.top};
            p2 = Point{square.right, square.bottom};
        }
        if (draw_tool != DrawTool::Pen) {
            view.pen.mode = mode;
        }
        if (!context.marking_tool_down) {
            view.pen.width = 3 * w;
        }
        // Erasing and the final figure count on leer alone: the release rebuilds the view
        // from leer right after them, so drawing them on the view would change nothing.
        const bool on_view = phase == StepPhase::Preview;
        switch (draw_tool) {
            case DrawTool::Pen:
                // Freehand: a connected stroke from wherever the pen positions are, always
                // drawn in copy mode.
                view.pen.mode = PenMode::Copy;
                leer.pen.mode = PenMode::Copy;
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
                        draw_figure(view, draw_tool, view_box, corner_w, corner_h);
                    }
                    draw_figure(leer, draw_tool, leer_box, corner_w / 3, corner_h / 3);
                }
                break;
        }
    }
    if (phase == StepPhase::Final) {
        leer.pen.style = PenStyle::Solid;
        leer.brush.style = BrushStyle::Clear;
        // Text is typed on the view alone until it ends; rebuilding the view from leer would
        // wipe it. The release's snap_view brings leer in step instead.
        if (context.text_mode == 0) {
            picture.view_from_leer();
        }
    }
}

}  // namespace monopx
