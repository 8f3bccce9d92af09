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

void place_imported_picture(EditorSession& session, const MonoBitmap& picture) {
    session.abandon_stroke();
    if (import_area(session).into_marking) {
        MonoBitmap enlarged(picture.width() * Picture::kScale, picture.height() * Picture::kScale);
        Canvas(enlarged).stretch_draw(enlarged.bounds(), picture);
        // As a marking drawn for an import receives its picture: pasted, then followed by the
        // cut-out; the user's clipboard is left alone.
        session.hold_for_placing(std::move(enlarged));
        session.paste_held();
        session.set_moving(true);
        session.move_step();
    } else {
        session.undo().take_snapshot(session.picture());
        MonoBitmap& leer = session.picture().leer();
        Canvas(leer).stretch_draw(leer.bounds(), picture);
        session.picture().view_from_leer();
        session.drop_pending_import();
        // A move button left down with nothing marked would make the next marking step back
        // to the picture before the import.
        session.set_moving(false);
        session.clipboard().clear_move_done();
    }
    session.picture().picture_modified = true;
}

}  // namespace monopx
