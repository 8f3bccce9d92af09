// What one change of the picture costs on the screen: the marking layer (the widget that shows
// the view, with the marking inverted on it) brought up to date after a change of a 20 x 20
// area and after a change of the whole view, painted and flushed to the (offscreen) window.
// Goals: a drag step's paint well under 0.1 ms, the whole view under 1 ms (Release medians).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_window.h"
#include "edit/qt/marking_layer.h"
#include "picture/picture.h"
#include "platform/canvas.h"

namespace {

using monopx::Picture;

void paint_after_inverting(benchmark::State& state, monopx::Rect area) {
    monopx::MonoBitmap view(Picture::kViewWidth, Picture::kViewHeight);
    monopx::MonoBitmap overlay(Picture::kViewWidth, Picture::kViewHeight);
    monopx::MarkingLayer layer(&view, &overlay, nullptr);
    layer.resize(Picture::kViewWidth, Picture::kViewHeight);
    monopx::bench::show_until_exposed(layer);
    QApplication::processEvents();
    monopx::Canvas canvas(view);
    for (auto _ : state) {
        canvas.invert_rect(area);
        layer.overlay_changed();
        QApplication::processEvents();  // the paint and the flush of the changed area
    }
    state.SetItemsProcessed(state.iterations() * area.width() * area.height());
}

void BM_canvas_paint_changed_20x20(benchmark::State& state) {
    paint_after_inverting(state, monopx::Rect{180, 90, 200, 110});
}
BENCHMARK(BM_canvas_paint_changed_20x20)->Unit(benchmark::kMicrosecond);

void BM_canvas_paint_whole_view(benchmark::State& state) {
    paint_after_inverting(state, monopx::Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight});
}
BENCHMARK(BM_canvas_paint_whole_view)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return monopx::bench::run_qt_benchmarks(argc, argv);
}
