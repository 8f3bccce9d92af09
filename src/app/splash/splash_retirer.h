#pragma once

#include <QWidget>
#include <memory>

namespace monopx {

class TIntro;

// How long the splash may wait at most for the main window to reach the screen.
inline constexpr int kSplashLingerMs = 1000;

// Destroys the splash once `window` is on the screen (its first expose), so that the screen
// never shows neither of them; at once when the window is exposed already or has no native
// window yet, and after kSplashLingerMs in any case. Needs the event loop to run.
void destroy_when_shown(std::unique_ptr<TIntro> splash, QWidget& window);

}  // namespace monopx
