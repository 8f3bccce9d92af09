#pragma once

#include <cstdint>
#include <string_view>

namespace monopx {

// Reads a whole number out of a text such as "20 mm": only the characters '0'..'9' and '-'
// are kept, in their order, and the rest must then be an optional leading minus sign and at
// least one digit within the signed 32-bit range. Anything else gives 0 ("12-3", "-", "abc",
// "99999999999"). Only the first 255 characters of the text are looked at, as for every text
// the program keeps.
std::int32_t zahl_aus_text(std::string_view text);

}  // namespace monopx
