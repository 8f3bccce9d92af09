#include "imaging/fit_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"

namespace monopx {

namespace {

double share(int percent) {
    return std::clamp(percent, 0, 100) / 100.0;
}

}  // namespace

FitLayout fit_layout(PixelSize source, PixelSize target, Fit fit, FitPosition position) {
    const double sw = source.width;
    const double sh = source.height;
    FitLayout layout{SourceArea{0, 0, sw, sh}, Rect{0, 0, target.width, target.height}};
    const double scale_x = target.width / sw;
    const double scale_y = target.height / sh;
    if (fit == Fit::Contain) {
        // The whole image at the smaller scale, rounded to whole target pixels.
        const double scale = std::min(scale_x, scale_y);
        const int w = std::clamp(round_half_even(sw * scale), 1, target.width);
        const int h = std::clamp(round_half_even(sh * scale), 1, target.height);
        const int left = round_half_even((target.width - w) * share(position.x));
        const int top = round_half_even((target.height - h) * share(position.y));
        layout.content = Rect{left, top, left + w, top + h};
    } else if (fit == Fit::Cover) {
        // The part of the image of the target's shape, at the larger scale.
        const double scale = std::max(scale_x, scale_y);
        const double w = std::min(sw, target.width / scale);
        const double h = std::min(sh, target.height / scale);
        layout.source =
            SourceArea{(sw - w) * share(position.x), (sh - h) * share(position.y), w, h};
    }
    return layout;
}

}  // namespace monopx
