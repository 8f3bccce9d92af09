#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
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
//
// Cost: a figure's outline touches a thin band of a large area, so the mask holds one bit
// per pixel in two planes (pen, brush) of 64-pixel words: marking a span ORs a word or two,
// and only the words between the first and last marked word of each marked row are applied.
// The brush plane is masked by the pen plane when applied, and cleared only when a figure
// uses the brush.
class CoverageMask {
  public:
    CoverageMask(const MonoBitmap& target, Rect area);

    void mark_pen(long long x, long long y) { mark_pen_span(y, x, x); }
    // Inclusive spans x0..x1 of one row; empty when x1 < x0.
    void mark_pen_span(long long y, long long x0, long long x1) { mark(pen_.get(), y, x0, x1); }
    void mark_brush_span(long long y, long long x0, long long x1);
    // Marks the disc (see disc_of_width) centred on the pixel (x, y).
    void stamp_disc(long long x, long long y, const Disc& disc) { stamp_disc_run(y, x, x, disc); }
    // The same for every pixel of the run x0..x1 of row y, one span per row of the disc.
    void stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc);

    // Combines every marked pixel with the pen colour (pen marks) or the brush colour (brush
    // marks) under the pen's mode, and records the marks as the target's damage: the box of
    // the marks of each band of DamageArea::kBandRows rows.
    void apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const;
    // The bounding box of every mark (target pixels); empty when nothing is marked.
    Rect marked_box() const;

  private:
    using Word = std::uint64_t;  // bit i: pixel 64 * (word index) + i of the row of area_
    static constexpr int kWordBits = 64;
    // The words first..last of a row hold all its marks; none while first > last.
    struct MarkedWords {
        int first = INT_MAX;
        int last = -1;
    };

    // Calls visit(box) for each band of DamageArea::kBandRows rows holding marks, with the
    // bounding box of its marks (target pixels), top to bottom.
    template <typename Visit>
    void for_each_marked_band(Visit&& visit) const;
    // Sets the bits of the span x0..x1 (target pixels) of row y in `plane` (pen_ or brush_).
    void mark(Word* plane, long long y, long long x0, long long x1);
    // The same within the area: 0 <= row < height, 0 <= from <= to < width.
    void set_bits(Word* plane, int row, int from, int to);

    Rect area_;  // clipped to the target
    int words_per_row_;
    std::size_t plane_size_;  // words per plane
    std::unique_ptr<Word[]> pen_;
    std::unique_ptr<Word[]> brush_;    // null until the first brush mark
    std::vector<MarkedWords> marked_;  // one per row of area_
};

}  // namespace monopx::raster
