#include "app/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/mouse_input.h"

namespace monopx {

CanvasWidget::CanvasWidget(const MonoBitmap* view, QWidget* parent)
    : QWidget(parent), view_(view), screen_(view->width(), view->height()) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::view_changed() {
    if (covered()) {
        return;
    }
    const QRect changed = screen_.sync(*view_);
    if (!changed.isEmpty()) {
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
    const QRect changed = screen_.sync(*view_);
    QPainter painter(this);
    const QRegion missed = screen_.paint_exposed(painter, event->region(), changed);
    if (!missed.isEmpty()) {
        update(missed);
    }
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
