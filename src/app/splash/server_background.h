#pragma once

#include <QImage>
#include <QPoint>
#include <functional>
#include <future>
#include <memory>
#include <thread>

class QWidget;

namespace monopx {

struct GradientPlan;

// On an X server, the splash's whole picture becomes the background of its native window: the
// gradient's runs fill a pixmap of the server's, the panel's pixels go on top, and from then on
// the server paints the window by itself whenever it is exposed. The program neither waits for
// the expose nor keeps a picture of the screen's size.
//
// The picture is sent on a connection of its own, from a thread of its own: filling a screen
// keeps the X server busy for some milliseconds, and on Qt's connection the program would wait
// for it (the socket fills) instead of building its main window meanwhile. The connection is
// opened when the object is made, so that it is ready when the window is.
class ServerBackground {
  public:
    ServerBackground();
    ~ServerBackground();
    ServerBackground(const ServerBackground&) = delete;
    ServerBackground& operator=(const ServerBackground&) = delete;

    // Hands `window`'s picture to the server and returns at once. False, with nothing
    // changed, where the window system is not X11 or the second connection could not be
    // opened. Where the server cannot take the picture after all (the window's visual is not
    // 24-bit true colour in 32-bit pixels with 8 bits per channel, or it refuses it),
    // `failed` is called on the GUI thread while the window lives, and the caller then paints
    // with Qt.
    bool paint(QWidget& window, const GradientPlan& plan, const QImage& panel, QPoint panel_at,
               std::function<void()> failed);

  private:
    struct Connection;
    std::shared_ptr<Connection> connection();

    std::future<std::shared_ptr<Connection>> connecting_;
    std::shared_ptr<Connection> connection_;
    std::thread connector_;
    std::thread painter_;
};

}  // namespace monopx
