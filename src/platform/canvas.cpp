#include "platform/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/raster_mask.h"
#include "platform/raster_paths.h"

namespace monopx {

namespace {

using raster::BoxFigure;
using raster::CoverageMask;
using raster::Disc;
using raster::Span;

constexpr std::array<int, 2> kDotRuns = {2, 2};
constexpr std::array<int, 4> kDashDotRuns = {6, 4, 2, 4};
constexpr std::array<int, 6> kDashDotDotRuns = {6, 2, 2, 2, 2, 2};

// Figures further out than this from the origin are moved to it: far outside every bitmap,
// so nothing visible changes, and the arithmetic of the figures stays within 64 bits.
constexpr long long kCoordinateLimit = 1LL << 24;

int clamp_coordinate(int v) {
    return static_cast<int>(std::clamp<long long>(v, -kCoordinateLimit, kCoordinateLimit));
}

Rect clamped(Rect r) {
    return Rect{clamp_coordinate(r.left), clamp_coordinate(r.top), clamp_coordinate(r.right),
                clamp_coordinate(r.bottom)};
}

int effective_width(const Pen& pen) {
    return std::max(pen.width, 1);
}

// Whether the pixel at step k of a styled path is drawn.
class StylePattern {
  public:
    explicit StylePattern(std::span<const int> runs) : runs_(runs) {
        for (int r : runs_) {
            period_ += r;
        }
    }
    bool solid() const { return runs_.empty() || period_ == 0; }
    bool on(long long k) const {
        if (solid()) {
            return true;
        }
        long long pos = k % period_;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            if (pos < runs_[i]) {
                return i % 2 == 0;
            }
            pos -= runs_[i];
        }
        return false;
    }

