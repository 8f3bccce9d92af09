// The unscaled block copy against the canvas's general copy, which it must match wherever the
// box lies: inside, across any edge of either bitmap, wholly outside, empty or swapped; and the
// damage it records is exactly the part of the target it reached.

#include "picture/block_copy.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/canvas.h"

namespace monopx {
namespace {

MonoBitmap noise(int w, int h, std::uint32_t seed) {
    MonoBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            b.set_pixel(x, y, (seed >> 27) & 1 ? Colour::Black : Colour::White);
        }
    }
    return b;
}

TEST(BlockCopyTest, MatchesTheCanvasCopyOfTheSameSize) {
    struct Case {
        Point to;
        Rect from;
    };
    const Case cases[] = {
        {{5, 4}, {3, 2, 20, 15}},        // inside both
        {{0, 0}, {0, 0, 40, 30}},        // the whole source
        {{-6, -3}, {10, 5, 30, 25}},     // past the target's top-left
        {{30, 20}, {0, 0, 25, 25}},      // past the target's bottom-right
        {{2, 2}, {-7, -4, 12, 10}},      // past the source's top-left: white comes in
        {{1, 3}, {30, 20, 55, 44}},      // past the source's bottom-right
        {{-100, 0}, {0, 0, 10, 10}},     // wholly left of the target
        {{0, 0}, {100, 100, 120, 130}},  // wholly outside the source: all white
        {{4, 4}, {10, 10, 10, 20}},      // empty
        {{3, 1}, {22, 18, 6, 2}},        // corners swapped
        {{-3, -3}, {-10, -10, 60, 50}},  // larger than both
    };
    const MonoBitmap source = noise(40, 30, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.to.x << "," << c.to.y << " <- " << c.from.left << "," << c.from.top << ","
                     << c.from.right << "," << c.from.bottom);
        MonoBitmap expected = noise(35, 28, 2);
        MonoBitmap actual = expected;
        const Rect from = c.from.normalised();
        Canvas(expected).copy_rect({c.to.x, c.to.y, c.to.x + from.width(), c.to.y + from.height()},
                                   source, from);
        const MonoBitmap before = actual;
        DamageMark reader;
        actual.changed_since(reader);
        copy_block(actual, c.to, source, c.from);
        EXPECT_EQ(actual, expected);
        // The damage is the part of the target the copy reaches, so no changed pixel is missed
        // by a screen that compares only there.
        const Rect reached =
            Rect{c.to.x, c.to.y, c.to.x + from.width(), c.to.y + from.height()}.intersected(
                actual.bounds());
        const Rect damage = actual.changed_since(reader);
        if (reached.is_empty()) {
            EXPECT_TRUE(damage.is_empty());
        } else {
            EXPECT_EQ(damage, reached);
        }
    }
}

}  // namespace
}  // namespace monopx
