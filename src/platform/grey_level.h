#pragma once

namespace monopx {

// The grey value of a colour, 0 (black) .. 255 (white), weighed 11 : 16 : 5 for red, green and
// blue as everywhere in the program (the same weights as Qt's qGray, so images and bitmaps
// read through Qt and through our own readers agree).
constexpr int grey_level(int r, int g, int b) { return (r * 11 + g * 16 + b * 5) / 32; }

// The one black-or-white decision for a colour: below half luminance is black; a pixel below
// half opacity counts as white, whatever its colour.
constexpr bool is_black(int r, int g, int b, int alpha = 255) {
    return alpha >= 128 && grey_level(r, g, b) < 128;
}

}  // namespace monopx
