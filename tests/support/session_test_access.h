#pragma once

#include "session/editor_session.h"

namespace monopx {

// The tests' own door into the session: a pattern drawn straight onto the picture, a changed
// flag set, a marking put in place, as a fixture needs them before the events under test.
// The program itself changes the session only through its operations.
struct SessionTestAccess {
    static Picture& picture(EditorSession& session) { return session.document_.picture(); }
    static UndoRing& undo_ring(EditorSession& session) { return session.document_.undo_ring(); }
    static MarkEngine& marking(EditorSession& session) { return session.marking_; }
    static void set_changed(EditorSession& session, bool changed) {
        session.document_.changed_ = changed;
    }
};

}  // namespace monopx
