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

// For a row y inside the ellipse (0 <= y < height): width^2 * (height^2 - v^2), the bound of
// u^2 * height^2 in that row; width, height <= kSmallEllipse, so it stays within 2^60.
long long room_of_row(long long width, long long height, long long y) {
    const long long v = 2 * y + 1 - height;
    return width * width * (height * height - v * v);
}

// The largest m >= 0 with m^2 * height^2 <= room, i.e. floor(sqrt(room) / height): a
// floating-point estimate made exact by the integer test (the estimate is off by at most
// one). width, height <= kSmallEllipse and room <= width^2 * height^2.
long long half_width_64(long long width, long long height, long long room) {
    const long long hh = height * height;
    long long m =
        static_cast<long long>(std::sqrt(static_cast<double>(room)) / static_cast<double>(height));
    m = std::min(m, width);
    while (m > 0 && m * m * hh > room) {
        --m;
    }
    while ((m + 1) * (m + 1) * hh <= room) {
        ++m;
    }
    return m;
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
    if (width > kSmallEllipse || height > kSmallEllipse) {
        return ellipse_row_wide(width, height, y);
    }
    if (y < 0 || y >= height) {  // the same as v^2 >= height^2
        return {};
    }
    return span_of_half_width(half_width_64(width, height, room_of_row(width, height, y)), width);
}

EllipseRows::EllipseRows(long long width, long long height)
    : width_(width),
      height_(height),
      small_(width > 0 && height > 0 && width <= kSmallEllipse && height <= kSmallEllipse) {}

Span EllipseRows::row(long long y) {
    if (!small_) {
        return ellipse_row(width_, height_, y);
    }
    if (y < 0 || y >= height_) {
        return {};
    }
    const long long room = room_of_row(width_, height_, y);
    long long m = -1;
    if (last_y_ >= 0 && y == last_y_ + 1) {
        // The half width changes little from row to row except where the outline runs
        // nearly flat; a few steps either way, else compute afresh.
        constexpr int kMaxSteps = 8;
        const long long hh = height_ * height_;
        long long step = last_half_;
        int steps = 0;
        while (steps < kMaxSteps && (step + 1) * (step + 1) * hh <= room) {
            ++step;
            ++steps;
        }
        while (steps < kMaxSteps && step > 0 && step * step * hh > room) {
            --step;
            ++steps;
        }
        if (steps < kMaxSteps) {
            m = step;
        }
    }
    if (m < 0) {
        m = half_width_64(width_, height_, room);
    }
    last_y_ = y;
    last_half_ = m;
    return span_of_half_width(m, width_);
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
