#include "files/picture_fit.h"

#include <memory>

#include "picture/picture.h"

namespace monopx {

MonoBitmap fit_to_picture(const MonoBitmap& source) {
    auto picture = std::make_unique<Picture>();
    picture->image_canvas().stretch_draw(Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight},
                                         source);
    picture->snap_view();
    return picture->leer();
}

}  // namespace monopx
