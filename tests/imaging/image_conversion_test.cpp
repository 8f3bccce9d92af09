#include "imaging/image_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace monopx {
namespace {

// A source given as a function of (x, y), reduced by the conversion plan and finished.
template <typename Grey>
MonoBitmap convert(PixelSize source, PixelSize target, const ImportChoices& choices, Grey grey) {
    const ReductionPlan plan = conversion_plan(source, target, choices);
    AreaReducer reducer(source, plan.area, plan.output, plan.pooling);
    std::vector<float> row(static_cast<std::size_t>(source.width));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const float seen = static_cast<float>(grey(x, y)) / 255.0f;
            row[static_cast<std::size_t>(x)] = plan.linear_light ? linear_light_of(seen) : seen;
        }
        reducer.add_row(y, row.data(), source.width);
    }
    return finish_conversion(reducer.result(), source, target, choices);
}

double white_share(const MonoBitmap& b) {
    return 1.0 - static_cast<double>(b.count(Colour::Black)) / (b.width() * b.height());
}

TEST(ImageConversion, ContainLeavesWhiteAroundWhateverTheTone) {
    ImportChoices choices;
    choices.fit = Fit::Contain;
    choices.tone.invert = true;  // the black square turns white ...
    const MonoBitmap out = convert({100, 100}, {131, 64}, choices, [](int, int) { return 0; });
    // ... and the margins stay white: nothing is black.
    EXPECT_EQ(out.count(Colour::Black), 0);
    choices.tone.invert = false;
    const MonoBitmap plain = convert({100, 100}, {131, 64}, choices, [](int, int) { return 0; });
    EXPECT_EQ(plain.count(Colour::Black), 64 * 64);
    EXPECT_EQ(plain.pixel(33, 10), Colour::White);
    EXPECT_EQ(plain.pixel(34, 10), Colour::Black);
    EXPECT_EQ(plain.pixel(97, 10), Colour::Black);
    EXPECT_EQ(plain.pixel(98, 10), Colour::White);
}

TEST(ImageConversion, CoverKeepsThePositionedPart) {
    // Left half of a 400 x 64 image black: covered from the left it is all black, from the
    // right all white.
    auto half = [](int x, int) -> std::uint8_t { return x < 200 ? 0 : 255; };
    ImportChoices choices;
    choices.fit = Fit::Cover;
    choices.position = {0, 50};
    EXPECT_EQ(convert({400, 64}, {131, 64}, choices, half).count(Colour::Black), 131 * 64);
    choices.position = {100, 50};
    EXPECT_EQ(convert({400, 64}, {131, 64}, choices, half).count(Colour::Black), 0);
}

TEST(ImageConversion, ToneComesBeforeTheMethod) {
    struct Case {
        Tone tone;
        std::uint8_t grey;
        bool black;
    };
    const Case cases[] = {
        {Tone{}, 120, true},
        {Tone{10, 0, 1.0, false}, 120, false},  // 0.47 + 0.1
        {Tone{-10, 0, 1.0, false}, 140, true},  // 0.55 - 0.1
        {Tone{0, 50, 1.0, false}, 140, false},  // further from the middle, still light
        {Tone{0, -100, 1.0, false}, 0, false},  // no contrast: all middle grey, not below
        {Tone{0, 0, 2.0, false}, 80, false},    // 0.31^(1/2) = 0.56
        {Tone{0, 0, 0.5, false}, 160, true},    // 0.63^2 = 0.39
        {Tone{0, 0, 1.0, true}, 120, false},    // inverted
        {Tone{0, 0, 1.0, true}, 200, true},
    };
    for (const Case& c : cases) {
        ImportChoices choices;
        choices.tone = c.tone;
        const MonoBitmap out = convert({4, 4}, {4, 4}, choices, [&](int, int) { return c.grey; });
        EXPECT_EQ(out.count(Colour::Black), c.black ? 16 : 0)
            << int(c.grey) << " b" << c.tone.brightness << " c" << c.tone.contrast << " g"
            << c.tone.gamma << " i" << c.tone.invert;
    }
}

TEST(ImageConversion, WorkingCopyGivesTheSameResultAsTheSource) {
    // A source no larger than its working copy is its own working copy: exactly the same
    // picture for every fit.
    const PixelSize source{300, 200};
    auto pattern = [](int x, int y) -> std::uint8_t {
        return static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
    };
    ASSERT_EQ(working_copy_size(source, {131, 64}), source);
    GreyImage working(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            working.at(x, y) = static_cast<float>(pattern(x, y)) * (1.0f / 255.0f);
        }
    }
    for (Fit fit : {Fit::Stretch, Fit::Contain, Fit::Cover}) {
        ImportChoices choices;
        choices.fit = fit;
        choices.method = Method::Atkinson;
        EXPECT_EQ(convert_working_copy(working, source, {131, 64}, choices),
                  convert(source, {131, 64}, choices, pattern))
            << fit_name(fit);
    }
}

