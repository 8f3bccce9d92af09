#include "edit/dotted_outline.h"

#include <algorithm>

namespace monopx {

namespace {

constexpr bool dot_on(long long k) {
    return (k & 3) < 2;
}

// Each run records its own pixels as the bitmap's damage once, and writes untracked.
void invert_pixel(MonoBitmap& bitmap, int x, int y) {
    std::uint8_t& p = bitmap.untracked_row(y)[x];
    p ^= 1u;
}

// Pixels (x, y) for x = from..to (inclusive) on row y, path position k0 + |x - start|.
void row_run(MonoBitmap& bitmap, int y, int from, int to, int start, long long k0) {
    if (y < 0 || y >= bitmap.height() || from > to) {
        return;
    }
    const int lo = std::max(from, 0);
    const int hi = std::min(to, bitmap.width() - 1);
    bitmap.add_damage(Rect{lo, y, hi + 1, y + 1});
    for (int x = lo; x <= hi; ++x) {
        const long long k = k0 + (x >= start ? x - start : start - x);
        if (dot_on(k)) {
            invert_pixel(bitmap, x, y);
        }
    }
}

// Pixels (x, y) for y = from..to (inclusive) on column x, path position k0 + |y - start|.
void column_run(MonoBitmap& bitmap, int x, int from, int to, int start, long long k0) {
    if (x < 0 || x >= bitmap.width() || from > to) {
        return;
    }
    const int lo = std::max(from, 0);
    const int hi = std::min(to, bitmap.height() - 1);
    bitmap.add_damage(Rect{x, lo, x + 1, hi + 1});
    for (int y = lo; y <= hi; ++y) {
        const long long k = k0 + (y >= start ? y - start : start - y);
        if (dot_on(k)) {
            invert_pixel(bitmap, x, y);
        }
    }
}

}  // namespace

void invert_dotted_outline(MonoBitmap& bitmap, Rect box) {
    box = box.normalised();
    // Inclusive edges of the covered pixels.
    const int l = box.left;
    const int t = box.top;
    const int r = box.right - 1;
    const int b = box.bottom - 1;
    if (r < l || b < t) {
        return;
    }
    if (t == b) {
        row_run(bitmap, t, l, r, l, 0);
        return;
    }
    if (l == r) {
        column_run(bitmap, l, t, b, t, 0);
        return;
    }
    long long k = 0;
    row_run(bitmap, t, l, r - 1, l, k);  // top, left to right
    k += r - l;
    column_run(bitmap, r, t, b - 1, t, k);  // right, downwards
    k += b - t;
    row_run(bitmap, b, l + 1, r, r, k);  // bottom, right to left
    k += r - l;
    column_run(bitmap, l, t + 1, b, b, k);  // left, upwards
}

}  // namespace monopx
