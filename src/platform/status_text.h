#pragma once

#include <string>
#include <string_view>

namespace monopx {

// The prefix followed by " (a, b)", both numbers decimal with a minus sign where negative.
std::string status_text(std::string_view prefix, int a, int b);

// A picture pixel as the calculator's PIXON and friends take it: "{ #x #y }", 0-based.
std::string calculator_position_text(int x, int y);

}  // namespace monopx
