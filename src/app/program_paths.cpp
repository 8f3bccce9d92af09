#include "app/program_paths.h"

#include <unistd.h>

#include <QStandardPaths>
#include <system_error>

namespace monopx {

namespace {

bool folder_is_writable(const std::filesystem::path& folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The install step puts the program's menu entry at this place relative to the folder of the
// program file (set by the build from the install folders; "../share/applications/monopx.desktop"
// for the usual layout). Finding it there tells an installed copy, which may well lie in a
// folder the user can write (~/.local/bin, a staging folder, any folder for root), from a
// copy in a build tree or in a folder of its own.
#ifndef MONOPX_INSTALLED_ENTRY
#define MONOPX_INSTALLED_ENTRY "../share/applications/monopx.desktop"
#endif

bool is_installed_copy(const std::filesystem::path& executable_dir) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(executable_dir / MONOPX_INSTALLED_ENTRY, ignored);
}

}  // namespace

ProgramPaths program_paths_in(const std::filesystem::path& folder) {
    ProgramPaths paths;
    paths.program_dir = folder / "";
    paths.gallery_path = paths.program_dir / "HP_GAL.BMP";
    return paths;
}

ProgramPaths find_program_paths(const std::filesystem::path& executable_dir) {
    if (folder_is_writable(executable_dir) && !is_installed_copy(executable_dir)) {
        return program_paths_in(executable_dir);
    }
    std::filesystem::path data_home =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    std::filesystem::path folder = data_home / "monopx";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return program_paths_in(folder);
}

}  // namespace monopx
