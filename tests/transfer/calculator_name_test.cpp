/*
 * Checks that calculator_name turns file names into names that is_calculator_name accepts, and
 * that the latter refuses unsuitable names on its own.
 */
#include "transfer/calculator_name.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

TEST(CalculatorName, FileNamesBecomeNamesTheCalculatorTakes) {
    // The names the calculator refused ("RECV Error: Invalid Name") and others.
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"1st pic.hpg", "P1stpic"},
        {"my pic.png", "mypic"},
        {"a_b.hpg", "ab"},
        {"A-B.hpg", "AB"},
        {"PICT.HPG", "PICT"},
        {"/home/u/Logo 2.gro", "Logo2"},
        {"archive.tar.gz", "archivetar"},
        {".hpg", "hpg"},
        {"___.png", "MONOPX"},
        {"Bild ä.png", "Bild"},
        {"2024", "P2024"},
        {"", "MONOPX"},
    };
    // Testing each result with is_calculator_name as well keeps the two functions in agreement,
    // also for the fallback name given when no usable character is left.
    for (const auto& c : cases) {
        const std::string name = calculator_name(c.file);
        EXPECT_EQ(name, c.name) << c.file;
        EXPECT_TRUE(is_calculator_name(name)) << c.file;
    }
    // The last entry is "Bildä" in UTF-8, so bytes above 127 are refused too.
    for (const char* refused : {"", "1st", "my pic", "a_b", "A-B", "A.HPG", "Bild\xc3\xa4"}) {
        EXPECT_FALSE(is_calculator_name(refused)) << refused;
    }
    EXPECT_TRUE(is_calculator_name("x"));
    EXPECT_TRUE(is_calculator_name("LOGO2"));
}

}  // namespace
}  // namespace monopx
