#include "app/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "edit/qt/direct_paint.h"
#include "platform/qt/mouse_input.h"

namespace monopx {

CanvasWidget::CanvasWidget(const MonoBitmap* view, QWidget* parent) : QWidget(parent), view_(view) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ScreenImage& CanvasWidget::screen() {
    if (!screen_) {
        screen_.emplace(view_->width(), view_->height());
    }
    return *screen_;
}

void CanvasWidget::view_changed() {
    if (covered()) {
        return;
    }
    const QRegion changed = screen().sync(*view_);
    if (!changed.isEmpty() && (!at_once_ || !paint_directly(*this, screen(), changed))) {
        update(changed);
    }
}

bool CanvasWidget::covered() const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return false;
    }
    // A parent's children are stacked in their order: the later ones lie above.
    bool above = false;
    for (const QObject* child : parent->children()) {
        if (child == this) {
            above = true;
            continue;
        }
        if (!above || !child->isWidgetType()) {
            continue;
        }
        const auto* sibling = static_cast<const QWidget*>(child);
        if (!sibling->isHidden() && sibling->testAttribute(Qt::WA_OpaquePaintEvent) &&
            sibling->geometry().contains(geometry())) {
            return true;
        }
    }
    return false;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    // Changes nobody announced (a grab, a paint of another cause) are shown all the same.
    const QRegion changed = screen().sync(*view_);
    paint_screen(event->region());
    const QRegion missed = ScreenImage::still_to_paint(changed, event->region());
    if (!missed.isEmpty()) {
        update(missed);
    }
}

void CanvasWidget::paint_screen(const QRegion& exposed) {
    // Qt paints this widget into the window's backing store image: the pixels are copied there
    // straight, without a painter's set-up. Anything else (a grab into a pixmap, a painter
    // shared with other widgets, another pixel format) goes through QPainter.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (device != nullptr && sharedPainter() == nullptr && device->devType() == QInternal::Image &&
        screen().copy_exposed(*static_cast<QImage*>(device), -offset, exposed)) {
        return;
    }
    QPainter painter(this);
    screen().paint_exposed(painter, exposed);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (auto button = mouse_button(event->button())) {
        emit pressed(*button, shift_state(event->buttons(), event->modifiers()),
                     view_point(*event));
    }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(shift_state(event->buttons(), event->modifiers()), view_point(*event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    auto button = mouse_button(event->button());
    if (!button) {
        return;
    }
    // The shift state of a release still names the released button, as a press's does.
    ShiftState shift = shift_state_at_click(*event);
    // As on the platform the program was designed for, the click comes before the release.
    if (*button == MouseButton::Left && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    emit released(*button, shift, view_point(*event));
}

}  // namespace monopx
