/*
 * Loads and stores a set of import choices as text values under one section of the settings file.
 * Reading starts from a default-constructed ImportChoices and replaces a field only when its text
 * passes that field's check, so one bad value leaves the others intact. Writing turns the whole
 * set into key and value entries and hands them over in a single call. Both directions share the
 * key constants, which keeps what is written findable on the next read.
 */
#include "app/settings/import_choices_setting.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"
#include "platform/ascii_case.h"

namespace monopx {

namespace {

// Lookup goes by the beginning of a line, regardless of case, so no key here may be the beginning
// of another: a key "Lage" would also match the "LageX=" line.
constexpr std::string_view kMethod = "Verfahren";
constexpr std::string_view kThreshold = "Schwelle";
constexpr std::string_view kFit = "Einpassen";
constexpr std::string_view kPositionX = "LageX";
constexpr std::string_view kPositionY = "LageY";
constexpr std::string_view kBrightness = "Helligkeit";
constexpr std::string_view kContrast = "Kontrast";
constexpr std::string_view kGamma = "Gamma";
constexpr std::string_view kInvert = "Invertieren";
constexpr std::string_view kKeepLines = "Linienkunst";
constexpr std::string_view kLinearLight = "LinearesLicht";
constexpr std::string_view kLevels = "AutoTonwerte";
constexpr std::string_view kOn = "EIN";
constexpr std::string_view kOff = "AUS";

// The status is dropped because a missing file, section or key comes back as "", which
// number_within and the switches reject, so the default stays.
std::string read_key(const std::filesystem::path& program_dir, std::string_view key) {
    std::string status;
    return settings_access(program_dir, "lese", SettingsFile::kLookupName, kImportChoicesSection,
                           key, "", status);
}

// The whole text as a number within [low, high]; nullopt for anything else.
template <typename T>
std::optional<T> number_within(const std::string& text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "50%" stops at the "%" and is refused. The range test is
    // negated so that a "nan", which compares false with everything, is refused too.
    if (text.empty() || error != std::errc() || rest != end || !(value >= low && value <= high)) {
        return std::nullopt;
    }
    return value;
}

// Two decimals with a point, whatever the locale says.
std::string two_decimals(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 2);
    // 2.2 gives "2.20"; a number too long for the buffer gives "1.00".
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("1.00");
}

}  // namespace

ImportChoices read_import_choices(const std::filesystem::path& program_dir) {
    ImportChoices c;
    const auto text = [&](std::string_view key) { return read_key(program_dir, key); };
    // Lower-casing lets a hand-edited "Atkinson" match.
    c.method = method_from_name(ascii_lower(text(kMethod))).value_or(c.method);
    c.threshold = number_within(text(kThreshold), 0, 100).value_or(c.threshold);
    c.fit = fit_from_name(ascii_lower(text(kFit))).value_or(c.fit);
    c.position.x = number_within(text(kPositionX), 0, 100).value_or(c.position.x);
    c.position.y = number_within(text(kPositionY), 0, 100).value_or(c.position.y);
    c.tone.brightness = number_within(text(kBrightness), -100, 100).value_or(c.tone.brightness);
    c.tone.contrast = number_within(text(kContrast), -100, 100).value_or(c.tone.contrast);
    // The double limits make number_within parse a double; "0.10" reads as exactly 0.1 and so
    // passes the lower limit.
    c.tone.gamma = number_within(text(kGamma), 0.1, 10.0).value_or(c.tone.gamma);
    const auto switch_setting = [&](std::string_view key, bool& value) {
        const std::string on_off = text(key);
        // Compared exactly, unlike the names above: "ein" leaves the default.
        if (on_off == kOn || on_off == kOff) {
            value = on_off == kOn;
        }
    };
    switch_setting(kInvert, c.tone.invert);
    switch_setting(kKeepLines, c.keep_lines);
    switch_setting(kLinearLight, c.linear_light);
    switch_setting(kLevels, c.levels);
    return c;
}

std::variant<bool, SettingsWriteError> write_import_choices(
    const std::filesystem::path& program_dir, const ImportChoices& c) {
    // Numbers are written without a range check; a threshold of 150 would be stored, then refused
    // by the next read in favour of the default.
    const std::vector<SettingsEntry> entries = {
        {std::string(kMethod), std::string(method_name(c.method))},
        {std::string(kThreshold), std::to_string(c.threshold)},
        {std::string(kFit), std::string(fit_name(c.fit))},
        {std::string(kPositionX), std::to_string(c.position.x)},
        {std::string(kPositionY), std::to_string(c.position.y)},
        {std::string(kBrightness), std::to_string(c.tone.brightness)},
        {std::string(kContrast), std::to_string(c.tone.contrast)},
        {std::string(kGamma), two_decimals(c.tone.gamma)},
        {std::string(kInvert), std::string(c.tone.invert ? kOn : kOff)},
        {std::string(kKeepLines), std::string(c.keep_lines ? kOn : kOff)},
        {std::string(kLinearLight), std::string(c.linear_light ? kOn : kOff)},
        {std::string(kLevels), std::string(c.levels ? kOn : kOff)},
    };
    return write_settings_section(program_dir, SettingsFile::kLookupName, kImportChoicesSection,
                                  entries);
}

}  // namespace monopx
