#pragma once

namespace monopx {

enum class MouseButton { Left, Right, Middle };

// The buttons held and the modifier keys at a mouse event, free of any toolkit type, so that
// everything below the canvas widget can be driven by tests without a window.
struct ShiftState {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    // Exactly the right button held: no other button, no Shift, Ctrl or Alt.
    constexpr bool only_right() const {
        return right && !left && !middle && !shift && !ctrl && !alt;
    }
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

}  // namespace monopx
