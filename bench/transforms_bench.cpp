// Cost of the transforms on the whole picture, with their undo snapshots and snap_view.
// Budgets (Release build): a quarter turn at most 1 ms, a mirror at most 200 us.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "picture/transforms.h"
#include "bench_pictures.h"

namespace {

using namespace monopx;

using bench::draw_pattern;

// Stands in for the receiver that rotate_area reports to, so the timing leaves out real clipboard
// and selection work.
class NoHandOver : public RotationHandOver {
  public:
    void put_on_clipboard(const MonoBitmap& block) override { benchmark::DoNotOptimize(&block); }
    void select_moving(Rect) override {}
};

void BM_rotate_whole_picture(benchmark::State& state) {
    Picture picture;
    draw_pattern(picture);
    UndoRing undo(picture);
    TransformScratch scratch;
    NoHandOver hand_over;
    int last_percent = 0;
    // Arg(0) times the clockwise turn and Arg(1) the anticlockwise one.
    const auto direction =
        state.range(0) == 0 ? TurnDirection::Clockwise : TurnDirection::Anticlockwise;
    for (auto _ : state) {
        // The pattern is drawn once, before the loop, so each pass turns whatever the pass before
        // left in the picture.
        rotate_area(picture, undo, rotation_area(std::nullopt), direction, scratch, hand_over,
                    [&](int percent) { last_percent = percent; });
        benchmark::DoNotOptimize(picture.leer().row(0));
    }
    // Reading the last percentage here keeps the compiler from dropping the progress callback's
    // store as unused.
    benchmark::DoNotOptimize(last_percent);
}
BENCHMARK(BM_rotate_whole_picture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_mirror_whole_picture(benchmark::State& state) {
    Picture picture;
    draw_pattern(picture);
    UndoRing undo(picture);
    // Made outside the loop, so its construction is not timed and all passes share one scratch
    // object.
    TransformScratch scratch;
    const auto direction =
        state.range(0) == 0 ? MirrorDirection::Horizontal : MirrorDirection::Vertical;
    for (auto _ : state) {
        mirror_area(picture, undo, transform_area(std::nullopt), direction, scratch);
        benchmark::DoNotOptimize(picture.leer().row(0));
    }
}
BENCHMARK(BM_mirror_whole_picture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_invert_whole_picture(benchmark::State& state) {
    Picture picture;
    draw_pattern(picture);
    for (auto _ : state) {
        // Unlike the turn and the mirror, this call takes neither an undo ring nor a scratch
        // object, so its figure is not directly comparable with theirs.
        invert_area(picture, transform_area(std::nullopt));
        benchmark::DoNotOptimize(picture.leer().row(0));
    }
}
BENCHMARK(BM_invert_whole_picture)->Unit(benchmark::kMicrosecond);

}  // namespace
