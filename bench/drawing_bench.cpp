// Drawing on the picture: one mouse move of a drag (the old preview removed, the new one
// drawn, on the view and on leer), of a full-canvas ellipse and of the line tool's rubber
// band (a level line 180 view pixels long, as the peer comparison drags it, and a slanted one
// across the canvas), and the release that draws the final figure and rebuilds
// the view. Budgets (Release build): a move with a full-canvas ellipse at most 50 us; a
// release with a width-5 filled rounded rectangle, view rebuild and snap_view included, at
// most 100 us.

#include <benchmark/benchmark.h>

#include <chrono>

#include "picture/drawing_tools.h"

namespace monopx {
namespace {

constexpr ShiftState kLeftHeld{.left = true};

// A drag of an ellipse over the whole canvas; the pointer wobbles between two corners so
// each move really erases one preview and draws another. Argument: the pen width.
void BM_drag_move_full_canvas_ellipse(benchmark::State& state) {
    Picture picture;
    UndoRing undo(picture);
    DrawingTools tools;
    tools.set_draw_tool(DrawTool::Ellipse);
    DrawingOptions options;
    options.pen_width = static_cast<int>(state.range(0));
    const StrokeContext context;
    tools.press(picture, undo, {0, 0}, options, context);
    bool wobble = false;
    for (auto _ : state) {
        const Point to = wobble ? Point{391, 190} : Point{392, 191};
        wobble = !wobble;
        tools.move(picture, kLeftHeld, to, context);
        benchmark::DoNotOptimize(picture.Image().row(95));
    }
}
BENCHMARK(BM_drag_move_full_canvas_ellipse)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The line tool's rubber band: one move erases the line to the last end and draws the line to
// the next, three view pixels on. Argument: 0 a level line 180 view pixels long, 1 a line
// slanted across the whole canvas.
void BM_drag_move_line(benchmark::State& state) {
    Picture picture;
    UndoRing undo(picture);
    DrawingTools tools;
    tools.set_draw_tool(DrawTool::Line);
    const DrawingOptions options;
    const StrokeContext context;
    const bool slanted = state.range(0) == 1;
    const Point start = slanted ? Point{3, 2} : Point{60, 95};
    const Point end = slanted ? Point{386, 188} : Point{240, 95};
    tools.press(picture, undo, start, options, context);
    bool wobble = false;
    for (auto _ : state) {
        const Point to = wobble ? Point{end.x + 3, end.y + (slanted ? 1 : 0)} : end;
        wobble = !wobble;
        tools.move(picture, kLeftHeld, to, context);
        benchmark::DoNotOptimize(picture.Image().row(95));
    }
}
BENCHMARK(BM_drag_move_line)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The release alone is timed; the press and the move that lead to it are not.
void BM_release_filled_round_rect_width5(benchmark::State& state) {
    Picture picture;
    UndoRing undo(picture);
    DrawingTools tools;
    tools.set_draw_tool(DrawTool::RoundRect);
    DrawingOptions options;
    options.pen_width = 5;
    options.filled = true;
    options.fill_colour = Colour::Black;
    const StrokeContext context;
    for (auto _ : state) {
        tools.press(picture, undo, {12, 9}, options, context);
        tools.move(picture, kLeftHeld, {380, 183}, context);
        const auto start = std::chrono::steady_clock::now();
        tools.release(picture, undo, MouseButton::Left, {380, 183}, options, context);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(picture.Image().row(95));
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(BM_release_filled_round_rect_width5)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace monopx
