#include "imaging/black_and_white.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform_fixtures.h"

namespace monopx {
namespace {

GreyImage grey_of(const std::vector<std::vector<float>>& rows) {
    GreyImage g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            g.at(x, y) = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        }
    }
    return g;
}

using testing::rows_of;

using Rows = std::vector<std::string>;

TEST(BlackAndWhite, ThresholdIsBlackStrictlyBelowThePercentage) {
    struct Case {
        float value;
        int percent;
        bool black;
    };
    const Case cases[] = {{0.49f, 50, true},         {0.5f, 50, false},  {127 / 255.0f, 50, true},
                          {128 / 255.0f, 50, false}, {0.29f, 30, true},  {0.31f, 30, false},
                          {0.0f, 0, false},          {0.99f, 100, true}, {1.0f, 100, false}};
    for (const Case& c : cases) {
        const MonoBitmap b = to_black_and_white(grey_of({{c.value}}), Method::Threshold, c.percent);
        EXPECT_EQ(b.pixel(0, 0) == Colour::Black, c.black) << c.value << " at " << c.percent;
    }
}

TEST(BlackAndWhite, AFourByFourRampThroughEachBayerMatrix) {
    // Values i / 16 for i = 4y + x. Black where i / 16 < (m + 0.5) / 16, i.e. i <= m, with the
    // 4 x 4 matrix rows 0 8 2 10 / 12 4 14 6 / 3 11 1 9 / 15 7 13 5; the 8 x 8 matrix's
    // top-left quarter is 4 times that and compares 4i <= m: the same pixels.
    GreyImage ramp(4, 4);
    for (int i = 0; i < 16; ++i) {
        ramp.at(i % 4, i / 4) = i / 16.0f;
    }
    const Rows expected = {"####", "#.#.", ".#..", "#..."};
    EXPECT_EQ(rows_of(to_black_and_white(ramp, Method::Bayer4)), expected);
    EXPECT_EQ(rows_of(to_black_and_white(ramp, Method::Bayer8)), expected);
}

TEST(BlackAndWhite, EachBayerLevelBlackensOneMorePixel) {
    // A flat field of level k / n^2 has exactly n^2 - k black pixels per tile: the matrix holds
    // every value once. Middle grey is a checkerboard in both.
    for (auto [method, n] : {std::pair{Method::Bayer4, 4}, std::pair{Method::Bayer8, 8}}) {
        for (int k = 0; k <= n * n; ++k) {
            const GreyImage field(n, n, static_cast<float>(k) / (n * n));
            ASSERT_EQ(to_black_and_white(field, method).count(Colour::Black), n * n - k) << n << k;
        }
        const MonoBitmap half = to_black_and_white(GreyImage(n, n, 0.5f), method);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                ASSERT_EQ(half.pixel(x, y) == Colour::Black, (x + y) % 2 == 1) << n << x << y;
            }
        }
    }
}

TEST(BlackAndWhite, ErrorDiffusionWeightsOnThreeByThree) {
    // A flat 0.6, by hand (Floyd-Steinberg): (0,0) white, error -0.4: (1,0) gets -0.175,
    // (0,1) -0.125, (1,1) -0.025. (1,0) = 0.425 black, error 0.425: (2,0) +0.186, (0,1)
    // +0.080, (1,1) +0.133, (2,1) +0.027. (2,0) = 0.786 white ... every middle pixel comes
    // out below one half (0.473, 0.479), every other one above.
    const GreyImage flat(3, 3, 0.6f);
    EXPECT_EQ(rows_of(to_black_and_white(flat, Method::FloydSteinberg)),
              (Rows{".#.", ".#.", ".#."}));
    // Atkinson passes 1/8 to (1,0) and (2,0): (1,0) = 0.55 stays white, (2,0) = 0.49 black.
    EXPECT_EQ(rows_of(to_black_and_white(flat, Method::Atkinson)), (Rows{"..#", "#..", ".#."}));

    // Mixed values: swapping the weights 7 and 5, or 5 and 3, changes this result.
    const GreyImage mixed = grey_of({{0.6f, 0.3f, 0.8f}, {0.5f, 0.45f, 0.7f}, {0.2f, 0.9f, 0.55f}});
    EXPECT_EQ(rows_of(to_black_and_white(mixed, Method::FloydSteinberg)),
              (Rows{".#.", "#.#", "#.."}));
    EXPECT_EQ(rows_of(to_black_and_white(mixed, Method::Atkinson)), (Rows{".#.", "##.", "#.."}));
}

