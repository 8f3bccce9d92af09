#include "app/startup.h"

#include <QApplication>
#include <memory>

#include "app/form1.h"
#include "app/program_paths.h"
#include "app/resources.h"

namespace monopx {

int run_program(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MONOPX"));
    init_resources();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const ProgramPaths paths =
        find_program_paths(QApplication::applicationDirPath().toStdString());

    auto main_window = std::make_unique<TForm1>(paths, arguments);
    main_window->show();
    return QApplication::exec();
}

}  // namespace monopx
