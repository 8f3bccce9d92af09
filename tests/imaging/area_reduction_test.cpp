#include "imaging/area_reduction.h"

#include <gtest/gtest.h>

#include <random>

#include "imaging/black_and_white.h"

namespace monopx {
namespace {

GreyImage reduce(PixelSize source, SourceArea area, PixelSize out,
                 const std::vector<std::uint8_t>& grey) {
    AreaReducer reducer(source, area, out);
    for (int y = 0; y < source.height; ++y) {
        reducer.add_row(y, grey.data() + static_cast<std::size_t>(y) * source.width, source.width);
    }
    return reducer.result();
}

TEST(AreaReducer, FourByFourToTwoByTwoAveragesEachQuarter) {
    // Top-left quarter 0, 255, 255, 0 -> 1/2; top-right all 255 -> 1; bottom-left 0, 0, 0, 51
    // -> 0.05; bottom-right 102 four times -> 0.4.
    const std::vector<std::uint8_t> grey = {0,   255, 255, 255,  //
                                            255, 0,   255, 255,  //
                                            0,   0,   102, 102,  //
                                            0,   51,  102, 102};
    const GreyImage out = reduce({4, 4}, {0, 0, 4, 4}, {2, 2}, grey);
    EXPECT_FLOAT_EQ(out.at(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(out.at(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(out.at(0, 1), 0.05f);
    EXPECT_FLOAT_EQ(out.at(1, 1), 0.4f);
}

TEST(AreaReducer, PartlyCoveredPixelsCountByTheirShare) {
    // Three pixels onto two cells: cell 0 takes pixel 0 and half of pixel 1, cell 1 the other
    // half of pixel 1 and pixel 2.
    const GreyImage out = reduce({3, 1}, {0, 0, 3, 1}, {2, 1}, {0, 255, 153});
    EXPECT_FLOAT_EQ(out.at(0, 0), (0 + 0.5f * 255) / 1.5f / 255);
    EXPECT_FLOAT_EQ(out.at(1, 0), (0.5f * 255 + 153) / 1.5f / 255);
    // Only the area counts: the middle pixel alone of a 3 x 1 source, enlarged to 2 cells.
    const GreyImage middle = reduce({3, 1}, {1, 0, 1, 1}, {2, 1}, {0, 255, 153});
    EXPECT_FLOAT_EQ(middle.at(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(middle.at(1, 0), 1.0f);
}

TEST(AreaReducer, APictureSizedSourceMapsPixelForPixel) {
    std::mt19937 random(3);
    std::vector<std::uint8_t> grey(131 * 64);
    for (auto& g : grey) {
        g = static_cast<std::uint8_t>(random() % 256);
    }
    const GreyImage out = reduce({131, 64}, {0, 0, 131, 64}, {131, 64}, grey);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        ASSERT_FLOAT_EQ(out.values[i], grey[i] / 255.0f) << i;
    }
}

TEST(AreaReducer, AMiddleGreyStaysMiddleGrey) {
    // A checkerboard of black and white is a 50 % grey at any reduction, whole cells or not.
    for (PixelSize out : {PixelSize{131, 64}, PixelSize{50, 37}}) {
        std::vector<std::uint8_t> grey(1000 * 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 1000; ++x) {
                grey[static_cast<std::size_t>(y) * 1000 + x] = (x + y) % 2 ? 255 : 0;
            }
        }
        const GreyImage result = reduce({1000, 600}, {0, 0, 1000, 600}, out, grey);
        for (float v : result.values) {
            ASSERT_NEAR(v, 0.5f, 0.01f);
        }
    }
}

TEST(AreaReducer, PixelsFedWithAStepAddUpToTheWholeRow) {
    // Interlaced files deliver every n-th pixel of a row in one go.
    std::mt19937 random(8);
    std::vector<std::uint8_t> grey(37 * 21);
    for (auto& g : grey) {
        g = static_cast<std::uint8_t>(random() % 256);
    }
    const PixelSize source{37, 21};
    const SourceArea area{2.5, 1.25, 30, 18};
    const GreyImage whole = reduce(source, area, {7, 5}, grey);
    AreaReducer stepped(source, area, {7, 5});
    for (int y = source.height - 1; y >= 0; --y) {
        const std::uint8_t* row = grey.data() + static_cast<std::size_t>(y) * source.width;
        std::vector<std::uint8_t> even, odd;
        for (int x = 0; x < source.width; ++x) {
            (x % 2 ? odd : even).push_back(row[x]);
        }
        stepped.add_row(y, odd.data(), static_cast<int>(odd.size()), 1, 2);
        stepped.add_row(y, even.data(), static_cast<int>(even.size()), 0, 2);
    }
    const GreyImage result = stepped.result();
    for (std::size_t i = 0; i < whole.values.size(); ++i) {
        ASSERT_NEAR(result.values[i], whole.values[i], 1e-5f) << i;
    }
}

TEST(AreaReducer, DarkestPoolingKeepsLinesThinnerThanAPixel) {
    // A line-art logo reduced five times: lines two pixels wide, across, down and slanting.
    const PixelSize source{655, 320};
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(source.width) * source.height, 255);
    MonoBitmap crossed(131, 64);  // the picture pixels the lines cross
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const bool line = (y % 40 == 17 || y % 40 == 18) || (x % 55 == 31 || x % 55 == 32) ||
                              std::abs(x - 2 * y) < 1;
            if (line) {
                grey[static_cast<std::size_t>(y) * source.width + x] = 0;
                crossed.set_pixel(x / 5, y / 5, Colour::Black);
            }
        }
    }
    const auto black = [&](Pooling pooling) {
        AreaReducer reducer(source, {0, 0, 655, 320}, {131, 64}, pooling);
        for (int y = 0; y < source.height; ++y) {
            reducer.add_row(y, grey.data() + static_cast<std::size_t>(y) * source.width,
                            source.width);
        }
        return to_black_and_white(reducer.result(), Method::Threshold);
    };
    // Averaged, a two-pixel line is 40 % of a picture pixel and turns white.
    EXPECT_LT(black(Pooling::Average).count(Colour::Black), crossed.count(Colour::Black) / 2);
    EXPECT_EQ(black(Pooling::Darkest), crossed);

    // Enlarging, each output pixel takes the source pixel that covers most of it.
    AreaReducer larger({3, 1}, {0, 0, 3, 1}, {6, 1}, Pooling::Darkest);
    const std::uint8_t row[] = {0, 255, 102};
    larger.add_row(0, row, 3);
    const GreyImage out = larger.result();
    const float expected[] = {0, 0, 1, 1, 0.4f, 0.4f};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out.values[i], expected[i]) << i;
    }
}

}  // namespace
}  // namespace monopx
