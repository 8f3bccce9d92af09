#pragma once

namespace monopx {

// The size at which a slot shows a picture of w x h pixels (both at least 1): scaled up or
// down until its longer side is 60 pixels, the other side rounded to the nearest whole pixel
// (halves to the even neighbour). 131 x 64 is shown 60 x 29, 30 x 30 is shown 60 x 60.
struct ThumbnailSize {
    int width = 0;
    int height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};

inline constexpr int kThumbnailBox = 60;

ThumbnailSize thumbnail_size(int w, int h);

}  // namespace monopx
