#pragma once

#include <cstdint>

namespace monopx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A box (left, top, right, bottom). Unless a function says otherwise, right and bottom are
// exclusive: the box covers the pixels left..right-1 and top..bottom-1.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool is_empty() const { return right <= left || bottom <= top; }
    // The same box with left <= right and top <= bottom, whatever corner order it was given in.
    constexpr Rect normalised() const {
        Rect r = *this;
        if (r.left > r.right) {
            int t = r.left;
            r.left = r.right;
            r.right = t;
        }
        if (r.top > r.bottom) {
            int t = r.top;
            r.top = r.bottom;
            r.bottom = t;
        }
        return r;
    }
    constexpr Rect intersected(const Rect& o) const {
        Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
               right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        return r;
    }
    // The smallest box holding both; both must be non-empty.
    constexpr Rect united(const Rect& o) const {
        return Rect{left < o.left ? left : o.left, top < o.top ? top : o.top,
                    right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Coordinates are signed 16-bit view pixels: each argument keeps only its low 16 bits.
constexpr Rect make_rect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
    return Rect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

}  // namespace monopx
