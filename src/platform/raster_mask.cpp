#include "platform/raster_mask.h"

#include <algorithm>
#include <cstring>

namespace monopx::raster {

namespace {

Rect clipped_area(const MonoBitmap& target, Rect area) {
    Rect r = area.intersected(target.bounds());
    return r.is_empty() ? Rect{} : r;
}

}  // namespace

CoverageMask::CoverageMask(const MonoBitmap& target, Rect area)
    : area_(clipped_area(target, area)),
      width_(area_.width()),
      marks_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(area_.height()), kNone),
      min_x_(area_.right),
      max_x_(area_.left - 1),
      min_y_(area_.bottom),
      max_y_(area_.top - 1) {}

void CoverageMask::mark_span(long long y, long long x0, long long x1, std::uint8_t what) {
    if (y < area_.top || y >= area_.bottom) {
        return;
    }
    x0 = std::max<long long>(x0, area_.left);
    x1 = std::min<long long>(x1, area_.right - 1);
    if (x1 < x0) {
        return;
    }
    const int row = static_cast<int>(y);
    std::uint8_t* m = marks_.data() + static_cast<std::size_t>(row - area_.top) * width_;
    const long long from = x0 - area_.left;
    const long long to = x1 - area_.left;
    if (what == kPen) {
        std::memset(m + from, kPen, static_cast<std::size_t>(to - from + 1));
    } else {
        for (long long x = from; x <= to; ++x) {
            m[x] = m[x] == kNone ? what : m[x];
        }
    }
    min_x_ = std::min(min_x_, static_cast<int>(x0));
    max_x_ = std::max(max_x_, static_cast<int>(x1));
    min_y_ = std::min(min_y_, row);
    max_y_ = std::max(max_y_, row);
}

void CoverageMask::mark_pen(long long x, long long y) {
    mark_span(y, x, x, kPen);
}

void CoverageMask::mark_pen_span(long long y, long long x0, long long x1) {
    mark_span(y, x0, x1, kPen);
}

void CoverageMask::mark_brush_span(long long y, long long x0, long long x1) {
    mark_span(y, x0, x1, kBrush);
}

void CoverageMask::stamp_disc(long long x, long long y, const Disc& disc) {
    stamp_disc_run(y, x, x, disc);
}

void CoverageMask::stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc) {
    if (x1 < x0) {
        return;
    }
    for (std::size_t i = 0; i < disc.spans.size(); ++i) {
        mark_span(y + disc.first_dy + static_cast<long long>(i), x0 + disc.spans[i].first,
                  x1 + disc.spans[i].second, kPen);
    }
}

void CoverageMask::apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const {
    // Each mark value (none, pen, brush) turns a pixel p into (p & keep) ^ flip.
    std::uint8_t keep[3] = {1, 1, 1};
    std::uint8_t flip[3] = {0, 0, 0};
    const std::uint8_t colours[3] = {0, static_cast<std::uint8_t>(pen.colour),
                                     static_cast<std::uint8_t>(brush.colour)};
    for (int m = kPen; m <= kBrush; ++m) {
        switch (pen.mode) {
            case PenMode::Copy:
                keep[m] = 0;
                flip[m] = colours[m];
                break;
            case PenMode::NotXor:  // not (colour xor p)
                flip[m] = static_cast<std::uint8_t>(colours[m] ^ 1u);
                break;
            case PenMode::Not:
                flip[m] = 1;
                break;
        }
    }
    // The same as a table lookup, written with comparisons so that the loop vectorises.
    const std::uint8_t clear_pen = keep[kPen] ^ 1u;
    const std::uint8_t clear_brush = keep[kBrush] ^ 1u;
    const std::uint8_t flip_pen = flip[kPen];
    const std::uint8_t flip_brush = flip[kBrush];
    for (int y = min_y_; y <= max_y_; ++y) {
        const std::uint8_t* m = marks_.data() + static_cast<std::size_t>(y - area_.top) * width_ +
                                (min_x_ - area_.left);
        std::uint8_t* px = target.row(y) + min_x_;
        const int count = max_x_ - min_x_ + 1;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t is_pen = m[i] == kPen;
            const std::uint8_t is_brush = m[i] == kBrush;
            const std::uint8_t clear = (is_pen & clear_pen) | (is_brush & clear_brush);
            const std::uint8_t toggle = (is_pen & flip_pen) | (is_brush & flip_brush);
            px[i] = static_cast<std::uint8_t>(((px[i] & (clear ^ 1u)) ^ toggle) & 1u);
        }
    }
}

Disc disc_of_width(int width) {
    // Pixel (i, j) of a W x W square belongs to the disc when its centre lies within W / 2 of
    // the square's centre; in doubled coordinates the test stays in whole numbers.
    Disc disc;
    disc.first_dy = -(width / 2);
    for (int j = 0; j < width; ++j) {
        int first = width;
        int last = -1;
        for (int i = 0; i < width; ++i) {
            const int u = 2 * i + 1 - width;
            const int v = 2 * j + 1 - width;
            if (u * u + v * v <= width * width) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
        disc.spans.emplace_back(first - width / 2, last - width / 2);
    }
    return disc;
}

}  // namespace monopx::raster
