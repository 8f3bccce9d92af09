#include "app/splash/splash_retirer.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "app/splash/intro.h"

namespace monopx {

namespace {

// Keeps the splash until `window` is on the screen (its first expose), so that the screen
// never shows neither; after kSplashLingerMs it goes in any case.
class SplashRetirer : public QObject {
  public:
    SplashRetirer(std::unique_ptr<TIntro> splash, QWindow* window)
        : QObject(window), splash_(std::move(splash)) {
        window->installEventFilter(this);
        QTimer::singleShot(kSplashLingerMs, this, [this] { deleteLater(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    std::unique_ptr<TIntro> splash_;
};

}  // namespace

void destroy_when_shown(std::unique_ptr<TIntro> splash, QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (splash == nullptr || handle == nullptr || handle->isExposed()) {
        return;  // the splash goes now
    }
    new SplashRetirer(std::move(splash), handle);
}

}  // namespace monopx
