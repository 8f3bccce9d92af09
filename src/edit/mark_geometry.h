#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/shift_state.h"

namespace monopx {

// The marking's geometry as pure functions. Every coordinate is a view pixel of the enlarged
// canvas (393 x 192); nothing here snaps to the 3 x 3 picture grid.

// The shape the mouse cursor takes over the marking layer.
enum class MarkCursor {
    Default,   // the arrow: the mouse is on nothing of the marking
    SizeAll,   // four-way arrow: inside the marking, a drag moves it
    SizeNS,    // vertical sizing arrow: handles 2 and 7
    SizeWE,    // horizontal sizing arrow: handles 4 and 5
    SizeNWSE,  // diagonal north-west/south-east arrow: handles 1 and 8
    SizeNESW,  // diagonal north-east/south-west arrow: handles 3 and 6
};

// hit_zone values: 0 the inside (move), 1..8 a handle, 99 nothing.
inline constexpr std::uint8_t kHitMove = 0;
inline constexpr std::uint8_t kHitNothing = 99;

// key_shift bits: the modifier keys, then the mouse buttons above them.
inline constexpr std::uint8_t kShiftBit = 1;
inline constexpr std::uint8_t kAltBit = 2;
inline constexpr std::uint8_t kCtrlBit = 4;
inline constexpr std::uint8_t kLeftBit = 8;
inline constexpr std::uint8_t kRightBit = 16;
inline constexpr std::uint8_t kMiddleBit = 32;

std::uint8_t shift_bits(const ShiftState& shift);

// The eight handle squares around an outline, numbered 1..8 (array index n - 1): top left, top
// middle, top right, left middle, right middle, bottom left, bottom middle, bottom right.
// They lie outside the outline and touch it; every square is `size` x `size`. mid_x is the
// left edge of the top and bottom middle squares, mid_y the top edge of the left and right
// middle squares.
struct HandleSquares {
    std::int16_t mid_x = 0;
    std::int16_t mid_y = 0;
    std::array<Rect, 8> squares{};
};
HandleSquares handle_squares(Rect outline, int size);

// The cursor shown over handle n (1..8).
MarkCursor handle_cursor(int handle);

// Whether p lies in r shrunk by `inset` on every side, both ends included:
// r.left + inset <= x <= r.right - inset, likewise for y.
bool hits(Rect r, int inset, Point p);

struct HitResult {
    std::uint8_t zone = kHitNothing;
    MarkCursor cursor = MarkCursor::Default;
};
// The inside of the marking (inset 1) first, then the handles 1..8 (inset 0), else nothing.
HitResult hit_test(Rect markrect, const std::array<Rect, 8>& handles, Point p);

// What a drag does to the marking.
struct DragInput {
    std::uint8_t zone = kHitNothing;  // the hit zone at the press
    Point mouse;                      // the mouse now
    Point grab;                       // mouse minus the marking's top left at the press
    std::uint8_t key_shift = 0;       // the modifier keys last pressed in the key field
    int handle_size = 6;
};
// A move keeps `kept_size`'s width and height (the rectangle outlined before this step);
// Shift alone moves horizontally only, Ctrl alone vertically only, any other modifier keeps
// the marking where it is. A handle drag moves its edges but never brings an edge closer
// than handle_size to the opposite one, which stays put. Nothing keeps the result on the
// canvas. Coordinates wrap to 16 bits as the marking's fields do.
Rect dragged_rect(Rect markrect, Rect kept_size, const DragInput& input);

// The marking a rubber band from `a` to `b` gives: its corners put in order and, when it is
// less than 6 wide or high, 6 x 6 from its top-left corner.
Rect band_marking(Point a, Point b);
inline constexpr int kMinimumBand = 6;

// The marking after a keyboard step by (dx, dy), keeping `kept_size`'s width and height.
Rect nudged_rect(Rect markrect, Rect kept_size, int dx, int dy);

// Origin and size of a marking in picture pixels, as the status panels show them.
Point marking_origin(Rect markrect);
Point marking_size(Rect markrect);

// The same for a rubber band being drawn from `band_start` to the pointer `at` (view pixels
// in, picture pixels out). A band starting in column 0 or row 0 shows no size, as the
// status panel always has.
Point band_origin(Point band_start);
std::optional<Point> band_size(Point band_start, Point at);

}  // namespace monopx
