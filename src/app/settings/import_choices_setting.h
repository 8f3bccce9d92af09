#pragma once

#include <filesystem>
#include <string_view>
#include <variant>

#include "app/settings/settings_access.h"
#include "imaging/import_choices.h"

namespace monopx {

// The last choices of the import preview, kept in the settings file in a section of their own:
//   [BILDIMPORT]
//   Verfahren=threshold|floyd-steinberg|atkinson|bayer4|bayer8|local-threshold
//   Schwelle=0..100           (percent)
//   Einpassen=stretch|contain|cover
//   LageX=0..100, LageY=0..100 (percent)
//   Helligkeit=-100..100, Kontrast=-100..100 (percent)
//   Gamma=0.10..10.00         (two decimals, a point before them)
//   Invertieren=EIN|AUS
//   Linienkunst=EIN|AUS       (each picture pixel the darkest image pixel on it)
//   LinearesLicht=EIN|AUS     (average and dither the light itself)
//   AutoTonwerte=EIN|AUS      (brightness and contrast from the percentiles)
inline constexpr std::string_view kImportChoicesSection = "[BILDIMPORT]";

// The choices kept in the settings file of `program_dir`. Each value stands on its own: one
// that is missing (also the whole section or file) or not valid gives that choice's default.
ImportChoices read_import_choices(const std::filesystem::path& program_dir);

// Stores every choice in the section, adding the section or a missing key. False, storing
// nothing, when there is no settings file; the error when the file cannot be replaced (it is
// then unchanged).
std::variant<bool, SettingsWriteError> write_import_choices(const std::filesystem::path& program_dir,
                                                            const ImportChoices& choices);

}  // namespace monopx
