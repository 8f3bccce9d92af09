#include "edit/qt/marking_layer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "edit/qt/direct_paint.h"
#include "platform/qt/mouse_input.h"

namespace monopx {

// Both pointers are kept and read at each sync, so the bitmaps must outlive the layer. The
// composed image takes the view's size here.
MarkingLayer::MarkingLayer(const MonoBitmap* view, const MonoBitmap* overlay, QWidget* parent)
    : QWidget(parent), view_(view), overlay_(overlay), screen_(view->width(), view->height()) {
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // follow the handles.
    setMouseTracking(true);
    // The layer covers its exposed area itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void MarkingLayer::picture_changed() {
    picture_repaint_pending_ = true;
    if (at_once_) {
        // What the coming paint would do first, done now.
        send_pending_repainted();
        return;
    }
    if (!show_changes()) {
        // No paint is coming: the marking is drawn afresh all the same, once.
        QMetaObject::invokeMethod(this, &MarkingLayer::send_pending_repainted,
                                  Qt::QueuedConnection);
    }
}

void MarkingLayer::overlay_changed() {
    show_changes();
}

bool MarkingLayer::show_changes() {
    const QRegion changed = screen_.sync(*view_, *overlay_);
    if (changed.isEmpty()) {
        return false;
    }
    if (!at_once_ || !paint_directly(*this, screen_, changed)) {
        update(changed);
    }
    return true;
}

void MarkingLayer::send_pending_repainted() {
    if (picture_repaint_pending_) {
        // Cleared before the signal, so a picture_changed() called by the receiver sets a new
        // request that is not lost.
        picture_repaint_pending_ = false;
        emit repainted();
        // Whatever the receiver drew on the overlay still has to be scheduled for painting.
        show_changes();
    }
}

void MarkingLayer::set_mark_cursor(MarkCursor cursor) {
    if (cursor == MarkCursor::Default) {
        // Without a cursor of its own the layer takes its parent's, which need not be the arrow.
        unsetCursor();
    } else {
        setCursor(cursor_shape(cursor));
    }
}

Qt::CursorShape MarkingLayer::cursor_shape(MarkCursor cursor) {
    switch (cursor) {
        case MarkCursor::SizeAll:
            return Qt::SizeAllCursor;
        case MarkCursor::SizeNS:
            return Qt::SizeVerCursor;
        case MarkCursor::SizeWE:
            return Qt::SizeHorCursor;
        case MarkCursor::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case MarkCursor::SizeNESW:
            return Qt::SizeBDiagCursor;
        case MarkCursor::Default:
            break;
    }
    return Qt::ArrowCursor;
}

// Composes into a separate image. Syncing screen_ here would use up its changed area, and the
// widget would never be told to paint it.
QImage MarkingLayer::screen() const {
    ScreenImage composed(view_->width(), view_->height());
    composed.sync(*view_, *overlay_);
    return composed.image();
}

bool MarkingLayer::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !show_hint_) {
        // The ignored event moves on to the parent widget, while QWidget's own handling, which
        // would show this layer's hint, is skipped.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void MarkingLayer::paintEvent(QPaintEvent* event) {
    if (picture_repaint_pending_) {
        picture_repaint_pending_ = false;
        emit repainted();
    }
    // Also shows changes nobody announced (a grab, a paint of another cause).
    const QRegion changed = screen_.sync(*view_, *overlay_);
    // The receiver of `repainted` may have drawn the marking beyond the exposed area.
    paint_screen(event->region());
    const QRegion missed = ScreenImage::still_to_paint(changed, event->region());
    if (!missed.isEmpty()) {
        update(missed);
    }
}

void MarkingLayer::paint_screen(const QRegion& exposed) {
    // Qt paints this widget into the window's backing store image: the pixels are copied there
    // straight, without a painter's set-up. Anything else (a grab into a pixmap, a painter
    // shared with other widgets, another pixel format) goes through QPainter.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (device != nullptr && sharedPainter() == nullptr && device->devType() == QInternal::Image &&
        screen_.copy_exposed(*static_cast<QImage*>(device), -offset, exposed)) {
        return;
    }
    QPainter painter(this);
    screen_.paint_exposed(painter, exposed);
}

void MarkingLayer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // While disabled, the layer lets mouse events through to what lies beneath it. The
        // constructor sets the same attribute for the initial state.
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        if (!isEnabled()) {
            unsetCursor();
        }
    }
    QWidget::changeEvent(event);
}

void MarkingLayer::mousePressEvent(QMouseEvent* event) {
    // A button that mouse_button does not map gives no signal.
    if (auto button = mouse_button(event->button())) {
        emit pressed(*button, shift_state(event->buttons(), event->modifiers()),
                     view_point(*event));
    }
}

void MarkingLayer::mouseMoveEvent(QMouseEvent* event) {
    emit moved(shift_state(event->buttons(), event->modifiers()), view_point(*event));
}

// Qt's buttons() no longer contains the button just released, so the call used for presses would
// lose it here.
void MarkingLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (auto button = mouse_button(event->button())) {
        // As at a press, the shift state of a release still names the released button.
        emit released(*button, shift_state_at_click(*event), view_point(*event));
    }
}

}  // namespace monopx
