/*
 * Detects finished changes by comparing the picture's view with a settled copy.
 */
#include "session/document.h"

namespace monopx {

Document::Document() : undo_(picture_), settled_view_(picture_.Image()) {}

bool Document::note_changes() {
    if (picture_.Image() == settled_view_) {
        return false;
    }
    settled_view_ = picture_.Image();
    changed_ = true;
    return true;
}

void Document::clear_changed() {
    settled_view_ = picture_.Image();
    changed_ = false;
}

// The settled view stays as it was, so note_changes() reports the new picture unless
// clear_changed() runs first.
void Document::replace(MonoBitmap leer) {
    picture_.leer() = std::move(leer);
    picture_.view_from_leer();
}

}  // namespace monopx
