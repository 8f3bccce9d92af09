#pragma once

#include <optional>
#include <string_view>

#include "imaging/black_and_white.h"
#include "imaging/fit_layout.h"
#include "imaging/tone.h"

namespace monopx {

// Everything the user chooses when an image is imported: the fit, the tone and the method.
// The defaults are the plain import: stretched, unchanged tone, black below 50 %.
struct ImportChoices {
    Method method = Method::Threshold;
    int threshold = 50;  // percent, for Method::Threshold
    Fit fit = Fit::Stretch;
    FitPosition position{};  // for Contain and Cover
    Tone tone{};
    friend bool operator==(const ImportChoices&, const ImportChoices&) = default;
};

// The fit's name on the command line and in the settings ("stretch", "contain", "cover"), and
// back; nullopt for any other text.
std::string_view fit_name(Fit fit);
std::optional<Fit> fit_from_name(std::string_view name);

}  // namespace monopx
