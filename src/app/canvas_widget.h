#pragma once

#include <QWidget>
#include <optional>

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"
#include "platform/qt/screen_image.h"
#include "platform/shift_state.h"

namespace monopx {

// The enlarged canvas: shows a 393 x 192 view bitmap one to one and turns Qt's mouse events
// into (button, shift state, view point). While a button is held Qt keeps the mouse grabbed,
// so positions may lie outside the widget (negative or beyond 392 / 191).
//
// The widget keeps its own screen copy of the view and repaints only what differs from it:
// view_changed() after a change of the view's pixels compares the view's damage with that copy
// and asks for a repaint of just the changed area, and a paint draws only the exposed
// area. While an opaque sibling stacked above covers the whole canvas (the marking layer),
// nothing of it shows and view_changed() compares nothing; the copy catches up at the next
// paint, if one comes. The copy is made at the first compare, so a canvas that stays covered
// (as under the marking layer) never holds one.
class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    // The view must outlive the widget; its size is fixed for the widget's life.
    CanvasWidget(const MonoBitmap* view, QWidget* parent);

    // The view's pixels may have changed: repaints the area that did.
    void view_changed();
    // While set, view_changed() paints and flushes the changed area to the screen at once
    // where the canvas lies open (see paint_directly), instead of at the next paint.
    void set_show_at_once(bool at_once) { at_once_ = at_once; }
    // Whether a visible sibling above it that paints every pixel of its own
    // (Qt::WA_OpaquePaintEvent) covers the whole widget.
    bool covered() const;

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
    // Paints the exposed part of the screen copy.
    void paint_screen(const QRegion& exposed);
    ScreenImage& screen();

    const MonoBitmap* view_;
    std::optional<ScreenImage> screen_;
    bool at_once_ = false;
};

}  // namespace monopx
