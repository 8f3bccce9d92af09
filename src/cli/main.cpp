// monopx-cli: converts and shows HP 48 pictures without opening a window.
#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A file-size limit makes a write fail instead of killing the program; the failure is
    // reported like any other.
    std::signal(SIGXFSZ, SIG_IGN);
    // The image reader finds its format plug-ins through the application object.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    QCoreApplication app(argc, argv);
    return monopx::run_cli(arguments, std::cout, std::cerr);
}
