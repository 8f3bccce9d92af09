#pragma once

#include <optional>
#include <string_view>

#include "messages/language.h"

namespace monopx {

// The settings file's value for a language: "DEUTSCH" or "ENGLISH".
std::string_view language_setting(Language language);

// The language a settings value names; none for any value other than exactly "DEUTSCH" or
// "ENGLISH" (a lower-case "deutsch" names none).
std::optional<Language> language_from_setting(std::string_view value);

// The help file of a language, a name in the program folder: "MONOPXD.HLP" or "MONOPXE.HLP".
std::string_view help_file_name(Language language);

// The other language, the one the menu offers to switch to.
Language other_language(Language language);

}  // namespace monopx
