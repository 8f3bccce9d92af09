/*
 * Settles the start-up language from the settings file or the user, and reads whether the hints
 * are hidden.
 */
#include "app/language/start_language.h"

#include <variant>

namespace monopx {

LanguageStart start_language(const SettingsFile& settings, const std::function<Language()>& ask) {
    LanguageStart start;
    // A stored language returns before `ask` is reached, so nothing is written either.
    if (const auto stored = language_from_setting(settings.read("sprache"))) {
        start.language = *stored;
        return start;
    }
    start.asked = true;
    start.language = ask();
    auto stored = settings.write("sprache", language_setting(start.language));
    if (auto* error = std::get_if<SettingsWriteError>(&stored)) {
        start.write_error = std::move(*error);
    }
    return start;
}

bool hints_hidden_setting(const SettingsFile& settings) {
    // The comparison is exact: "aus" does not hide the hints.
    return settings.read("Hinweise") == "AUS";
}

}  // namespace monopx
