/*
 * Draws a dropped picture into the view, stretched over the marking or unscaled at the drop point.
 */
#include "gallery/gallery_drop.h"

#include "platform/canvas.h"

namespace monopx {

Rect drop_gallery_picture(Picture& picture, UndoRing& undo, const MonoBitmap& dropped,
                          std::optional<Rect> marking, Point at) {
    // Taken before drawing, so the snapshot holds the picture without the drop.
    undo.take_snapshot(picture);
    if (marking) {
        Canvas(picture.Image()).stretch_draw(*marking, dropped);
        return *marking;
    }
    const Rect target{at.x, at.y, at.x + dropped.width(), at.y + dropped.height()};
    Canvas(picture.Image()).copy_rect(target, dropped, dropped.bounds());
    return target;
}

}  // namespace monopx
