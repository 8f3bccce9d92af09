/*
 * Runs the start-up steps in a fixed order; show_splash stands outside the try, so destroy_splash
 * follows success or failure of the later steps, but not a throwing show_splash.
 */
#include "app/startup_sequence.h"

namespace monopx {

namespace {

void run(const std::function<void()>& step) {
    if (step) {
        step();
    }
}

}  // namespace

void run_startup(const StartupSteps& steps) {
    run(steps.show_splash);
    try {
        run(steps.set_title);
        run(steps.create_language_dialog);
        run(steps.create_info_dialog);
        run(steps.create_main_window);
        run(steps.create_print_preview);
        run(steps.show_main_window);
    } catch (...) {
        run(steps.destroy_splash);
        throw;
    }
    run(steps.destroy_splash);
}

}  // namespace monopx
