#pragma once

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
// Cost: a figure touches only a thin band of a large area, so the mask is kept in chunks of
// kChunk pixels of a row. A chunk is cleared when it receives its first mark, and only
// chunks with marks are applied; nothing is cleared or visited in the rest of the area.
class CoverageMask {
  public:
    CoverageMask(const MonoBitmap& target, Rect area);

    void mark_pen(long long x, long long y) { mark_pen_span(y, x, x); }
    // Inclusive spans x0..x1 of one row; empty when x1 < x0.
    void mark_pen_span(long long y, long long x0, long long x1);
    void mark_brush_span(long long y, long long x0, long long x1);
    // Marks the disc (see disc_of_width) centred on the pixel (x, y).
    void stamp_disc(long long x, long long y, const Disc& disc) { stamp_disc_run(y, x, x, disc); }
    // The same for every pixel of the run x0..x1 of row y, one span per row of the disc.
    void stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc);

    // Combines every marked pixel with the pen colour (pen marks) or the brush colour (brush
    // marks) under the pen's mode.
    void apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const;

  private:
    enum : std::uint8_t { kNone = 0, kPen = 1, kBrush = 2 };
    static constexpr int kChunk = 32;  // pixels per chunk
    using ChunkBits = std::uint64_t;   // one bit per chunk of a row
    static constexpr int kChunksPerWord = 64;

    // The row's marks (width_ bytes, valid in marked chunks only) after clearing the chunks
    // that hold the mask pixels from..to (offsets in the row) and have no marks yet;
    // precondition: 0 <= row < rows, 0 <= from <= to < width_.
    std::uint8_t* open_span(int row, int from, int to);

    Rect area_;  // clipped to the target
    int width_;
    int words_per_row_;
    // width_ bytes per row of area_. Uninitialised: a chunk is cleared when first marked.
    std::unique_ptr<std::uint8_t[]> marks_;
    // words_per_row_ words per row; bit c of word w marks chunk w * 64 + c as in use.
    std::vector<ChunkBits> marked_chunks_;
    // Rows (offsets in area_) that hold a mark, inclusive; none while first > last.
    int first_row_, last_row_;
};

}  // namespace monopx::raster
