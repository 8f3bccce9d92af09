#include "app/startup.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/program_paths.h"
#include "app/resource_pictures.h"
#include "app/resources.h"
#include "app/splash/intro.h"
#include "app/splash/splash_retirer.h"
#include "app/startup_sequence.h"
#include "app/startup_session_bus.h"
#include "app/user_dialogs.h"
#include "edit/qt/qt_clipboard.h"
#include "session/editor_session.h"

namespace monopx {

int run_program(int argc, char** argv) {
    if (const auto status = answer_help_or_version(argc, argv))
        return *status;
    std::optional<NoSessionBusStart> no_bus_start(std::in_place);
    // The window follows the screen's device pixel ratio rounded to a whole number, so that
    // every picture pixel is a square of whole screen pixels (at 1.5 the blocks would be 4 and
    // 5 pixels wide in turn). QT_SCALE_FACTOR_ROUNDING_POLICY still overrides this.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // The accessibility bridge is made here, at its first question, while a missing session
    // bus is not started; Qt keeps the answer for the rest of the run.
    QAccessible::isActive();
    no_bus_start.reset();
    init_resources();
    // The program's style before the first window: set later, it would polish and paint
    // every control made so far a second time.
    install_yellow_hints();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const ProgramPaths paths = find_program_paths(QApplication::applicationDirPath().toStdString());

    // What the main window shows and asks through; made before it and gone after it.
    QtClipboard clipboard;
    EditorSession session(clipboard);
    const std::unique_ptr<UserDialogs> dialogs = make_qt_user_dialogs();
    std::unique_ptr<TIntro> intro;
    std::unique_ptr<TForm1> main_window;
    StartupSteps steps;
    steps.show_splash = [&] {
        // Decoded on a second thread while the splash loads its font and shows.
        prefetch_resource_images(TForm1::pictures_at_start());
        intro = std::make_unique<TIntro>();
        intro->show_in_front();
    };
    steps.set_title = [] { QApplication::setApplicationName(QStringLiteral("MONOPX")); };
    // The main window creates the language dialog (on a first run, while it reads the
    // settings) and the INFO dialog as parts of itself.
    steps.create_main_window = [&] {
        main_window = std::make_unique<TForm1>(session, *dialogs, paths, arguments);
        // Should the window system have been slow to show the splash, it paints now; nothing
        // here waits for it. A splash the X server paints needs nothing of the program, and
        // the server may still be filling it in: any question to the server now would wait.
        if (!intro->painted_by_server()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    // The print preview is made once here and owned by the main window.
    steps.create_print_preview = [&] { main_window->create_print_preview(); };
    steps.show_main_window = [&] { main_window->show(); };
    steps.destroy_splash = [&] {
        if (main_window == nullptr) {
            intro.reset();
        } else {
            destroy_when_shown(std::move(intro), *main_window);
        }
    };
    // Qt's painting spreads large fills over a pool of threads: the main window's first paint
    // (the gallery's scroll bar) would start one thread per core. One does until the window
    // is on the screen.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int pool_threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    try {
        run_startup(steps);
    } catch (const StartupAborted&) {
        return 1;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("MONOPX"),
                              QString::fromLocal8Bit(error.what()));
        return 1;
    }
    when_first_shown(*main_window, [pool, pool_threads] { pool->setMaxThreadCount(pool_threads); });
    return QApplication::exec();
}

}  // namespace monopx
