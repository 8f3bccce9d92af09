#pragma once

#include <string>
#include <string_view>

namespace monopx {

// The calculator stores a file it receives under the name the F packet gives, and refuses one
// that is no valid variable name ("RECV Error: Invalid Name"). Letters and digits starting with
// a letter always are.
bool is_calculator_name(std::string_view name);

// The name a file goes to the calculator under: its name without the extension, only its ASCII
// letters and digits, a "P" in front when it starts with a digit, "MONOPX" when nothing is left.
// "my pic.png" -> "mypic", "1st pic.hpg" -> "P1stpic", "A-B.hpg" -> "AB".
std::string calculator_name(std::string_view file_name);

}  // namespace monopx
