// Cost of the marking's interactive steps. Budgets (Release build): one mouse move while a
// marking is dragged (old outline erased, new one drawn) at most 20 us; one step of moving a
// cut-out as large as the canvas (restore the newest snapshot, paste the cut-out again) at
// most 500 us.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <optional>

#include "bench_pictures.h"
#include "bench_window.h"
#include "edit/clipboard_commands.h"
#include "edit/mark_engine.h"
#include "edit/qt/marking_layer.h"
#include "edit/qt/qt_clipboard.h"

namespace {

using namespace monopx;

using bench::draw_pattern;

class MemoryClipboard : public ClipboardPort {
  public:
    bool has_bitmap() const override { return content.has_value(); }
    std::optional<MonoBitmap> bitmap() const override { return content; }
    void set_bitmap(const MonoBitmap& picture) override { content = picture; }
    std::optional<MonoBitmap> content;
};

void mark(MarkEngine& engine, Rect r) {
    engine.start_marking(3);
    engine.press(Point{r.left, r.top});
    engine.move(Point{r.right, r.bottom});
    engine.release();
}

// range(0): 0 a move by the inside, 8 a resize by the bottom-right handle. The marking is
// most of the canvas, the largest outline a drag redraws.
void BM_drag_mouse_move(benchmark::State& state) {
    MarkEngine engine;
    mark(engine, Rect{10, 10, 380, 180});
    const bool resize = state.range(0) == 8;
    const Point grab = resize ? Point{383, 183} : Point{100, 100};
    engine.press(grab);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 8;
        engine.move(Point{grab.x - step, grab.y - step});
        benchmark::DoNotOptimize(engine.overlay().row(0));
    }
}
BENCHMARK(BM_drag_mouse_move)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// What the layer paints: the view with the overlay inverted on it.
void BM_layer_screen(benchmark::State& state) {
    Picture picture;
    draw_pattern(picture);
    MarkEngine engine;
    mark(engine, Rect{10, 10, 380, 180});
    MarkingLayer layer(&picture.Image(), &engine.overlay(), nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(layer.screen());
    }
}
BENCHMARK(BM_layer_screen)->Unit(benchmark::kMicrosecond);

template <typename Port>
void move_step_full_canvas(benchmark::State& state) {
    Picture picture;
    draw_pattern(picture);
    UndoRing undo(picture);
    MarkEngine engine;
    Port clipboard;
    ClipboardCommands commands(picture, undo, engine, clipboard);
    mark(engine, Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight});
    commands.start_move(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(commands.move_step(true));
    }
}

void BM_move_step_full_canvas(benchmark::State& state) {
    move_step_full_canvas<MemoryClipboard>(state);
}
BENCHMARK(BM_move_step_full_canvas)->Unit(benchmark::kMicrosecond);

// The same through the system clipboard, which converts the image at each read.
void BM_move_step_full_canvas_qt_clipboard(benchmark::State& state) {
    move_step_full_canvas<QtClipboard>(state);
}
BENCHMARK(BM_move_step_full_canvas_qt_clipboard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return monopx::bench::run_qt_benchmarks(argc, argv,
                                            monopx::bench::Platform::OffscreenUnlessNamed);
}
