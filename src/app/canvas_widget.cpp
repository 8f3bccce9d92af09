#include "app/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

std::optional<MouseButton> button_of(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

Point view_point(const QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    return Point{p.x(), p.y()};
}

}  // namespace

CanvasWidget::CanvasWidget(const MonoBitmap* view, QWidget* parent)
    : QWidget(parent), view_(view) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ShiftState CanvasWidget::shift_state(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    ShiftState s;
    s.left = buttons.testFlag(Qt::LeftButton);
    s.right = buttons.testFlag(Qt::RightButton);
    s.middle = buttons.testFlag(Qt::MiddleButton);
    s.shift = modifiers.testFlag(Qt::ShiftModifier);
    s.ctrl = modifiers.testFlag(Qt::ControlModifier);
    s.alt = modifiers.testFlag(Qt::AltModifier);
    return s;
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, to_qimage(*view_));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (auto button = button_of(event->button())) {
        emit pressed(*button, shift_state(event->buttons(), event->modifiers()), view_point(event));
    }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(shift_state(event->buttons(), event->modifiers()), view_point(event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    auto button = button_of(event->button());
    if (!button) {
        return;
    }
    // The shift state of a release still names the released button, as a press's does.
    ShiftState shift = shift_state(event->buttons() | event->button(), event->modifiers());
    // As on the platform the program was designed for, the click comes before the release.
    if (*button == MouseButton::Left && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    emit released(*button, shift, view_point(event));
}

}  // namespace monopx
