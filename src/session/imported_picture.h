#pragma once

#include "platform/mono_bitmap.h"
#include "session/editor_session.h"

namespace monopx {

// Where a picture imported through the preview lands: the marked area when a marking exists,
// else the whole picture.
struct ImportArea {
    int width = 0;   // picture pixels, at least 1
    int height = 0;  // picture pixels, at least 1
    bool into_marking = false;
};

// The area as it is now. A marked area of w x h view pixels is round(w / 3) x round(h / 3)
// picture pixels (at least 1 x 1); the whole picture is 131 x 64.
ImportArea import_area(const EditorSession& session);

// Puts `picture` (picture pixels, the size import_area gave) into the session with one undo
// step and marks the picture changed. Into a marking it goes the Paste command's way: held
// three times enlarged (the system clipboard is left alone), pasted into the marking and left there
// as the cut-out with moving on, so that the next drag moves it. Over the whole picture it replaces
// the picture; an import still waiting for a marking is given up and the move button comes up.
void place_imported_picture(EditorSession& session, const MonoBitmap& picture);

}  // namespace monopx
