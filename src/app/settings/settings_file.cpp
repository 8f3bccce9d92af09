/*
 * Binds the general settings functions to one file in the program folder. The object holds just
 * the folder, so each call finds and reads the file again. Start-up creation must come before
 * values can be stored, as neither way of writing creates a missing file.
 */
#include "app/settings/settings_file.h"

#include <system_error>

#include "app/settings/settings_access.h"
#include "files/file_store.h"

namespace monopx {

namespace {

constexpr char kInitialContents[] =
    "[GRUNDEINSTELLUNGEN]\r\n"
    "Sprache=KEINE\r\n"
    "Hinweise=EIN\r\n";

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path program_dir)
    : program_dir_(std::move(program_dir)) {}

std::variant<bool, SettingsWriteError> SettingsFile::write_adding(std::string_view key,
                                                                  std::string_view value) const {
    return write_settings_section(program_dir_, kLookupName, kSection,
                                  {SettingsEntry{std::string(key), std::string(value)}});
}

std::filesystem::path SettingsFile::path() const {
    return resolve_settings_file(program_dir_, kCreatedName);
}

std::variant<bool, SettingsWriteError> SettingsFile::create_if_missing() const {
    // Resolved first, so that an existing file in another spelling is found and not doubled.
    const std::filesystem::path file = path();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        return false;
    }
    if (auto failed = write_file_atomically(file, kInitialContents)) {
        return SettingsWriteError(file, error_text(*failed, Language::English));
    }
    return true;
}

std::string SettingsFile::read(std::string_view key) const {
    std::string status;
    // The empty section makes the search start at the first line, across section borders.
    return settings_access(program_dir_, "lese", kLookupName, "", key, "", status);
}

std::variant<bool, SettingsWriteError> SettingsFile::write(std::string_view key,
                                                           std::string_view value) const {
    std::string status;
    std::optional<SettingsWriteError> error;
    settings_access(program_dir_, "schreibe", kLookupName, "", key, value, status, error);
    // Must be tested before the status, which is "000" after a failed replacement too. Without an
    // error, "100" or "001" means that the file or key is missing, giving false.
    if (error) {
        return *std::move(error);
    }
    return status == "000";
}

}  // namespace monopx