TEST(ImageConversion, WorkingCopyIsSmallButDetailedEnough) {
    // A 24-megapixel photo: four working pixels per picture pixel under cover (the larger
    // scale), and under about two megapixels.
    const PixelSize w = working_copy_size({6000, 4000}, {131, 64});
    EXPECT_EQ(w, (PixelSize{524, 350}));
    const PixelSize wide = working_copy_size({100000, 100}, {131, 64});
    EXPECT_LE(double(wide.width) * wide.height, 2.0e6 * 1.01);
}

TEST(ImageConversion, LinearLightGivesThePhotosTrueBrightness) {
    // Middle grey as a file stores it (128) is 22 % of white's light; a fine checkerboard of
    // black and white is 50 % of it.
    struct Case {
        const char* what;
        std::uint8_t (*grey)(int, int);
        double as_seen;  // share of white pixels, gamma-encoded
        double light;    // in linear light
    };
    const Case cases[] = {
        {"grey 128", [](int, int) -> std::uint8_t { return 128; }, 0.50, 0.216},
        {"checkerboard", [](int x, int y) -> std::uint8_t { return (x + y) % 2 ? 255 : 0; }, 0.50,
         0.50},
    };
    for (const Case& c : cases) {
        // (Atkinson passes on only 6/8 of the error and gives up the darker tones.)
        for (const Method method : {Method::FloydSteinberg, Method::Bayer8}) {
            ImportChoices choices;
            choices.method = method;
            const double seen = white_share(convert({262, 128}, {131, 64}, choices, c.grey));
            choices.linear_light = true;
            const double light = white_share(convert({262, 128}, {131, 64}, choices, c.grey));
            const double tolerance = 0.02;
            EXPECT_NEAR(seen, c.as_seen, tolerance) << c.what << " " << method_name(method);
            EXPECT_NEAR(light, c.light, tolerance) << c.what << " " << method_name(method);
        }
    }
    // The threshold compares the grey as seen: the checkerboard's light is lighter than middle
    // grey, so it turns white, while as stored it sits at 50 % exactly (white too).
    ImportChoices threshold;
    threshold.linear_light = true;
    threshold.threshold = 70;
    EXPECT_EQ(convert({262, 128}, {131, 64}, threshold,
                      [](int x, int y) -> std::uint8_t { return (x + y) % 2 ? 255 : 0; })
                  .count(Colour::Black),
              0);
}

TEST(ImageConversion, AutomaticLevelsSpreadTheImagesOwnRange) {
    // A dim, flat photo spanning 0.24 .. 0.53 of white, like a photo of the moon.
    const auto moon = [](int x, int y) -> std::uint8_t {
        return static_cast<std::uint8_t>(61 + (x * 3 + y * 5) % 75);
    };
    GreyImage reduced(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            reduced.at(x, y) = moon(x, y) / 255.0f;
        }
    }
    const Tone tone = automatic_levels(reduced, Tone{});
    EXPECT_EQ(tone.contrast, 86);  // the spread of 3.4 of (1 + 0.86)^2
    EXPECT_EQ(tone.brightness, 12);
    GreyImage toned = reduced;
    apply_tone(toned, tone);
    const auto [low, high] = std::minmax_element(toned.values.begin(), toned.values.end());
    EXPECT_LT(*low, 0.05f);
    EXPECT_GT(*high, 0.95f);
    // One grey: nothing to spread, the tone stays.
    EXPECT_EQ(automatic_levels(GreyImage(10, 10, 0.3f), Tone{5, 6, 1.5, true}),
              (Tone{5, 6, 1.5, true}));

    // The conversion with levels is the conversion with the levels' brightness and contrast,
    // gamma and invert kept.
    ImportChoices levels;
    levels.levels = true;
    levels.tone.gamma = 1.3;
    ImportChoices explicit_tone;
    explicit_tone.tone = Tone{12, 86, 1.3, false};
    const MonoBitmap with_levels = convert({131, 64}, {131, 64}, levels, moon);
    EXPECT_EQ(with_levels, convert({131, 64}, {131, 64}, explicit_tone, moon));
    EXPECT_NE(with_levels, convert({131, 64}, {131, 64}, ImportChoices{}, moon));
}

}  // namespace
}  // namespace monopx
