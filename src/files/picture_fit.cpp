/*
 * Draws the source over a fresh picture's whole view, snaps that to the grid and returns the small
 * result.
 */
#include "files/picture_fit.h"

#include <memory>

#include "picture/picture.h"
#include "platform/canvas.h"

namespace monopx {

MonoBitmap fit_to_picture(const MonoBitmap& source) {
    auto picture = std::make_unique<Picture>();
    Canvas(picture->Image())
        .stretch_draw(Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight}, source);
    picture->snap_view();
    return picture->leer();
}

}  // namespace monopx
