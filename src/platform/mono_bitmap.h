#pragma once

#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace monopx {

// A black-and-white raster of any size (also 0 x 0). One byte per pixel holding the pixel's
// bit value (0 black, 1 white): the pictures here are small (the largest is 393 x 192), and
// byte access keeps every raster operation a plain loop.
class MonoBitmap {
public:
    MonoBitmap() = default;
    MonoBitmap(int width, int height, Colour fill = Colour::White);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Precondition: contains(x, y).
    Colour pixel(int x, int y) const {
        return static_cast<Colour>(bits_[static_cast<std::size_t>(y) * width_ + x]);
    }
    void set_pixel(int x, int y, Colour c) {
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

    // Row access for fast loops: width() bytes of 0 (black) or 1 (white).
    std::uint8_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* row(int y) const {
        return bits_.data() + static_cast<std::size_t>(y) * width_;
    }

    int count(Colour c) const;

    friend bool operator==(const MonoBitmap&, const MonoBitmap&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace monopx
