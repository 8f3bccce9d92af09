#pragma once

#include "imaging/area_reduction.h"
#include "imaging/grey_image.h"
#include "platform/geometry.h"

namespace monopx {

// How an image is fitted to the target (the whole picture or a marked area):
// Stretch covers the whole target, whatever the image's shape; Contain shows the whole image
// keeping its aspect ratio, white around; Cover fills the whole target keeping the aspect
// ratio, cutting off what reaches past it.
enum class Fit { Stretch, Contain, Cover };

// Where a kept-aspect image sits, in percent along each axis: 0 left (top), 50 centred,
// 100 right (bottom). For Contain it places the image in the white target; for Cover it chooses
// the part of the image that is kept.
struct FitPosition {
    int x = 50;
    int y = 50;
    friend bool operator==(const FitPosition&, const FitPosition&) = default;
};

// Which part of the source lands where in the target.
struct FitLayout {
    SourceArea source;  // source pixels
    Rect content;       // target pixels; outside it the target stays white
};

// Precondition: source and target at least 1 x 1.
FitLayout fit_layout(PixelSize source, PixelSize target, Fit fit, FitPosition position = {});

}  // namespace monopx
