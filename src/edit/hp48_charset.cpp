#include "edit/hp48_charset.h"

#include <array>

namespace monopx {

namespace {

constexpr char32_t kCombiningMacron = 0x0304;
constexpr std::uint8_t kXBar = 129;

// The code points of 127..159, in code order.
constexpr std::array<char32_t, 33> kOwnSigns = {
    0x2592,  // 127 shaded block
    0x2220,  // 128 angle
    0x0078,  // 129 x bar: x, followed by the combining macron
    0x2207,  // 130 nabla
    0x221A,  // 131 square root
    0x222B,  // 132 integral
    0x03A3,  // 133 sigma, the sum sign
    0x25B6,  // 134 triangle pointing right
    0x03C0,  // 135 pi
    0x2202,  // 136 partial derivative
    0x2264,  // 137 less or equal
    0x2265,  // 138 greater or equal
    0x2260,  // 139 not equal
    0x03B1,  // 140 alpha
    0x2192,  // 141 right arrow
    0x2190,  // 142 left arrow
    0x2193,  // 143 down arrow
    0x2191,  // 144 up arrow
    0x03B3,  // 145 gamma
    0x03B4,  // 146 delta
    0x03B5,  // 147 epsilon
    0x03B7,  // 148 eta
    0x03B8,  // 149 theta
    0x03BB,  // 150 lambda
    0x03C1,  // 151 rho
    0x03C3,  // 152 sigma
    0x03C4,  // 153 tau
    0x03C9,  // 154 omega
    0x0394,  // 155 capital delta
    0x03A0,  // 156 capital pi
    0x03A9,  // 157 capital omega
    0x25A0,  // 158 filled square
    0x221E,  // 159 infinity
};

struct LookAlike {
    char32_t unicode;
    std::uint8_t code;
};

constexpr LookAlike kLookAlikes[] = {
    {0x2591, 127}, {0x2593, 127}, {0x2221, 128}, {0x2211, 133}, {0x25B8, 134},
    {0x25BA, 134}, {0x03F5, 147}, {0x03D1, 149}, {0x2206, 155}, {0x220F, 156},
    {0x2126, 157}, {0x25AA, 158}, {0x03BC, 181},
};

}  // namespace

std::u32string hp48_code_to_unicode(std::uint8_t code) {
    if (code < 32) {
        return {};
    }
    if (code < 127 || code >= 160) {
        return std::u32string(1, static_cast<char32_t>(code));
    }
    if (code == kXBar) {
        return std::u32string{U'x', kCombiningMacron};
    }
    return std::u32string(1, kOwnSigns[code - 127]);
}

std::optional<std::uint8_t> hp48_code_from_unicode(char32_t c) {
    if ((c >= 32 && c < 127) || (c >= 160 && c <= 255)) {
        return static_cast<std::uint8_t>(c);
    }
    for (std::size_t i = 0; i < kOwnSigns.size(); ++i) {
        if (kOwnSigns[i] == c && i + 127 != kXBar) {
            return static_cast<std::uint8_t>(i + 127);
        }
    }
    for (const LookAlike& l : kLookAlikes) {
        if (l.unicode == c) {
            return l.code;
        }
    }
    return std::nullopt;
}

std::string hp48_codes_from_text(std::u32string_view text) {
    std::string codes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'x' && i + 1 < text.size() && text[i + 1] == kCombiningMacron) {
            codes.push_back(static_cast<char>(kXBar));
            ++i;
            continue;
        }
        if (const auto code = hp48_code_from_unicode(text[i])) {
            codes.push_back(static_cast<char>(*code));
        }
    }
    return codes;
}

}  // namespace monopx
