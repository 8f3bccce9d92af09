/*
 * Divides both sides by the larger side-to-box ratio: 120 x 40 gives f = 2, hence 60 x 20.
 */
#include "gallery/thumbnail.h"

#include "platform/rounding.h"

namespace monopx {

ThumbnailSize thumbnail_size(int w, int h) {
    const double fw = static_cast<double>(w) / kThumbnailBox;
    const double fh = static_cast<double>(h) / kThumbnailBox;
    const double f = fw > fh ? fw : fh;
    return {round_half_even(w / f), round_half_even(h / f)};
}

}  // namespace monopx
