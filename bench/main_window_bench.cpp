// Start-up cost of the main window: building every control and showing it once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_window.h"

namespace {

void BM_main_window_create_and_show(benchmark::State& state) {
    const monopx::bench::ProgramFolder folder;
    const auto paths = folder.paths();
    // Made once outside the timing; every window refers to it, so it has to outlive the loop.
    const std::unique_ptr<monopx::UserDialogs> dialogs = monopx::make_qt_user_dialogs();
    for (auto _ : state) {
        // Built and destroyed within each iteration, so the time includes taking the window down
        // as well.
        monopx::bench::MainWindow window(*dialogs, paths);
        window.form.show();
        // Handles the events show() left pending, without waiting for exposure.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.form.isVisible());
    }
}
BENCHMARK(BM_main_window_create_and_show)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return monopx::bench::run_qt_benchmarks(argc, argv);
}
