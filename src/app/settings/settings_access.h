#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace monopx {

// A settings file that could not be written (read-only, folder not writable, disk full), as a
// value the writer returns; the file is unchanged then.
// `reason` is in English; a read-only file (one without any write bit) is marked as such, so
// that the window can give that reason in the user's language (SettingsProblem::ReadOnly).
class SettingsWriteError {
  public:
    SettingsWriteError(std::filesystem::path file, std::string reason, bool read_only = false);
    const std::filesystem::path& file() const { return file_; }
    const std::string& reason() const { return reason_; }
    bool read_only() const { return read_only_; }
    // "cannot write <file>: <reason>", in English.
    std::string message() const;

  private:
    std::filesystem::path file_;
    std::string reason_;
    bool read_only_ = false;
};

// `text` without its leading and trailing blanks (code 32 only; tabs stay).
std::string trim_spaces(std::string_view text);

// The settings file `file_name` in `program_dir`. Names are compared without regard to case,
// so "MONOPX.INI" finds a file created as "MONOPX.ini": whichever spelling a caller asks for,
// the one file on disk is read, written and tested for (the first in byte order when several
// spellings exist), and `file_name` itself names it when none exists yet.
std::filesystem::path resolve_settings_file(const std::filesystem::path& program_dir,
                                            std::string_view file_name);

// Reads ("lese") or writes ("schreibe") one key of a settings file in `program_dir`.
// `file_name` gets ".INI" appended unless its last four characters already hold it. With a
// `section`, the key is looked for after the last line that begins with it; without one,
// from the first line. A key is found by the beginning of a line, regardless of case (so
// "sprache" also finds a "Sprachen=" line standing ahead of the real one).
//
// `status` is set to three characters "000"; a "1" in place 1, 2 or 3 tells that the file,
// the section or the key is missing. Returns, for "lese", the value after the line's first
// "=" (or from its first blank; the whole line without either) with blanks trimmed, or ""
// on failure; for "schreibe", the new line (the key part up to the "=" or blank, then
// `value`), or the status on failure. A write replaces the whole file atomically, every line
// ended by CR LF; when that cannot be done the file stays as it was, `write_error` tells why
// and the status is returned (its places all "0": file, section and key were found). An
// unknown action does nothing and returns "".
std::string settings_access(const std::filesystem::path& program_dir, std::string_view action,
                            std::string_view file_name, std::string_view section,
                            std::string_view key, std::string_view value, std::string& status,
                            std::optional<SettingsWriteError>& write_error);

// The same for a caller that reports nothing: a write that cannot be done is only missing.
std::string settings_access(const std::filesystem::path& program_dir, std::string_view action,
                            std::string_view file_name, std::string_view section,
                            std::string_view key, std::string_view value, std::string& status);

// One "key=value" line of a settings section.
struct SettingsEntry {
    std::string key;
    std::string value;
};

// Writes every entry into `section` (a line such as "[BILDIMPORT]") of a settings file in
// `program_dir`, in one atomic replacement of the whole file, every line ended by CR LF. The
// section is the last line that begins with `section`; without one it is appended at the end
// of the file. Each key is looked for as the "lese" action of settings_access finds it (from
// the section's line on, by the beginning of a line regardless of case) and its value
// replaced; a key not found is added at the end of the section, before the next line that
// begins with "[". Returns false, storing nothing, when the file is missing; the error, leaving
// the file as it was, when it cannot be replaced.
std::variant<bool, SettingsWriteError> write_settings_section(
    const std::filesystem::path& program_dir, std::string_view file_name,
    std::string_view section, const std::vector<SettingsEntry>& entries);

}  // namespace monopx