TEST(BlackAndWhite, MiddleGreyComesOutAboutHalfBlackInEveryDither) {
    for (Method m : {Method::FloydSteinberg, Method::Atkinson, Method::Bayer4, Method::Bayer8}) {
        const int black =
            to_black_and_white(GreyImage(131, 64, 128 / 255.0f), m).count(Colour::Black);
        EXPECT_GE(black, 131 * 64 * 45 / 100) << method_name(m);
        EXPECT_LE(black, 131 * 64 * 55 / 100) << method_name(m);
        EXPECT_EQ(to_black_and_white(GreyImage(131, 64, 0.0f), m).count(Colour::Black), 131 * 64);
        EXPECT_EQ(to_black_and_white(GreyImage(131, 64, 1.0f), m).count(Colour::Black), 0);
    }
}

TEST(BlackAndWhite, MethodNamesGoBothWays) {
    for (Method m : {Method::Threshold, Method::FloydSteinberg, Method::Atkinson, Method::Bayer4,
                     Method::Bayer8, Method::LocalThreshold}) {
        EXPECT_EQ(method_from_name(method_name(m)), m);
    }
    EXPECT_EQ(method_name(Method::FloydSteinberg), "floyd-steinberg");
    EXPECT_EQ(method_name(Method::LocalThreshold), "local-threshold");
    EXPECT_EQ(method_from_name("Bayer4"), std::nullopt);
    EXPECT_EQ(method_from_name(""), std::nullopt);
}

// A grey frame `width` pixels wide on white, as logos have.
GreyImage frame(float grey, int width) {
    GreyImage image(131, 64, 1.0f);
    for (int y = 4; y < 60; ++y) {
        for (int x = 10; x < 121; ++x) {
            if (x < 10 + width || x >= 121 - width || y < 4 + width || y >= 60 - width) {
                image.at(x, y) = grey;
            }
        }
    }
    return image;
}

TEST(BlackAndWhite, ErrorDiffusionTreatsAFramesFourEdgesAlike) {
    for (const Method method : {Method::FloydSteinberg, Method::Atkinson}) {
        for (const float grey : {0.2f, 0.3f, 0.4f, 0.6f}) {
            for (const int width : {1, 2, 3}) {
                const MonoBitmap b = to_black_and_white(frame(grey, width), method);
                int left = 0, right = 0, top = 0, bottom = 0;
                for (int k = 0; k < width; ++k) {
                    for (int y = 4 + width; y < 60 - width; ++y) {
                        left += b.pixel(10 + k, y) == Colour::Black;
                        right += b.pixel(120 - k, y) == Colour::Black;
                    }
                    for (int x = 10 + width; x < 121 - width; ++x) {
                        top += b.pixel(x, 4 + k) == Colour::Black;
                        bottom += b.pixel(x, 59 - k) == Colour::Black;
                    }
                }
                // Diffusing from the top left once left the dark frame's top edge solid and
                // its bottom edge a third white (109 and 70 of 109 pixels at 0.2).
                const std::string what = std::string(method_name(method)) + " grey " +
                                         std::to_string(grey) + " width " + std::to_string(width);
                EXPECT_LE(std::abs(left - right), 1 + left / 50) << what;
                EXPECT_LE(std::abs(top - bottom), 1 + top / 50) << what;
                // The white ground stays white.
                int stray = 0;
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 131; ++x) {
                        stray +=
                            frame(grey, width).at(x, y) == 1.0f && b.pixel(x, y) == Colour::Black;
                    }
                }
                EXPECT_EQ(stray, 0) << what;
            }
        }
    }
}

TEST(BlackAndWhite, LocalThresholdReadsAPageLitFromOneSide) {
    // Paper lit from the right: from 25 % grey at the left edge to white at the right; ink is
    // a third of the paper's light, in strokes two pixels wide every six.
    GreyImage page(131, 64);
    MonoBitmap ink(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            const float light = 0.25f + 0.75f * static_cast<float>(x) / 130.0f;
            const bool stroke = (y % 8 >= 2 && y % 8 < 6) && (x % 6 < 2);
            ink.set_pixel(x, y, stroke ? Colour::Black : Colour::White);
            page.at(x, y) = stroke ? light / 3 : light;
        }
    }
    const auto black_share_left = [](const MonoBitmap& b) {
        int black = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 20; ++x) {
                black += b.pixel(x, y) == Colour::Black;
            }
        }
        return black / (20.0 * 64);
    };
    EXPECT_EQ(black_share_left(to_black_and_white(page, Method::Threshold)), 1.0);
    const MonoBitmap local = to_black_and_white(page, Method::LocalThreshold);
    EXPECT_EQ(local, ink);
    // The threshold moves the offset: at 58 every pixel a trace darker than around it is black.
    EXPECT_GT(to_black_and_white(page, Method::LocalThreshold, 100).count(Colour::Black),
              ink.count(Colour::Black));
}

}  // namespace
}  // namespace monopx
