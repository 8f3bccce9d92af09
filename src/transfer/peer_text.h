#pragma once

#include <string>
#include <string_view>

namespace monopx {

// A text that came from the other side of the line (a file name, the text of an E packet) as it
// may be shown: printable ASCII stays, every other byte becomes "\xNN", so that no escape
// sequence reaches a terminal and the text is valid UTF-8.
std::string printable_text(std::string_view text);

}  // namespace monopx
