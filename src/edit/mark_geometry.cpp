/*
 * Computes the marking's rectangles and hit zones from plain values; no function keeps state, so a
 * result depends on its arguments alone. handle_squares places the squares that hit_test later
 * searches, and the zone found there selects the branch in dragged_rect that changes the marking.
 * band_marking and nudged_rect produce markings from a rubber band and from a keyboard step. The
 * last four functions convert view pixels to picture pixels, three to one.
 */
#include "edit/mark_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace monopx {

namespace {

// Keeps the low 16 bits, so 40000 becomes -25536 instead of being clamped.
constexpr std::int16_t wrap16(int v) {
    return static_cast<std::int16_t>(v);
}

}  // namespace

// The bits are distinct, so they add up: Shift with the left button gives 1 + 8 = 9. dragged_rect
// compares key_shift for equality, so a value that also carries a button bit would move neither
// axis.
std::uint8_t shift_bits(const ShiftState& shift) {
    std::uint8_t bits = 0;
    if (shift.shift)
        bits |= kShiftBit;
    if (shift.alt)
        bits |= kAltBit;
    if (shift.ctrl)
        bits |= kCtrlBit;
    if (shift.left)
        bits |= kLeftBit;
    if (shift.right)
        bits |= kRightBit;
    if (shift.middle)
        bits |= kMiddleBit;
    return bits;
}

HandleSquares handle_squares(Rect outline, int size) {
    const int l = outline.left;
    const int t = outline.top;
    const int r = outline.right;
    const int b = outline.bottom;
    const int h = size;
    // C++ division truncates toward zero, as the marking's arithmetic requires.
    HandleSquares s;
    // For an outline from 10 to 50 and size 6 this is 10 + 20 - 3 = 27, so the middle square spans
    // 27 to 33, centred on 30.
    s.mid_x = wrap16(l + (r - l) / 2 - h / 2);
    s.mid_y = wrap16(t + (b - t) / 2 - h / 2);
    const int mx = s.mid_x;
    const int my = s.mid_y;
    s.squares = {
        make_rect(l - h, t - h, l, t),   make_rect(mx, t - h, mx + h, t),
        make_rect(r, t - h, r + h, t),   make_rect(l - h, my, l, my + h),
        make_rect(r, my, r + h, my + h), make_rect(l - h, b, l, b + h),
        make_rect(mx, b, mx + h, b + h), make_rect(r, b, r + h, b + h),
    };
    return s;
}

MarkCursor handle_cursor(int handle) {
    switch (handle) {
        case 1:
        case 8:
            return MarkCursor::SizeNWSE;
        case 3:
        case 6:
            return MarkCursor::SizeNESW;
        case 2:
        case 7:
            return MarkCursor::SizeNS;
        case 4:
        case 5:
            return MarkCursor::SizeWE;
        default:
            return MarkCursor::Default;
    }
}

// An inverted rectangle such as kNoMarking contains no point: with inset 1, x would have to be at
// least 1 and at most -11.
bool hits(Rect r, int inset, Point p) {
    return r.left + inset <= p.x && p.x <= r.right - inset && r.top + inset <= p.y &&
           p.y <= r.bottom - inset;
}

// Inset 1 leaves the outline's own pixels to the handles that touch it. Where squares share points
// the lower number wins: around a 6 x 6 marking at (0, 0) with size 6, point (0, -3) lies in
// squares 1 and 2 and gives 1.
HitResult hit_test(Rect markrect, const std::array<Rect, 8>& handles, Point p) {
    if (hits(markrect, 1, p)) {
        return HitResult{kHitMove, MarkCursor::SizeAll};
    }
    for (int n = 1; n <= 8; ++n) {
        if (hits(handles[static_cast<std::size_t>(n - 1)], 0, p)) {
            return HitResult{static_cast<std::uint8_t>(n), handle_cursor(n)};
        }
    }
    return HitResult{};
}

Rect dragged_rect(Rect m, Rect kept_size, const DragInput& in) {
    const int h = in.handle_size;
    const int x = in.mouse.x;
    const int y = in.mouse.y;
    // Each helper moves one edge and stops it handle_size short of the opposite one. With bottom
    // 50, size 6 and the mouse at y 48, top becomes 44.
    auto top_follows = [&] { m.top = std::min(y, m.bottom - h); };
    auto bottom_follows = [&] { m.bottom = std::max(y, m.top + h); };
    auto left_follows = [&] { m.left = std::min(x, m.right - h); };
    auto right_follows = [&] { m.right = std::max(x, m.left + h); };
    switch (in.zone) {
        case kHitMove:
            // Shift and Ctrl together make 5, which passes neither test, so left and top stay as
            // they were.
            if (in.key_shift == 0 || in.key_shift == kShiftBit) {
                m.left = x - in.grab.x;
            }
            if (in.key_shift == 0 || in.key_shift == kCtrlBit) {
                m.top = y - in.grab.y;
            }
            // Right and bottom follow from the new corner even when neither axis moved, so the
            // size comes from kept_size and not from m.
            m.right = m.left + kept_size.width();
            m.bottom = m.top + kept_size.height();
            break;
        case 1:
            top_follows();
            left_follows();
            break;
        case 2:
            top_follows();
            break;
        case 3:
            top_follows();
            right_follows();
            break;
        case 4:
            left_follows();
            break;
        case 5:
            right_follows();
            break;
        case 6:
            bottom_follows();
            left_follows();
            break;
        case 7:
            bottom_follows();
            break;
        case 8:
            bottom_follows();
            right_follows();
            break;
        default:
            break;
    }
    return make_rect(m.left, m.top, m.right, m.bottom);
}

Rect band_marking(Point a, Point b) {
    Rect m =
        make_rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    // One short side replaces both: a band from (10, 10) to (13, 40) becomes (10, 10, 16, 16), and
    // its height of 30 is dropped.
    if (std::abs(a.x - b.x) < kMinimumBand || std::abs(a.y - b.y) < kMinimumBand) {
        m = make_rect(m.left, m.top, m.left + kMinimumBand, m.top + kMinimumBand);
    }
    return m;
}

Rect nudged_rect(Rect m, Rect kept_size, int dx, int dy) {
    const int top = m.top + dy;
    const int left = m.left + dx;
    return make_rect(left, top, left + kept_size.width(), top + kept_size.height());
}

Point marking_origin(Rect m) {
    return Point{m.left / 3, m.top / 3};
}

// Partial picture pixels are cut off, so a width of 7 shows as 2. The absolute value makes even
// kNoMarking come out as 3 x 3.
Point marking_size(Rect m) {
    return Point{std::abs(m.right - m.left) / 3, std::abs(m.bottom - m.top) / 3};
}

Point band_origin(Point band_start) { return Point{band_start.x / 3, band_start.y / 3}; }

// The band may run in either direction: from x 30 to x 18 the width is 4.
std::optional<Point> band_size(Point band_start, Point at) {
    if (band_start.x == 0 || band_start.y == 0) {
        return std::nullopt;
    }
    return Point{std::abs(band_start.x - at.x) / 3, std::abs(band_start.y - at.y) / 3};
}

}  // namespace monopx
