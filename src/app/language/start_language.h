#pragma once

#include <functional>
#include <optional>

#include "app/language/language.h"
#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"

namespace monopx {

// What start-up learnt about the language from the settings file.
struct LanguageStart {
    Language language = Language::English;
    bool asked = false;  // the language dialog was shown (no language stored yet)
    // The choice could not be stored; the language holds for this run all the same.
    std::optional<SettingsWriteError> write_error;
};

// The language to start in. When the key "sprache" holds exactly "DEUTSCH" or "ENGLISH",
// that language; otherwise (a first run, a missing key, any other value) `ask` is called —
// it shows the language dialog and returns the choice — and the choice is stored.
LanguageStart start_language(const SettingsFile& settings, const std::function<Language()>& ask);

// True when the key "Hinweise" holds "AUS": the yellow hints stay hidden. Any other value,
// or none, shows them.
bool hints_hidden_setting(const SettingsFile& settings);

}  // namespace monopx
