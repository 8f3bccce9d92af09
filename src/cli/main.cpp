// monopx-cli: converts and shows HP 48 pictures without opening a window.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // The image reader finds its format plug-ins through the application object.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    QCoreApplication app(argc, argv);
    return monopx::run_cli(arguments, std::cout, std::cerr);
}
