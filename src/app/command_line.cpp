#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace monopx {

namespace {

constexpr const char* kHelp =
    "Usage: monopx [FILE]\n"
    "       monopx --help | --version\n"
    "\n"
    "Draws one 131 x 64 black-and-white picture for the graphic screen of the HP 48\n"
    "calculator. FILE is opened at start: an HP 48 graphic (.hpg), a GROB (.gro) or an image\n"
    "(BMP, PNG, GIF, JPEG, PBM, ...).\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "  -v, --version  show the version and end\n"
    "\n"
    "The settings (MONOPX.ini) and the gallery (HP_GAL.BMP) lie beside the program for a\n"
    "portable copy, in ~/.local/share/monopx/ for an installed copy.\n"
    "monopx-cli converts and shows pictures without a window; see monopx(1), monopx-cli(1).\n";

// Written with C's stdio: the editor uses no C++ stream, and one included here would set up
// all of them (and the classic locale) at every start, some 0.25 MB of pages.
bool printed(const char* text) {
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
}

}  // namespace

std::optional<int> answer_help_or_version(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return printed(kHelp) ? 0 : 1;
        }
        if (argument == "--version" || argument == "-v") {
            return printed("monopx " MONOPX_VERSION "\n") ? 0 : 1;
        }
    }
    return std::nullopt;
}

}  // namespace monopx
