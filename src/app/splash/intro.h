#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

class QEventLoop;
class QFrame;
class QLabel;

namespace monopx {

class GradientView;
class PanelLinesPainter;
class ServerBackground;

// The start-up splash: a frameless window over the whole screen with the angular gradient and,
// in the middle, a sunken panel saying that the program is loading. It reacts to nothing.
//
// Use: construct it, call show_in_front() before the long work starts, let events through now
// and then so that it can paint, and delete it once the program's main window is on the
// screen (also when creating one of the windows failed). Showing it turns the mouse cursor
// into the hourglass for the whole application; the first window shown after it turns the
// cursor back.
class TIntro : public QWidget {
    Q_OBJECT

  public:
    explicit TIntro(QWidget* parent = nullptr);
    ~TIntro() override;

    // Shows the splash full screen in front of everything and returns once it is painted and
    // handed to the window system (or after kPaintWaitMs, when the window system is slow to
    // show it: it then paints when events are next processed). It does not wait for the
    // window system to put the picture on the screen.
    void show_in_front();
    static constexpr int kPaintWaitMs = 500;

    // Whether the window system paints the splash by itself (an X server with its picture as
    // the window's background): then the splash needs no events to be painted.
    bool painted_by_server() const { return painted_by_server_; }

    // The panel with its lines as the server is given it (waits for the lines).
    const QImage& panel_picture();

    // The activation: the hourglass, the gradient shown in Image1 for its current size
    // (painted once for each size), and Panel1 centred on the screen.
    void FormActivate();

    GradientView* Image1 = nullptr;  // the gradient, over the whole client area
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    bool event(QEvent* event) override;
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Waits for the panel's lines and gives the labels their fonts, for Qt to paint them; once.
    void take_lines();
    // Makes the gradient with the panel on it the native window's background on an X server;
    // false where that cannot be done.
    bool hand_picture_to_server();
    // The server refused the picture: Qt paints the window after all.
    void paint_with_qt();

    bool painted_ = false;
    bool painted_by_server_ = false;
    QSize server_picture_size_;  // of the picture begun and not yet handed over
    // Before server_background_: its painting thread may still wait for the lines while it is
    // destroyed.
    std::unique_ptr<PanelLinesPainter> lines_;
    bool lines_taken_ = false;
    std::unique_ptr<ServerBackground> server_background_;
    QEventLoop* paint_wait_ = nullptr;  // while show_in_front waits for the first paint
};

}  // namespace monopx
