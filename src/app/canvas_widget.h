#pragma once

#include <QWidget>

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"
#include "platform/shift_state.h"

namespace monopx {

// The enlarged canvas: shows a 393 x 192 view bitmap one to one and turns Qt's mouse events
// into (button, shift state, view point). While a button is held Qt keeps the mouse grabbed,
// so positions may lie outside the widget (negative or beyond 392 / 191).
class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(const MonoBitmap* view, QWidget* parent);

  signals:
    void pressed(monopx::MouseButton button, monopx::ShiftState shift, monopx::Point at);
    void moved(monopx::ShiftState shift, monopx::Point at);
    void released(monopx::MouseButton button, monopx::ShiftState shift, monopx::Point at);
    // A left press followed by a release over the canvas; sent just before `released`.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const MonoBitmap* view_;
};

}  // namespace monopx
