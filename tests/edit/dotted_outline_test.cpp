// The inverted dotted outline of the marking and the rubber band.

#include "edit/dotted_outline.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

// The border pixels of the box on a bitmap, in the order the outline walks them.
std::vector<Point> border_walk(Rect b) {
    std::vector<Point> path;
    const int l = b.left, t = b.top, r = b.right - 1, bo = b.bottom - 1;
    for (int x = l; x < r; ++x) path.push_back({x, t});
    for (int y = t; y < bo; ++y) path.push_back({r, y});
    for (int x = r; x > l; --x) path.push_back({x, bo});
    for (int y = bo; y > t; --y) path.push_back({l, y});
    return path;
}

TEST(DottedOutline, TwoOnTwoOffClockwiseFromTheTopLeft) {
    MonoBitmap bitmap(60, 40);
    const Rect box{5, 7, 47, 30};
    invert_dotted_outline(bitmap, box);
    const std::vector<Point> path = border_walk(box);
    int black = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const bool on = k % 4 < 2;
        EXPECT_EQ(bitmap.pixel(path[k].x, path[k].y) == Colour::Black, on) << k;
        black += on ? 1 : 0;
    }
    EXPECT_EQ(bitmap.count(Colour::Black), black);  // nothing inside, nothing outside
}

TEST(DottedOutline, AnyCornerOrderAndTwiceRestores) {
    MonoBitmap a(60, 40);
    MonoBitmap b(60, 40);
    invert_dotted_outline(a, Rect{5, 7, 47, 30});
    invert_dotted_outline(b, Rect{47, 30, 5, 7});
    EXPECT_EQ(a, b);
    invert_dotted_outline(b, Rect{47, 7, 5, 30});
    EXPECT_EQ(b.count(Colour::Black), 0);
}

TEST(DottedOutline, ThinAndEmptyBoxes) {
    struct Case {
        Rect box;
        int black;
    };
    const Case cases[] = {
        {{10, 10, 10, 20}, 0},  // no width
        {{10, 10, 11, 11}, 1},  // one pixel
        {{10, 10, 20, 11}, 6},  // one row of 10: 2 on 2 off 2 on 2 off 2 on
        {{10, 10, 11, 19}, 5},  // one column of 9
        {{10, 10, 12, 12}, 2},  // 2 x 2: four border pixels, the first two on
    };
    for (const Case& c : cases) {
        MonoBitmap bitmap(40, 40);
        invert_dotted_outline(bitmap, c.box);
        EXPECT_EQ(bitmap.count(Colour::Black), c.black);
        invert_dotted_outline(bitmap, c.box);
        EXPECT_EQ(bitmap.count(Colour::Black), 0);
    }
}

TEST(DottedOutline, ClippingKeepsThePatternOfTheVisiblePart) {
    // A box reaching over every edge, drawn on a small bitmap and on a large one around it.
    const Rect boxes[] = {{-13, -7, 30, 25}, {5, -20, 50, 10},           {-30, 5, 10, 60},
                          {-5, -5, 45, 35},  {-1000, -1000, 1010, 1020}, {39, 10, 100, 20}};
    for (const Rect& box : boxes) {
        MonoBitmap small(40, 30);
        invert_dotted_outline(small, box);
        const int pad = 1100;
        MonoBitmap large(40 + 2 * pad, 30 + 2 * pad);
        invert_dotted_outline(
            large, Rect{box.left + pad, box.top + pad, box.right + pad, box.bottom + pad});
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(small.pixel(x, y), large.pixel(x + pad, y + pad))
                    << box.left << "," << box.top << " at " << x << ", " << y;
            }
        }
    }
}

TEST(DottedOutline, RecordsEveryPixelItInvertsAsTheBitmapsDamage) {
    // Inside, across each edge, thin, and over everything: the screen showing the overlay
    // compares only the damage, so no inverted pixel may lie outside it.
    const Rect boxes[] = {{5, 4, 30, 20},    {-13, -7, 30, 25}, {5, -20, 50, 10}, {-30, 5, 10, 60},
                          {39, 10, 100, 20}, {3, 8, 4, 25},     {2, 9, 35, 10},   {-5, -5, 45, 35}};
    for (const Rect& box : boxes) {
        MonoBitmap bitmap(40, 30);
        DamageMark reader;
        bitmap.changed_since(reader);
        invert_dotted_outline(bitmap, box);
        const Rect damage = bitmap.changed_since(reader);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (bitmap.pixel(x, y) == Colour::Black) {
                    ASSERT_TRUE(x >= damage.left && x < damage.right && y >= damage.top &&
                                y < damage.bottom)
                        << box.left << "," << box.top << " at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace monopx
