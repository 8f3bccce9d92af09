/*
 * Formats pairs of integers by plain concatenation; an empty prefix still leaves the leading
 * space, as in " (3, -4)".
 */
#include "platform/status_text.h"

namespace monopx {

std::string status_text(std::string_view prefix, int a, int b) {
    std::string text(prefix);
    text += " (";
    text += std::to_string(a);
    text += ", ";
    text += std::to_string(b);
    text += ')';
    return text;
}

std::string calculator_position_text(int x, int y) {
    return "{ #" + std::to_string(x) + " #" + std::to_string(y) + " }";
}

}  // namespace monopx
