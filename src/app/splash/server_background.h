#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <thread>

namespace monopx {

struct GradientPlan;

// On an X server, the splash's whole picture becomes the background of its native window: the
// gradient's runs fill a pixmap of the server's, the panel's pixels go on top, and from then on
// the server paints the window by itself whenever it is exposed. The program neither waits for
// the expose nor keeps a picture of the screen's size.
//
// Filling a screen keeps the X server busy for some milliseconds. The picture is therefore
// sent on a connection of its own, from a thread of its own, and begun before the splash's
// text is laid out: the server fills while the program loads the text's font, and a question
// the program asks on Qt's connection later does not wait behind the filling.
class ServerBackground {
  public:
    ServerBackground();
    ~ServerBackground();
    ServerBackground(const ServerBackground&) = delete;
    ServerBackground& operator=(const ServerBackground&) = delete;

    // Makes `window`'s native window at its present size and starts filling a picture of the
    // server's with `plan`'s gradient. False where the window system is not X11.
    bool begin(QWidget& window, const GradientPlan& plan);

    // Puts the panel that `panel` gives on the picture begun last and makes it the window's
    // background. `panel` is called once, on the painting thread, and may wait there for the
    // panel to be drawn, so that the GUI thread goes on at once; it must stay callable while
    // this object lives. False, with nothing changed, where nothing was begun, the server
    // could not be reached or the window's visual is not 24-bit true colour in 32-bit pixels
    // with 8 bits per channel; the caller then paints with Qt. Should the server refuse the
    // picture at the very end, `failed` is called on the GUI thread while the window lives.
    bool finish(std::function<QImage()> panel, QPoint panel_at, std::function<void()> failed);

  private:
    struct Connection;
    struct Handover;

    void end_job();

    std::unique_ptr<Connection> connection_;  // opened and used by the painting thread only
    std::shared_ptr<Handover> handover_;      // between this thread and the painting one
    std::thread painter_;
    QPointer<QWidget> window_;  // the window of the picture begun last
};

}  // namespace monopx
