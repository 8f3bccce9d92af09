#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "app/settings/settings_access.h"

namespace monopx {

// The program's own settings file, "MONOPX.ini" in the program folder: the keys "Sprache"
// (language) and "Hinweise" (yellow hints), and "Schnittstelle" (the last serial port and
// speed, added when first stored), read and written line by line.
class SettingsFile {
  public:
    // The name start-up creates; lookups ask for "MONOPX", which finds it (see
    // resolve_settings_file).
    static constexpr std::string_view kCreatedName = "MONOPX.ini";
    static constexpr std::string_view kLookupName = "MONOPX";
    static constexpr std::string_view kSection = "[GRUNDEINSTELLUNGEN]";

    explicit SettingsFile(std::filesystem::path program_dir);

    // Creates the file with its section line, "Sprache=KEINE" and "Hinweise=EIN" when no file
    // of that name (in any spelling) exists. True when it created one, false when one was
    // there; the error when it could not be created.
    std::variant<bool, SettingsWriteError> create_if_missing() const;

    // The value of `key`, "" when the file or the key is missing.
    std::string read(std::string_view key) const;

    // Stores `value` for `key`: true when stored. A missing file or key stores nothing and is
    // no error (false); a file that cannot be replaced stays as it was and gives the error.
    std::variant<bool, SettingsWriteError> write(std::string_view key,
                                                 std::string_view value) const;

    // Stores `value` for `key` in the section "[GRUNDEINSTELLUNGEN]", adding the key's line when
    // the file has none yet (write_settings_section). A missing file stores nothing (false); a
    // file that cannot be replaced gives the error and stays as it was.
    std::variant<bool, SettingsWriteError> write_adding(std::string_view key,
                                                        std::string_view value) const;

    std::filesystem::path path() const;
    const std::filesystem::path& program_dir() const { return program_dir_; }

  private:
    std::filesystem::path program_dir_;
};

}  // namespace monopx
