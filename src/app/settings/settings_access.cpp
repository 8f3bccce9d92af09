/*
 * Looks up and replaces values in INI-style text files by treating the file as a list of lines.
 * Each public read or write resolves the spelling of the file name on disk, loads the whole file,
 * finds the section line and then the key line by their beginnings. A write changes the list in
 * memory and hands it back as one atomic replacement, so a failure on the way leaves the old file
 * in place. Nothing is cached between calls: each one sees the file as it is on disk at that
 * moment.
 */
#include "app/settings/settings_access.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "files/file_store.h"
#include "messages/message_table.h"

namespace monopx {

namespace {

constexpr std::string_view kRead = "lese";
constexpr std::string_view kWrite = "schreibe";
constexpr std::string_view kIniSuffix = ".INI";

// Maps a to z only, whatever the locale; bytes of umlauts or UTF-8 sequences pass unchanged and so
// must match exactly.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_case(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

// An empty prefix matches any line, since zero characters are compared.
bool starts_with_ignoring_case(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() &&
           upper_case(line.substr(0, prefix.size())) == upper_case(prefix);
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upper_case(a) == upper_case(b);
}

// "MONOPX" -> "MONOPX.INI"; a name whose last four characters hold ".INI" stays.
std::string with_ini_suffix(std::string_view file_name) {
    const std::string_view tail =
        file_name.size() > 4 ? file_name.substr(file_name.size() - 4) : file_name;
    // The tail has at most four characters, so a hit means it equals the suffix: "monopx.ini"
    // stays, while "A.INI.BAK" has the tail ".BAK" and gets a further ".INI".
    if (upper_case(tail).find(kIniSuffix) != std::string::npos) {
        return std::string(file_name);
    }
    return std::string(file_name) + std::string(kIniSuffix);
}

// The lines of `bytes`; a line ends at CR LF, LF or a lone CR, and a final line end opens
// no further line.
std::vector<std::string> split_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next line
            // is collected.
            line.clear();
            // The LF of a CR LF pair is skipped, or it would add an empty line: "a\r\n\r\nb" gives
            // "a", "" and "b", not five lines.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            line.push_back(c);
        }
    }
    // Keeps a last line that has no line end.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

bool read_whole_file(const std::filesystem::path& file, std::string& bytes) {
    auto read = read_file(file);
    if (auto* content = std::get_if<std::string>(&read)) {
        bytes = std::move(*content);
        return true;
    }
    return false;
}

// The lines of the settings file `file`; false when it is no regular file or cannot be read.
bool read_settings_lines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::error_code error;
    std::string bytes;
    // The error_code overload does not throw; a missing file or a folder of that name simply
    // counts as no regular file.
    if (!std::filesystem::is_regular_file(file, error) || !read_whole_file(file, bytes)) {
        return false;
    }
    lines = split_lines(bytes);
    return true;
}

// Gives nullopt on success. Lines that ended in LF or CR, or a last one without an end, come out
// with CR LF, so a write can change more bytes than the edited line.
std::optional<SettingsWriteError> write_lines_atomically(const std::filesystem::path& file,
                                                         const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    auto error = write_file_atomically(file, bytes);
    if (!error) {
        return std::nullopt;
    }
    // Only this kind sets the read-only mark, which lets a caller choose its own wording; other
    // failures carry the text of the file error.
    if (error->kind == FileErrorKind::WriteProtected) {
        return SettingsWriteError(
            file, std::string(words(SettingsProblem::ReadOnly, Language::English)), true);
    }
    return SettingsWriteError(file, error_text(*error, Language::English));
}

// The value of a key line: after the first "=", else from the first blank, else the whole
// line; blanks around it removed.
std::string value_of(const std::string& line) {
    // Only the first "=" splits, so a value may hold more of them: "Key = a=b " gives "a=b".
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
        return trim_spaces(std::string_view(line).substr(equals + 1));
    }
    const std::size_t blank = line.find(' ');
    return trim_spaces(blank == std::string::npos ? std::string_view(line)
                                                  : std::string_view(line).substr(blank));
}

// The part of a key line that a write keeps: up to and including the first "=", else up to
// and including the first blank, else nothing.
std::string key_part_of(const std::string& line) {
    // Blanks before the "=" survive a write and those after it do not: "Gamma = 1.00" keeps "Gamma
    // =", and storing 2.20 gives "Gamma =2.20".
    std::size_t end = line.find('=');
    if (end == std::string::npos) {
        end = line.find(' ');
    }
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

SettingsWriteError::SettingsWriteError(std::filesystem::path file, std::string reason,
                                       bool read_only)
    : file_(std::move(file)), reason_(std::move(reason)), read_only_(read_only) {}

std::string SettingsWriteError::message() const {
    return "cannot write " + file_.string() + ": " + reason_;
}

std::string trim_spaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return std::string(text);
}

