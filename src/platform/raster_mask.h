#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/mono_bitmap.h"

namespace monopx::raster {

// The rows of the disc of a pen W pixels across, as offsets from its centre pixel: row
// dy = first_dy + i covers dx = spans[i].first .. spans[i].second.
struct Disc {
    int first_dy = 0;
    std::vector<std::pair<int, int>> spans;
};
Disc disc_of_width(int width);

// Which pixels of the target one figure covers, and with what: every pixel is marked at most
// once (pen wins over brush), and the figure is applied in one pass, so a figure drawn twice
// in NotXor mode restores the bitmap however often its stroke overlaps itself.
// Coordinates are target pixels; the mask covers `area` of the target (the part a figure can
// reach; clipped to the target) and drops marks outside it.
class CoverageMask {
  public:
    CoverageMask(const MonoBitmap& target, Rect area);

    void mark_pen(long long x, long long y);
    // Inclusive spans x0..x1 of one row; empty when x1 < x0.
    void mark_pen_span(long long y, long long x0, long long x1);
    void mark_brush_span(long long y, long long x0, long long x1);
    // Marks the disc (see disc_of_width) centred on the pixel (x, y).
    void stamp_disc(long long x, long long y, const Disc& disc);
    // The same for every pixel of the run x0..x1 of row y, one span per row of the disc.
    void stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc);

    // Combines every marked pixel with the pen colour (pen marks) or the brush colour (brush
    // marks) under the pen's mode.
    void apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const;

  private:
    enum : std::uint8_t { kNone = 0, kPen = 1, kBrush = 2 };
    void mark_span(long long y, long long x0, long long x1, std::uint8_t what);

    Rect area_;  // clipped to the target; marks_ holds its rows
    int width_;
    std::vector<std::uint8_t> marks_;
    // Rows and columns (target pixels) that hold a mark, inclusive; none while min > max.
    int min_x_, max_x_, min_y_, max_y_;
};

}  // namespace monopx::raster
