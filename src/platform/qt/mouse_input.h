#pragma once

#include <QMouseEvent>
#include <optional>

#include "platform/geometry.h"
#include "platform/shift_state.h"

namespace monopx {

// The one place where a Qt mouse event becomes what the editor works with: the button, the
// buttons and modifier keys held, and the position in the widget's own pixels (for the canvas
// and the marking layer these are view pixels; they may lie outside while a button is held).

// The button that changed at a press or release; none for buttons the editor ignores.
std::optional<MouseButton> mouse_button(Qt::MouseButton button);

ShiftState shift_state(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The shift state of a press or release, which names the button that changed among those held
// (Qt no longer counts a released button as held).
ShiftState shift_state_at_click(const QMouseEvent& event);

Point view_point(const QMouseEvent& event);

}  // namespace monopx
