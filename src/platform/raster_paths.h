#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/geometry.h"

namespace monopx::raster {

// Products of two coordinate differences need more than 64 bits when callers pass extreme
// coordinates; the lines and copies stay exact with this type.
__extension__ typedef __int128 Wide;

// Division rounding toward minus infinity; divisor > 0.
constexpr Wide floor_div(Wide a, Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Calls visit(x, y, k) for every pixel of the line from a to b that lies inside `clip`,
// where k is the pixel's step number counted from a (a is step 0). The end point b is not
// visited; a zero-length line visits nothing.
//
// The pixels are those of the line computed from its endpoint with the smaller major
// coordinate, so the line a -> b and the line b -> a cover the same pixels apart from their
// end points. For each major coordinate the minor coordinate is the exact one rounded to
// nearest (halves toward larger values). Only the part of the line inside clip is walked,
// so lines with huge coordinates cost no more than short ones.
template <typename Visit>
void for_each_line_pixel(Point a, Point b, Rect clip, Visit&& visit) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    // Major and minor coordinates of both ends.
    const long long a_major = x_major ? a.x : a.y;
    const long long a_minor = x_major ? a.y : a.x;
    const long long b_major = x_major ? b.x : b.y;
    const long long b_minor = x_major ? b.y : b.x;
    const bool a_first = a_major < b_major;
    const long long c_major = a_first ? a_major : b_major;  // canonical start
    const long long c_minor = a_first ? a_minor : b_minor;
    const long long d_major = (a_first ? b_major : a_major) - c_major;  // > 0
    const long long d_minor = (a_first ? b_minor : a_minor) - c_minor;

    const long long clip_lo = x_major ? clip.left : clip.top;
    const long long clip_hi = (x_major ? clip.right : clip.bottom) - 1;
    const long long minor_lo = x_major ? clip.top : clip.left;
    const long long minor_hi = (x_major ? clip.bottom : clip.right) - 1;
    const long long lo = std::max(std::min(a_major, b_major), clip_lo);
    const long long hi = std::min(std::max(a_major, b_major), clip_hi);
    if (lo > hi) {
        return;
    }
    // minor(m) = c_minor + floor((2 (m - c_major) d_minor + d_major) / (2 d_major)): one wide
    // division at the first pixel walked, then the quotient is stepped. |d_minor| <= d_major,
    // so each step moves the remainder by at most one denominator.
    const long long denominator = 2 * d_major;
    const long long step = 2 * d_minor;
    const Wide first = 2 * static_cast<Wide>(lo - c_major) * d_minor + d_major;
    long long quotient = static_cast<long long>(floor_div(first, denominator));
    long long remainder = static_cast<long long>(first - static_cast<Wide>(quotient) * denominator);
    for (long long m = lo; m <= hi; ++m) {
        const long long minor = c_minor + quotient;
        remainder += step;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        } else if (remainder < 0) {
            remainder += denominator;
            --quotient;
        }
        if (m == b_major || minor < minor_lo || minor > minor_hi) {
            continue;
        }
        const long long k = std::llabs(m - a_major);
        if (x_major) {
            visit(m, minor, k);
        } else {
            visit(minor, m, k);
        }
    }
}

// One row of a filled figure: the pixels first..last (inclusive); empty when last < first.
struct Span {
    long long first = 0;
    long long last = -1;
    bool empty() const { return last < first; }
};

// The pixels of the ellipse inscribed in a box `width` x `height` (both > 0) whose top-left
// pixel is (0, 0), in row y (0 <= y < height): a pixel belongs when its centre lies inside or
// on the ellipse. The span is symmetric about the box's middle. Rows outside 0..height-1 are
// empty. Boxes of bitmap size take 64-bit arithmetic, larger ones 128-bit.
Span ellipse_row(long long width, long long height, long long y);

// The rows of one ellipse (the same spans as ellipse_row) for walks down the rows: a row
// asked right after the row above it is stepped from that row's half width in a few integer
// comparisons, with no square root or division. Any other row is computed afresh.
class EllipseRows {
  public:
    EllipseRows(long long width, long long height);
    Span row(long long y);

