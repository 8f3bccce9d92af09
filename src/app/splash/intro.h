#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace monopx {

// The start-up splash: a frameless window over the whole screen with the angular gradient and,
// in the middle, a sunken panel saying that the program is loading. It reacts to nothing.
//
// Use: construct it, call show_and_paint() before the long work starts, and delete it once the
// program's windows exist (also when creating one of them failed). Showing it turns the mouse
// cursor into the hourglass for the whole application; the first window shown after it turns
// the cursor back.
class TIntro : public QWidget {
    Q_OBJECT

  public:
    explicit TIntro(QWidget* parent = nullptr);
    ~TIntro() override;

    // Shows the splash full screen in front of everything and paints it at once, before
    // returning, so that it is on the screen while the caller works without an event loop.
    void show_and_paint();

    // The activation: the hourglass, the gradient painted into Image1 for its current size,
    // and Panel1 centred on the screen.
    void FormActivate();

    QLabel* Image1 = nullptr;  // the gradient, stretched over the client area
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace monopx
