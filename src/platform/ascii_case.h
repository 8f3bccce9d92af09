#pragma once

#include <string>

namespace monopx {

// `text` with the ASCII letters A-Z made lower case; every other byte (UTF-8 included) kept.
// For names the program itself compares (file endings, setting values), never for user text.
inline std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace monopx
