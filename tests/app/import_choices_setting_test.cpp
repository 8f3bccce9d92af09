// The import preview's choices in the settings file: the section and keys written, read back,
// and values that are missing or not valid falling back to the defaults one by one.

#include "app/settings/import_choices_setting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_folder.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

// Checks how the import choices are stored in MONOPX.ini and read back. Each test writes a
// settings file byte for byte into a fresh folder, calls the read or write function on that
// folder, and compares either the resulting choices or the whole file. Comparing all the bytes
// also shows that other sections, line ends and key order survive a write. This constant is the
// usual starting content, without an import section.
constexpr char kBasic[] = "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n";

// Sets every field that the file stores, most visibly away from the defaults: threshold 30 instead
// of 50, position 10/100 instead of 50/50, the switches on instead of off. A field forgotten in
// writing or reading then shows up.
ImportChoices all_changed() {
    ImportChoices c;
    c.method = Method::Atkinson;
    c.threshold = 30;
    c.fit = Fit::Cover;
    c.position = FitPosition{10, 100};
    c.tone = Tone{-20, 40, 2.5, true};
    c.keep_lines = true;
    c.linear_light = true;
    c.levels = true;
    return c;
}

class ImportChoicesSetting : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = testing_support::fresh_test_folder("monopx_import_choices"); }
    void TearDown() override {
        // With an error code the removal reports problems there instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Binary mode keeps the "\r\n" line ends as given. The temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    void put(const std::string& bytes) {
        std::ofstream(folder_ / "MONOPX.ini", std::ios::binary) << bytes;
    }
    std::string bytes() {
        std::ifstream in(folder_ / "MONOPX.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(ImportChoicesSetting, SectionIsAddedThenReplacedAndReadBack) {
    put(kBasic);
    // A settings file without the import section is a normal state and gives the defaults.
    EXPECT_EQ(read_import_choices(folder_), ImportChoices{});

    // The result is a variant. std::get throws when it holds something other than the bool, so an
    // error also fails the test.
    ASSERT_TRUE(std::get<bool>(write_import_choices(folder_, all_changed())));
    const std::string written = std::string(kBasic) +
                                "[BILDIMPORT]\r\n"
                                "Verfahren=atkinson\r\n"
                                "Schwelle=30\r\n"
                                "Einpassen=cover\r\n"
                                "LageX=10\r\n"
                                "LageY=100\r\n"
                                "Helligkeit=-20\r\n"
                                "Kontrast=40\r\n"
                                "Gamma=2.50\r\n"
                                "Invertieren=EIN\r\n"
                                "Linienkunst=EIN\r\n"
                                "LinearesLicht=EIN\r\n"
                                "AutoTonwerte=EIN\r\n";
    EXPECT_EQ(bytes(), written);
    EXPECT_EQ(read_import_choices(folder_), all_changed());

    // A second write replaces the values in place; the file keeps one section.
    ImportChoices other;
    // The other fields keep their defaults, so the text expected below also records what those
    // are. Gamma 0.1 is the smallest value accepted and must be written with two decimals, as
    // 0.10.
    other.method = Method::Bayer8;
    other.tone.gamma = 0.1;
    ASSERT_TRUE(std::get<bool>(write_import_choices(folder_, other)));
    EXPECT_EQ(bytes(),
              std::string(kBasic) +
                  "[BILDIMPORT]\r\nVerfahren=bayer8\r\nSchwelle=50\r\nEinpassen=stretch\r\n"
                  "LageX=50\r\nLageY=50\r\nHelligkeit=0\r\nKontrast=0\r\nGamma=0.10\r\n"
                  "Invertieren=AUS\r\nLinienkunst=AUS\r\nLinearesLicht=AUS\r\n"
                  "AutoTonwerte=AUS\r\n");
    EXPECT_EQ(read_import_choices(folder_), other);
}

TEST_F(ImportChoicesSetting, MissingKeysJoinTheirSectionAndOtherSectionsStay) {
    // The section stands between two others and lacks most keys; a key of the same name in a
    // section before it is not touched.
    put("[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nGamma=keep\r\n"
        "[BILDIMPORT]\r\nEinpassen = contain\r\n"
        "[ANDERES]\r\nWert=1\r\n");
    // Spaces around the equals sign are ignored in reading.
    EXPECT_EQ(read_import_choices(folder_).fit, Fit::Contain);
    ASSERT_TRUE(std::get<bool>(write_import_choices(folder_, all_changed())));
    // Only the text after the equals sign is replaced, so the space in "Einpassen =" stays. The
    // missing keys are added at the end of their own section, before [ANDERES], and the Gamma of
    // the first section keeps its value.
    EXPECT_EQ(bytes(),
              "[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nGamma=keep\r\n"
              "[BILDIMPORT]\r\nEinpassen =cover\r\nVerfahren=atkinson\r\nSchwelle=30\r\n"
              "LageX=10\r\nLageY=100\r\nHelligkeit=-20\r\nKontrast=40\r\nGamma=2.50\r\n"
              "Invertieren=EIN\r\nLinienkunst=EIN\r\nLinearesLicht=EIN\r\nAutoTonwerte=EIN\r\n"
              "[ANDERES]\r\nWert=1\r\n");
    EXPECT_EQ(read_import_choices(folder_), all_changed());
}

TEST_F(ImportChoicesSetting, EachBadValueFallsBackToItsOwnDefault) {
    // Each line stands alone in its section, so the expected value is the defaults with at most
    // one field changed. Numbers must be complete and in range: 101, "40%" and "1e2" are refused,
    // as is a decimal comma. The limits themselves count, such as -100, 0 or gamma 10.00. Names of
    // methods and fits may differ in case.
    const struct {
        const char* line;
        ImportChoices expected;
    } cases[] = {
        {"Verfahren=sierra", ImportChoices{}},
        {"Verfahren=", ImportChoices{}},
        {"Verfahren=Floyd-Steinberg", ImportChoices{.method = Method::FloydSteinberg}},
        {"Schwelle=101", ImportChoices{}},
        {"Schwelle=-1", ImportChoices{}},
        {"Schwelle=40%", ImportChoices{}},
        {"Schwelle=0", ImportChoices{.threshold = 0}},
        {"Einpassen=fill", ImportChoices{}},
        {"Einpassen=COVER", ImportChoices{.fit = Fit::Cover}},
        {"LageX=150", ImportChoices{}},
        {"LageY=0", ImportChoices{.position = {50, 0}}},
        {"Helligkeit=-101", ImportChoices{}},
        {"Helligkeit=-100", ImportChoices{.tone = {.brightness = -100}}},
        {"Kontrast=1e2", ImportChoices{}},
        {"Kontrast=100", ImportChoices{.tone = {.contrast = 100}}},
        {"Gamma=1,5", ImportChoices{}},
        {"Gamma=0.09", ImportChoices{}},
        {"Gamma=10.01", ImportChoices{}},
        {"Gamma=nan", ImportChoices{}},
        {"Gamma=10.00", ImportChoices{.tone = {.gamma = 10.0}}},
        {"Invertieren=JA", ImportChoices{}},
        {"Invertieren=EIN", ImportChoices{.tone = {.invert = true}}},
        {"Linienkunst=ja", ImportChoices{}},
        {"Linienkunst=EIN", ImportChoices{.keep_lines = true}},
        {"LinearesLicht=EIN", ImportChoices{.linear_light = true}},
        {"AutoTonwerte=EIN", ImportChoices{.levels = true}},
        {"Verfahren=local-threshold", ImportChoices{.method = Method::LocalThreshold}},
    };
    for (const auto& c : cases) {
        // Rewrites the whole file, so no case sees the line of the one before.
        put(std::string(kBasic) + "[BILDIMPORT]\r\n" + c.line + "\r\n");
        EXPECT_EQ(read_import_choices(folder_), c.expected) << c.line;
    }
}

TEST_F(ImportChoicesSetting, WithoutASettingsFileNothingIsStored) {
    EXPECT_EQ(read_import_choices(folder_), ImportChoices{});
    // A missing file is answered with false, not with an error, and the write must not create one.
    EXPECT_FALSE(std::get<bool>(write_import_choices(folder_, all_changed())));
    EXPECT_FALSE(fs::exists(folder_ / "MONOPX.ini"));
}

}  // namespace
}  // namespace monopx
