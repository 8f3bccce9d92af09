// monopx-cli: converts and shows HP 48 pictures without opening a window.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A file-size limit makes a write fail instead of killing the program; the failure is
    // reported like any other.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return monopx::run_cli(arguments, std::cout, std::cerr);
}
