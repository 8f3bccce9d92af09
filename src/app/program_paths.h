#pragma once

#include <filesystem>

namespace monopx {

// Where the program keeps its settings file and its gallery.
struct ProgramPaths {
    std::filesystem::path program_dir;   // ends in a directory separator
    std::filesystem::path gallery_path;  // program_dir / "HP_GAL.BMP"
};

// The folder of the executable when it can be written and is not an installed copy (one whose
// menu entry the install step put beside it, in ../share/applications); otherwise the user's
// data folder for the program (XDG data home, e.g. ~/.local/share/monopx/), created when
// missing. `executable_dir` is the folder of the program file.
ProgramPaths find_program_paths(const std::filesystem::path& executable_dir);

// Paths rooted at a folder of the caller's choice (tests, portable copies).
ProgramPaths program_paths_in(const std::filesystem::path& folder);

}  // namespace monopx
