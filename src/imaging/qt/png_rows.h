#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "imaging/qt/image_reduction.h"

namespace monopx {

// Decodes PNG bytes row by row with libpng into the reduction the plan chooses; only one row
// of the image is held at a time. Interlaced files are fed pass by pass. On failure, the reason
// (libpng's words, or "too large" for a size over kMaxSourcePixels) and whether it is the size.
struct PngFailure {
    std::string reason;
    bool too_large = false;
};
std::variant<ReducedImage, PngFailure> reduce_png(std::string_view bytes,
                                                  const PlanForSource& plan);

}  // namespace monopx
