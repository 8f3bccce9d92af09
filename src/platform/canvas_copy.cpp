#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster_paths.h"

namespace monopx {

namespace {

using raster::Wide;

// The part of a normalised box inside the bitmap (possibly empty). Computed in 64 bits so
// that boxes with extreme coordinates clip correctly.
struct Clipped {
    int left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

Clipped clip_box(Rect box, const MonoBitmap& bitmap) {
    box = box.normalised();
    return Clipped{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, bitmap.width()),
                   std::min(box.bottom, bitmap.height())};
}

// One axis of a stretched copy: destination pixel number k lies at start + sign * k and
// takes source number floor(k * source_length / length), at source_start + source_sign * j.
struct Axis {
    long long start = 0;
    long long length = 0;  // > 0
    int sign = 1;
    long long source_start = 0;
    long long source_length = 0;  // > 0, or 0 when the source is not read
    int source_sign = 1;
};

Axis make_axis(long long dest_from, long long dest_to, long long src_from, long long src_to) {
    Axis a;
    a.start = dest_from;
    a.length = std::llabs(dest_to - dest_from);
    a.sign = dest_to < dest_from ? -1 : 1;
    a.source_start = src_from;
    a.source_length = std::llabs(src_to - src_from);
    a.source_sign = src_to < src_from ? -1 : 1;
    return a;
}

// For every destination coordinate 0..extent-1 that the copy reaches: the source coordinate
// it reads, or -1 where the source is outside the source bitmap (reads as white). Coordinates
// the copy does not reach hold -2.
std::vector<int> index_table(const Axis& a, int extent, int source_extent) {
    std::vector<int> table(static_cast<std::size_t>(std::max(extent, 0)), -2);
    // The destination numbers k that land inside 0..extent-1.
    long long k_lo = 0;
    long long k_hi = a.length - 1;
    if (a.sign > 0) {
        k_lo = std::max(k_lo, -a.start);
        k_hi = std::min(k_hi, extent - 1 - a.start);
    } else {
        k_lo = std::max(k_lo, a.start - (extent - 1));
        k_hi = std::min(k_hi, a.start);
    }
    for (long long k = k_lo; k <= k_hi; ++k) {
        const long long d = a.start + a.sign * k;
        int s = -1;
        if (a.source_length > 0) {
            const long long j =
                static_cast<long long>(static_cast<Wide>(k) * a.source_length / a.length);
            const long long sx = a.source_start + a.source_sign * j;
            if (sx >= 0 && sx < source_extent) {
                s = static_cast<int>(sx);
            }
        }
        table[static_cast<std::size_t>(d)] = s;
    }
    return table;
}

}  // namespace

void Canvas::fill_rect(Rect box, Colour colour) {
    const Clipped c = clip_box(box, *target_);
    if (c.empty()) {
        return;
    }
    target_->add_damage(Rect{c.left, c.top, c.right, c.bottom});
    for (int y = c.top; y < c.bottom; ++y) {
        std::memset(target_->untracked_row(y) + c.left, static_cast<int>(colour), c.right - c.left);
    }
}

void Canvas::invert_rect(Rect box) {
    const Clipped c = clip_box(box, *target_);
    if (c.empty()) {
        return;
    }
    target_->add_damage(Rect{c.left, c.top, c.right, c.bottom});
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint8_t* row = target_->untracked_row(y);
        for (int x = c.left; x < c.right; ++x) {
            row[x] ^= 1u;
        }
    }
}

void Canvas::copy_rect(Rect dest, const MonoBitmap& source, Rect src_rect, CopyMode mode) {
    if (dest.left == dest.right || dest.top == dest.bottom || target_->empty()) {
        return;
    }
    const bool reads_source = mode != CopyMode::Whiteness;
    if (reads_source && (src_rect.left == src_rect.right || src_rect.top == src_rect.bottom)) {
        return;
    }
    const Axis ax = make_axis(dest.left, dest.right, src_rect.left, src_rect.right);
    const Axis ay = make_axis(dest.top, dest.bottom, src_rect.top, src_rect.bottom);
    const std::vector<int> columns = index_table(ax, target_->width(), source.width());
    const std::vector<int> rows = index_table(ay, target_->height(), source.height());

    // Where the source is this bitmap, read from a copy taken before the first write.
    MonoBitmap copy;
    const MonoBitmap* from = &source;
    if (reads_source && &source == target_) {
        copy = source;
        from = &copy;
    }

    // Destination columns reached form one run; find it once.
    int x_lo = 0;
    while (x_lo < target_->width() && columns[static_cast<std::size_t>(x_lo)] == -2) {
        ++x_lo;
    }
    int x_hi = target_->width();
    while (x_hi > x_lo && columns[static_cast<std::size_t>(x_hi - 1)] == -2) {
        --x_hi;
    }
    if (x_lo >= x_hi) {
        return;
    }
    const int* col = columns.data();
    const std::uint8_t invert = mode == CopyMode::NotSrcCopy ? 1u : 0u;
    int previous_source_row = -3;
    int previous_dest_row = -1;
    int first_row = -1;
    int last_row = -1;
    for (int y = 0; y < target_->height(); ++y) {
        const int sy = rows[static_cast<std::size_t>(y)];
        if (sy == -2) {
            continue;
        }
        if (first_row < 0) {
            first_row = y;
        }
        last_row = y;
        std::uint8_t* out = target_->untracked_row(y);
        if (!reads_source) {
            std::memset(out + x_lo, static_cast<int>(Colour::White), x_hi - x_lo);
            continue;
        }
        if (sy == previous_source_row && sy >= 0) {
            // A repeated source row (an enlargement): the row is already made once.
            std::memcpy(out + x_lo, target_->untracked_row(previous_dest_row) + x_lo, x_hi - x_lo);
            continue;
        }
        if (sy < 0) {
            std::memset(out + x_lo, static_cast<int>(Colour::White) ^ invert, x_hi - x_lo);
        } else {
            const std::uint8_t* in = from->row(sy);
            for (int x = x_lo; x < x_hi; ++x) {
                const int sx = col[x];
                out[x] = static_cast<std::uint8_t>((sx >= 0 ? in[sx] : 1u) ^ invert);
            }
        }
        previous_source_row = sy;
        previous_dest_row = y;
    }
    if (first_row >= 0) {
        target_->add_damage(Rect{x_lo, first_row, x_hi, last_row + 1});
    }
}

void Canvas::stretch_draw(Rect dest, const MonoBitmap& source) {
    copy_rect(dest, source, source.bounds());
}

}  // namespace monopx
