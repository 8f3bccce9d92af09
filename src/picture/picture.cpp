/*
 * Converts between the enlarged view and leer by sampling one way and replicating the other. A
 * reduction keeps only block corners, so finer view detail is gone once the view is rebuilt.
 */
#include "picture/picture.h"

#include <cstring>
#include <utility>

namespace monopx {

Picture::Picture() : image_(kViewWidth, kViewHeight), leer_(kWidth, kHeight) {}

// Both rebuilds write every pixel of their target: one damage rectangle, then untracked rows.
void Picture::leer_from_view() {
    leer_.add_damage(leer_.bounds());
    for (int py = 0; py < kHeight; ++py) {
        const std::uint8_t* src = std::as_const(image_).row(py * kScale);
        std::uint8_t* dst = leer_.untracked_row(py);
        for (int px = 0; px < kWidth; ++px) {
            dst[px] = src[px * kScale];
        }
    }
}

void Picture::view_from_leer() {
    image_.add_damage(image_.bounds());
    for (int py = 0; py < kHeight; ++py) {
        const std::uint8_t* src = std::as_const(leer_).row(py);
        std::uint8_t* dst = image_.untracked_row(py * kScale);
        for (int px = 0; px < kWidth; ++px) {
            std::uint8_t v = src[px];
            dst[px * 3] = v;
            dst[px * 3 + 1] = v;
            dst[px * 3 + 2] = v;
        }
        // The row at dst must be complete before it is copied: for py = 63 view row 189 is filled,
        // then repeated in 190 and 191.
        std::memcpy(image_.untracked_row(py * kScale + 1), dst, kViewWidth);
        std::memcpy(image_.untracked_row(py * kScale + 2), dst, kViewWidth);
    }
}

void Picture::snap_view() {
    // Reducing comes first; the other order would overwrite new drawing on the view with the older
    // leer.
    leer_from_view();
    view_from_leer();
}

}  // namespace monopx
