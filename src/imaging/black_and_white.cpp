#include "imaging/black_and_white.h"

#include <algorithm>
#include <array>
#include <vector>

#include "imaging/value_names.h"

namespace monopx {

namespace {

constexpr std::array<std::string_view, 6> kNames = {
    "threshold", "floyd-steinberg", "atkinson", "bayer4", "bayer8", "local-threshold"};

Colour colour_of(bool black) {
    return black ? Colour::Black : Colour::White;
}

MonoBitmap threshold(const GreyImage& grey, int percent) {
    // At 0 percent no value from 0 to 1 is below the limit, so all turns white; at 100 only full
    // white stays white.
    const float limit = std::clamp(percent, 0, 100) / 100.0f;
    MonoBitmap out(grey.width, grey.height);
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            out.set_pixel(x, y, colour_of(grey.at(x, y) < limit));
        }
    }
    return out;
}

// An error diffusion kernel: the share of the error each neighbour (dx, dy) gets.
struct Share {
    int dx;
    int dy;
    float weight;
};
constexpr std::array<Share, 4> kFloydSteinberg = {Share{1, 0, 7.0f / 16}, Share{-1, 1, 3.0f / 16},
                                                  Share{0, 1, 5.0f / 16}, Share{1, 1, 1.0f / 16}};
// The weights add up to 6/8, so an error of 0.4 passes on 0.3 and the rest is lost. The reach of
// two rows down sets kRows in diffuse.
constexpr std::array<Share, 6> kAtkinson = {Share{1, 0, 1.0f / 8},  Share{2, 0, 1.0f / 8},
                                            Share{-1, 1, 1.0f / 8}, Share{0, 1, 1.0f / 8},
                                            Share{1, 1, 1.0f / 8},  Share{0, 2, 1.0f / 8}};

// Local threshold over a window, with a summed-area table for the means.
MonoBitmap local_threshold(const GreyImage& grey, int percent) {
    const int w = grey.width, h = grey.height;
    std::vector<double> table(static_cast<std::size_t>(w + 1) * (h + 1), 0.0);
    auto at = [&](int x, int y) -> double& {
        return table[static_cast<std::size_t>(y) * (w + 1) + x];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            at(x + 1, y + 1) = grey.at(x, y) + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    }
    const float offset = (58 - std::clamp(percent, 0, 100)) / 100.0f;
    constexpr int kReach = kLocalWindow / 2;
    MonoBitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        const int top = std::max(0, y - kReach), bottom = std::min(h, y + kReach + 1);
        for (int x = 0; x < w; ++x) {
            const int left = std::max(0, x - kReach), right = std::min(w, x + kReach + 1);
            const double sum =
                at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
            const auto mean = static_cast<float>(sum / ((right - left) * (bottom - top)));
            out.set_pixel(x, y, colour_of(grey.at(x, y) < mean - offset));
        }
    }
    return out;
}

// Left to right, top to bottom; a pixel is black when its value plus the error it received is
// below one half. Error pushed past the edge is dropped. A pixel that is pure white or pure
// black stays so and passes on no error, and the error it received ends there: otherwise the
// error of a frame's top edge travels down through the white inside and thins out its bottom
// edge, and a logo's white ground fills with stray dots.
template <std::size_t N>
MonoBitmap diffuse(const GreyImage& grey, const std::array<Share, N>& kernel) {
    MonoBitmap out(grey.width, grey.height);
    constexpr int kRows = 3;  // the current row and the two below it
    const int stride = grey.width + 4;
    std::vector<float> error(static_cast<std::size_t>(stride) * kRows, 0.0f);
    auto cell = [&](int x, int row) -> float& {
        return error[static_cast<std::size_t>(row % kRows) * stride + (x + 2)];
    };
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            const float source = grey.at(x, y);
            if (source <= 0.0f || source >= 1.0f) {
                out.set_pixel(x, y, colour_of(source <= 0.0f));
                continue;
            }
            const float value = source + cell(x, y);
            const bool black = value < 0.5f;
            out.set_pixel(x, y, colour_of(black));
            const float e = value - (black ? 0.0f : 1.0f);
            for (const Share& s : kernel) {
                if (x + s.dx >= 0 && x + s.dx < grey.width) {
                    cell(x + s.dx, y + s.dy) += e * s.weight;
                }
            }
        }
        // This row's cells become the row two below.
        for (int x = -2; x < grey.width + 2; ++x) {
            cell(x, y) = 0.0f;
        }
    }
    return out;
}

constexpr int kBayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

MonoBitmap ordered(const GreyImage& grey, int n) {
    MonoBitmap out(grey.width, grey.height);
    const float cells = static_cast<float>(n * n);
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            // The half step keeps the limits off 0 and 1: for n = 4 they run from 0.03125 to
            // 0.96875, so full black and full white stay free of dots.
            const float limit = (static_cast<float>(bayer_value(n, x, y)) + 0.5f) / cells;
            out.set_pixel(x, y, colour_of(grey.at(x, y) < limit));
        }
    }
    return out;
}

}  // namespace

// Any n other than 4 selects the 8 x 8 matrix. x and y must not be negative, since the remainder
// would then index before the table.
int bayer_value(int n, int x, int y) {
    // The 4 x 4 matrix is the 8 x 8 one's top-left quarter halved.
    return n == 4 ? kBayer8[y % 4][x % 4] / 4 : kBayer8[y % 8][x % 8];
}

std::string_view method_name(Method method) {
    return name_of(kNames, method);
}

std::optional<Method> method_from_name(std::string_view name) {
    return value_named<Method>(kNames, name);
}

bool diffuses_error(Method method) {
    return method == Method::FloydSteinberg || method == Method::Atkinson;
}

MonoBitmap to_black_and_white(const GreyImage& grey, Method method, int threshold_percent) {
    switch (method) {
        case Method::Threshold:
            return threshold(grey, threshold_percent);
        case Method::LocalThreshold:
            return local_threshold(grey, threshold_percent);
        case Method::FloydSteinberg:
            return diffuse(grey, kFloydSteinberg);
        case Method::Atkinson:
            return diffuse(grey, kAtkinson);
        case Method::Bayer4:
            return ordered(grey, 4);
        case Method::Bayer8:
            return ordered(grey, 8);
    }
    return threshold(grey, threshold_percent);
}

}  // namespace monopx
