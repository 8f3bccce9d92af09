#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace monopx {

// The calculator's character set as Unicode: codes 32..126 are ASCII, 127..159 the
// calculator's own signs (shaded block, angle, x bar, nabla, square root, integral, sum,
// triangle, pi, partial, less-or-equal, greater-or-equal, not-equal, alpha, the four arrows,
// the small Greek letters gamma..omega, Delta, Pi, Omega, filled square, infinity), and
// 160..255 are ISO 8859-1 (171 and 187, the guillemets, are the program delimiters).
// Codes below 32 have no glyph in the fonts and no entry here.

// The Unicode text of `code`: one code point, or two for 129 (x and a combining macron);
// empty for codes below 32.
std::u32string hp48_code_to_unicode(std::uint8_t code);

// The code of a typed or pasted character, or nothing when the calculator has no such
// character or it has no glyph (control characters). Besides each code's own code point a
// few look-alikes are taken: the mathematical signs for the Greek capitals (U+2206 increment,
// U+220F product, U+2211 sum, U+2126 ohm), U+2221 for the angle, the Greek mu for the micro
// sign, the other right-pointing triangles and shades.
std::optional<std::uint8_t> hp48_code_from_unicode(char32_t c);

// A typed or pasted text as the calculator's codes (a byte string, one byte a code): "x"
// followed by U+0304 (combining macron) becomes 129; characters without a code are dropped.
std::string hp48_codes_from_text(std::u32string_view text);

}  // namespace monopx
