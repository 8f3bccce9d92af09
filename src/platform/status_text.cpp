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

}  // namespace monopx
