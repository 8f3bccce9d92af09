#pragma once

#include "imaging/grey_image.h"

namespace monopx {

// Tone changes applied to the reduced grey values before the black-and-white method, in this
// order: brightness, contrast, gamma, invert. The defaults change nothing.
struct Tone {
    int brightness = 0;  // percent, -100 .. 100: added to every value (100 % turns all white)
    int contrast = 0;    // percent, -100 .. 100: the spread around middle grey is multiplied by
                         // (1 + contrast / 100)^2: 0 flat grey, 1 unchanged, 4 at 100
    double gamma = 1.0;  // 0.1 .. 10: value^(1 / gamma); above 1 lightens the middle tones
    bool invert = false;
    friend bool operator==(const Tone&, const Tone&) = default;
};

void apply_tone(GreyImage& image, const Tone& tone);

}  // namespace monopx
