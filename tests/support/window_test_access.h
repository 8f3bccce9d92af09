#pragma once

#include "app/form1.h"

namespace monopx {

// The tests' door to the window's session, for fixtures that set it up before the events under
// test (with SessionTestAccess for the parts the session keeps to itself). The window itself
// reads its session and changes it only through the session's operations.
struct WindowTestAccess {
    static EditorSession& session(TForm1& form) { return form.session_; }
};

}  // namespace monopx
