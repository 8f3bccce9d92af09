#pragma once

#include <cstddef>
#include <vector>

namespace monopx {

// A width x height size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A grey picture: width * height values in row order, 0 black .. 1 white.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    GreyImage() = default;
    GreyImage(int w, int h, float fill = 1.0f)
        : width(w),
          height(h),
          values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace monopx
