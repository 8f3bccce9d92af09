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

// Automatic levels: `tone` with the brightness and contrast that move the image's 1st
// percentile of grey to black and its 99th to white as nearly as whole percents allow (the
// contrast at most 100 %). An image of one grey keeps the tone's own.
Tone automatic_levels(const GreyImage& image, Tone tone);

// Between the file's gamma-encoded grey (as seen) and linear light (sRGB's curve), in place.
void to_linear_light(GreyImage& image);
void to_encoded_grey(GreyImage& image);
float linear_light_of(float encoded);

}  // namespace monopx