  private:
    std::span<const int> runs_;
    long long period_ = 0;
};

StylePattern pattern_for(const Pen& pen) {
    if (effective_width(pen) > 1) {
        return StylePattern({});
    }
    return StylePattern(pen_style_runs(pen.style));
}

// The area in which path pixels can still reach the bitmap through a pen `width` across.
Rect reach(const MonoBitmap& bitmap, int width) {
    return Rect{-width, -width, bitmap.width() + width, bitmap.height() + width};
}

// The part of the bitmap within the given bounds (inclusive-exclusive, any size).
Rect area_of(const MonoBitmap& bitmap, long long left, long long top, long long right,
             long long bottom) {
    auto clamp_to = [](long long v, int hi) {
        return static_cast<int>(std::clamp<long long>(v, 0, hi));
    };
    return Rect{clamp_to(left, bitmap.width()), clamp_to(top, bitmap.height()),
                clamp_to(right, bitmap.width()), clamp_to(bottom, bitmap.height())};
}

Rect area_of(const MonoBitmap& bitmap, Rect box) {
    return area_of(bitmap, box.left, box.top, box.right, box.bottom);
}

// A rectangle drawn with a wide pen has square outer corners: its outline is the band `width`
// pixels wide along the inside of the box (the disc would round the corners off from width 4).
// Rows row_lo..row_hi - 1, already limited to the pen's reach.
void mark_square_joined_box(CoverageMask& mask, Rect limits, Rect box, int width,
                            const Brush& brush, long long row_lo, long long row_hi) {
    const long long left = std::max<long long>(box.left, limits.left);
    const long long right = std::min<long long>(box.right, limits.right) - 1;  // inclusive
    const long long inner_left = static_cast<long long>(box.left) + width;
    const long long inner_right = static_cast<long long>(box.right) - width - 1;  // inclusive
    const long long inner_top = static_cast<long long>(box.top) + width;
    const long long inner_bottom = static_cast<long long>(box.bottom) - width;  // exclusive
    for (long long y = row_lo; y < row_hi; ++y) {
        if (y < inner_top || y >= inner_bottom || inner_left > inner_right) {
            mask.mark_pen_span(y, left, right);
            continue;
        }
        mask.mark_pen_span(y, left, std::min(inner_left - 1, right));
        mask.mark_pen_span(y, std::max(inner_right + 1, left), right);
        if (brush.style == BrushStyle::Solid) {
            mask.mark_brush_span(y, std::max(inner_left, left), std::min(inner_right, right));
        }
    }
}

// Marks the outline and, with a solid brush, the inside of a convex figure drawn by `pen`.
void mark_box_figure(CoverageMask& mask, const MonoBitmap& bitmap, BoxFigure::Kind kind, Rect box,
                     int corner_width, int corner_height, const Pen& pen, const Brush& brush) {
    const int width = effective_width(pen);
    const Rect limits = reach(bitmap, width);
    const long long row_lo = std::max<long long>(box.top, limits.top);
    const long long row_hi = std::min<long long>(box.bottom, limits.bottom);  // exclusive

    // The one-pixel path lies inside the box so that the disc around it stays in the box.
    const int before = width / 2;
    const int after = (width - 1) / 2;
    const Rect path_box{box.left + before, box.top + before, box.right - after, box.bottom - after};
    if (path_box.is_empty()) {
        // Too small for a stroke with an inside: the pen covers the whole figure.
        const BoxFigure whole(kind, box, corner_width, corner_height);
        raster::FigureRows rows(whole);
        for (long long y = row_lo; y < row_hi; ++y) {
            const Span s = rows.row(y);
            mask.mark_pen_span(y, s.first, s.last);
        }
        return;
    }
    const StylePattern pattern = pattern_for(pen);
    // A rounded rectangle without corners is a rectangle and joins square as well.
    const bool rectangular =
        kind == BoxFigure::Kind::Box ||
        (kind == BoxFigure::Kind::RoundBox && (corner_width == 0 || corner_height == 0));
    if (rectangular && width > 1 && pattern.solid()) {
        mark_square_joined_box(mask, limits, box, width, brush, row_lo, row_hi);
        return;
    }
    const BoxFigure path(kind, path_box, corner_width - (width - 1), corner_height - (width - 1));
    const Disc disc = raster::disc_of_width(width);

    // Styled outlines follow the figure around its centre; pixels are collected first and
    // ordered by angle (clockwise on screen, from the left).
    std::vector<std::pair<long long, long long>> styled;
    auto outline_pixels = [&](long long y, const Span& s) {
        if (s.empty()) {
            return;
        }
        const long long x0 = std::max<long long>(s.first, limits.left);
        const long long x1 = std::min<long long>(s.last, limits.right - 1);
        if (pattern.solid()) {
            mask.stamp_disc_run(y, x0, x1, disc);
            return;
        }
        for (long long x = x0; x <= x1; ++x) {
            styled.emplace_back(x, y);
        }
    };
    const long long path_lo = std::max<long long>(path_box.top, limits.top);
    const long long path_hi = std::min<long long>(path_box.bottom, limits.bottom);
    // Each row of the path is computed once, walking down; the outline of a row needs its
    // neighbours.
    raster::FigureRows rows(path);
    Span above = rows.row(path_lo - 1);
    Span here = rows.row(path_lo);
    for (long long y = path_lo; y < path_hi; ++y) {
        const Span below = rows.row(y + 1);
        const raster::OutlineRow r = raster::outline_row(above, here, below);
        above = here;
        here = below;
        outline_pixels(y, r.left);
        outline_pixels(y, r.right);
        if (brush.style == BrushStyle::Solid && !r.inside.empty()) {
            mask.mark_brush_span(y, r.inside.first, r.inside.last);
        }
    }
    if (!styled.empty()) {
        // Doubled coordinates about the path box's centre keep the angles exact for
        // symmetric pixels.
        const double cx = static_cast<double>(path_box.left) + path_box.right - 1;
        const double cy = static_cast<double>(path_box.top) + path_box.bottom - 1;
        std::vector<std::pair<double, std::size_t>> order;
        order.reserve(styled.size());
        for (std::size_t i = 0; i < styled.size(); ++i) {
            const double u = 2.0 * static_cast<double>(styled[i].first) - cx;
            const double v = 2.0 * static_cast<double>(styled[i].second) - cy;
            order.emplace_back(std::atan2(v, u), i);
        }
        std::sort(order.begin(), order.end());
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (pattern.on(static_cast<long long>(k))) {
                const auto& p = styled[order[k].second];
                mask.mark_pen(p.first, p.second);
            }
        }
    }
}

}  // namespace

