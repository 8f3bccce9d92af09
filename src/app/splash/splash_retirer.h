#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace monopx {

class TIntro;

// How long the splash may wait at most for the main window to reach the screen.
inline constexpr int kSplashLingerMs = 1000;

// Runs `then` once `window` is on the screen and painted (after its first expose has been
// handled); at once when the window is exposed already or has no native window yet, and after
// kSplashLingerMs in any case. Needs the event loop to run.
void when_first_shown(QWidget& window, std::function<void()> then);

// Destroys the splash once `window` is on the screen, so that the screen never shows neither
// of them (when_first_shown).
void destroy_when_shown(std::unique_ptr<TIntro> splash, QWidget& window);

}  // namespace monopx
