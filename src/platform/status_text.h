#pragma once

#include <string>
#include <string_view>

namespace monopx {

// The prefix followed by " (a, b)", both numbers decimal with a minus sign where negative.
std::string status_text(std::string_view prefix, int a, int b);

}  // namespace monopx
