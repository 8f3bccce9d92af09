#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace monopx {

QPoint centred_top_left(const QRect& over, const QSize& frame_size, const QRect& area) {
    const QPoint centred = over.center() - QPoint(frame_size.width() / 2, frame_size.height() / 2);
    return {std::clamp(centred.x(), area.left(),
                       std::max(area.left(), area.right() + 1 - frame_size.width())),
            std::clamp(centred.y(), area.top(),
                       std::max(area.top(), area.bottom() + 1 - frame_size.height()))};
}

void centre_frame_on_screen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Before the window system has framed the window the frame is the window itself.
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    // move() places the frame's top-left corner.
    window.move(centred_top_left(area, frame, area));
}

}  // namespace monopx
