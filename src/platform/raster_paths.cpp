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

namespace {

// Boxes up to this size in both directions keep every product of the row test within
// 64 bits (width^2 * height^2 <= 2^60); larger ones take the 128-bit path.
constexpr long long kSmallEllipse = 1LL << 15;

// The span of the pixels whose doubled offset u from the middle satisfies |u| <= m, where m
// is the largest |u| allowed by the ellipse; u has the parity of width + 1.
Span span_of_half_width(long long m, long long width) {
    if ((m & 1) != ((width + 1) & 1)) {
        --m;
    }
    if (m < 0) {
        return {};
    }
    return Span{(-m + width - 1) / 2, (m + width - 1) / 2};
}

// ellipse_row for width, height <= kSmallEllipse: a floating-point estimate of the half
// width, made exact by the integer test (the estimate is off by at most one).
Span ellipse_row_64(long long width, long long height, long long y) {
    if (y < 0 || y >= height) {  // the same as v^2 >= height^2
        return {};
    }
    const long long v = 2 * y + 1 - height;
    const long long hh = height * height;
    const long long rest = hh - v * v;  // > 0
    const long long room = width * width * rest;
    // Largest m with m^2 * hh <= room, i.e. m = floor(width * sqrt(rest) / height).
    long long m =
        static_cast<long long>(static_cast<double>(width) * std::sqrt(static_cast<double>(rest)) /
                               static_cast<double>(height));
    while (m > 0 && m * m * hh > room) {
        --m;
    }
    while ((m + 1) * (m + 1) * hh <= room) {
        ++m;
    }
    return span_of_half_width(m, width);
}

// ellipse_row for any box the figures let through (sides up to 2^25).
Span ellipse_row_wide(long long width, long long height, long long y) {
    const Wide w = width;
    const Wide h = height;
    const Wide v = 2 * static_cast<Wide>(y) + 1 - h;
    if (v * v >= h * h) {
        return {};
    }
    const Wide room = w * w * (h * h - v * v);
    const Wide m =
        (room < (Wide{1} << 62) ? static_cast<Wide>(isqrt64(static_cast<long long>(room)))
                                : isqrt(room)) /
        h;
    return span_of_half_width(static_cast<long long>(m), width);
}

}  // namespace

Span ellipse_row(long long width, long long height, long long y) {
    // Doubled coordinates about the box's centre: u = 2x + 1 - width, v = 2y + 1 - height.
    // A pixel is inside when u^2 * height^2 + v^2 * width^2 <= width^2 * height^2.
    if (width <= kSmallEllipse && height <= kSmallEllipse) {
        return ellipse_row_64(width, height, y);
    }
    return ellipse_row_wide(width, height, y);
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

OutlineRow outline_row(const Span& above, const Span& here, const Span& below) {
    OutlineRow out;
    if (here.empty()) {
        return out;
    }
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

OutlineRow outline_row(const BoxFigure& figure, long long y) {
    return outline_row(figure.row(y - 1), figure.row(y), figure.row(y + 1));
}

}  // namespace monopx::raster
