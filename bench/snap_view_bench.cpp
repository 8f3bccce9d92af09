// snap_view on the full 393 x 192 view must stay within 20 microseconds (median of a Release
// build), and the canvas's stretched copies that do the same work should be close to it.
#include <benchmark/benchmark.h>

#include <random>

#include "picture/picture.h"
#include "platform/canvas.h"

namespace {

void fill_random(monopx::MonoBitmap& b) {
    std::mt19937 rng(42);
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            b.set_pixel(x, y, (rng() & 1u) ? monopx::Colour::Black : monopx::Colour::White);
        }
    }
}

void BM_snap_view(benchmark::State& state) {
    monopx::Picture picture;
    fill_random(picture.Image());
    for (auto _ : state) {
        picture.snap_view();
        benchmark::DoNotOptimize(picture.Image().row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_snap_view);

// The same reduction and enlargement through Canvas::stretch_draw.
void BM_stretch_snap(benchmark::State& state) {
    monopx::Picture picture;
    fill_random(picture.Image());
    for (auto _ : state) {
        monopx::Canvas(picture.leer()).stretch_draw(picture.leer().bounds(), picture.Image());
        monopx::Canvas(picture.Image()).stretch_draw(picture.Image().bounds(), picture.leer());
        benchmark::DoNotOptimize(picture.Image().row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_stretch_snap);

// A preview outline as the drawing tools draw it on the view: not-xor ellipse, pen 15 wide.
void BM_wide_ellipse_preview(benchmark::State& state) {
    monopx::Picture picture;
    monopx::Canvas canvas(picture.Image(),
                          monopx::Pen{.width = 15, .mode = monopx::PenMode::NotXor});
    for (auto _ : state) {
        canvas.ellipse({10, 10, 380, 180});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_wide_ellipse_preview);

}  // namespace

BENCHMARK_MAIN();