std::filesystem::path resolve_settings_file(const std::filesystem::path& program_dir,
                                            std::string_view file_name) {
    std::vector<std::filesystem::path> matches;
    std::error_code error;
    // Errors go into the error code instead of being thrown. A folder that cannot be listed
    // therefore yields no match, and the requested spelling is joined to the folder as it stands.
    for (std::filesystem::directory_iterator it(program_dir, error), end; !error && it != end;
         it.increment(error)) {
        if (same_name_ignoring_case(it->path().filename().string(), file_name)) {
            matches.push_back(it->path());
        }
    }
    if (matches.empty()) {
        return program_dir / std::string(file_name);
    }
    // Several spellings of one name: every caller takes the same one, whichever spelling it
    // asked for.
    return *std::min_element(matches.begin(), matches.end());
}

std::string settings_access(const std::filesystem::path& program_dir, std::string_view action,
                            std::string_view file_name, std::string_view section,
                            std::string_view key, std::string_view value, std::string& status) {
    std::optional<SettingsWriteError> unreported;
    return settings_access(program_dir, action, file_name, section, key, value, status, unreported);
}

std::string settings_access(const std::filesystem::path& program_dir, std::string_view action,
                            std::string_view file_name, std::string_view section,
                            std::string_view key, std::string_view value, std::string& status,
                            std::optional<SettingsWriteError>& write_error) {
    // Cleared before any early return, so an error from an earlier call is not taken for one of
    // this call.
    write_error.reset();
    status = "000";
    const bool writing = action == kWrite;
    if (!writing && action != kRead) {
        return std::string();
    }
    // Place 0 gives "100", 1 gives "010" and 2 gives "001"; a read reports failure through the
    // status alone and returns "".
    const auto fail = [&](std::size_t place) {
        status[place] = '1';
        return writing ? status : std::string();
    };

    const std::filesystem::path file =
        resolve_settings_file(program_dir, with_ini_suffix(file_name));
    std::vector<std::string> lines;
    if (!read_settings_lines(file, lines)) {
        return fail(0);
    }

    // The start line: the last line beginning with the section; -1 searches from the top.
    std::ptrdiff_t start = -1;
    if (!section.empty()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (starts_with_ignoring_case(lines[i], section)) {
                start = static_cast<std::ptrdiff_t>(i);
            }
        }
        if (start < 0) {
            return fail(1);
        }
    }
    // With start at -1 the search begins at the first line; with the section at index 4 it begins
    // at index 5. It runs to the end of the file, and the first match wins.
    auto found = std::find_if(lines.begin() + (start + 1), lines.end(), [&](const auto& line) {
        return starts_with_ignoring_case(line, key);
    });
    if (found == lines.end()) {
        return fail(2);
    }

    if (!writing) {
        return value_of(*found);
    }
    *found = key_part_of(*found) + std::string(value);
    write_error = write_lines_atomically(file, lines);
    // After a failed write the status is still "000", so write_error is what tells that case from
    // success.
    return write_error ? status : *found;
}

std::variant<bool, SettingsWriteError> write_settings_section(
    const std::filesystem::path& program_dir, std::string_view file_name,
    std::string_view section, const std::vector<SettingsEntry>& entries) {
    // All entries are applied to one list and written once at the end, so the file gets either the
    // whole set or none of it.
    const std::filesystem::path file =
        resolve_settings_file(program_dir, with_ini_suffix(file_name));
    std::vector<std::string> lines;
    if (!read_settings_lines(file, lines)) {
        return false;
    }

    std::ptrdiff_t start = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (starts_with_ignoring_case(lines[i], section)) {
            start = static_cast<std::ptrdiff_t>(i);
        }
    }
    // The new section line becomes the start, so the keys below are looked for and added behind
    // it.
    if (start < 0) {
        lines.emplace_back(section);
        start = static_cast<std::ptrdiff_t>(lines.size()) - 1;
    }
    for (const SettingsEntry& entry : entries) {
        // A key is found as a read finds it, so that what is written is what is read back.
        auto found = std::find_if(
            lines.begin() + (start + 1), lines.end(),
            [&](const std::string& line) { return starts_with_ignoring_case(line, entry.key); });
        if (found != lines.end()) {
            // A line without "=" or blank has no key part to keep; it is rebuilt from the entry's
            // key, so "Gamma" becomes "Gamma=1.00".
            const std::string kept = key_part_of(*found);
            *found = (kept.empty() ? entry.key + "=" : kept) + entry.value;
            continue;
        }
        // A missing key goes to the end of its section, before the next section's line.
        auto end = std::find_if(lines.begin() + (start + 1), lines.end(),
                                [](const std::string& line) { return line.starts_with('['); });
        // Inserting invalidates iterators, hence both searches start afresh for each entry; start
        // stays right because insertions fall behind it. With "[A]", "x=1", "", "[B]" a new key
        // lands at index 3, after the empty line, and several new keys keep their given order.
        // Without a later "[" line this appends.
        lines.insert(end, entry.key + "=" + entry.value);
    }
    if (auto write_error = write_lines_atomically(file, lines)) {
        return *std::move(write_error);
    }
    return true;
}

}  // namespace monopx
