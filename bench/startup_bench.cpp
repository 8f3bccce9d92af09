// Start-up to the first shown main window, as the program does it: the splash shown and
// painted (without waiting for the window system to put it on the screen), the main window and
// the print preview built, the main window shown until it is exposed, and the splash gone.
// Goal: under 60 ms (Release median; the window system here is the offscreen one, so the
// figure leaves out the X server's share). Also the splash's own paint of a full-HD screen,
// band by band, with no picture of the screen's size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QWindow>
#include <memory>

#include "app/splash/gradient_view.h"
#include "app/splash/intro.h"
#include "app/splash/splash_retirer.h"
#include "bench_window.h"

namespace {

void BM_startup_to_first_shown_main_window(benchmark::State& state) {
    const monopx::bench::ProgramFolder folder;
    const auto paths = folder.paths();
    const std::unique_ptr<monopx::UserDialogs> dialogs = monopx::make_qt_user_dialogs();
    for (auto _ : state) {
        auto intro = std::make_unique<monopx::TIntro>();
        const QPointer<monopx::TIntro> splash = intro.get();
        intro->show_in_front();
        auto window = std::make_unique<monopx::bench::MainWindow>(*dialogs, paths);
        monopx::TForm1* form = &window->form;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        form->create_print_preview();
        form->show();
        monopx::destroy_when_shown(std::move(intro), *form);
        while (!form->windowHandle()->isExposed() || !splash.isNull()) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.PauseTiming();
        window.reset();
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_startup_to_first_shown_main_window)->Unit(benchmark::kMillisecond);

void BM_splash_gradient_paint(benchmark::State& state) {
    monopx::GradientView view;
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show_gradient();
    QImage screen(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * view.width() * view.height());
}
BENCHMARK(BM_splash_gradient_paint)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return monopx::bench::run_qt_benchmarks(argc, argv);
}
