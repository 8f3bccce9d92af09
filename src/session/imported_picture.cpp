#include "session/imported_picture.h"

#include <algorithm>

#include "platform/canvas.h"

namespace monopx {

namespace {

// View pixels to picture pixels, rounded to the nearest, at least one.
int picture_length(int view_length) {
    return std::max(1, (view_length + 1) / Picture::kScale);
}

}  // namespace

ImportArea import_area(const EditorSession& session) {
    if (const std::optional<Rect> marked = session.marked_area()) {
        return {picture_length(marked->width()), picture_length(marked->height()), true};
    }
    return {Picture::kWidth, Picture::kHeight, false};
}

void EditorSession::place_imported_picture(const MonoBitmap& picture) {
    abandon_stroke();
    if (import_area(*this).into_marking) {
        MonoBitmap enlarged(picture.width() * Picture::kScale, picture.height() * Picture::kScale);
        Canvas(enlarged).stretch_draw(enlarged.bounds(), picture);
        // As a marking drawn for an import receives its picture: pasted, then followed by the
        // cut-out; the user's clipboard is left alone.
        hold_for_placing(std::move(enlarged));
        paste_held();
        set_moving(true);
        move_step();
    } else {
        take_undo_snapshot();
        MonoBitmap& leer = document_.picture().leer();
        Canvas(leer).stretch_draw(leer.bounds(), picture);
        document_.picture().view_from_leer();
        drop_pending_import();
        // A move button left down with nothing marked would make the next marking step back
        // to the picture before the import.
        set_moving(false);
        clipboard_.clear_move_done();
    }
    document_.mark_changed();
}

}  // namespace monopx
