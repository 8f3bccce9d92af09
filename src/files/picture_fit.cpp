#include "files/picture_fit.h"

#include <algorithm>
#include <memory>

#include "picture/picture.h"

namespace monopx {

MonoBitmap fit_to_picture(const MonoBitmap& source) {
    auto picture = std::make_unique<Picture>();
    picture->image_canvas().stretch_draw(Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight},
                                         source);
    picture->snap_view();
    return picture->leer();
}

MonoBitmap floyd_steinberg(const std::vector<float>& grey, int width, int height) {
    MonoBitmap out(width, height);
    // The error of the current and of the next row, with one spare cell on each side.
    std::vector<float> current(static_cast<std::size_t>(width) + 2, 0.0f);
    std::vector<float> next(current.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(x) + 1;
            const float value =
                grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] +
                current[at];
            const bool black = value < 0.5f;
            out.set_pixel(x, y, black ? Colour::Black : Colour::White);
            const float error = value - (black ? 0.0f : 1.0f);
            current[at + 1] += error * 7.0f / 16.0f;
            next[at - 1] += error * 3.0f / 16.0f;
            next[at] += error * 5.0f / 16.0f;
            next[at + 1] += error * 1.0f / 16.0f;
        }
        current.swap(next);
        std::fill(next.begin(), next.end(), 0.0f);
    }
    return out;
}

}  // namespace monopx
