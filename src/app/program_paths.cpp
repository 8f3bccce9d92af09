#include "app/program_paths.h"

#include <unistd.h>

#include <QStandardPaths>
#include <system_error>

namespace monopx {

namespace {

bool folder_is_writable(const std::filesystem::path& folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

ProgramPaths program_paths_in(const std::filesystem::path& folder) {
    ProgramPaths paths;
    paths.program_dir = folder / "";
    paths.gallery_path = paths.program_dir / "HP_GAL.BMP";
    return paths;
}

ProgramPaths find_program_paths(const std::filesystem::path& executable_dir) {
    if (folder_is_writable(executable_dir)) {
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
