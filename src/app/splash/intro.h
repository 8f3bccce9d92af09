#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace monopx {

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

    // Shows the splash full screen in front of everything and returns at once: the window
    // system maps it in its own time, and it paints when events are next processed.
    void show_in_front();

    // The activation: the hourglass, the gradient shown in Image1 for its current size
    // (painted once for each size), and Panel1 centred on the screen.
    void FormActivate();

    QLabel* Image1 = nullptr;  // the gradient, over the whole client area
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Paints the gradient into Image1 unless Image1 holds one of its size already.
    void show_gradient();
};

}  // namespace monopx
