#pragma once

#include <QImage>
#include <QWidget>

#include "edit/mark_geometry.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"
#include "platform/qt/screen_image.h"
#include "platform/shift_state.h"

namespace monopx {

// The marking layer: a widget exactly over the canvas that shows the view bitmap with the
// marking's overlay inverted on it (outline, handles, rubber band). It takes the mouse only
// while enabled; disabled, it lets every mouse event through to the canvas below.
//
// Two kinds of repaint: overlay_changed() just shows the overlay as the marking engine left it;
// picture_changed() says the picture below was painted afresh, which on a real screen wipes
// whatever was inverted: at the next paint (or, when no pixel needs painting, at the next turn
// of the event loop) the layer sends `repainted` first, so that the receiver can clear the
// overlay and draw the marking once again. Both repaint only the area whose shown pixels
// changed; the layer keeps its own screen copy to tell. Mouse positions are view pixels and
// may lie outside the widget while a button is held.
class MarkingLayer : public QWidget {
    Q_OBJECT
  public:
    // Both bitmaps must outlive the layer and have the canvas's size.
    MarkingLayer(const MonoBitmap* view, const MonoBitmap* overlay, QWidget* parent);

    void picture_changed();
    void overlay_changed();
    // While set, changes are painted and flushed to the screen at once where the layer lies
    // open (see paint_directly), `repainted` included, instead of at the next paint: for a
    // handler that would show its change right away in any case (a mouse move).
    void set_show_at_once(bool at_once) { at_once_ = at_once; }
    void set_mark_cursor(MarkCursor cursor);
    // Whether the layer shows its hint (tooltip); the hint's text stays set either way.
    void set_show_hint(bool show) { show_hint_ = show; }
    bool show_hint() const { return show_hint_; }
    // The view with the overlay inverted on it, as the layer paints it now.
    QImage screen() const;

    static Qt::CursorShape cursor_shape(MarkCursor cursor);

  signals:
    void repainted();
    void pressed(monopx::MouseButton button, monopx::ShiftState shift, monopx::Point at);
    void moved(monopx::ShiftState shift, monopx::Point at);
    void released(monopx::MouseButton button, monopx::ShiftState shift, monopx::Point at);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Paints the exposed part of the screen copy.
    void paint_screen(const QRegion& exposed);
    // Brings the screen copy in step with view and overlay and asks for a repaint of what
    // changed; false when nothing did.
    bool show_changes();
    void send_pending_repainted();

    const MonoBitmap* view_;
    const MonoBitmap* overlay_;
    ScreenImage screen_;
    bool picture_repaint_pending_ = true;
    bool show_hint_ = false;
    bool at_once_ = false;
};

}  // namespace monopx
