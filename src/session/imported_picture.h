#pragma once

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

}  // namespace monopx
