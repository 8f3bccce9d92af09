#pragma once

#include <functional>

namespace monopx {

// The program's start, step by step, so that the order can be checked without real windows:
// the splash is shown first, the title set, the windows created in their order, the main
// window shown, and the splash destroyed last, even when one of the creations throws.
struct StartupSteps {
    std::function<void()> show_splash;
    std::function<void()> set_title;
    std::function<void()> create_language_dialog;  // Sprachauswahl
    std::function<void()> create_info_dialog;      // INFO
    std::function<void()> create_main_window;      // Form1
    std::function<void()> create_print_preview;    // Form_Druckvorschau
    std::function<void()> show_main_window;
    // May leave the splash on the screen until the main window is up there.
    std::function<void()> destroy_splash;
};

// Runs the steps in order; empty steps are skipped. An exception from a creation step
// travels on after the splash has been destroyed.
void run_startup(const StartupSteps& steps);

}  // namespace monopx
