/*
 * Checks which part of a source image is used and which rectangle of the target it fills, for each
 * way of fitting. Stretch takes both whole, contain keeps the whole image and narrows the target
 * rectangle, and cover fills the target and cuts the image. The expected values are worked out by
 * hand from the scale, the smaller of the two side ratios for contain and the larger for cover.
 */
#include "imaging/fit_layout.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

// The area is in image pixels as left, top, width and height, and may be fractional. The content
// is in whole target pixels as left, top, right and bottom, the last two exclusive: {34, 0, 98,
// 64} is 64 wide.
struct FitCase {
    const char* what;
    PixelSize source;
    Fit fit;
    // Percentages across and down: 0 is left or top, 100 right or bottom. Empty braces mean
    // centred.
    FitPosition position;
    SourceArea area;
    Rect content;
};

TEST(FitLayout, SquareAndVeryWideImagesOnThePicture) {
    const PixelSize picture{131, 64};
    const FitCase cases[] = {
        {"stretch uses all of the image and the picture",
         {1000, 1000},
         Fit::Stretch,
         {},
         {0, 0, 1000, 1000},
         {0, 0, 131, 64}},
        // 1000 x 1000 at 64/1000: 64 x 64, centred: (131 - 64) / 2 = 33.5, even neighbour 34.
        {"contain square, centred",
         {1000, 1000},
         Fit::Contain,
         {},
         {0, 0, 1000, 1000},
         {34, 0, 98, 64}},
        {"contain square, left",
         {1000, 1000},
         Fit::Contain,
         {0, 50},
         {0, 0, 1000, 1000},
         {0, 0, 64, 64}},
        {"contain square, right",
         {1000, 1000},
         Fit::Contain,
         {100, 50},
         {0, 0, 1000, 1000},
         {67, 0, 131, 64}},
        // At 131/1000 the picture's 64 rows are 64000/131 = 488.55 image rows, centred.
        {"cover square, centred",
         {1000, 1000},
         Fit::Cover,
         {},
         {0, (1000 - 64000.0 / 131) / 2, 1000, 64000.0 / 131},
         {0, 0, 131, 64}},
        {"cover square, top",
         {1000, 1000},
         Fit::Cover,
         {50, 0},
         {0, 0, 1000, 64000.0 / 131},
         {0, 0, 131, 64}},
        // 10000 x 100 at 131/10000: 131 x 1.31 -> one row, (64 - 1) / 2 = 31.5 -> 32.
        {"contain very wide", {10000, 100}, Fit::Contain, {}, {0, 0, 10000, 100}, {0, 32, 131, 33}},
        {"contain very wide, bottom",
         {10000, 100},
         Fit::Contain,
         {50, 100},
         {0, 0, 10000, 100},
         {0, 63, 131, 64}},
        // At 64/100 the picture's 131 columns are 204.6875 image columns.
        {"cover very wide, centred",
         {10000, 100},
         Fit::Cover,
         {},
         {4897.65625, 0, 204.6875, 100},
         {0, 0, 131, 64}},
        {"cover very wide, right",
         {10000, 100},
         Fit::Cover,
         {100, 50},
         {9795.3125, 0, 204.6875, 100},
         {0, 0, 131, 64}},
        {"cover of the picture's own shape keeps everything",
         {262, 128},
         Fit::Cover,
         {},
         {0, 0, 262, 128},
         {0, 0, 131, 64}},
    };
    for (const FitCase& c : cases) {
        const FitLayout layout = fit_layout(c.source, picture, c.fit, c.position);
        // Areas are fractions and need a tolerance; the content is whole pixels and must match
        // exactly.
        EXPECT_NEAR(layout.source.left, c.area.left, 1e-6) << c.what;
        EXPECT_NEAR(layout.source.top, c.area.top, 1e-6) << c.what;
        EXPECT_NEAR(layout.source.width, c.area.width, 1e-6) << c.what;
        EXPECT_NEAR(layout.source.height, c.area.height, 1e-6) << c.what;
        EXPECT_EQ(layout.content, c.content) << c.what;
    }
}

TEST(FitLayout, AMarkedAreaIsATargetLikeAnyOther) {
    // A 10 x 30 marked area and a wide image: contained as 10 x 1, covered from the middle.
    const FitLayout contain = fit_layout({400, 40}, {10, 30}, Fit::Contain);
    // The scale is 10/400, so 40 rows become 1. The free 29 rows halve to 14.5, which goes to the
    // even neighbour 14.
    EXPECT_EQ(contain.content, (Rect{0, 14, 10, 15}));
    const FitLayout cover = fit_layout({400, 40}, {10, 30}, Fit::Cover);
    // The scale is 30/40, so 10 target columns need 13.33 image columns, and centring starts them
    // at 193.33.
    EXPECT_NEAR(cover.source.width, 40.0 * 10 / 30, 1e-9);
    EXPECT_NEAR(cover.source.left, (400 - 40.0 * 10 / 30) / 2, 1e-9);
}

}  // namespace
}  // namespace monopx
