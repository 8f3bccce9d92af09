#pragma once

#include <optional>
#include <string_view>

#include "imaging/black_and_white.h"
#include "imaging/fit_layout.h"
#include "imaging/tone.h"

namespace monopx {

// Everything the user chooses when an image is imported: the fit, the reduction, the tone and
// the method. The defaults are the plain import: stretched, averaged, unchanged tone, black
// below 50 %.
struct ImportChoices {
    Method method = Method::Threshold;
    int threshold = 50;  // percent, for Method::Threshold and Method::LocalThreshold
    Fit fit = Fit::Stretch;
    FitPosition position{};  // for Contain and Cover
    Tone tone{};
    // Line art: each picture pixel takes the darkest image pixel on it, so that lines thinner
    // than a picture pixel stay whole (Pooling::Darkest).
    bool keep_lines = false;
    // Average and dither the light itself rather than the file's gamma-encoded values, so that
    // the share of white pixels is the photo's true brightness; tone and the thresholds still
    // work on the grey as seen.
    bool linear_light = false;
    // Automatic levels: brightness and contrast from the reduced image's 1st and 99th
    // percentiles (automatic_levels), in place of the tone's own.
    bool levels = false;
    friend bool operator==(const ImportChoices&, const ImportChoices&) = default;
};

// The fit's name on the command line and in the settings ("stretch", "contain", "cover"), and
// back; nullopt for any other text.
std::string_view fit_name(Fit fit);
std::optional<Fit> fit_from_name(std::string_view name);

}  // namespace monopx
