#include "app/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/mouse_input.h"
#include "platform/qt/qt_image.h"

namespace monopx {

CanvasWidget::CanvasWidget(const MonoBitmap* view, QWidget* parent) : QWidget(parent), view_(view) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, to_qimage(*view_));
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
