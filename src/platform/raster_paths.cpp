#include "platform/raster_paths.h"

#include <cmath>

namespace monopx::raster {

namespace {

// Largest s with s * s <= n, n >= 0.
Wide isqrt(Wide n) {
    Wide s = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (s > 0 && s * s > n) {
        --s;
    }
    while ((s + 1) * (s + 1) <= n) {
        ++s;
    }
    return s;
}

long long isqrt64(long long n) {
    long long s = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (s > 0 && s * s > n) {
        --s;
    }
    while ((s + 1) * (s + 1) <= n) {
        ++s;
    }
    return s;
}

// Boxes of ellipses are kept within this many pixels of the origin so that the ellipse's
// arithmetic cannot overflow; only figures far outside any bitmap are affected.
constexpr long long kEllipseLimit = 1LL << 24;

long long clamp_coordinate(long long v) {
    return std::clamp(v, -kEllipseLimit, kEllipseLimit);
}

}  // namespace

Span ellipse_row(long long width, long long height, long long y) {
    // Doubled coordinates about the box's centre: u = 2x + 1 - width, v = 2y + 1 - height.
    // A pixel is inside when u^2 * height^2 + v^2 * width^2 <= width^2 * height^2.
    const Wide w = width;
    const Wide h = height;
    const Wide v = 2 * static_cast<Wide>(y) + 1 - h;
    if (v * v >= h * h) {
        return {};
    }
    const Wide room = w * w * (h * h - v * v);
    // Largest |u| with u^2 h^2 <= room; boxes of bitmap size stay in 64 bits.
    Wide m = (room < (Wide{1} << 62) ? static_cast<Wide>(isqrt64(static_cast<long long>(room)))
                                     : isqrt(room)) /
             h;
    // u has the parity of width + 1.
    if ((m & 1) != ((w + 1) & 1)) {
        --m;
    }
    if (m < 0) {
        return {};
    }
    return Span{static_cast<long long>((-m + w - 1) / 2), static_cast<long long>((m + w - 1) / 2)};
}

BoxFigure::BoxFigure(Kind kind, Rect box, int corner_width, int corner_height)
    : kind_(kind), box_(box) {
    if (kind_ == Kind::Box) {
        return;
    }
    box_ = Rect{static_cast<int>(clamp_coordinate(box.left)),
                static_cast<int>(clamp_coordinate(box.top)),
                static_cast<int>(clamp_coordinate(box.right)),
                static_cast<int>(clamp_coordinate(box.bottom))};
    if (kind_ == Kind::RoundBox) {
        corner_width_ = std::clamp<long long>(corner_width, 0, box_.width());
        corner_height_ = std::clamp<long long>(corner_height, 0, box_.height());
        if (corner_width_ == 0 || corner_height_ == 0) {
            kind_ = Kind::Box;
        }
    }
}

Span BoxFigure::row(long long y) const {
    if (y < box_.top || y >= box_.bottom || box_.is_empty()) {
        return {};
    }
    const long long left = box_.left;
    const long long right = static_cast<long long>(box_.right) - 1;
    switch (kind_) {
        case Kind::Box:
            return Span{left, right};
        case Kind::Ellipse: {
            const Span s = ellipse_row(box_.width(), box_.height(), y - box_.top);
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
            const Span s = ellipse_row(corner_width_, corner_height_, corner_row);
            if (s.empty()) {
                return s;
            }
            return Span{left + s.first, right - s.first};
        }
    }
    return {};
}

OutlineRow outline_row(const BoxFigure& figure, long long y) {
    OutlineRow out;
    const Span here = figure.row(y);
    if (here.empty()) {
        return out;
    }
    const Span above = figure.row(y - 1);
    const Span below = figure.row(y + 1);
    Span inside;
    if (!above.empty() && !below.empty()) {
        inside.first = std::max({here.first + 1, above.first, below.first});
        inside.last = std::min({here.last - 1, above.last, below.last});
    }
    if (inside.empty()) {
        out.left = here;
        return out;
    }
    out.inside = inside;
    out.left = Span{here.first, inside.first - 1};
    out.right = Span{inside.last + 1, here.last};
    return out;
}

}  // namespace monopx::raster
