// The picture kept twice: snap_view onto the 3 x 3 grid, the coordinate rules and the
// status texts.
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/canvas.h"
#include "platform/status_text.h"

namespace monopx {
namespace {

// Whether every 3 x 3 block of the view is one colour and leer holds the blocks' colours.
::testing::AssertionResult on_grid(const Picture& p) {
    for (int y = 0; y < Picture::kViewHeight; ++y) {
        for (int x = 0; x < Picture::kViewWidth; ++x) {
            // Integer division sends view pixels 3k to 3k + 2 to leer pixel k, so nine view pixels
            // are held against one leer pixel. The last view pixel (392, 191) maps to (130, 63),
            // the last one in leer.
            if (p.Image().pixel(x, y) != p.leer().pixel(x / 3, y / 3)) {
                return ::testing::AssertionFailure() << "view pixel " << x << "," << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Picture, StartsWhiteAtTheFixedSizes) {
    const Picture p;
    EXPECT_EQ(p.Image().width(), 393);
    EXPECT_EQ(p.Image().height(), 192);
    EXPECT_EQ(p.leer().width(), 131);
    EXPECT_EQ(p.leer().height(), 64);
    EXPECT_EQ(p.Image().count(Colour::Black), 0);
    EXPECT_EQ(p.leer().count(Colour::Black), 0);
}

TEST(Picture, IsolatedViewPixelBecomesAWholeBlockOrNothing) {
    // The top-left pixel of a block survives; the other eight positions vanish.
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            Picture p;
            p.Image().set_pixel(30 + dx, 60 + dy, Colour::Black);
            p.snap_view();
            EXPECT_TRUE(on_grid(p));
            // Only a block's top-left pixel is sampled. (30, 60) is (3 * 10, 3 * 20), so it
            // blackens leer (10, 20), which is enlarged to 3 * 3 = 9 view pixels; a pixel at (31,
            // 60) is not sampled and the enlargement wipes it.
            const int expected = dx == 0 && dy == 0 ? 9 : 0;
            EXPECT_EQ(p.Image().count(Colour::Black), expected) << dx << "," << dy;
            EXPECT_EQ(p.leer().pixel(10, 20), expected ? Colour::Black : Colour::White);
        }
    }
    // The same in the last block of the view.
    Picture p;
    // 390 = 3 * 130 and 189 = 3 * 63, the top-left pixel of that block.
    p.Image().set_pixel(390, 189, Colour::Black);
    p.snap_view();
    EXPECT_EQ(p.leer().pixel(130, 63), Colour::Black);
    EXPECT_EQ(p.Image().count(Colour::Black), 9);
}

TEST(Picture, SnapViewIsIdempotentAndMatchesTheCanvasStretch) {
    Picture p;
    // The fixed seed and the plain remainder give the same noise with every standard library,
    // which a std distribution would not promise.
    std::mt19937 rng(8);
    for (int y = 0; y < Picture::kViewHeight; ++y) {
        for (int x = 0; x < Picture::kViewWidth; ++x) {
            p.Image().set_pixel(x, y, (rng() % 3 == 0) ? Colour::Black : Colour::White);
        }
    }
    // The same reduction and enlargement through the canvas's stretched copies.
    MonoBitmap leer(131, 64);
    // Both stretched copies must be made before snap_view, which overwrites the view they start
    // from.
    Canvas(leer).stretch_draw(leer.bounds(), p.Image());
    MonoBitmap view(393, 192);
    Canvas(view).stretch_draw(view.bounds(), leer);

    p.snap_view();
    EXPECT_TRUE(on_grid(p));
    EXPECT_TRUE(p.leer() == leer);
    EXPECT_TRUE(p.Image() == view);
    const MonoBitmap image_once = p.Image();
    const MonoBitmap leer_once = p.leer();
    // Once on the grid, a block's top-left pixel has the colour of the whole block, so a second
    // pass changes nothing.
    p.snap_view();
    EXPECT_TRUE(p.Image() == image_once);
    EXPECT_TRUE(p.leer() == leer_once);
}

TEST(Picture, ViewFromLeerAndLeerFromView) {
    Picture p;
    p.leer().set_pixel(0, 0, Colour::Black);
    p.leer().set_pixel(130, 63, Colour::Black);
    p.view_from_leer();
    EXPECT_TRUE(on_grid(p));
    EXPECT_EQ(p.Image().count(Colour::Black), 18);
    // leer_from_view reads the view without touching it.
    p.Image().set_pixel(4, 4, Colour::Black);  // not a top-left pixel
    p.Image().set_pixel(6, 3, Colour::Black);  // top-left of block (2, 1)
    const MonoBitmap view = p.Image();
    p.leer_from_view();
    EXPECT_TRUE(p.Image() == view);
    EXPECT_EQ(p.leer().pixel(1, 1), Colour::White);
    EXPECT_EQ(p.leer().pixel(2, 1), Colour::Black);
    // The two corners set at the start are still in the view and are sampled again, and (6, 3)
    // adds one; (4, 4) is lost because block (1, 1) is sampled at (3, 3).
    EXPECT_EQ(p.leer().count(Colour::Black), 3);
}

TEST(Picture, CoordinatesTruncateTowardZero) {
    struct Case {
        int view;
        int picture;
        int shown;
    };
    // View -2 to 2 all give picture 0, and -3 is the first to give -1. The shown value is one
    // more: 35 / 3 = 11 is shown as 12. Nothing is clamped: 400 gives 133 although the last column
    // is 130.
    const Case cases[] = {{0, 0, 1},     {2, 0, 1},    {3, 1, 2},       {392, 130, 131},
                          {191, 63, 64}, {-1, 0, 1},   {-2, 0, 1},      {-3, -1, 0},
                          {-4, -1, 0},   {-6, -2, -1}, {400, 133, 134}, {35, 11, 12},
                          {14, 4, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(picture_coordinate(c.view), c.picture) << c.view;
        EXPECT_EQ(shown_coordinate(c.view), c.shown) << c.view;
    }
}

TEST(Picture, StatusTextFormat) {
    EXPECT_EQ(status_text("Ursprung [x,y]:", shown_coordinate(35), shown_coordinate(14)),
              "Ursprung [x,y]: (12, 5)");
    EXPECT_EQ(status_text("Actual position [x,y]:", 0, -1), "Actual position [x,y]: (0, -1)");
    // This text is given coordinates counted from zero, so column 392 / 3 appears as 130 where the
    // status text shows 131.
    EXPECT_EQ(calculator_position_text(picture_coordinate(392), picture_coordinate(0)),
              "{ #130 #0 }");
    EXPECT_EQ(status_text("", -32768, 32767), " (-32768, 32767)");
    EXPECT_EQ(status_text("Origin [x,y]:", shown_coordinate(0), shown_coordinate(0)),
              "Origin [x,y]: (1, 1)");
    EXPECT_EQ(status_text("Origin [x,y]:", shown_coordinate(392), shown_coordinate(191)),
              "Origin [x,y]: (131, 64)");
}

}  // namespace
}  // namespace monopx