  private:
    long long width_;
    long long height_;
    bool small_;  // 64-bit arithmetic suffices (see ellipse_row)
    // The last row computed inside the ellipse's rows, and its largest |u| (doubled offset
    // from the middle, before the parity step); none while last_y_ < 0.
    long long last_y_ = -1;
    long long last_half_ = 0;
};

// A convex figure given row by row inside a normalised, non-empty box (right and bottom
// exclusive): the whole box, the ellipse inscribed in it, or the box with its corners
// rounded by quarters of a corner_width x corner_height ellipse.
class BoxFigure {
  public:
    enum class Kind { Box, Ellipse, RoundBox };

    BoxFigure(Kind kind, Rect box, int corner_width = 0, int corner_height = 0);

    const Rect& box() const { return box_; }
    // The figure's pixels in row y (empty outside the box).
    Span row(long long y) const {
        return row_with(
            y, [this](long long r) { return ellipse_row(ellipse_width(), ellipse_height(), r); });
    }

  private:
    friend class FigureRows;

    // The ellipse whose rows shape the figure: the box's own, or the corners'.
    long long ellipse_width() const {
        return kind_ == Kind::RoundBox ? corner_width_ : box_.width();
    }
    long long ellipse_height() const {
        return kind_ == Kind::RoundBox ? corner_height_ : box_.height();
    }
    // row(y), taking the rows of that ellipse from ellipse(r).
    template <typename EllipseRow>
    Span row_with(long long y, EllipseRow&& ellipse) const;

    Kind kind_;
    Rect box_;
    long long corner_width_ = 0;
    long long corner_height_ = 0;
};

// The rows of a figure for walks down the rows (y, y + 1, ...): the same spans as
// BoxFigure::row, cheaper because the ellipse's rows are stepped (see EllipseRows). Any
// order is allowed; only the speed depends on it. Keeps a reference to the figure.
class FigureRows {
  public:
    explicit FigureRows(const BoxFigure& figure)
        : figure_(figure), ellipse_(figure.ellipse_width(), figure.ellipse_height()) {}
    Span row(long long y) {
        return figure_.row_with(y, [this](long long r) { return ellipse_.row(r); });
    }

  private:
    const BoxFigure& figure_;
    EllipseRows ellipse_;
};

template <typename EllipseRow>
Span BoxFigure::row_with(long long y, EllipseRow&& ellipse) const {
    if (y < box_.top || y >= box_.bottom || box_.is_empty()) {
        return {};
    }
    const long long left = box_.left;
    const long long right = static_cast<long long>(box_.right) - 1;
    switch (kind_) {
        case Kind::Box:
            return Span{left, right};
        case Kind::Ellipse: {
            const Span s = ellipse(y - box_.top);
            return s.empty() ? s : Span{left + s.first, left + s.last};
        }
        case Kind::RoundBox: {
            // Rows within half a corner's height of the top or bottom take the insets of the
            // corner ellipse's rows; the rows between are full.
            const long long from_top = y - box_.top;
            const long long from_bottom = static_cast<long long>(box_.bottom) - 1 - y;
            const long long half = corner_height_ / 2;
            long long corner_row = -1;
            if (from_top < half) {
                corner_row = from_top;
            } else if (from_bottom < half) {
                corner_row = corner_height_ - 1 - from_bottom;
            }
            if (corner_row < 0) {
                return Span{left, right};
            }
            const Span s = ellipse(corner_row);
            if (s.empty()) {
                return s;
            }
            return Span{left + s.first, right - s.first};
        }
    }
    return {};
}

// The part of row y of `figure` whose pixels have a 4-neighbour outside the figure: its
// outline, at most two spans (left and right); the rest of the row is `inside`.
struct OutlineRow {
    Span left;
    Span right;
    Span inside;
};
OutlineRow outline_row(const BoxFigure& figure, long long y);
// The same from the figure's rows y - 1, y and y + 1, for walks that compute each row once.
OutlineRow outline_row(const Span& above, const Span& here, const Span& below);

}  // namespace monopx::raster
