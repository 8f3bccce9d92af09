#pragma once

#include "platform/mono_bitmap.h"

namespace monopx {

// The one document: the picture of the HP 48 graphic screen, kept twice.
// - Image: the enlarged view, 393 x 192 view pixels, on which most operations work;
// - leer: the real-size picture, 131 x 64 picture pixels.
// After every completed operation each picture pixel is a solid 3 x 3 block of the view and
// leer holds exactly what the view shows (snap_view brings them into step).
class Picture {
  public:
    static constexpr int kScale = 3;
    static constexpr int kWidth = 131;
    static constexpr int kHeight = 64;
    static constexpr int kViewWidth = kWidth * kScale;    // 393
    static constexpr int kViewHeight = kHeight * kScale;  // 192

    Picture();
    // The one document: the undo ring and the tools keep references to it, so it is neither
    // copied nor moved.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    MonoBitmap& Image() { return image_; }
    const MonoBitmap& Image() const { return image_; }
    MonoBitmap& leer() { return leer_; }
    const MonoBitmap& leer() const { return leer_; }

    // Bitmaps only: every operation draws through a Canvas it makes over Image() or leer()
    // with its own pen and brush.

    // Reduce the view into leer (the top-left pixel of each 3 x 3 block survives), then
    // enlarge leer back over the whole view.
    void snap_view();
    // Rebuild the view from leer alone (every picture pixel becomes a 3 x 3 block).
    void view_from_leer();
    // Reduce the whole view into leer without touching the view.
    void leer_from_view();

  private:
    MonoBitmap image_;
    MonoBitmap leer_;
};

// View pixel to picture pixel: signed division truncating toward zero, no clamping
// (-2 -> 0, -3 -> -1, 400 -> 133).
constexpr int picture_coordinate(int view) {
    return view / Picture::kScale;
}
// What the status panels show for a view pixel: picture pixel + 1.
constexpr int shown_coordinate(int view) {
    return view / Picture::kScale + 1;
}

}  // namespace monopx
