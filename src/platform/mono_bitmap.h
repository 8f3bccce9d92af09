#pragma once

#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/damage_log.h"
#include "platform/geometry.h"

namespace monopx {

// A black-and-white raster of any size (also 0 x 0). One byte per pixel holding the pixel's
// bit value (0 black, 1 white): the pictures here are small (the largest is 393 x 192), and
// byte access keeps every raster operation a plain loop.
//
// The bitmap keeps a log of the rectangles that changed (see DamageLog), so that a screen
// showing it compares and repaints only those: every write through this class records what it
// may change (set_pixel its pixel, the writable row() its whole row, fill, reset and assignment
// everything), and the Canvas operations, which write through untracked_row(), record the exact
// rectangle they touched. The log is not part of the bitmap's value: copies compare equal.
class MonoBitmap {
  public:
    MonoBitmap() = default;
    MonoBitmap(int width, int height, Colour fill = Colour::White);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Precondition: contains(x, y).
    Colour pixel(int x, int y) const {
        return static_cast<Colour>(bits_[static_cast<std::size_t>(y) * width_ + x]);
    }
    void set_pixel(int x, int y, Colour c) {
        damage_.add(Rect{x, y, x + 1, y + 1});
        bits_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(c);
    }
    // Pixels outside the bitmap read as `outside`; writes outside are dropped (clipping).
    Colour pixel_or(int x, int y, Colour outside) const {
        return contains(x, y) ? pixel(x, y) : outside;
    }
    void set_pixel_clipped(int x, int y, Colour c) {
        if (contains(x, y)) {
            set_pixel(x, y, c);
        }
    }

    void fill(Colour c);
    // A new bitmap of the given size, every pixel `fill`; the old content is dropped.
    void reset(int width, int height, Colour fill = Colour::White);

    // Row access for fast loops: width() bytes of 0 (black) or 1 (white). The writable one
    // records the whole row as changed.
    std::uint8_t* row(int y) {
        damage_.add(Rect{0, y, width_, y + 1});
        return untracked_row(y);
    }
    const std::uint8_t* row(int y) const {
        return bits_.data() + static_cast<std::size_t>(y) * width_;
    }
    // Writable row access that records nothing, for raster code that reports the rectangle it
    // changed itself with add_damage.
    std::uint8_t* untracked_row(int y) {
        return bits_.data() + static_cast<std::size_t>(y) * width_;
    }
    // Records that the pixels of `changed` (any rectangle; clipped here) may have changed.
    void add_damage(const Rect& changed) { damage_.add(changed.intersected(bounds())); }
    // The rectangle of the pixels that may have changed since `reader` last asked (the whole
    // bitmap at its first question); moves the reader on. Asking changes no pixel, so a screen
    // that only reads the bitmap may ask.
    Rect changed_since(DamageMark& reader) const { return damage_.changed_since(reader, bounds()); }
    // The same as a few rectangles along what changed (see DamageArea).
    DamageArea changed_parts_since(DamageMark& reader) const {
        return damage_.changed_parts_since(reader, bounds());
    }

    int count(Colour c) const;

    friend bool operator==(const MonoBitmap& a, const MonoBitmap& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.bits_ == b.bits_;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
    // Bookkeeping for the readers, not content: a const bitmap still answers changed_since.
    mutable DamageLog damage_;
};

}  // namespace monopx
