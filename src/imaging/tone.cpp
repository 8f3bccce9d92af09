/*
 * Adjusts grey values, 0 for black to 1 for white, in place, and works out a tone that spreads an
 * image's greys. automatic_levels only returns settings: the image changes once they go through
 * apply_tone, whose brightness and contrast formula it solves backwards. The linear light
 * conversions undo each other up to rounding.
 */
#include "imaging/tone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rounding.h"

namespace monopx {

void apply_tone(GreyImage& image, const Tone& tone) {
    const float offset = std::clamp(tone.brightness, -100, 100) / 100.0f;
    const float spread = std::pow(1.0f + std::clamp(tone.contrast, -100, 100) / 100.0f, 2.0f);
    const float exponent = 1.0f / static_cast<float>(std::clamp(tone.gamma, 0.1, 10.0));
    const bool changes_gamma = tone.gamma != 1.0;
    for (float& v : image.values) {
        if (tone.brightness != 0) {
            // Clipping here is final: at brightness 50, both 0.6 and 0.9 become 1, and contrast
            // cannot part them again.
            v = std::clamp(v + offset, 0.0f, 1.0f);
        }
        if (tone.contrast != 0) {
            v = std::clamp((v - 0.5f) * spread + 0.5f, 0.0f, 1.0f);
        }
        if (changes_gamma) {
            v = std::pow(v, exponent);
        }
        if (tone.invert) {
            v = 1.0f - v;
        }
    }
}

Tone automatic_levels(const GreyImage& image, Tone tone) {
    if (image.values.empty()) {
        return tone;
    }
    // A copy, because nth_element reorders what it searches.
    std::vector<float> sorted = image.values;
    const auto at = [&](double share) {
        // Rounds down to a rank: of 8384 values, 0.01 picks index 83 and 0.99 index 8299.
        const auto n = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
                         sorted.end());
        return static_cast<double>(sorted[n]);
    };
    const double low = at(0.01);
    const double high = at(0.99);
    // Also keeps a zero range out of the division below.
    if (high - low < 1e-3) {
        return tone;
    }
    // (v + b - 1/2) * s + 1/2 takes low to 0 and high to 1 when b centres them on middle grey
    // and s = 1 / (high - low); s = (1 + contrast)^2.
    const double spread = std::min(4.0, 1.0 / (high - low));
    // Greys from 0.2 to 0.7 need a spread of 2: contrast 41, brightness 5.
    tone.contrast = std::clamp(round_half_even((std::sqrt(spread) - 1.0) * 100.0), -100, 100);
    tone.brightness = std::clamp(round_half_even((0.5 - (low + high) / 2) * 100.0), -100, 100);
    return tone;
}

float linear_light_of(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

void to_linear_light(GreyImage& image) {
    for (float& v : image.values) {
        v = linear_light_of(v);
    }
}

void to_encoded_grey(GreyImage& image) {
    for (float& v : image.values) {
        // 0.0031308 is 0.04045 / 12.92, so both directions change branch at the same grey.
        v = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
        v = std::clamp(v, 0.0f, 1.0f);
    }
}

}  // namespace monopx
