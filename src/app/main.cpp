#include <csignal>

#include "app/startup.h"

int main(int argc, char** argv) {
    // A file-size limit makes a save fail with a message instead of killing the editor with
    // the unsaved picture.
    std::signal(SIGXFSZ, SIG_IGN);
    return monopx::run_program(argc, argv);
}
