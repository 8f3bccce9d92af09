/*
 * Changes each grey value in place through up to four steps, each working on the result of the one
 * before.
 */
#include "imaging/tone.h"

#include <algorithm>
#include <cmath>

namespace monopx {

void apply_tone(GreyImage& image, const Tone& tone) {
    const float offset = std::clamp(tone.brightness, -100, 100) / 100.0f;
    const float spread = std::pow(1.0f + std::clamp(tone.contrast, -100, 100) / 100.0f, 2.0f);
    const float exponent = 1.0f / static_cast<float>(std::clamp(tone.gamma, 0.1, 10.0));
    const bool changes_gamma = tone.gamma != 1.0;
    for (float& v : image.values) {
        if (tone.brightness != 0) {
            v = std::clamp(v + offset, 0.0f, 1.0f);
        }
        if (tone.contrast != 0) {
            // At contrast 50 the spread is 2.25, so 0.6 becomes 0.1 * 2.25 + 0.5 = 0.725. The
            // clamp also keeps a negative base out of the power below.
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

}  // namespace monopx
