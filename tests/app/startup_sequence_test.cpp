/*
 * Checks that run_startup calls its steps in a fixed order and still takes the splash down when a
 * step throws. Recorder hands out closures that append their names to one shared log, and both
 * tests compare that log with the expected sequence.
 */
#include "app/startup_sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace monopx {
namespace {

struct Recorder {
    std::vector<std::string> log;
    std::function<void()> step(std::string name) {
        // The closure holds a pointer to this Recorder, so the Recorder must outlive the steps and
        // stay at its address.
        return [this, name] { log.push_back(name); };
    }
    StartupSteps steps() {
        return {step("splash"),     step("title"),         step("Sprachauswahl"),
                step("INFO"),       step("Form1"),         step("Form_Druckvorschau"),
                step("show Form1"), step("destroy splash")};
    }
};

TEST(Startup, WindowsAreCreatedInOrderWhileTheSplashShows) {
    Recorder r;
    run_startup(r.steps());
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"splash", "title", "Sprachauswahl", "INFO", "Form1",
                                        "Form_Druckvorschau", "show Form1", "destroy splash"}));
}

TEST(Startup, TheSplashGoesAwayWhenACreationFails) {
    Recorder r;
    StartupSteps steps = r.steps();
    // The replacement throws without logging, so "Form1" and the steps behind it must be missing
    // while "destroy splash" still follows.
    steps.create_main_window = [] { throw std::runtime_error("no window"); };
    EXPECT_THROW(run_startup(steps), std::runtime_error);
    EXPECT_EQ(r.log, (std::vector<std::string>{"splash", "title", "Sprachauswahl", "INFO",
                                               "destroy splash"}));
}

}  // namespace
}  // namespace monopx
