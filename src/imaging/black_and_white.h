#pragma once

#include <optional>
#include <string_view>

#include "imaging/grey_image.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// How grey values become black and white.
enum class Method {
    Threshold,       // black below the threshold
    FloydSteinberg,  // error diffusion 7/16, 3/16, 5/16, 1/16
    Atkinson,        // error diffusion of 6/8 of the error, 1/8 to six neighbours
    Bayer4,          // ordered dither with the 4 x 4 Bayer matrix
    Bayer8,          // ordered dither with the 8 x 8 Bayer matrix
    LocalThreshold,  // black where darker than the mean around it (for unevenly lit pages)
};

// The method's name on the command line and in the settings ("threshold", "floyd-steinberg",
// "atkinson", "bayer4", "bayer8", "local-threshold"), and back; nullopt for any other text.
std::string_view method_name(Method method);
std::optional<Method> method_from_name(std::string_view name);

// Grey (0 black .. 1 white) to black and white, one output pixel per value. Threshold: black
// where the value is below threshold_percent / 100 (50 puts everything darker than middle grey
// black). LocalThreshold: black where the value is below the mean of the kLocalWindow x
// kLocalWindow pixels around it (cut at the edges) by more than (58 - threshold_percent) %, so
// 8 % at the default 50. The dithers leave the threshold alone; their pattern starts at the
// top-left pixel; error diffusion leaves pure white and pure black pixels as they are.
inline constexpr int kLocalWindow = 11;
MonoBitmap to_black_and_white(const GreyImage& grey, Method method, int threshold_percent = 50);

// Whether the method diffuses the error.
bool diffuses_error(Method method);

// The n x n Bayer matrix (n = 4 or 8), values 0 .. n*n-1 in row order: a pixel (x, y) is black
// when its value is below (matrix[y % n][x % n] + 0.5) / (n * n).
int bayer_value(int n, int x, int y);

}  // namespace monopx
