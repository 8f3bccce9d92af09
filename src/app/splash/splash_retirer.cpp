#include "app/splash/splash_retirer.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "app/splash/intro.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace monopx {

namespace {

// Waits for the first expose of `window`; it runs its task when it is deleted, after the
// expose's paint, or after kSplashLingerMs in any case.
class FirstShowWatcher : public QObject {
  public:
    FirstShowWatcher(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(kSplashLingerMs, this, [this] { deleteLater(); });
    }
    ~FirstShowWatcher() override { then_(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

// malloc keeps the pages of what was freed resident: what the start-up and the splash freed
// (its pictures, its threads' work) would stay for the whole run. Once the splash is gone the
// free pages are given back, some 0.2 MB: those of the main heap and those inside the heaps
// of the threads (the free space at the end of a thread's heap malloc_trim leaves). The walk
// over the free lists takes about 0.1 ms, after the window's first paint.
void give_back_freed_heap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void when_first_shown(QWidget& window, std::function<void()> then) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->isExposed()) {
        then();
        return;
    }
    new FirstShowWatcher(handle, std::move(then));
}

void destroy_when_shown(std::unique_ptr<TIntro> splash, QWidget& window) {
    if (splash == nullptr) {
        return;
    }
    std::shared_ptr<TIntro> held(std::move(splash));
    when_first_shown(window, [held]() mutable {
        held.reset();
        give_back_freed_heap();
    });
}

}  // namespace monopx
