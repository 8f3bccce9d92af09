#pragma once

namespace monopx {

// The whole program: the windows in their order, then the message loop until the main window
// closes. Returns the process's exit status.
int run_program(int argc, char** argv);

}  // namespace monopx
