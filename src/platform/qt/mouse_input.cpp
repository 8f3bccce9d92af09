/*
 * Stateless translation of Qt mouse events into the editor's own button, shift-state and point
 * values.
 */
#include "platform/qt/mouse_input.h"

namespace monopx {

std::optional<MouseButton> mouse_button(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            // Extra buttons and Qt::NoButton, which move events report, end here.
            return std::nullopt;
    }
}

ShiftState shift_state(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    ShiftState s;
    s.left = buttons.testFlag(Qt::LeftButton);
    s.right = buttons.testFlag(Qt::RightButton);
    s.middle = buttons.testFlag(Qt::MiddleButton);
    s.shift = modifiers.testFlag(Qt::ShiftModifier);
    s.ctrl = modifiers.testFlag(Qt::ControlModifier);
    s.alt = modifiers.testFlag(Qt::AltModifier);
    return s;
}

ShiftState shift_state_at_click(const QMouseEvent& event) {
    // Releasing left while right is held leaves only right in buttons(); OR-ing in button() yields
    // both.
    return shift_state(event.buttons() | event.button(), event.modifiers());
}

Point view_point(const QMouseEvent& event) {
    // Positions are fractional, and toPoint rounds to nearest: 10.6 becomes 11.
    const QPoint p = event.position().toPoint();
    return Point{p.x(), p.y()};
}

}  // namespace monopx
