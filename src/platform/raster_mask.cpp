#include "platform/raster_mask.h"

#include <algorithm>
#include <bit>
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
      words_per_row_((width_ + kChunk * kChunksPerWord - 1) / (kChunk * kChunksPerWord)),
      marks_(std::make_unique_for_overwrite<std::uint8_t[]>(
          static_cast<std::size_t>(width_) * static_cast<std::size_t>(area_.height()))),
      marked_chunks_(
          static_cast<std::size_t>(words_per_row_) * static_cast<std::size_t>(area_.height()),
          ChunkBits{0}),
      first_row_(area_.height()),
      last_row_(-1) {}

std::uint8_t* CoverageMask::open_span(int row, int from, int to) {
    std::uint8_t* marks = marks_.get() + static_cast<std::size_t>(row) * width_;
    ChunkBits* words = marked_chunks_.data() + static_cast<std::size_t>(row) * words_per_row_;
    for (int c = from / kChunk; c <= to / kChunk; ++c) {
        ChunkBits& word = words[c / kChunksPerWord];
        const ChunkBits bit = ChunkBits{1} << (c % kChunksPerWord);
        if ((word & bit) == 0) {
            word |= bit;
            const int start = c * kChunk;
            std::memset(marks + start, kNone,
                        static_cast<std::size_t>(std::min(kChunk, width_ - start)));
        }
    }
    first_row_ = std::min(first_row_, row);
    last_row_ = std::max(last_row_, row);
    return marks;
}

void CoverageMask::mark_pen_span(long long y, long long x0, long long x1) {
    const long long row = y - area_.top;
    if (row < 0 || row >= area_.height()) {
        return;
    }
    const long long from = std::max<long long>(x0, area_.left) - area_.left;
    const long long to = std::min<long long>(x1, area_.right - 1) - area_.left;
    if (to < from) {
        return;
    }
    std::uint8_t* marks =
        open_span(static_cast<int>(row), static_cast<int>(from), static_cast<int>(to));
    std::memset(marks + from, kPen, static_cast<std::size_t>(to - from + 1));
}

void CoverageMask::mark_brush_span(long long y, long long x0, long long x1) {
    const long long row = y - area_.top;
    if (row < 0 || row >= area_.height()) {
        return;
    }
    const long long from = std::max<long long>(x0, area_.left) - area_.left;
    const long long to = std::min<long long>(x1, area_.right - 1) - area_.left;
    if (to < from) {
        return;
    }
    std::uint8_t* marks =
        open_span(static_cast<int>(row), static_cast<int>(from), static_cast<int>(to));
    // The pen wins: only unmarked pixels take the brush.
    for (long long x = from; x <= to; ++x) {
        marks[x] = marks[x] == kNone ? std::uint8_t{kBrush} : marks[x];
    }
}

void CoverageMask::stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc) {
    if (x1 < x0) {
        return;
    }
    for (std::size_t i = 0; i < disc.spans.size(); ++i) {
        mark_pen_span(y + disc.first_dy + static_cast<long long>(i), x0 + disc.spans[i].first,
                      x1 + disc.spans[i].second);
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
    auto apply_pixels = [&](const std::uint8_t* m, std::uint8_t* px, int count) {
        for (int i = 0; i < count; ++i) {
            const std::uint8_t is_pen = m[i] == kPen;
            const std::uint8_t is_brush = m[i] == kBrush;
            const std::uint8_t clear = (is_pen & clear_pen) | (is_brush & clear_brush);
            const std::uint8_t toggle = (is_pen & flip_pen) | (is_brush & flip_brush);
            px[i] = static_cast<std::uint8_t>(((px[i] & (clear ^ 1u)) ^ toggle) & 1u);
        }
    };
    for (int row = first_row_; row <= last_row_; ++row) {
        const std::uint8_t* marks = marks_.get() + static_cast<std::size_t>(row) * width_;
        std::uint8_t* pixels = target.row(area_.top + row) + area_.left;
        const ChunkBits* words =
            marked_chunks_.data() + static_cast<std::size_t>(row) * words_per_row_;
        for (int w = 0; w < words_per_row_; ++w) {
            // Each run of consecutive marked chunks is applied as one stretch of pixels.
            ChunkBits word = words[w];
            while (word != 0) {
                const int low = std::countr_zero(word);
                const int run = std::countr_one(word >> low);
                const int start = (w * kChunksPerWord + low) * kChunk;
                const int end = std::min((w * kChunksPerWord + low + run) * kChunk, width_);
                apply_pixels(marks + start, pixels + start, end - start);
                word =
                    low + run == kChunksPerWord ? 0 : word & ~(((ChunkBits{1} << run) - 1) << low);
            }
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
