#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "app/form1.h"
#include "app/program_paths.h"
#include "app/user_dialogs.h"
#include "edit/qt/qt_clipboard.h"
#include "session/editor_session.h"

namespace monopx::bench {

// A temporary program folder whose settings file already names German, so that a main window
// started there shows no first-run dialog; removed with the object.
class ProgramFolder {
  public:
    ProgramFolder() {
        QFile settings(folder_.filePath("MONOPX.ini"));
        settings.open(QIODevice::WriteOnly);
        settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
        settings.close();
    }
    ProgramPaths paths() const { return program_paths_in(folder_.path().toStdString()); }

  private:
    QTemporaryDir folder_;
};

// The main window as the program builds it: over a session of its own on the system clipboard,
// asking through `dialogs`.
struct MainWindow {
    MainWindow(UserDialogs& dialogs, const ProgramPaths& paths)
        : session(clipboard), form(session, dialogs, paths) {}

    QtClipboard clipboard;
    EditorSession session;
    TForm1 form;
};

// Shows `widget` and handles events until the window system has exposed it.
inline void show_until_exposed(QWidget& widget) {
    widget.show();
    while (!widget.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
}

// Which Qt platform the benchmarks run on.
enum class Platform {
    Offscreen,             // always the offscreen one
    OffscreenUnlessNamed,  // the one QT_QPA_PLATFORM names, else the offscreen one
};

// The main of a benchmark program that needs a QApplication: runs the benchmarks the command
// line names.
inline int run_qt_benchmarks(int argc, char** argv, Platform platform = Platform::Offscreen) {
    if (platform == Platform::Offscreen || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace monopx::bench
