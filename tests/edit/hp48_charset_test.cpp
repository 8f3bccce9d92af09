// The calculator's character set as Unicode, and typing a code with ALT and the keypad.

#include "edit/hp48_charset.h"

#include <gtest/gtest.h>

#include "edit/alt_code_entry.h"

namespace monopx {
namespace {

// Every code of the fonts has its Unicode text, and that text gives the code back.
TEST(Hp48Charset, EveryCodeMakesTheRoundTripThroughUnicode) {
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 32; code <= 255; ++code) {
        const std::u32string unicode = hp48_code_to_unicode(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(unicode.empty()) << code;
        EXPECT_EQ(hp48_codes_from_text(unicode), std::string(1, static_cast<char>(code))) << code;
        // Code 129 becomes two characters, an x and a combining macron, so it has no single
        // character to look up; the text lookup above covers it.
        if (unicode.size() == 1) {
            EXPECT_EQ(hp48_code_from_unicode(unicode[0]), code) << code;
        }
    }
    EXPECT_TRUE(hp48_code_to_unicode(31).empty());
}

// The calculator's own signs, checked against their meaning rather than against the table.
TEST(Hp48Charset, TheCalculatorsSignsAreTheirUnicodeCharacters) {
    struct Case {
        int code;
        char32_t unicode;
    };
    const Case cases[] = {
        {127, U'\u2592'}, {128, U'\u2220'}, {130, U'\u2207'}, {131, U'\u221A'}, {132, U'\u222B'},
        {133, U'\u03A3'}, {134, U'\u25B6'}, {135, U'\u03C0'}, {136, U'\u2202'}, {137, U'\u2264'},
        {138, U'\u2265'}, {139, U'\u2260'}, {140, U'\u03B1'}, {141, U'\u2192'}, {142, U'\u2190'},
        {143, U'\u2193'}, {144, U'\u2191'}, {145, U'\u03B3'}, {146, U'\u03B4'}, {147, U'\u03B5'},
        {148, U'\u03B7'}, {149, U'\u03B8'}, {150, U'\u03BB'}, {151, U'\u03C1'}, {152, U'\u03C3'},
        {153, U'\u03C4'}, {154, U'\u03C9'}, {155, U'\u0394'}, {156, U'\u03A0'}, {157, U'\u03A9'},
        {158, U'\u25A0'}, {159, U'\u221E'}, {171, U'\u00AB'}, {187, U'\u00BB'}, {176, U'\u00B0'},
        {228, U'\u00E4'}, {255, U'\u00FF'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hp48_code_to_unicode(static_cast<std::uint8_t>(c.code)),
                  std::u32string(1, c.unicode))
            << c.code;
    }
    // Kept out of the table because its text is two characters long and a Case holds one.
    EXPECT_EQ(hp48_code_to_unicode(129), U"x\u0304");
}

TEST(Hp48Charset, TypedAndPastedCharacters) {
    struct Case {
        char32_t unicode;
        int code;  // -1: none
    };
    // U+007F and U+0080 give no code although 127 and 128 are valid codes: those two stand for
    // U+2592 and U+2220, so a character's number must not simply be passed through. The macron
    // U+0304 gives nothing on its own, only after an x.
    const Case cases[] = {
        {U'\u2192', 141}, {U'A', 65},       {U'~', 126},
        {U'\u00A0', 160}, {U'\u2211', 133},  // the sum sign is the calculator's sigma
        {U'\u2206', 155}, {U'\u2126', 157}, {U'\u03BC', 181},  // Greek mu: the micro sign
        {U'\n', -1},      {U'\u007F', -1},  {U'\u0080', -1},
        {U'\u20AC', -1},  {U'\u0304', -1},  {U'\U0001F600', -1},
    };
    for (const Case& c : cases) {
        const auto code = hp48_code_from_unicode(c.unicode);
        if (c.code < 0) {
            EXPECT_FALSE(code.has_value()) << static_cast<unsigned>(c.unicode);
        } else {
            EXPECT_EQ(code, c.code) << static_cast<unsigned>(c.unicode);
        }
    }
    // The left guillemet gives AB, the x with its macron the single byte 81, the arrow 8D and the
    // right guillemet BB; the euro sign and the tab have no code and are left out.
    EXPECT_EQ(hp48_codes_from_text(U"\u00ABx\u0304 \u2192 y\u00BB\u20AC\t"), "\xAB\x81 \x8D y\xBB");
    // An x at the very end of the text has no macron after it and stays a plain x.
    EXPECT_EQ(hp48_codes_from_text(U"x"), "x");
}

TEST(AltCodeEntry, DigitsHeldWithAltGiveTheCodeOnRelease) {
    struct Case {
        const char* digits;
        int code;  // -1: nothing is typed
    };
    // Leading zeros change nothing, and the value must lie in 32..255. The eleven nines exceed 32
    // bits: a number that wrapped round must not come out as a code.
    const Case cases[] = {
        {"0141", 141}, {"141", 141}, {"065", 65}, {"65", 65},   {"0255", 255},       {"00032", 32},
        {"0", -1},     {"31", -1},   {"256", -1}, {"1410", -1}, {"99999999999", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        AltCodeEntry entry;
        for (const char* d = c.digits; *d != '\0'; ++d) {
            EXPECT_TRUE(entry.press_digit(*d - '0'));
        }
        EXPECT_EQ(entry.collecting(), *c.digits != '\0') << c.digits;
        const auto code = entry.alt_released();
        if (c.code < 0) {
            EXPECT_FALSE(code.has_value()) << c.digits;
        } else {
            EXPECT_EQ(code, c.code) << c.digits;
        }
        EXPECT_FALSE(entry.collecting()) << "each release starts afresh";
    }
}

TEST(AltCodeEntry, StartsAfreshAfterAReleaseOrACancel) {
    AltCodeEntry entry;
    // Only 0 to 9 count as digits, and a refused one must not start an entry.
    EXPECT_FALSE(entry.press_digit(10));
    EXPECT_FALSE(entry.press_digit(-1));
    EXPECT_FALSE(entry.collecting());
    entry.press_digit(3);
    entry.press_digit(0);
    entry.press_digit(0);
    EXPECT_FALSE(entry.alt_released().has_value());  // 300 is too large ...
    entry.press_digit(6);
    entry.press_digit(5);
    EXPECT_EQ(entry.alt_released(), 65);  // ... and leaves nothing behind
    entry.press_digit(1);
    entry.press_digit(4);
    // Without the cancel the digits would run on to 1466, which is too large, and the release
    // would give nothing.
    entry.cancel();
    entry.press_digit(6);
    entry.press_digit(6);
    EXPECT_EQ(entry.alt_released(), 66);
    // A release with no digits since the last one gives nothing, so 66 does not come out twice.
    EXPECT_FALSE(entry.alt_released().has_value());
}

}  // namespace
}  // namespace monopx
