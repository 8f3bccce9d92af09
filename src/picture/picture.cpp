/*
 * Converts between the enlarged view and the real-size picture, one byte per pixel. Reducing
 * samples one view pixel per block and drops the other eight; enlarging builds one view row and
 * copies it to the two below.
 */
#include "picture/picture.h"

#include <cstring>

namespace monopx {

Picture::Picture() : image_(kViewWidth, kViewHeight), leer_(kWidth, kHeight) {}

void Picture::leer_from_view() {
    for (int py = 0; py < kHeight; ++py) {
        const std::uint8_t* src = image_.row(py * kScale);
        std::uint8_t* dst = leer_.row(py);
        for (int px = 0; px < kWidth; ++px) {
            dst[px] = src[px * kScale];
        }
    }
}

void Picture::view_from_leer() {
    for (int py = 0; py < kHeight; ++py) {
        const std::uint8_t* src = leer_.row(py);
        std::uint8_t* dst = image_.row(py * kScale);
        for (int px = 0; px < kWidth; ++px) {
            std::uint8_t v = src[px];
            dst[px * 3] = v;
            dst[px * 3 + 1] = v;
            dst[px * 3 + 2] = v;
        }
        std::memcpy(image_.row(py * kScale + 1), dst, kViewWidth);
        std::memcpy(image_.row(py * kScale + 2), dst, kViewWidth);
    }
}

void Picture::snap_view() {
    // Reducing must come first: enlarging first would overwrite a fresh change with the old leer.
    leer_from_view();
    view_from_leer();
}

}  // namespace monopx
