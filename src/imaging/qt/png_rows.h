#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

// The same for a PNG file read as a stream: `read_next(out, count)` puts the file's next
// `count` bytes into `out`, or returns the reason why it cannot (the file ends early, the
// system's words) and leaves `out` alone.
using ReadNext = std::function<std::optional<std::string>(unsigned char* out, std::size_t count)>;
std::variant<ReducedImage, PngFailure> reduce_png(const ReadNext& read_next,
                                                  const PlanForSource& plan);

}  // namespace monopx
