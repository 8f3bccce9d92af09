#pragma once

#include <initializer_list>
#include <random>

#include "picture/picture.h"
#include "platform/mono_bitmap.h"

namespace monopx::test {

// A white 131 x 64 picture with the given black pixels (picture pixels).
inline MonoBitmap picture_with(std::initializer_list<Point> black) {
    MonoBitmap p(Picture::kWidth, Picture::kHeight);
    for (Point q : black) {
        p.set_pixel(q.x, q.y, Colour::Black);
    }
    return p;
}

// A random 131 x 64 picture; `density` is the share of black pixels.
inline MonoBitmap random_picture(std::mt19937& random, double density) {
    MonoBitmap p(Picture::kWidth, Picture::kHeight);
    std::bernoulli_distribution black(density);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            p.set_pixel(x, y, black(random) ? Colour::Black : Colour::White);
        }
    }
    return p;
}

}  // namespace monopx::test
