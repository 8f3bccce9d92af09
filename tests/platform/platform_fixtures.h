/*
 * Turns bitmaps into text and back, and builds and rearranges them pixel by pixel for the platform
 * tests. Tests compare two bitmaps through their text rows, so a failure shows both pictures. The
 * helpers return new bitmaps and leave their input unchanged, so calls can be nested freely.
 */
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/mono_bitmap.h"

namespace monopx::testing {

// A bitmap from rows of '#' (black) and '.' (white); all rows have the same length.
inline MonoBitmap bitmap_from(const std::vector<std::string>& rows) {
    // The first row sets the width; with no rows at all, rows[0] must not be read.
    MonoBitmap b(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                 static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // Any character other than '#' becomes white.
            b.set_pixel(x, y,
                        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#'
                            ? Colour::Black
                            : Colour::White);
        }
    }
    return b;
}

// The rows of a bitmap as '#' and '.', for readable failure messages.
inline std::vector<std::string> rows_of(const MonoBitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            row += b.pixel(x, y) == Colour::Black ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

inline MonoBitmap random_bitmap(int width, int height, unsigned seed) {
    // The output of mt19937 is fixed by the standard, so a seed gives the same picture on every
    // platform.
    std::mt19937 rng(seed);
    MonoBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.set_pixel(x, y, (rng() & 1u) ? Colour::Black : Colour::White);
        }
    }
    return b;
}

// The part of `b` from (left, top), width x height.
inline MonoBitmap crop(const MonoBitmap& b, int left, int top, int width, int height) {
    MonoBitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Nothing is clipped here, so the requested area must lie within `b`.
            out.set_pixel(x, y, b.pixel(left + x, top + y));
        }
    }
    return out;
}

inline MonoBitmap mirrored_x(const MonoBitmap& b) {
    MonoBitmap out(b.width(), b.height());
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // Column 0 goes to width - 1; with width 5, column 2 stays in place.
            out.set_pixel(b.width() - 1 - x, y, b.pixel(x, y));
        }
    }
    return out;
}

inline MonoBitmap mirrored_y(const MonoBitmap& b) {
    MonoBitmap out(b.width(), b.height());
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            out.set_pixel(x, b.height() - 1 - y, b.pixel(x, y));
        }
    }
    return out;
}

}  // namespace monopx::testing
