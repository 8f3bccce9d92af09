#pragma once

#include <optional>

namespace monopx {

// `monopx --help` and `monopx --version` (also -h and -v) print their text on standard output
// before anything opens a window, so they work without a display. Returns the exit status when
// the command line asks for one of them (0, or 1 when the text could not be written); nothing
// when the arguments are the editor's own (a file to open, Qt's options), which the caller then
// passes on.
std::optional<int> answer_help_or_version(int argc, char** argv);

}  // namespace monopx
