#include "files/number_text.h"

#include <cstddef>
#include <limits>

namespace monopx {

std::int32_t zahl_aus_text(std::string_view text) {
    constexpr std::size_t kTextLimit = 255;
    text = text.substr(0, kTextLimit);

    bool negative = false;
    bool any_digit = false;
    bool first_kept = true;
    // Accumulated as a negative number so that -2147483648 fits.
    std::int64_t value = 0;
    for (char c : text) {
        if (c == '-') {
            if (!first_kept) {
                return 0;  // a minus sign after the first kept character
            }
            negative = true;
            first_kept = false;
        } else if (c >= '0' && c <= '9') {
            first_kept = false;
            any_digit = true;
            value = value * 10 - (c - '0');
            if (value < std::numeric_limits<std::int32_t>::min()) {
                return 0;  // out of range
            }
        }
    }
    if (!any_digit) {
        return 0;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return 0;
        }
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace monopx
