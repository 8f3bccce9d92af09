// The settings file: reading and writing one key line by line, the file name's ".INI", the
// case of names on disk, and writes that cannot be done.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"
#include "support/test_folder.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

// Checks the settings file at two levels: settings_access, which reads or writes one key and
// reports a three-digit status, and SettingsFile, which builds creation, adding of keys and typed
// results on top. Each test gets a fresh folder, puts exact bytes into it, runs an action and
// compares both the result and the bytes left on disk. The statuses expected here are "000" for a
// key found, "001" for a missing key, "010" for a missing section and "100" for a missing file. A
// failed write is reported apart from the status, as a SettingsWriteError.
class SettingsFolder : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = testing_support::fresh_test_folder("monopx_settings"); }
    void TearDown() override {
        // The overloads taking an error code do not throw, which matters because some tests end
        // without a file of this name.
        std::error_code ignored;
        // The read-only tests take the write permission away; it is given back before the folder
        // is removed.
        fs::permissions(folder_ / "MONOPX.ini", fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Replaces the whole file. Binary mode keeps the line ends as given, and the temporary stream
    // is closed when the statement ends, so the bytes are on disk before the next call.
    void put(const std::string& bytes, const std::string& name = "MONOPX.ini") {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, just like an empty file, so tests for
    // absence use fs::exists instead.
    std::string bytes(const std::string& name = "MONOPX.ini") {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string read(const std::string& key, std::string& status, const std::string& section = "") {
        return settings_access(folder_, "lese", "MONOPX", section, key, "", status);
    }
    // Returns what settings_access returns: the new line when the key was found, otherwise the
    // status itself.
    std::string write(const std::string& key, const std::string& value, std::string& status,
                      const std::string& section = "") {
        return settings_access(folder_, "schreibe", "MONOPX", section, key, value, status);
    }

    fs::path folder_;
};

// Only the space character counts as a blank: the tab in "\tAUS " and the carriage return in
// "EIN\r" stay.
TEST(TrimSpaces, RemovesBlanksOnlyAtBothEnds) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  DEUTSCH  ", "DEUTSCH"}, {"a  b", "a  b"}, {"   ", ""},        {"", ""},
        {"\tAUS ", "\tAUS"},        {" x", "x"},      {"EIN\r", "EIN\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim_spaces(c.text), c.trimmed) << '"' << c.text << '"';
    }
}

// The key is compared as a prefix of the line, and the value is the trimmed rest after the
// separator. An "=" takes precedence over a blank: in "Sprache = DEUTSCH " the blank comes first,
// yet the value is "DEUTSCH" and not "= DEUTSCH".
TEST_F(SettingsFolder, ReadsTheValueOfTheFirstLineBeginningWithTheKey) {
    const struct {
        const char* contents;
        const char* key;
        const char* value;
        const char* status;
    } cases[] = {
        {"[GRUNDEINSTELLUNGEN]\r\nSprache=KEINE\r\nHinweise=EIN\r\n", "sprache", "KEINE", "000"},
        {"[GRUNDEINSTELLUNGEN]\r\nSprache=KEINE\r\nHinweise=EIN\r\n", "Hinweise", "EIN", "000"},
        // Blanks around the "=" and the value.
        {"Sprache = DEUTSCH \r\n", "sprache", "DEUTSCH", "000"},
        // No "=": the value starts at the first blank.
        {"Sprache DEUTSCH\r\n", "sprache", "DEUTSCH", "000"},
        // Only the key: the whole line.
        {"Sprache\r\n", "sprache", "Sprache", "000"},
        // A longer key ahead of the real one is found first.
        {"Sprachen=ENGLISH\r\nSprache=DEUTSCH\r\n", "sprache", "ENGLISH", "000"},
        // Case matters for neither key nor search, and the value keeps its case.
        {"SPRACHE=deutsch\r\n", "sprache", "deutsch", "000"},
        // Only the first "=" separates.
        {"Sprache=A=B\r\n", "sprache", "A=B", "000"},
        // Other line ends, and a last line without one.
        {"Hinweise=EIN\nSprache=ENGLISH", "sprache", "ENGLISH", "000"},
        {"Hinweise=EIN\rSprache=ENGLISH\r", "sprache", "ENGLISH", "000"},
        // The key must begin the line.
        {" Sprache=DEUTSCH\r\n", "sprache", "", "001"},
        {"[GRUNDEINSTELLUNGEN]\r\nHinweise=EIN\r\n", "sprache", "", "001"},
        {"", "sprache", "", "001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        put(c.contents);
        // Starts as a value no case expects, so a read that left the status untouched would fail.
        std::string status = "xyz";
        EXPECT_EQ(read(c.key, status), c.value);
        EXPECT_EQ(status, c.status);
    }
}

// The line is kept up to and including its separator and the new value follows directly, so
// "Sprache = DEUTSCH" becomes "Sprache =ENGLISH" without the second blank. A line with no
// separator is replaced as a whole.
TEST_F(SettingsFolder, WriteKeepsTheKeyPartAndEveryOtherLine) {
    const struct {
        const char* contents;
        const char* value;
        const char* new_line;
        const char* after;
    } cases[] = {
        {"[GRUNDEINSTELLUNGEN]\r\nSprache=KEINE\r\nHinweise=EIN\r\n", "DEUTSCH", "Sprache=DEUTSCH",
         "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n"},
        {"Sprache = DEUTSCH\r\n", "ENGLISH", "Sprache =ENGLISH", "Sprache =ENGLISH\r\n"},
        {"Sprache DEUTSCH\r\n", "ENGLISH", "Sprache ENGLISH", "Sprache ENGLISH\r\n"},
        {"Sprache\r\n", "ENGLISH", "ENGLISH", "ENGLISH\r\n"},
        {"Sprachen=X\r\nSprache=Y\r\n", "DEUTSCH", "Sprachen=DEUTSCH",
         "Sprachen=DEUTSCH\r\nSprache=Y\r\n"},
        // Every line is written back with CR LF, blank lines included.
        {"# mine\n\nsprache=deutsch\nHinweise=AUS", "DEUTSCH", "sprache=DEUTSCH",
         "# mine\r\n\r\nsprache=DEUTSCH\r\nHinweise=AUS\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        put(c.contents);
        std::string status;
        // The result is the new line without its CR LF, while the file comparison below covers the
        // line ends.
        EXPECT_EQ(write("sprache", c.value, status), c.new_line);
        EXPECT_EQ(status, "000");
        EXPECT_EQ(bytes(), c.after);
    }
}

TEST_F(SettingsFolder, MissingFileOrKeyGivesTheStatusAndWritesNothing) {
    std::string status;
    EXPECT_EQ(read("sprache", status), "");
    EXPECT_EQ(status, "100");
    EXPECT_EQ(write("sprache", "DEUTSCH", status), "100");
    // Both spellings are checked because names may differ by case alone on the file system.
    EXPECT_FALSE(fs::exists(folder_ / "MONOPX.ini"));
    EXPECT_FALSE(fs::exists(folder_ / "MONOPX.INI"));

    put("Hinweise=EIN\r\n");
    EXPECT_EQ(write("sprache", "DEUTSCH", status), "001");
    EXPECT_EQ(bytes(), "Hinweise=EIN\r\n");
}

// Section lines match without case and the last match counts, so the search starts after
// "[grundeinstellungen]" and gives C, not B. Without a section it starts at the top and gives A.
TEST_F(SettingsFolder, KeysAreLookedForAfterTheLastSectionLine) {
    put("Sprache=A\r\n[GRUNDEINSTELLUNGEN]\r\nSprache=B\r\n[grundeinstellungen]\r\nSprache=C\r\n");
    std::string status;
    EXPECT_EQ(read("sprache", status, "[GRUNDEINSTELLUNGEN]"), "C");
    EXPECT_EQ(read("sprache", status), "A");
    EXPECT_EQ(read("sprache", status, "[ANDERE]"), "");
    EXPECT_EQ(status, "010");
    EXPECT_EQ(write("sprache", "X", status, "[ANDERE]"), "010");

    // The key stands only ahead of the section, so it is not found; the section itself exists,
    // hence "001" and not "010".
    put("Sprache=A\r\n[GRUNDEINSTELLUNGEN]\r\n");
    EXPECT_EQ(read("sprache", status, "[GRUNDEINSTELLUNGEN]"), "");
    EXPECT_EQ(status, "001");
}

TEST_F(SettingsFolder, TheNameGetsIniAppendedAndIsMatchedWithoutCase) {
    put("Sprache=DEUTSCH\r\n", "monopx.ini");
    std::string status;
    for (const char* name : {"MONOPX", "monopx", "MONOPX.INI", "Monopx.Ini"}) {
        EXPECT_EQ(settings_access(folder_, "lese", name, "", "sprache", "", status), "DEUTSCH")
            << name;
    }
    // A name that ends in ".INI" already gets nothing appended.
    EXPECT_EQ(settings_access(folder_, "lese", "monopx.ini.INI", "", "sprache", "", status), "");
    // Shows that the name was looked up as it stood and did not fall back to monopx.ini.
    EXPECT_EQ(status, "100");

    // The write replaces the file under its own spelling; no second file appears.
    EXPECT_EQ(write("sprache", "ENGLISH", status), "Sprache=ENGLISH");
    EXPECT_EQ(bytes("monopx.ini"), "Sprache=ENGLISH\r\n");
    // Counts the folder's entries; a write to "MONOPX.ini" beside the existing file would make
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFolder, ReadOnlyFileIsNotWrittenAndStaysWhole) {
    const std::string before = "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n";
    put(before);
    // Replaces all permission bits, leaving nobody the right to write.
    fs::permissions(folder_ / "MONOPX.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string status;
    std::optional<SettingsWriteError> error;
    // The status says only that the key was found, so it is "000" although nothing was stored. A
    // caller learns of the failure from the error argument.
    EXPECT_EQ(
        settings_access(folder_, "schreibe", "MONOPX", "", "sprache", "ENGLISH", status, error),
        "000");
    ASSERT_TRUE(error) << "the write was reported as done";
    EXPECT_EQ(error->file(), folder_ / "MONOPX.ini");
    EXPECT_TRUE(error->read_only());
    EXPECT_NE(error->message().find("read-only"), std::string::npos);
    // Through the settings file the same error is the result of the write.
    const auto stored = SettingsFile(folder_).write("sprache", "ENGLISH");
    ASSERT_TRUE(std::holds_alternative<SettingsWriteError>(stored));
    EXPECT_TRUE(std::get<SettingsWriteError>(stored).read_only());
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(read("sprache", status), "DEUTSCH");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
}

// An action other than "lese" and "schreibe" gives an empty result, even though the key exists.
TEST_F(SettingsFolder, UnknownActionDoesNothing) {
    put("Sprache=DEUTSCH\r\n");
    std::string status;
    EXPECT_EQ(settings_access(folder_, "loesche", "MONOPX", "", "sprache", "X", status), "");
    EXPECT_EQ(bytes(), "Sprache=DEUTSCH\r\n");
}

TEST_F(SettingsFolder, CreatedFileHoldsTheThreeLinesOnce) {
    const SettingsFile settings(folder_);
    // True means the file was made by this call. std::get throws if the result holds a write error
    // instead, which fails the test as well.
    EXPECT_TRUE(std::get<bool>(settings.create_if_missing()));
    EXPECT_EQ(bytes(), "[GRUNDEINSTELLUNGEN]\r\nSprache=KEINE\r\nHinweise=EIN\r\n");
    EXPECT_EQ(settings.read("sprache"), "KEINE");
    EXPECT_EQ(settings.read("Hinweise"), "EIN");

    EXPECT_TRUE(std::get<bool>(settings.write("Hinweise", "AUS")));
    // Called after a value was changed: the existing file must be left alone, or "AUS" would fall
    // back to "EIN".
    EXPECT_FALSE(std::get<bool>(settings.create_if_missing()));
    EXPECT_EQ(bytes(), "[GRUNDEINSTELLUNGEN]\r\nSprache=KEINE\r\nHinweise=AUS\r\n");
}

TEST_F(SettingsFolder, AFileUnderAnotherSpellingIsNotCreatedAgain) {
    put("Sprache=ENGLISH\r\n", "MONOPX.INI");
    const SettingsFile settings(folder_);
    EXPECT_FALSE(std::get<bool>(settings.create_if_missing()));
    // The path follows the spelling found on disk, not the "MONOPX.ini" used for a new file.
    EXPECT_EQ(settings.path(), folder_ / "MONOPX.INI");
    EXPECT_EQ(settings.read("sprache"), "ENGLISH");
    // Plain write does not add a missing key: it answers false, which is not an error. Adding is
    // left to write_adding.
    EXPECT_FALSE(std::get<bool>(settings.write("fehlt", "X")));
}

// An existing key is replaced where it stands; otherwise the line goes in after the section's last
// line. In the second case that is between "Sprache=DEUTSCH" and "[ANDERE]", and the LF line ends
// become CR LF throughout.
TEST_F(SettingsFolder, AKeyTheFileLacksIsAddedAtTheEndOfItsSection) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        // The file start-up creates: the line after the last line of the section.
        {"[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n",
         "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n"
         "Schnittstelle=/dev/ttyS0,9600\r\n"},
        // Another section after it stays after the new line.
        {"[GRUNDEINSTELLUNGEN]\nSprache=DEUTSCH\n[ANDERE]\nX=1\n",
         "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nSchnittstelle=/dev/ttyS0,9600\r\n"
         "[ANDERE]\r\nX=1\r\n"},
        // A file without the section gets it at its end.
        {"Sprache=DEUTSCH\r\n",
         "Sprache=DEUTSCH\r\n[GRUNDEINSTELLUNGEN]\r\nSchnittstelle=/dev/ttyS0,9600\r\n"},
        // A key already there is replaced in its place; nothing is added.
        {"[GRUNDEINSTELLUNGEN]\r\nSchnittstelle=COM1,2400\r\nSprache=DEUTSCH\r\n",
         "[GRUNDEINSTELLUNGEN]\r\nSchnittstelle=/dev/ttyS0,9600\r\nSprache=DEUTSCH\r\n"},
    };
    for (const auto& c : cases) {
        put(c.before);
        const SettingsFile settings(folder_);
        EXPECT_TRUE(std::get<bool>(settings.write_adding("Schnittstelle", "/dev/ttyS0,9600"))) << c.before;
        EXPECT_EQ(bytes(), c.after) << c.before;
        // Read back in lower case, although the line was added as "Schnittstelle".
        EXPECT_EQ(settings.read("schnittstelle"), "/dev/ttyS0,9600");
        // The next write finds the line and adds none.
        EXPECT_TRUE(std::get<bool>(settings.write_adding("Schnittstelle", "/dev/ttyS0,9600")));
        EXPECT_EQ(bytes(), c.after) << c.before;
    }
    // Without a file nothing is stored and no file is made.
    fs::remove(folder_ / "MONOPX.ini");
    // A missing file gives false rather than a SettingsWriteError; making the file is the task of
    // create_if_missing.
    EXPECT_FALSE(std::get<bool>(SettingsFile(folder_).write_adding("Schnittstelle", "x,9600")));
    EXPECT_FALSE(fs::exists(folder_ / "MONOPX.ini"));
}

TEST_F(SettingsFolder, AReadOnlyFileGetsNoKeyAdded) {
    const std::string before = "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\n";
    put(before);
    fs::permissions(folder_ / "MONOPX.ini", fs::perms::owner_read);
    // The key is absent, so this takes the adding path, which must report a read-only file as an
    // error, not as false, and leave its bytes unchanged.
    EXPECT_TRUE(std::holds_alternative<SettingsWriteError>(
        SettingsFile(folder_).write_adding("Schnittstelle", "x,9600")));
    EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace monopx
