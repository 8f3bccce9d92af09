#pragma once

#include <thread>

namespace monopx {

// Loads the system's font configuration on a thread of its own while the application object
// connects to the window system, so that the first text of the splash finds it ready. Where
// the program is built without fontconfig this does nothing. The destructor waits for the
// thread; the configuration stays loaded for the font database.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread loader_;
};

}  // namespace monopx
