/*
 * Pins how zahl_aus_text reads a 32-bit number from free text: characters other than digits and
 * minus signs are dropped, and 0 is the answer when the remainder is no number or out of range.
 */
#include "files/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace monopx {
namespace {

TEST(ZahlAusText, KeepsDigitsAndMinusSignsOnly) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"20 mm", 20},      {"- 5 mm", -5},
        {"1,5 mm", 15},     {"1.5 mm", 15},
        {"12-3", 0},        {"", 0},
        {"mm", 0},          {"-", 0},
        {"--5", 0},         {"+7", 7},
        {"007", 7},         {"2147483647", 2147483647},
        {"2147483648", 0},  {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0}, {"99999999999999999999", 0},
        {"a1b2c3", 123},    {"0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zahl_aus_text(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ZahlAusText, LooksAtTheFirst255CharactersOnly) {
    // The fillers leave room for one more character, so the 1 counts and the 2 does not.
    std::string text(254, 'x');
    text += "12";
    EXPECT_EQ(zahl_aus_text(text), 1);
}

}  // namespace
}  // namespace monopx
