// Start-up cost of the main window: building every control and showing it once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/form1.h"
#include "app/user_dialogs.h"
#include "edit/qt/qt_clipboard.h"
#include "session/editor_session.h"

namespace {

void BM_main_window_create_and_show(benchmark::State& state) {
    QTemporaryDir folder;
    QFile settings(folder.filePath("MONOPX.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
    settings.close();
    const auto paths = monopx::program_paths_in(folder.path().toStdString());
    const std::unique_ptr<monopx::UserDialogs> dialogs = monopx::make_qt_user_dialogs();
    for (auto _ : state) {
        monopx::QtClipboard clipboard;
        monopx::EditorSession session(clipboard);
        monopx::TForm1 form(session, *dialogs, paths);
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
}
BENCHMARK(BM_main_window_create_and_show)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
