#pragma once

#include <gtest/gtest.h>

#include "picture/picture.h"

namespace monopx::testing_support {

// The view shows exactly leer, each picture pixel as a solid 3 x 3 block: what every finished
// operation must leave behind.
inline ::testing::AssertionResult view_shows_leer(const Picture& picture) {
    for (int y = 0; y < Picture::kViewHeight; ++y) {
        for (int x = 0; x < Picture::kViewWidth; ++x) {
            if (picture.Image().pixel(x, y) != picture.leer().pixel(x / 3, y / 3)) {
                return ::testing::AssertionFailure() << "view pixel (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace monopx::testing_support
