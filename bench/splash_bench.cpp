// The splash is painted before the program's windows are created, so its picture must be
// ready at once: a full-HD screen within 10 milliseconds (median of a Release build).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QSize>

#include "app/splash/gradient_painter.h"

namespace {

void BM_splash_gradient_image(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QImage image = monopx::splash_gradient_image(size);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
}
BENCHMARK(BM_splash_gradient_image)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
