#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "messages/message_codes.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Sides longer than this are refused before anything is allocated: a gallery picture is at
// most the size of the enlarged canvas, and imported ones are not much larger.
inline constexpr int kMaxBmpSide = 4096;

// Why a bitmap file could not be decoded: the code and its English words.
struct BmpError {
    BmpProblem kind = BmpProblem::NotBitmap;
    std::string message{};
};

// The colours of a decoded bitmap file, row by row from the top, 0x00RRGGBB each, and their
// opacity 0 .. 255 when the file has an alpha channel (empty: all opaque).
struct BmpPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<std::uint8_t> alpha;
};

// Decodes the bytes of an uncompressed Windows bitmap file (core or info header of any
// version; 1, 4, 8, 16, 24 or 32 bits per pixel, 16 and 32 also with channel masks and an alpha
// channel; rows bottom-up or top-down). A file whose pixel
// rows are fewer than its header declares is refused (EndsEarly): no pixel is ever made up.
// On failure, the reason; the input is never read beyond its end.
std::variant<BmpPixels, BmpError> decode_bmp_pixels(std::string_view bytes);

// The same in black and white: a pixel is white when its grey value is at least one half or
// it is less than half opaque.
std::variant<MonoBitmap, BmpError> decode_bmp(std::string_view bytes);

}  // namespace monopx