std::span<const int> pen_style_runs(PenStyle style) {
    switch (style) {
        case PenStyle::Dot:
            return kDotRuns;
        case PenStyle::DashDot:
            return kDashDotRuns;
        case PenStyle::DashDotDot:
            return kDashDotDotRuns;
        case PenStyle::Solid:
            break;
    }
    return {};
}

void Canvas::line_to(Point p) {
    const Point from = pen_pos_;
    pen_pos_ = p;
    const long long steps = std::max(std::llabs(static_cast<long long>(p.x) - from.x),
                                     std::llabs(static_cast<long long>(p.y) - from.y));
    const long long phase = style_phase_;
    style_phase_ += steps;
    if (steps == 0 || target_->empty()) {
        return;
    }
    const int width = effective_width(pen);
    const StylePattern pattern = pattern_for(pen);
    CoverageMask mask(*target_,
                      area_of(*target_, static_cast<long long>(std::min(from.x, p.x)) - width,
                              static_cast<long long>(std::min(from.y, p.y)) - width,
                              static_cast<long long>(std::max(from.x, p.x)) + width + 1,
                              static_cast<long long>(std::max(from.y, p.y)) + width + 1));
    if (width == 1) {
        raster::for_each_line_pixel(from, p, target_->bounds(),
                                    [&](long long x, long long y, long long k) {
                                        if (pattern.on(phase + k)) {
                                            mask.mark_pen(x, y);
                                        }
                                    });
    } else {
        // Pixels of one row that follow each other are stamped as one run.
        const Disc disc = raster::disc_of_width(width);
        long long run_y = 0, run_x0 = 0, run_x1 = -1;
        raster::for_each_line_pixel(
            from, p, reach(*target_, width), [&](long long x, long long y, long long) {
                if (run_x1 >= run_x0 && y == run_y && (x == run_x1 + 1 || x == run_x0 - 1)) {
                    run_x0 = std::min(run_x0, x);
                    run_x1 = std::max(run_x1, x);
                    return;
                }
                mask.stamp_disc_run(run_y, run_x0, run_x1, disc);
                run_y = y;
                run_x0 = x;
                run_x1 = x;
            });
        mask.stamp_disc_run(run_y, run_x0, run_x1, disc);
    }
    mask.apply(*target_, pen, brush);
}

void Canvas::rectangle(Rect box) {
    box = clamped(box).normalised();
    if (box.is_empty() || target_->empty()) {
        return;
    }
    CoverageMask mask(*target_, area_of(*target_, box));
    mark_box_figure(mask, *target_, BoxFigure::Kind::Box, box, 0, 0, pen, brush);
    mask.apply(*target_, pen, brush);
}

void Canvas::ellipse(Rect box) {
    box = clamped(box).normalised();
    if (box.is_empty() || target_->empty()) {
        return;
    }
    CoverageMask mask(*target_, area_of(*target_, box));
    mark_box_figure(mask, *target_, BoxFigure::Kind::Ellipse, box, 0, 0, pen, brush);
    mask.apply(*target_, pen, brush);
}

void Canvas::round_rect(Rect box, int corner_width, int corner_height) {
    box = clamped(box).normalised();
    if (box.is_empty() || target_->empty()) {
        return;
    }
    CoverageMask mask(*target_, area_of(*target_, box));
    mark_box_figure(mask, *target_, BoxFigure::Kind::RoundBox, box,
                    std::abs(clamp_coordinate(corner_width)),
                    std::abs(clamp_coordinate(corner_height)), pen, brush);
    mask.apply(*target_, pen, brush);
}

}  // namespace monopx
