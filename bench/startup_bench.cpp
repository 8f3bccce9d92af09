// Start-up to the first shown main window, as the program does it: the splash shown (without
// waiting for the window system), the main window and the print preview built, the main window
// shown until it is exposed, and the splash gone. Goal: under 60 ms (Release median; the
// window system here is the offscreen one, so the figure leaves out the X server's share).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "app/form1.h"
#include "app/splash/intro.h"
#include "app/splash/splash_retirer.h"

namespace {

void BM_startup_to_first_shown_main_window(benchmark::State& state) {
    QTemporaryDir folder;
    QFile settings(folder.filePath("MONOPX.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
    settings.close();
    const auto paths = monopx::program_paths_in(folder.path().toStdString());
    for (auto _ : state) {
        auto intro = std::make_unique<monopx::TIntro>();
        const QPointer<monopx::TIntro> splash = intro.get();
        intro->show_in_front();
        auto form = std::make_unique<monopx::TForm1>(paths);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        form->create_print_preview();
        form->show();
        monopx::destroy_when_shown(std::move(intro), *form);
        while (!form->windowHandle()->isExposed() || !splash.isNull()) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.PauseTiming();
        form.reset();
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_startup_to_first_shown_main_window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
