/*
 * Translates a language to and from its settings word and picks its help file and its counterpart,
 * keeping no state.
 */
#include "app/language/language.h"

namespace monopx {

std::string_view language_setting(Language language) {
    return language == Language::German ? "DEUTSCH" : "ENGLISH";
}

// An unknown value yields nullopt, so the caller has to choose the fallback language.
std::optional<Language> language_from_setting(std::string_view value) {
    if (value == "DEUTSCH") {
        return Language::German;
    }
    if (value == "ENGLISH") {
        return Language::English;
    }
    return std::nullopt;
}

std::string_view help_file_name(Language language) {
    return language == Language::German ? "MONOPXD.HLP" : "MONOPXE.HLP";
}

Language other_language(Language language) {
    return language == Language::German ? Language::English : Language::German;
}

}  // namespace monopx
