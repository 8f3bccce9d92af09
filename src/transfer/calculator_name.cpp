/*
 * Turns a file name into one the calculator accepts, by cutting the path and extension and
 * dropping characters, so that the result passes the name check here.
 */
#include "transfer/calculator_name.h"

namespace monopx {

namespace {

// Plain ASCII ranges do not depend on the locale, and the bytes of a UTF-8 letter fail them.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool is_calculator_name(std::string_view name) {
    if (name.empty() || !is_letter(name.front())) {
        return false;
    }
    for (char c : name) {
        if (!is_letter(c) && !is_digit(c)) {
            return false;
        }
    }
    return true;
}

std::string calculator_name(std::string_view file_name) {
    // The last part of a path; the extension after its last dot (a leading dot starts a name).
    const std::size_t slash = file_name.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        file_name.remove_prefix(slash + 1);
    }
    // The path must be gone first: in "a.b/pic" the folder's dot would otherwise cut the name to
    // "a".
    const std::size_t dot = file_name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        file_name = file_name.substr(0, dot);
    }
    std::string name;
    for (char c : file_name) {
        if (is_letter(c) || is_digit(c)) {
            name.push_back(c);
        }
    }
    if (name.empty()) {
        return "MONOPX";
    }
    if (is_digit(name.front())) {
        name.insert(name.begin(), 'P');
    }
    return name;
}

}  // namespace monopx
